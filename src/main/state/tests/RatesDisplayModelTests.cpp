// The polyrhythm visualiser's model: the layout of each type, the numbers, the
// counts shown, the settings menu and switching the visuals off.
#include <gtest/gtest.h>

#include "AppDataFixture.h"
#include "main/state/RatesDisplayModel.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/DeviceInfo.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Captures the arguments of the calls the tests check instead of only their names. The layout and
// circle looks are kept whole, the big-number text is kept per line, and the LED and count calls
// become readable strings in calls, a list separate from the base's recordedPortCalls. rotateHand
// is not overridden, so it still reaches the base and is recorded by name only.
struct RatesPort : RecordingRatesDisplayPort {
    // Read back through parentBounds; every expected frame in these tests is worked from this 600
    // by 400 area unless a test replaces it.
    ViewRect bounds{0, 0, 600, 400};
    RatesLayout layout;
    std::array<RatesCircleLook, kRatesLineCount> looks{};
    // One flag per line, telling which circles the model asked to redraw along with the looks.
    std::array<bool, kRatesLineCount> redrawn{};
    // Indexed by the line passed to setBigNumberText, one text per rates line.
    std::array<std::string, kRatesLineCount> numbers;
    // Each entry spells out the call with its line and index, e.g. "row 0 flash 1", so a test can
    // compare the whole ordered list at once.
    std::vector<std::string> calls;

    ViewRect parentBounds() const override { return bounds; }
    void applyLayout(const RatesLayout& l) override { layout = l; }
    void applyCircleLooks(const std::array<RatesCircleLook, kRatesLineCount>& l,
                          const std::array<bool, kRatesLineCount>& redraw) override {
        looks = l;
        redrawn = redraw;
    }
    void setThirdRateHidden(bool hidden) override {
        calls.push_back(hidden ? "third hidden" : "third shown");
    }
    void setRowTimeSignatureTop(int line, std::int64_t top) override {
        calls.push_back("row " + std::to_string(line) + " top " + std::to_string(top));
    }
    void setCircleRateCount(int line, std::int64_t count) override {
        calls.push_back("circle " + std::to_string(line) + " rate " + std::to_string(count));
    }
    // The flash duration is dropped; only which LED lit on which line is recorded.
    void flashRowLed(int line, std::int64_t index, double) override {
        calls.push_back("row " + std::to_string(line) + " flash " + std::to_string(index));
    }
    void flashCircleLed(int line, std::int64_t index, double) override {
        calls.push_back("circle " + std::to_string(line) + " flash " + std::to_string(index));
    }
    void setBigNumberText(int line, const std::string& text) override { numbers[std::size_t(line)] = text; }
};

// Stands in for the view's owner. Taps and position reports are logged in order, and
// getLoadedPreset answers with whatever preset a test puts in loaded, which is how turnOff finds
// the playlist it works on.
struct RatesDelegate : RatesDisplayViewDelegate {
    std::vector<std::string> calls;
    Preset::Ptr loaded;
    void ratesViewTapped() override { calls.push_back("tapped"); }
    void ratesPositionChangedWithPosition(std::int64_t p) override {
        calls.push_back("position " + std::to_string(p));
    }
    // Null unless a test sets loaded.
    std::shared_ptr<Preset> getLoadedPreset() override { return loaded; }
    void refreshLoadedItem() override { calls.push_back("refreshLoadedItem"); }
};

class RatesDisplayModelTest : public AppDataFixture {
  protected:
    // The idiom is process-wide, so each test starts on a tablet to make the menu layout
    // predictable.
    void SetUp() override {
        AppDataFixture::SetUp();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
    }
    void TearDown() override {
        // Restored because a test switches to the phone idiom, and leaving it there would change
        // the menus seen by tests run afterwards.
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        AppDataFixture::TearDown();
    }
    // The model reads the stored type only when told the layout changed, so the preference must be
    // written first; writing it alone changes nothing on the port.
    void showType(RatesDisplayModel& model, RatesDisplayType type) {
        prefs().ratesDisplayType = type;
        model.layoutChanged();
    }
    RatesPort port;
    RatesDelegate delegate;
};

}  // namespace

TEST_F(RatesDisplayModelTest, CirclesLieOverEachOtherNestOrStandSideBySide) {
    // No delegate is given; the layout and count paths only talk to the port.
    RatesDisplayModel model(port);
    model.seq2isEmpty(false);

    // One circle: all three the same, told apart by LED size; only the outer hand and ring show.
    showType(model, RatesDisplayType::circle);
    // The expected frame is 380 square, the height 400 less 10 above and below, centred across 600
    // at x = (600 - 380) / 2 = 110.
    for (const auto& line : port.layout.lines) EXPECT_EQ(line.circleFrame, (ViewRect{110, 10, 380, 380}));
    EXPECT_EQ(port.looks[0].ledDiameter, 40);
    EXPECT_EQ(port.looks[1].ledDiameter, 35);
    EXPECT_EQ(port.looks[2].ledDiameter, 30);
    EXPECT_EQ(port.looks[0].outlineAlpha, 0.2);
    EXPECT_EQ(port.looks[1].outlineAlpha, 0);
    EXPECT_EQ(port.looks[0].handAlpha, 1);
    EXPECT_EQ(port.looks[1].handAlpha, 0);
    EXPECT_TRUE(port.looks[1].hideRotatingLine);
    // The time signature's circle is hidden, so it does not redraw.
    EXPECT_EQ(port.redrawn, (std::array<bool, 3>{true, true, false}));

    showType(model, RatesDisplayType::concentricCircles);
    // Each inner circle is 100 smaller than the one outside it, and all share the centre of the
    // 600 by 400 area.
    EXPECT_EQ(port.layout.lines[0].circleFrame.width, 380);
    EXPECT_EQ(port.layout.lines[1].circleFrame.width, 280);
    EXPECT_EQ(port.layout.lines[2].circleFrame.width, 180);
    EXPECT_EQ(port.layout.lines[1].circleFrame.centre(), (ViewPoint{300, 200}));
    // With separate rings the LEDs no longer need a size difference to be told apart, so all three
    // get 40.
    for (const auto& look : port.looks) EXPECT_EQ(look.ledDiameter, 40);

    // Separate circles follow the longer side; the third takes a place only when shown.
    showType(model, RatesDisplayType::separateCircles);
    // Landscape: two circles side by side with a gap of 20, so each is (600 - 20) / 2 = 290,
    // leaving (400 - 290) / 2 = 55 above and below.
    EXPECT_EQ(port.layout.lines[0].circleFrame, (ViewRect{0, 55, 290, 290}));
    EXPECT_EQ(port.layout.lines[1].circleFrame, (ViewRect{310, 55, 290, 290}));
    for (const auto& look : port.looks) EXPECT_EQ(look.handAlpha, 1);
    model.useTimeSigAs3rdRate(true);
    // A portrait area: the longer side is now vertical, so the circles stack.
    port.bounds = {0, 0, 300, 700};
    // layoutSubviews reads parentBounds again; without it the frames would still be those of the
    // 600 by 400 area.
    model.layoutSubviews();
    // Three circles of 220 plus two gaps of 20 fill the 700 exactly; x is (300 - 220) / 2 = 40,
    // and the third starts at 2 × (220 + 20) = 480.
    EXPECT_EQ(port.layout.lines[0].circleFrame, (ViewRect{40, 0, 220, 220}));
    EXPECT_EQ(port.layout.lines[2].circleFrame, (ViewRect{40, 480, 220, 220}));
    // Each number sits on its circle at half its size.
    EXPECT_EQ(port.layout.lines[2].numberFrame, (ViewRect{95, 535, 110, 110}));

    // The two types without circles. Both leave circlePlaced false, but only numbersOnly hides the
    // LED rows and makes them transparent.
    for (auto type : {RatesDisplayType::lines, RatesDisplayType::numbersOnly}) {
        showType(model, type);
        EXPECT_FALSE(port.layout.lines[0].circlePlaced);
        EXPECT_EQ(port.layout.ledLinesHidden, type != RatesDisplayType::lines);
        EXPECT_EQ(port.layout.lines[0].rowAlpha, type == RatesDisplayType::lines ? 1 : 0);
    }
}

TEST_F(RatesDisplayModelTest, NumbersStandAroundTheTimeSignaturesAndHideWhereTheyWouldClash) {
    RatesDisplayModel model(port);
    model.seq2isEmpty(false);
    // Counting numbers are on, so the line type lays out number frames around the rows.
    prefs().ratesDisplayNumbers = RatesDisplayTypeNumbers::counting;
    showType(model, RatesDisplayType::lines);
    // Without a third rate: rhythm 1's number above the middle, rhythm 2's below, each H / 2.5.
    EXPECT_EQ(port.layout.lines[2].numberFrame, (ViewRect{0, 200, 600, 0}));
    // 160 is 400 / 2.5; rhythm 1's number ends at the middle, so it starts at 200 - 160 = 40.
    EXPECT_EQ(port.layout.lines[0].numberFrame, (ViewRect{0, 40, 600, 160}));
    EXPECT_EQ(port.layout.lines[1].numberFrame, (ViewRect{0, 200, 600, 160}));
    EXPECT_EQ(port.layout.lines[2].numberAlpha, 0);
    model.useTimeSigAs3rdRate(true);
    // Switching the third rate on does not re-lay out by itself; layoutChanged recomputes the
    // frames.
    model.layoutChanged();
    // With three numbers each gets H / 3.5, about 114.29 here, so the check uses a tolerance
    // because the value is not whole.
    for (const auto& line : port.layout.lines) EXPECT_NEAR(line.numberFrame.height, 400 / 3.5, 1e-9);
    EXPECT_EQ(port.layout.lines[2].numberAlpha, 1);

    // Nested circles leave no room for numbers; "Numbers Off" hides them in every type.
    showType(model, RatesDisplayType::concentricCircles);
    for (const auto& line : port.layout.lines) EXPECT_EQ(line.numberAlpha, 0);
    // Numbers Off wins over the type: even the single circle, which otherwise shows numbers, gets
    // alpha 0.
    prefs().ratesDisplayNumbers = RatesDisplayTypeNumbers::numbersOff;
    showType(model, RatesDisplayType::circle);
    for (const auto& line : port.layout.lines) EXPECT_EQ(line.numberAlpha, 0);
    // Choosing numbers only switches the numbers on, counting.
    model.chooseDisplayMode(RatesDisplayType::numbersOnly);
    EXPECT_EQ(prefs().ratesDisplayNumbers(), RatesDisplayTypeNumbers::counting);
    EXPECT_EQ(port.layout.lines[0].numberAlpha, 1);
}

TEST_F(RatesDisplayModelTest, AnEmptyRhythmTwoStaysInvisibleInEveryType) {
    // seq2isEmpty is never called, so rhythm 2 keeps the model's empty default.
    RatesDisplayModel model(port);
    // Casts 0 to 4 to step through the five display types in turn.
    for (int type = 0; type <= 4; ++type) {
        showType(model, RatesDisplayType(type));
        const RatesLineLook& line2 = port.layout.lines[1];
        // Summing the three alphas checks all are zero in one expectation; the type is streamed so
        // a failure names it.
        EXPECT_EQ(line2.rowAlpha + line2.circleAlpha + line2.numberAlpha, 0) << type;
        // Without useTimeSigAs3rdRate the third line's row and circle are both hidden as well.
        EXPECT_TRUE(port.layout.lines[2].rowHidden && port.layout.lines[2].circleHidden) << type;
    }
}

TEST_F(RatesDisplayModelTest, ACountLightsItsLedAndWritesItsNumber) {
    RatesDisplayModel model(port);
    // Each update on a valid line first hides the third rate, since it is not in use, and then
    // sets the row's top and the circle's count.
    model.updateRateForMet(0, 3, 3);
    // A rate of 0 gives the row a top of 1, while the circle is still given 0.
    model.updateRateForMet(1, 0, 4);
    model.updateRateForMet(3, 5, 4);  // no such line
    EXPECT_EQ(port.calls, (std::vector<std::string>{"third hidden", "row 0 top 3", "circle 0 rate 3",
                                                    "third hidden", "row 1 top 1", "circle 1 rate 0"}));
    // One display setup per case, with the big number expected for the count and the single flash
    // string, if any.
    struct Case {
        RatesDisplayType type;
        RatesDisplayTypeNumbers numbers;
        std::int64_t count;
        const char* number;
        const char* flash;  // null: no LED lights
    };
    const Case cases[] = {
        {RatesDisplayType::lines, RatesDisplayTypeNumbers::counting, 1, "2", "row 0 flash 1"},
        {RatesDisplayType::circle, RatesDisplayTypeNumbers::staticNumbers, 2, "3", "circle 0 flash 2"},
        {RatesDisplayType::separateCircles, RatesDisplayTypeNumbers::numbersOff, 0, "1", "circle 0 flash 0"},
        {RatesDisplayType::numbersOnly, RatesDisplayTypeNumbers::counting, 0, "1", nullptr},
        {RatesDisplayType::lines, RatesDisplayTypeNumbers::counting, 40, "41", nullptr},
        {RatesDisplayType::circle, RatesDisplayTypeNumbers::counting, -1, "", nullptr},
    };
    // Each case resets the preferences and the call log so that only this flash's effects are
    // compared.
    for (const Case& c : cases) {
        prefs().ratesDisplayType = c.type;
        prefs().ratesDisplayNumbers = c.numbers;
        port.calls.clear();
        // The number text is count + 1, so count 1 gives "2". The line type lights a row LED, the
        // circle types a circle LED and numbersOnly none. Numbers Off still writes the text; count
        // 40 writes "41" but lights nothing, and -1 writes an empty string and lights nothing.
        model.flashLedForMet(0, c.count, 0.25);
        EXPECT_EQ(port.numbers[0], c.number) << int(c.type) << " count " << c.count;
        EXPECT_EQ(port.calls, c.flash ? std::vector<std::string>{c.flash} : std::vector<std::string>{})
            << int(c.type) << " count " << c.count;
    }
    port.calls.clear();
    // A negative line index is ignored, with no port call.
    model.flashLedForMet(-1, 0, 0.25);
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(RatesDisplayModelTest, TheMenuOffersPositionOnlyOnATabletAndEachChoiceIsStored) {
    // The delegate is passed in so the timed position reports and the taps reach it.
    RatesDisplayModel model(port, &delegate);
    // A menu type other than kRatesDisplayMenuType yields no menu.
    EXPECT_FALSE(model.menuForType(17));
    auto menu = model.menuForType(kRatesDisplayMenuType);
    ASSERT_TRUE(menu);
    // On a tablet the submenus are Position, Display Mode and then the numbers choices, where
    // index 2 is Static.
    ASSERT_EQ(menu->submenus.size(), 3u);
    EXPECT_EQ(menu->submenus[0].title, "Position");
    EXPECT_EQ(menu->submenus[1].title, "Display Mode");
    EXPECT_EQ(menu->submenus[1].options[3].title, "Separate Circles");
    EXPECT_EQ(menu->submenus[2].options[2].title, "Static");

    // displayModeMenu reads the idiom each time it builds, so the switch takes effect on the next
    // build.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    menu = model.displayModeMenu();
    // A phone drops the Position submenu, so Display Mode moves to index 0 and the numbers choices
    // to index 1.
    ASSERT_EQ(menu->submenus.size(), 2u);
    EXPECT_EQ(menu->submenus[0].title, "Display Mode");

    // Each choice is written straight to the preferences.
    model.choosePosition(RatesDisplayPosition::pattern);
    EXPECT_EQ(prefs().ratesDisplayPosition(), RatesDisplayPosition::pattern);
    model.chooseNumbers(RatesDisplayTypeNumbers::staticNumbers);
    menu = model.displayModeMenu();
    // The rebuilt menu marks only the stored option, Static at index 2.
    EXPECT_TRUE(menu->submenus[1].options[2].selected);
    EXPECT_FALSE(menu->submenus[1].options[1].selected);

    // Two seconds after it was made, the display reports the position setting.
    mainQueue->advance(2.0);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"position 1", "position 1"}));
    // With a delegate set, the stop button reaches it as "tapped".
    model.stopButtonTapped();
    // Once the delegate is cleared, neither the tap nor turnOff reaches it, so "tapped" stays the
    // last entry, where turnOff would otherwise add refreshLoadedItem.
    model.setDelegate(nullptr);
    model.stopButtonTapped();
    model.turnOff();
    EXPECT_EQ(delegate.calls.back(), "tapped");
}

TEST_F(RatesDisplayModelTest, TurningOffSwitchesTheVisualsOffForThePlaylistsPolyrhythms) {
    // Builds a named preset carrying polyrhythm settings; the final true is the flag read back
    // below as ratesDisplayOn, which turnOff clears.
    auto poly = [&](const std::string& name) {
        auto p = preset(name);
        p->updatePolyrhythmSettingsToDict(
            PolyRhythmStoredSettings(false, false, 4, 3, 4, 4, true).dictOfValues());
        return p;
    };
    // item wraps the preset in a playlist entry, and that entry's playlist collects the other
    // songs.
    auto first = item(poly("Three over four"));
    auto playlist = first->setlist();
    auto second = SetlistSong::createNewSetlistSongFor(playlist, poly("Five over four"), -1);
    // A preset without polyrhythm settings, in the same playlist.
    auto plain = SetlistSong::createNewSetlistSongFor(playlist, preset("Plain"), -1);
    // A polyrhythm preset in no playlist of the loaded item, which turnOff must leave on.
    auto outside = poly("Elsewhere");
    // turnOff finds the playlist through the delegate's loaded preset, so this must be set before
    // it runs.
    delegate.loaded = first->preset();

    RatesDisplayModel model(port, &delegate);
    model.turnOff();
    EXPECT_FALSE(first->preset()->polyrhythmSettings()->ratesDisplayOn);
    EXPECT_FALSE(second->preset()->polyrhythmSettings()->ratesDisplayOn);
    // turnOff does not give a plain preset polyrhythm settings.
    EXPECT_FALSE(plain->preset()->polyrhythmSettings());
    EXPECT_TRUE(outside->polyrhythmSettings()->ratesDisplayOn);
    // The loaded item is refreshed once, however many presets changed.
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"refreshLoadedItem"});
}
