// One rate as a clock face: N round LEDs on a faint ring, the first at twelve
// o'clock and the rest clockwise, and a hand from the centre to the top that
// can be sent once round over a given time. The 40 LEDs are made once and only
// moved, shown or hidden afterwards; each is its own small widget, so a flash
// repaints that LED alone. The ring and the hand are painted here; a turning
// hand repaints only the band it sweeps through.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <array>

#include "main/state/LEDCircleLayout.h"
#include "platform/DispatchTimer.h"
#include "platform/ui/Animator.h"

namespace tickora {

class LEDDot;

class LEDCircularDisplay : public QWidget {
  public:
    static constexpr double kLineAlpha = 0.05;
    static constexpr double kHandRestAlpha = 0.8;

    LEDCircularDisplay(QRect frame, double offAlpha, const QColor& color, double ledDiameter,
                       QWidget* parent = nullptr);
    ~LEDCircularDisplay() override;

    // Redraws when the count or the base changed.
    void updateRatesWithRateCount(std::int64_t count, std::int64_t base);
    // Places the LEDs again on the main queue, unless the display is hidden.
    void redrawLeds();
    // Outside 0 to 39, nothing flashes.
    void flashLedForCount(std::int64_t index, double decay);
    void rotateLineWithOverTime(double seconds);
    void setLedColor(const QColor& color);

    // What the owner sets directly.
    double ledDiameter = 20;
    bool hideRotatingLine = false;
    void setHandAlpha(double alpha);
    void setOutlineAlpha(double alpha);
    // A hidden display skips its redraws (and is not drawn).
    void setHidden(bool hidden);
    bool isHiddenDisplay() const { return hidden_; }

    const LEDCircleLayout& layout() const { return layout_; }
    LEDDot* led(int index) const { return leds_[std::size_t(index)]; }
    QColor color() const { return color_; }
    double handAlpha() const { return handAlpha_; }
    double outlineAlpha() const { return outlineAlpha_; }
    // The hand's angle, clockwise from twelve, in degrees; 0 at rest.
    double handDegrees() const { return handDegrees_; }
    bool handIsTurning() const { return turn_.isRunning(); }
    // Placements since construction, for tests.
    int placementCount() const { return placements_; }
    // The square the LEDs and the ring lie in.
    QRectF ledArea() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutLeds();
    void updateCircleToFit();
    QRect handBounds(double degrees) const;
    void setHandDegrees(double degrees);

    LEDCircleLayout layout_;
    double offAlpha_;
    QColor color_;
    double handAlpha_ = kHandRestAlpha;
    double outlineAlpha_ = kLineAlpha;
    double handDegrees_ = 0;
    bool hidden_ = false;
    std::array<LEDDot*, LEDCircleLayout::kLEDCount> leds_{};
    QPixmap ringImage_;
    QColor ringColor_;
    Animation turn_;
    CancelToken alive_;
    int placements_ = 0;
};

}  // namespace tickora
