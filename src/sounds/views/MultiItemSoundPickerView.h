// The multi-line sound picker as drawn: one 80-point row per item, its title
// large (every title column as wide as the longest title) and the name of its
// sound in the tint colour. A tap on a row opens the single sound picker in a
// sheet; the first choice goes to the item's action and closes the sheet.
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/ViewController.h"
#include "sounds/MultiItemSoundPickerModel.h"

namespace tickora::sounds {

class SoundLabelView : public QWidget {
  public:
    static constexpr int kHeight = 80;

    SoundLabelView(std::optional<std::string> titleText, const std::string& longestTitle,
                   std::optional<std::string> labelText, std::function<void()> showPicker,
                   QWidget* parent = nullptr);
    QLabel* titleLabel() const { return title_; }
    QLabel* soundLabel() const { return sound_; }
    void setLabelText(const std::optional<std::string>& text);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QLabel* title_ = nullptr;
    QLabel* sound_;
    std::function<void()> showPicker_;
};

class MultiItemSoundPickerView : public QWidget {
  public:
    explicit MultiItemSoundPickerView(std::vector<SoundPickerItem> items,
                                      TKSounds& viewModel = TKSounds::shared(), QWidget* parent = nullptr);

    MultiItemSoundPickerModel& model() { return model_; }
    SoundLabelView* row(std::size_t item) const { return rows_.at(item); }
    // The sheet of the row being chosen for, while it shows.
    std::shared_ptr<ViewController> sheet() const { return sheet_; }
    // What a tap on a row does: the sheet over `presenter` (the nearest screen when null).
    void showPicker(std::size_t item);

    void setPresenter(std::weak_ptr<ViewController> presenter) { presenter_ = std::move(presenter); }

  private:
    MultiItemSoundPickerModel model_;
    std::vector<SoundLabelView*> rows_;
    std::weak_ptr<ViewController> presenter_;
    std::shared_ptr<ViewController> sheet_;
};

// A screen holding the picker, titled by the caller ("Polyrhythm Sounds").
std::shared_ptr<ViewController> makeMultiItemSoundPickerViewController(std::vector<SoundPickerItem> items,
                                                                       const std::string& title);

}  // namespace tickora::sounds
