// The rows of the sounds screens: a catalogue sound (with its preview and
// assign buttons), a sound slot (its sticking letter and assigned sound), and
// a saved sound set. Owners fill the labels and the closures each time a cell
// is handed out; a reused cell keeps nothing of its last row.
#pragma once

#include <QLabel>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"

namespace tickora::sounds {

class TKSoundTableViewCell : public TableViewCell {
    Q_OBJECT
  public:
    static constexpr const char* kReuseIdentifier = "SoundCell";
    TKSoundTableViewCell();

    QLabel* soundNameLabel() const { return soundNameLabel_; }
    Button* speakerButton() const { return speakerButton_; }
    Button* arrowButton() const { return arrowButton_; }
    Button* favButton() const { return favButton_; }
    // The preview button and the assign button run these.
    std::function<void()> buttonActionBlock;
    std::function<void()> arrowButtonActionBlock;

    void prepareForReuse() override;

  private:
    QLabel* soundNameLabel_;
    Button* speakerButton_;
    Button* arrowButton_;
    Button* favButton_;
};

class SoundButtonTableViewCell : public TableViewCell {
    Q_OBJECT
  public:
    static constexpr const char* kReuseIdentifier = "SoundButtonCell";
    SoundButtonTableViewCell();

    QLabel* buttonLabel() const { return buttonLabel_; }
    QLabel* selectedArrow() const { return selectedArrow_; }
    QLabel* assignedSoundLabel() const { return assignedSoundLabel_; }
    Button* showButton() const { return showButton_; }
    std::function<void()> showButtonActionBlock;

    void prepareForReuse() override;

  private:
    QLabel* buttonLabel_;
    QLabel* selectedArrow_;
    QLabel* assignedSoundLabel_;
    Button* showButton_;
};

class PresetPickerTableViewCell : public TableViewCell {
    Q_OBJECT
  public:
    static constexpr const char* kReuseIdentifier = "PresetPickerCell";
    PresetPickerTableViewCell();
    QLabel* presetNameLabel() const { return presetNameLabel_; }

  private:
    QLabel* presetNameLabel_;
};

}  // namespace tickora::sounds
