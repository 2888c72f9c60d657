// A round push button with a small name label near its top or bottom edge:
// the counting panel's syllables, the line editor's sound buttons and the
// konnakol panel's single syllables.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

#include "ui/TKStyledCustomViews/StyledLabels.h"
#include "ui/controls/PushButton.h"

namespace tickora {

class CirclePushButton : public PushButton {
  public:
    static constexpr double kWidthMultiplier = 0.6;
    static constexpr double kLabelPadding = 4;
    static constexpr double kLabelPointSize = 12;

    explicit CirclePushButton(QWidget* parent = nullptr);
    // An empty button carrying `tag`.
    explicit CirclePushButton(int tag, QWidget* parent = nullptr);

    void updateSoundName(const std::string& name);
    std::string soundName() const;
    ButtonLabel* soundNameLabel() const { return soundNameLabel_; }
    void putLabelOnBottom();
    void putLabelOnTop();
    bool labelIsOnTop() const { return labelOnTop_; }

    // The label's share of the button's width: always 0.6.
    double widthMultiplier() const { return kWidthMultiplier; }
    void setWidthMultiplier(double) {}
    std::int64_t volume() const { return volume_; }
    void setVolume(std::int64_t volume) { volume_ = volume; }
    QWidget* volView() const { return volView_; }
    void setVolView(QWidget* view) { volView_ = view; }
    double labelPadding() const { return labelPadding_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setUpCircle();
    void placeLabel();

    std::int64_t volume_ = 0;
    ButtonLabel* soundNameLabel_ = nullptr;
    double labelPadding_ = 0;
    bool labelOnTop_ = true;
    QPointer<QWidget> volView_;
};

}  // namespace tickora
