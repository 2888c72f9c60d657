// The polyrhythm visualiser's widget offscreen: where its LEDs stand, what its
// gear menu does, how little a count repaints, and a screenshot of each type.
#include <gtest/gtest.h>

#include <QPushButton>

#include <cmath>
#include <numbers>

#include "PaintRecorder.h"
#include "main/screen/LEDCircularDisplay.h"
#include "main/screen/LEDdisplay.h"
#include "main/screen/RatesDisplayView.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/Preferences.h"
#include "ui/controls/LEDDot.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {
namespace {

using testing::PaintRecorder;
using testing::windowRectOf;

// Each delegate call is recorded as a string, so a test can compare the exact sequence;
// getLoadedPreset answers nullptr, so the display runs with no loaded preset.
struct RatesOwner : RatesDisplayViewDelegate {
    std::vector<std::string> calls;
    void ratesViewTapped() override { calls.push_back("tapped"); }
    void ratesPositionChangedWithPosition(std::int64_t p) override {
        calls.push_back("position " + std::to_string(p));
    }
    std::shared_ptr<Preset> getLoadedPreset() override { return nullptr; }
    void refreshLoadedItem() override { calls.push_back("refreshLoadedItem"); }
};

// Where an LED's centre stands from its circle's centre, in window points.
QPointF ledOffset(const LEDCircularDisplay& circle, int index) {
    // Both centres are taken in window coordinates and subtracted, so the offset does not depend
    // on where the circle sits; y grows downward, so twelve o'clock has a negative y.
    return QRectF(windowRectOf(circle.led(index))).center() - QRectF(windowRectOf(&circle)).center();
}

class RatesDisplayViewTest : public ::testing::Test {
  protected:
    // The manual queue is installed and stored state is reset before the view is built, so its
    // deferred work lands in the queue and no stored choice from another test shapes it.
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        Preferences::resetSharedForTesting();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        ASSERT_TRUE(assets::registerApplicationFonts());
        holder = std::make_unique<QWidget>();
        holder->resize(600, 400);
        // The holder is the Qt parent and owns the view, so the raw pointer is never deleted by
        // hand; resetting the holder destroys it.
        display = new RatesDisplayView(holder->rect(), &owner, holder.get());
        holder->show();
    }
    // The view goes first, so it is gone before the preferences and storage root it reads are
    // reset.
    void TearDown() override {
        holder.reset();
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // A three-way polyrhythm of 3 against 4 in 5/4, as the main screen sets it up.
    void loadThreeWay() {
        display->seq2isEmpty(false);
        display->useTimeSigAs3rdRate(true);
        display->updateRateForMet(0, 3, 4);
        display->updateRateForMet(1, 4, 4);
        display->updateRateForMet(2, 5, 4);
    }
    void show(RatesDisplayType type) {
        Preferences::shared().ratesDisplayType = type;
        // layoutChanged defers part of its work to the main queue; runPending runs it so the
        // geometry is final when the test reads it.
        display->layoutChanged();
        queue->runPending();
    }

    std::shared_ptr<ManualMainQueue> queue;
    TemporaryDirectory dir;
    RatesOwner owner;
    std::unique_ptr<QWidget> holder;
    RatesDisplayView* display = nullptr;
};

TEST_F(RatesDisplayViewTest, CircleLedsStandOnTheClockFaceAndARowShowsTheTop) {
    display->seq2isEmpty(false);
    display->updateRateForMet(0, 4, 4);
    display->updateRateForMet(1, 41, 4);
    show(RatesDisplayType::circle);

    // Rate 4: twelve, three, six and nine o'clock on the ring's middle.
    const LEDCircularDisplay& four = *display->circle(0);
    const double r = LEDCircleLayout::ringRadius(380);
    // Clockwise from the top: LED 0 at twelve o'clock, (0, -r), then three, six and nine o'clock.
    const QPointF expected[] = {{0, -r}, {r, 0}, {0, r}, {-r, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ledOffset(four, i).x(), expected[i].x(), 1.0) << i;
        EXPECT_NEAR(ledOffset(four, i).y(), expected[i].y(), 1.0) << i;
        EXPECT_TRUE(four.led(i)->isVisible());
    }
    // The circle holds more LEDs than the rate; the fifth is there but hidden.
    EXPECT_FALSE(four.led(4)->isVisible());
    EXPECT_EQ(four.led(0)->width(), 40);

    // Rate 41: all 40 LEDs, the last a step short of the top, which leaves a gap.
    const LEDCircularDisplay& open = *display->circle(1);
    EXPECT_TRUE(open.led(39)->isVisible());
    EXPECT_EQ(open.led(0)->width(), 35);
    const QPointF last = ledOffset(open, 39);
    // atan2(x, -y) measures clockwise from twelve o'clock; the last LED stands just left of the
    // top, so atan2 is about -17.6° and adding 360 gives about 342.4°, which is 39 × 360 / 41.
    const double lastDegrees = std::atan2(last.x(), -last.y()) * 180 / std::numbers::pi + 360;
    EXPECT_NEAR(lastDegrees, 39 * 360.0 / 41, 0.5);

    // A row in 7/8 shows seven LEDs across its width and the rest beyond it.
    LEDdisplay& row = *display->row(0);
    row.updateTimeSigTop(7, 8);
    int inside = 0;
    // An LED counts as shown when its left edge lies inside the row; the seventh ending within 5
    // points of the right edge means the seven fill the width.
    for (int i = 0; i < 40; ++i)
        if (row.led(i)->geometry().left() < row.width()) ++inside;
    EXPECT_EQ(inside, 7);
    EXPECT_GE(row.led(6)->geometry().right(), row.width() - 5);
}

TEST_F(RatesDisplayViewTest, TheGearMenuStoresTheChoiceAndATapElsewhereStartsOrStops) {
    // Numbers start off, so the test can see that choosing Numbers Only also switches them to
    // counting.
    Preferences::shared().ratesDisplayNumbers = RatesDisplayTypeNumbers::numbersOff;
    ASSERT_TRUE(uitest::tap(display->settingsButton()));
    ASSERT_TRUE(uitest::chooseMenuItem("Numbers Only"));
    EXPECT_EQ(Preferences::shared().ratesDisplayType(), RatesDisplayType::numbersOnly);
    EXPECT_EQ(Preferences::shared().ratesDisplayNumbers(), RatesDisplayTypeNumbers::counting);
    EXPECT_TRUE(display->bigNumber(0)->isVisible());

    ASSERT_TRUE(uitest::tap(display->stopButton()));
    EXPECT_EQ(owner.calls, std::vector<std::string>{"tapped"});
    // The position is reported once the display has settled in.
    queue->advance(2.0);
    EXPECT_EQ(owner.calls.back(), "position 0");
}

// Every entry of the gear menu, each chosen on a freshly built menu from the
// stored defaults: "Turn Off" reaches the owner, every other entry stores its
// choice; only the entry already ticked may change nothing.
TEST_F(RatesDisplayViewTest, EveryEntryOfTheGearMenuDoesSomething) {
    // Walks the menu tree depth first, collecting the actions in order, so index i names the same
    // entry on each freshly built menu.
    const auto actions = [](const MenuPtr& menu) {
        std::vector<std::shared_ptr<MenuAction>> out;
        std::function<void(const MenuPtr&)> walk = [&](const MenuPtr& m) {
            for (const MenuElementPtr& child : m->children) {
                if (auto action = std::dynamic_pointer_cast<MenuAction>(child)) out.push_back(action);
                else if (auto sub = std::dynamic_pointer_cast<Menu>(child)) walk(sub);
            }
        };
        walk(menu);
        return out;
    };
    // The call count and the three stored choices in one string; a change to any of them makes it
    // differ.
    const auto trace = [this] {
        const Preferences& p = Preferences::shared();
        return std::to_string(owner.calls.size()) + "/" + std::to_string(std::int64_t(p.ratesDisplayType())) + "/" +
               std::to_string(std::int64_t(p.ratesDisplayPosition())) + "/" +
               std::to_string(std::int64_t(p.ratesDisplayNumbers()));
    };
    const RatesDisplayType startType = Preferences::shared().ratesDisplayType();
    const RatesDisplayPosition startPosition = Preferences::shared().ratesDisplayPosition();
    const RatesDisplayTypeNumbers startNumbers = Preferences::shared().ratesDisplayNumbers();
    for (const auto idiom : {DeviceInfo::Idiom::Tablet, DeviceInfo::Idiom::Phone}) {
        DeviceInfo::setIdiom(idiom);
        // The entries depend on the idiom, so both are walked: at least 10 on a tablet, 8 on a
        // phone.
        const std::size_t count = actions(display->displayModeMenu()).size();
        EXPECT_GE(count, idiom == DeviceInfo::Idiom::Tablet ? 10u : 8u);
        for (std::size_t i = 0; i < count; ++i) {
            Preferences& p = Preferences::shared();
            // Each entry starts from the same stored choices, so no earlier pick hides this
            // entry's effect.
            p.ratesDisplayType = startType;
            p.ratesDisplayPosition = startPosition;
            p.ratesDisplayNumbers = startNumbers;
            // The menu is rebuilt for each entry because its ticks follow the current stored
            // choices.
            const auto entry = actions(display->displayModeMenu()).at(i);
            const std::string before = trace();
            entry->perform();
            queue->advance(2.0);
            if (entry->state == MenuAction::State::On) continue;  // the choice already ticked
            EXPECT_NE(trace(), before) << "\"" << entry->title << "\" does nothing";
        }
    }
}

TEST_F(RatesDisplayViewTest, ACountRepaintsOnlyTheLedItLights) {
    loadThreeWay();
    for (auto type : {RatesDisplayType::circle, RatesDisplayType::lines}) {
        show(type);
        PaintRecorder recorder(holder.get());
        recorder.settle();
        display->flashLedForMet(0, 2, 0.25);
        recorder.flush();
        const LEDDot* led =
            type == RatesDisplayType::lines ? display->row(0)->led(2) : display->circle(0)->led(2);
        ASSERT_FALSE(recorder.painted.empty());
        // The LED's own box, and the number of line 0, which changed from its last value.
        const QRect allowed = windowRectOf(led).united(windowRectOf(display->bigNumber(0)));
        for (const QRect& r : recorder.painted) EXPECT_TRUE(allowed.contains(r)) << int(type);
        // The same LED flashed again leaves the number unchanged, so only the LED's own box may
        // repaint.
        recorder.settle();
        display->flashLedForMet(0, 2, 0.25);
        recorder.flush();
        for (const QRect& r : recorder.painted) EXPECT_TRUE(windowRectOf(led).contains(r)) << int(type);
    }
}

TEST_F(RatesDisplayViewTest, EachTypeAsAScreenshot) {
    loadThreeWay();
    Preferences::shared().ratesDisplayNumbers = RatesDisplayTypeNumbers::counting;
    const std::pair<RatesDisplayType, const char*> types[] = {
        {RatesDisplayType::lines, "lines"},
        {RatesDisplayType::circle, "circle"},
        {RatesDisplayType::concentricCircles, "concentric"},
        {RatesDisplayType::separateCircles, "separate"},
        {RatesDisplayType::numbersOnly, "numbers"},
    };
    for (const auto& [type, name] : types) {
        show(type);
        // One LED lit on each of the three lines so every screenshot shows lit LEDs.
        display->flashLedForMet(0, 1, 10);
        display->flashLedForMet(1, 2, 10);
        display->flashLedForMet(2, 3, 10);
        const QRect bounds = holder->rect();
        for (int line = 0; line < 3; ++line) {
            // Circles and big numbers are hidden in some types, so only the visible ones must lie
            // inside the holder.
            if (display->circle(line)->isVisible()) {
                EXPECT_TRUE(bounds.contains(windowRectOf(display->circle(line)))) << name << " " << line;
            }
            if (display->bigNumber(line)->isVisible()) {
                EXPECT_TRUE(bounds.contains(windowRectOf(display->bigNumber(line)))) << name << " " << line;
            }
        }
        EXPECT_TRUE(bounds.contains(windowRectOf(display->settingsButton())));
        EXPECT_TRUE(uitest::saveScreenshot(
            holder.get(), uitest::screenshotPath(std::string("rates_display_") + name + ".png")));
    }
}

}  // namespace
}  // namespace tickora
