/*
 * Turns the metronome's per-line feedback and the rates display settings into calls on the widget
 * behind RatesDisplayPort. updateRateForMet, flashLedForMet and rotateLineForMet forward rate
 * changes, LED flashes and hand turns, remembering each line's rate for the static numbers mode.
 * currentLayout and circleLooks compute frames, alphas and colours from the preferences, the
 * parent's bounds and the flags set by seq2isEmpty and useTimeSigAs3rdRate. The menu's choose
 * methods write a preference and then call layoutChanged, which pushes the layout and, for circle
 * types, the circle looks.
 */
#include "main/state/RatesDisplayModel.h"

#include <algorithm>

#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "platform/DispatchQueue.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// Circles stand 10 points inside the display on every side.
constexpr double kCircleInset = 20;
// Nested circles: each 100 points narrower than the one outside it.
constexpr double kConcentricStep = 100;
// Separate circles: the gap between them.
constexpr double kSeparateSpacing = 20;

// Three of the five display types use the circle widgets; lines and numbersOnly do not.
bool isCircleType(RatesDisplayType type) {
    return type == RatesDisplayType::circle || type == RatesDisplayType::concentricCircles ||
           type == RatesDisplayType::separateCircles;
}

Preferences& prefs() {
    return Preferences::shared();
}

// Builds one menu section with an entry for every case OptionTraits lists for Option, selecting
// the case whose raw value equals current as an int64.
template <class Option>
RatesMenuSection sectionOf(std::string title, RatesMenuSubmenu kind, Option current) {
    RatesMenuSection section{std::move(title), kind, {}};
    for (const OptionCase& c : OptionTraits<Option>::cases)
        section.options.push_back({std::string(c.title), c.rawValue, c.rawValue == std::int64_t(current)});
    return section;
}

}  // namespace

RatesDisplayModel::RatesDisplayModel(RatesDisplayPort& port, RatesDisplayViewDelegate* delegate)
    : port_(port), delegate_(delegate) {
    // A notification under the rhythm 1 circle colour key re-applies the looks of all three
    // circles.
    colorObserver_ = observe(kDefault_Seq1CircleColor, [this](const Notification&) { setCircleColors(); });
    if (delegate) {
        // The lambda holds its own copy of alive_, so after the destructor cancels it the delayed
        // call returns without touching this; the delegate is read when the call runs, so clearing
        // it first also drops the report.
        DispatchQueue::main().asyncAfter(kPositionReportDelay, [this, alive = alive_] {
            if (alive.isCancelled() || !delegate_) return;
            delegate_->ratesPositionChangedWithPosition(std::int64_t(prefs().ratesDisplayPosition()));
        });
    }
}

RatesDisplayModel::~RatesDisplayModel() {
    // Cancelling here is what lets the constructor's pending position report see that the model is
    // gone.
    alive_.cancel();
}

// Lines outside 0 to 2 are ignored; the row gets at least one LED even for a rate of 0, while the
// circle is given the raw rate.
void RatesDisplayModel::updateRateForMet(std::int64_t line, std::int64_t rate, std::int64_t /*base*/) {
    if (!validLine(line)) return;
    rateNum_[std::size_t(line)] = rate;
    // Re-applies the third line's visibility on every rate update, so a change through
    // useTimeSigAs3rdRate shows by the next one.
    checkVisibilityOf3rdRate();
    // The base is always a quarter, whatever the caller passes.
    port_.setRowTimeSignatureTop(int(line), std::max<std::int64_t>(rate, 1));
    port_.setCircleRateCount(int(line), rate);
}

void RatesDisplayModel::flashLedForMet(std::int64_t line, std::int64_t count, double decay) {
    if (!validLine(line)) return;
    // In counting modes the number is the zero-based count plus one (count 3 shows 4); in static
    // mode it is the line's stored rate, 100 until updateRateForMet sets it. Numbers below 1 clear
    // the text.
    const bool counting = prefs().ratesDisplayNumbers() != RatesDisplayTypeNumbers::staticNumbers;
    const std::int64_t number = counting ? count + 1 : rateNum_[std::size_t(line)];
    port_.setBigNumberText(int(line), number >= 1 ? std::to_string(number) : std::string());
    // Every row and circle owns 40 LEDs; a count outside them lights nothing.
    if (count < 0 || count >= 40) return;
    // Only lines mode flashes a row and only circle modes flash a circle; numbersOnly changes just
    // the number.
    const RatesDisplayType type = prefs().ratesDisplayType();
    if (type == RatesDisplayType::lines)
        port_.flashRowLed(int(line), count, decay);
    else if (isCircleType(type))
        port_.flashCircleLed(int(line), count, decay);
}

void RatesDisplayModel::rotateLineForMet(std::int64_t line, double seconds) {
    if (validLine(line)) port_.rotateHand(int(line), seconds);
}

void RatesDisplayModel::checkVisibilityOf3rdRate() {
    port_.setThirdRateHidden(!use3rdRate_);
}

std::array<ViewRect, kRatesLineCount> RatesDisplayModel::circleFrames(RatesDisplayType type,
                                                                      const ViewRect& parent) const {
    std::array<ViewRect, kRatesLineCount> frames{};
    const ViewPoint centre = parent.centre();
    // The largest square that fits, less the inset, clamped at zero: a 400 by 300 parent gives a
    // side of 280.
    const double side = std::max(0.0, std::min(parent.width, parent.height) - kCircleInset);
    switch (type) {
        case RatesDisplayType::circle:
            for (auto& frame : frames) frame = ViewRect::centredOn(centre, side, side);
            break;
        case RatesDisplayType::concentricCircles:
            for (int i = 0; i < kRatesLineCount; ++i) {
                // With side 280 the three circles are 280, 180 and 80 wide; any that would go
                // below zero stays at zero.
                const double s = std::max(0.0, side - kConcentricStep * i);
                frames[std::size_t(i)] = ViewRect::centredOn(centre, s, s);
            }
            break;
        case RatesDisplayType::separateCircles: {
            // A stack along the longer side; the time signature's circle takes a
            // place only when it shows.
            const bool horizontal = parent.width > parent.height;
            const int shown = use3rdRate_ ? 3 : 2;
            const double length = horizontal ? parent.width : parent.height;
            const double across = horizontal ? parent.height : parent.width;
            // Example: a 620 by 200 parent with three shown gives slot (620 - 40) / 3 ≈ 193.3 and
            // side 193.3, centred at x + 96.7, x + 310 and x + 523.3. With two shown, the third
            // frame stays default.
            const double slot = std::max(0.0, (length - kSeparateSpacing * (shown - 1)) / shown);
            const double s = std::min(slot, across);
            for (int i = 0; i < shown; ++i) {
                const double along =
                    (horizontal ? parent.x : parent.y) + i * (slot + kSeparateSpacing) + slot / 2;
                const double middle = horizontal ? centre.y : centre.x;
                frames[std::size_t(i)] = horizontal ? ViewRect::centredOn({along, middle}, s, s)
                                                    : ViewRect::centredOn({middle, along}, s, s);
            }
            break;
        }
        case RatesDisplayType::lines:
        case RatesDisplayType::numbersOnly:
            break;
    }
    return frames;
}

RatesLayout RatesDisplayModel::currentLayout() const {
    const RatesDisplayType type = prefs().ratesDisplayType();
    const RatesDisplayTypeNumbers numbers = prefs().ratesDisplayNumbers();
    const ViewRect parent = port_.parentBounds();
    const bool circles = isCircleType(type);

    RatesLayout layout;
    layout.type = type;
    layout.ledLinesHidden = type != RatesDisplayType::lines;
    const auto frames = circleFrames(type, parent);
    const double shownNumbers =
        numbers == RatesDisplayTypeNumbers::numbersOff || type == RatesDisplayType::concentricCircles ? 0 : 1;
    for (int i = 0; i < kRatesLineCount; ++i) {
        RatesLineLook& look = layout.lines[std::size_t(i)];
        const bool thirdRate = i == 2;
        look.rowAlpha = thirdRate || type == RatesDisplayType::lines ? 1 : 0;
        look.circleAlpha = thirdRate || circles ? 1 : 0;
        look.circlePlaced = circles;
        look.circleFrame = frames[std::size_t(i)];
        look.rowHidden = look.circleHidden = thirdRate && !use3rdRate_;
        look.numberAlpha = thirdRate && !use3rdRate_ ? 0 : shownNumbers;
    }
    if (seq2isEmpty_) {
        RatesLineLook& line2 = layout.lines[1];
        line2.rowAlpha = line2.circleAlpha = line2.numberAlpha = 0;
    }

    // Separate circles centre each number in a box half its circle's size and skip the stacked
    // boxes below.
    if (type == RatesDisplayType::separateCircles) {
        for (auto& look : layout.lines)
            look.numberFrame = ViewRect::centredOn(look.circleFrame.centre(), look.circleFrame.width / 2,
                                                   look.circleFrame.height / 2);
        return layout;
    }
    // The time signature's number in the middle, rhythm 1's standing on it and
    // rhythm 2's hanging below it.
    const double h = circles ? frames[1].height : parent.height;
    const double thirdHeight = use3rdRate_ ? h / 3.5 : 0;
    const double lineHeight = use3rdRate_ ? h / 3.5 : h / 2.5;
    const ViewRect third = ViewRect::centredOn(parent.centre(), parent.width, thirdHeight);
    layout.lines[2].numberFrame = third;
    layout.lines[0].numberFrame = {parent.x, third.top() - lineHeight, parent.width, lineHeight};
    layout.lines[1].numberFrame = {parent.x, third.bottom(), parent.width, lineHeight};
    return layout;
}

std::array<RatesCircleLook, kRatesLineCount> RatesDisplayModel::circleLooks() const {
    const RatesDisplayType type = prefs().ratesDisplayType();
    const bool single = type == RatesDisplayType::circle;
    // Laid over each other or nested, only the outer circle shows its hand.
    const bool hideHands = single || type == RatesDisplayType::concentricCircles;
    const RGBAColor colors[] = {prefs().seq1CircleNumberColor(), prefs().seq2CircleNumberColor(),
                                prefs().timeSigCircleNumberColor()};
    std::array<RatesCircleLook, kRatesLineCount> looks;
    for (int i = 0; i < kRatesLineCount; ++i) {
        RatesCircleLook& look = looks[std::size_t(i)];
        // Circles laid over each other are told apart by their LED sizes: 40, 35, 30.
        look.ledDiameter = kLedDiameter - (single ? 5.0 * i : 0.0);
        look.color = colors[i];
        look.hideRotatingLine = hideHands;
        look.handAlpha = hideHands ? 0 : 1;
        look.outlineAlpha = single ? 0 : 0.2;
    }
    looks[0].outlineAlpha = 0.2;
    looks[0].hideRotatingLine = false;
    looks[0].handAlpha = 1;
    return looks;
}

void RatesDisplayModel::setCircleColors() {
    // A hidden circle skips its redraw; the time signature's is hidden unless shown as a rate.
    port_.applyCircleLooks(circleLooks(), {true, true, use3rdRate_});
}

void RatesDisplayModel::layoutChanged() {
    port_.applyLayout(currentLayout());
    // Circle looks are sent only for circle types and only after the layout; layoutSubviews
    // repositions alone.
    if (isCircleType(prefs().ratesDisplayType())) setCircleColors();
}

void RatesDisplayModel::layoutSubviews() {
    port_.applyLayout(currentLayout());
}

RatesMenu RatesDisplayModel::displayModeMenu() const {
    RatesMenu menu;
    // The position submenu is offered only on iPad; display mode and numbers always follow, in
    // this order.
    if (DeviceInfo::isIpad())
        menu.submenus.push_back(
            sectionOf("Position", RatesMenuSubmenu::position, prefs().ratesDisplayPosition()));
    menu.submenus.push_back(
        sectionOf("Display Mode", RatesMenuSubmenu::displayMode, prefs().ratesDisplayType()));
    menu.submenus.push_back(sectionOf("Numbers", RatesMenuSubmenu::numbers, prefs().ratesDisplayNumbers()));
    return menu;
}

std::optional<RatesMenu> RatesDisplayModel::menuForType(int type) const {
    // Any menu type other than the gear button's gives no menu.
    if (type != kRatesDisplayMenuType) return std::nullopt;
    return displayModeMenu();
}

void RatesDisplayModel::chooseDisplayMode(RatesDisplayType type) {
    prefs().ratesDisplayType = type;
    // Numbers only with the numbers off would show nothing at all.
    if (type == RatesDisplayType::numbersOnly)
        prefs().ratesDisplayNumbers = RatesDisplayTypeNumbers::counting;
    layoutChanged();
}

void RatesDisplayModel::choosePosition(RatesDisplayPosition position) {
    prefs().ratesDisplayPosition = position;
    if (delegate_) delegate_->ratesPositionChangedWithPosition(std::int64_t(prefs().ratesDisplayPosition()));
    layoutChanged();
}

void RatesDisplayModel::chooseNumbers(RatesDisplayTypeNumbers numbers) {
    prefs().ratesDisplayNumbers = numbers;
    layoutChanged();
}

void RatesDisplayModel::turnOff() {
    if (!delegate_) return;
    // Passes a loaded preset, when there is one, to
    // PolyrhythmHelpers::updateVisualiserForAllPlaylist with false; the loaded item is refreshed
    // even without a preset.
    if (auto preset = delegate_->getLoadedPreset()) PolyrhythmHelpers::updateVisualiserForAllPlaylist(*preset, false);
    delegate_->refreshLoadedItem();
}

void RatesDisplayModel::stopButtonTapped() {
    if (delegate_) delegate_->ratesViewTapped();
}

}  // namespace tickora
