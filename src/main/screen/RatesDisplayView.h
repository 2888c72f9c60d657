// The polyrhythm visualiser: up to three rates as rows of LEDs, as circles of
// LEDs with turning hands, or as big numbers only, on black, with a gear button
// that opens its settings menu; a tap anywhere else starts or stops playing.
// The logic is RatesDisplayModel's; this widget owns the rows, circles and
// numbers and does what the model says. Every LED, circle and number is its own
// widget, so a count repaints only what it lights.
#pragma once

#include <QWidget>

#include <array>

#include "main/state/RatesDisplayModel.h"
#include "platform/ui/Menu.h"
#include "ui/controls/MenuType.h"

class QPushButton;

namespace tickora {

class Button;
class LEDCircularDisplay;
class LEDdisplay;
class RatesBigNumber;

class RatesDisplayView : public QWidget, public RatesDisplayPort {
  public:
    static constexpr double kRowHeight = 15;
    static constexpr double kRowsHeight = 60;
    static constexpr double kRowSpacing = 3;
    static constexpr int kSettingsButtonSide = 40;
    static constexpr int kSettingsButtonInset = 10;

    RatesDisplayView(QRect frame, RatesDisplayViewDelegate* delegate, QWidget* parent = nullptr);
    explicit RatesDisplayView(QRect frame, QWidget* parent = nullptr)
        : RatesDisplayView(frame, nullptr, parent) {}
    ~RatesDisplayView() override;

    RatesDisplayModel& model() { return model_; }

    // The operations by their design names.
    void updateRateForMet(std::int64_t line, std::int64_t rate, std::int64_t base) {
        model_.updateRateForMet(line, rate, base);
    }
    void flashLedForMet(std::int64_t line, std::int64_t count, double decay) {
        model_.flashLedForMet(line, count, decay);
    }
    void rotateLineForMet(std::int64_t line, double seconds) { model_.rotateLineForMet(line, seconds); }
    void seq2isEmpty(bool empty) { model_.seq2isEmpty(empty); }
    void useTimeSigAs3rdRate(bool use) { model_.useTimeSigAs3rdRate(use); }
    void checkVisibilityOf3rdRate() { model_.checkVisibilityOf3rdRate(); }
    void layoutChanged() { model_.layoutChanged(); }
    void setCircleColors() { model_.setCircleColors(); }
    MenuPtr menuForType(MenuType type);
    MenuPtr displayModeMenu();

    LEDCircularDisplay* circle(int line) const { return circles_[std::size_t(line)]; }
    LEDdisplay* row(int line) const { return rows_[std::size_t(line)]; }
    QWidget* bigNumber(int line) const;
    QString bigNumberText(int line) const;
    QWidget* mainParentView() const { return mainParent_; }
    QWidget* ledLinesStackView() const { return rowsStack_; }
    Button* settingsButton() const { return settingsButton_; }
    QPushButton* stopButton() const { return stopButton_; }

    // RatesDisplayPort.
    ViewRect parentBounds() const override;
    void applyLayout(const RatesLayout& layout) override;
    void applyCircleLooks(const std::array<RatesCircleLook, kRatesLineCount>& looks,
                          const std::array<bool, kRatesLineCount>& redraw) override;
    void setThirdRateHidden(bool hidden) override;
    void setRowTimeSignatureTop(int line, std::int64_t top) override;
    void setCircleRateCount(int line, std::int64_t count) override;
    void flashRowLed(int line, std::int64_t index, double decay) override;
    void flashCircleLed(int line, std::int64_t index, double decay) override;
    void rotateHand(int line, double seconds) override;
    void setBigNumberText(int line, const std::string& text) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOutRows();
    void layOutButtons();

    QWidget* mainParent_;
    QWidget* rowsStack_;
    std::array<LEDCircularDisplay*, kRatesLineCount> circles_{};
    std::array<LEDdisplay*, kRatesLineCount> rows_{};
    std::array<RatesBigNumber*, kRatesLineCount> numbers_{};
    QPushButton* stopButton_;
    Button* settingsButton_;
    bool thirdRateHidden_ = true;
    // Built last: it reaches the widgets above through the port.
    RatesDisplayModel model_;
};

}  // namespace tickora
