// The round buttons of the timer screens (start, pause, cancel) and the round
// gradient background of a shared control. The three styles differ only in
// colour: the label in the colour inside a 70-point circle filled with the colour
// at 0.3, with 3 points of padding and an outline of the colour at 0.3 around it.
#pragma once

#include <QAbstractButton>

#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

struct StartButtonStyle {
    static const ColorResource& color() { return ColorResource::TimerButtonStart(); }
};
struct PauseButtonStyle {
    static const ColorResource& color() { return ColorResource::main(); }
};
struct CancelButtonStyle {
    static const ColorResource& color() { return ColorResource::TimerButtonCancel(); }
};

class RoundTimerButton : public QAbstractButton {
  public:
    static constexpr int kDiameter = 70;
    static constexpr int kPadding = 3;

    explicit RoundTimerButton(const std::string& title = {}, QWidget* parent = nullptr);

    template <class Style>
    void setButtonStyle(Style) {
        color_ = &Style::color();
        update();
    }
    const ColorResource& styleColor() const { return *color_; }

    QSize sizeHint() const override { return QSize(kDiameter + 2 * kPadding, kDiameter + 2 * kPadding); }
    // The filled circle, centred in the button.
    QRectF circleRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ColorResource* color_;
};

// Fills `content` with an even "buttonBG" gradient clipped to a circle, kept in
// step with the content's size.
struct ButtonGradientBackground {
    void apply(QWidget* content) const;
};

}  // namespace tickora
