// The polyrhythm visualiser of the main screen: up to three rates side by side
// (rhythm 1, rhythm 2 and, for a three-way polyrhythm, the time signature as a
// third rate), each as a row of LEDs, as a circle of LEDs with a turning hand
// (the circles laid over each other, nested or side by side), or as big
// numbers only. The display loop and the engine's beat feedback say which count
// of which rate just sounded; the model lights that LED and writes the number.
//
// Lines are addressed by index: 0 rhythm 1, 1 rhythm 2, 2 the time signature.
// The type, the numbers and the position are settings; a change takes effect at
// the next layoutChanged. The widget implements the port and owns the LED rows
// and circles; it tells the model when its size changes. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/state/ViewGeometry.h"
#include "platform/DispatchTimer.h"
#include "platform/NotificationCenter.h"
#include "preferences/MoreOptionEnumerations.h"
#include "preferences/RGBAColor.h"

namespace tickora {

class Preset;

inline constexpr int kRatesLineCount = 3;
// The menu type of the display's gear button.
inline constexpr int kRatesDisplayMenuType = 18;

// Who holds the display: the main screen controller.
class RatesDisplayViewDelegate {
  public:
    virtual ~RatesDisplayViewDelegate() = default;
    virtual void ratesViewTapped() = 0;
    virtual void ratesPositionChangedWithPosition(std::int64_t position) = 0;
    virtual std::shared_ptr<Preset> getLoadedPreset() = 0;
    virtual void refreshLoadedItem() = 0;
};

// One line's look after a layout: its LED row, its circle and its big number.
struct RatesLineLook {
    bool rowHidden = false;
    double rowAlpha = 0;
    bool circleHidden = false;
    bool circlePlaced = false;  // the circle is in the display at all (a circle type)
    double circleAlpha = 0;
    ViewRect circleFrame;
    double numberAlpha = 0;
    ViewRect numberFrame;
};

struct RatesLayout {
    RatesDisplayType type = RatesDisplayType::lines;
    bool ledLinesHidden = true;
    std::array<RatesLineLook, kRatesLineCount> lines;
};

// A circle's colours and sizes (setCircleColors).
struct RatesCircleLook {
    double ledDiameter = 40;
    RGBAColor color;
    bool hideRotatingLine = false;
    double handAlpha = 0;
    double outlineAlpha = 0.2;
};

// What the widget does for the model.
class RatesDisplayPort {
  public:
    virtual ~RatesDisplayPort() = default;
    // The bounds of the display's black parent view.
    virtual ViewRect parentBounds() const = 0;
    virtual void applyLayout(const RatesLayout& /*layout*/) = 0;
    // Each circle's looks; `redraw` says which circles (those not hidden) place
    // their LEDs again.
    virtual void applyCircleLooks(const std::array<RatesCircleLook, kRatesLineCount>& /*looks*/,
                                  const std::array<bool, kRatesLineCount>& /*redraw*/) = 0;
    // The circle and the LED row of the time signature.
    virtual void setThirdRateHidden(bool /*hidden*/) = 0;
    // The row shows `top` LEDs (bottom 4), the circle `count` (base 4); each
    // rebuilds only when that changed.
    virtual void setRowTimeSignatureTop(int /*line*/, std::int64_t /*top*/) = 0;
    virtual void setCircleRateCount(int /*line*/, std::int64_t /*count*/) = 0;
    virtual void flashRowLed(int /*line*/, std::int64_t /*index*/, double /*decay*/) = 0;
    virtual void flashCircleLed(int /*line*/, std::int64_t /*index*/, double /*decay*/) = 0;
    virtual void rotateHand(int /*line*/, double /*seconds*/) = 0;
    virtual void setBigNumberText(int /*line*/, const std::string& /*text*/) = 0;
};

// The settings menu as plain entries; the widget builds the menu from them.
struct RatesMenuOption {
    std::string title;
    std::int64_t value = 0;
    bool selected = false;
};
enum class RatesMenuSubmenu { position, displayMode, numbers };
struct RatesMenuSection {
    std::string title;
    RatesMenuSubmenu kind;
    std::vector<RatesMenuOption> options;
};
struct RatesMenu {
    std::string turnOffTitle = "Turn Off";
    std::vector<RatesMenuSection> submenus;
};

class RatesDisplayModel {
  public:
    static constexpr double kLedDiameter = 40;
    static constexpr double kPositionReportDelay = 2.0;

    // With a delegate, the position setting is reported to it 2.0 s later.
    explicit RatesDisplayModel(RatesDisplayPort& port, RatesDisplayViewDelegate* delegate = nullptr);
    ~RatesDisplayModel();
    RatesDisplayModel(const RatesDisplayModel&) = delete;
    RatesDisplayModel& operator=(const RatesDisplayModel&) = delete;

    // The delegate is not owned; its owner clears it before it goes.
    void setDelegate(RatesDisplayViewDelegate* delegate) { delegate_ = delegate; }
    RatesDisplayViewDelegate* delegate() const { return delegate_; }

    void updateRateForMet(std::int64_t line, std::int64_t rate, std::int64_t base);
    void flashLedForMet(std::int64_t line, std::int64_t count, double decay);
    void rotateLineForMet(std::int64_t line, double seconds);
    void seq2isEmpty(bool empty) { seq2isEmpty_ = empty; }
    void useTimeSigAs3rdRate(bool use) { use3rdRate_ = use; }
    void checkVisibilityOf3rdRate();
    void layoutChanged();
    // The widget's own layout pass (a resize): the geometry follows the new size.
    void layoutSubviews();
    void setCircleColors();
    std::optional<RatesMenu> menuForType(int type) const;
    RatesMenu displayModeMenu() const;
    void stopButtonTapped();

    // The menu's entries.
    void chooseDisplayMode(RatesDisplayType type);
    void choosePosition(RatesDisplayPosition position);
    void chooseNumbers(RatesDisplayTypeNumbers numbers);
    void turnOff();

    // The rate last set per line (100 before any).
    std::int64_t rateNum(int line) const { return rateNum_[std::size_t(line)]; }
    bool isSeq2Empty() const { return seq2isEmpty_; }
    bool uses3rdRate() const { return use3rdRate_; }
    // The layout for the current settings and the parent's bounds.
    RatesLayout currentLayout() const;
    std::array<RatesCircleLook, kRatesLineCount> circleLooks() const;

  private:
    static bool validLine(std::int64_t line) { return line >= 0 && line < kRatesLineCount; }
    std::array<ViewRect, kRatesLineCount> circleFrames(RatesDisplayType type, const ViewRect& parent) const;

    RatesDisplayPort& port_;
    RatesDisplayViewDelegate* delegate_;
    std::array<std::int64_t, kRatesLineCount> rateNum_{100, 100, 100};
    bool seq2isEmpty_ = true;
    bool use3rdRate_ = false;
    ScopedObserver colorObserver_;
    CancelToken alive_;
};

}  // namespace tickora
