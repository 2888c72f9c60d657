// The rules behind the marker editor's controls: the nudge ruler's geometry and
// press, the speed panel's steps, the sheet's texts and the section labels page.
#include <cmath>

#include "TranscribeFixture.h"
#include "transcribe/screen/MarkerEditTexts.h"
#include "transcribe/screen/NudgeRuler.h"
#include "transcribe/screen/SpeedControlModel.h"
#include "transcribe/screen/TranscribeTexts.h"
#include "transcribe/screen/UserLabelsEditModel.h"

namespace tickora::testing {
namespace {

// The bar number is 2 by default, so a test bar is not the song's first bar unless a case says so.
Marker barAtTime(double location, std::int64_t barNumber = 2) {
    Marker m;
    m.location = location;
    m.barNumber = barNumber;
    return m;
}

TEST(NudgeRulerTest, TheStripPutsWholeSecondsOnItsColumns) {
    // At 70 points a second, the bar at 12.34 s sits in the middle, at x 175, of a 350-wide strip.
    // 9 s lies at 175 + (9 - 12.34) × 70 = -58.8, which is where the first column starts.
    const auto r = NudgeRulerLayout::make(barAtTime(12.34), std::nullopt, std::nullopt, 350, 70, 0.5);
    EXPECT_NEAR(r.stripShift, -58.8, 1e-9);
    EXPECT_NEAR(r.x(9.0), -58.8, 1e-9) << "the first column's major tick is 9 s";
    EXPECT_NEAR(r.stripShift + 70, 11.2, 1e-9) << "the second column's is 10 s";
    // The labels equal the time at the view's left edge, 12.34 - 175 / 70 = 9.84 s, plus one
    // second per column.
    EXPECT_EQ(r.columnLabel(0), "0:09.84");
    EXPECT_EQ(r.columnLabel(1), "0:10.84");
    EXPECT_DOUBLE_EQ(r.xThisBar, 175);
    EXPECT_DOUBLE_EQ(r.xSongStart, 175 - 12.34 * 70);
    EXPECT_DOUBLE_EQ(r.xBeforeNudge, r.xSongStart)
        << "a marker without a start of nudging marks the song start";

    const auto early = NudgeRulerLayout::make(barAtTime(1.0), std::nullopt, std::nullopt, 350, 70, 0.5);
    // For the bar at 1 s the left edge is at -1.5 s. Column 0 falls before zero and gets no label,
    // and column 2 is at 0.5 s.
    EXPECT_EQ(early.columnLabel(0), "") << "before the song's start";
    EXPECT_EQ(early.columnLabel(2), "0:00.50");
}

TEST(NudgeRulerTest, ShortBarsWarnAndDisableTheButtonsThatShortenThem) {
    // The bar is at 10 s and 0.5 s is the shortest length allowed here. A previous bar at 9.5 s is
    // already too short, but one at 9.49 s is not; the same holds for a next bar at 10.5 s against
    // 10.51 s.
    struct Case {
        std::optional<double> previous, next;
        bool backwardDisabled, forwardDisabled, previousRed, thisRed;
    } cases[] = {
        {10.0 - 0.5, std::nullopt, true, false, true, false},  // exactly the minimum already warns
        {10.0 - 0.51, std::nullopt, false, false, false, false},
        {std::nullopt, 10.5, false, true, false, true},
        {std::nullopt, 10.51, false, false, false, false},
        {std::nullopt, std::nullopt, false, false, false, false},  // the song start is 10 s back
        {NAN, NAN, true, true, true, true},                        // not a number also disables
    };
    for (const auto& c : cases) {
        auto optionalBar = [](std::optional<double> t) {
            return t ? std::optional<Marker>(barAtTime(*t)) : std::nullopt;
        };
        const auto r = NudgeRulerLayout::make(barAtTime(10.0), optionalBar(c.previous), optionalBar(c.next),
                                              350, 70, 0.5);
        const std::string name =
            std::to_string(c.previous.value_or(-1)) + "/" + std::to_string(c.next.value_or(-1));
        EXPECT_EQ(r.backwardDisabled, c.backwardDisabled) << name;
        EXPECT_EQ(r.forwardDisabled, c.forwardDisabled) << name;
        EXPECT_EQ(r.previousTooShort && r.hasPrevious, c.previousRed) << name;
        EXPECT_EQ(r.thisTooShort, c.thisRed) << name;
    }
    // Without a next bar the bar runs to 1000 s, so from 999.6 s it is only 0.4 s long, under the
    // minimum, and the forward button is off.
    const auto noNext = NudgeRulerLayout::make(barAtTime(999.6), std::nullopt, std::nullopt, 350, 70, 0.5);
    EXPECT_TRUE(noNext.forwardDisabled) << "without a next bar the bar reaches 1000 s";
}

TEST(NudgeRulerTest, EarlierBarsShowOnlyBeyondTheFirstBarAndInsideTheArea) {
    // The view's left edge is 10 - 2.5 = 7.5 s. A previous bar at 9 s shows unless it is bar 1,
    // and one at 7.5 s, right on the edge, shows no more than one at 7.4 s.
    struct Case {
        double previousAt;
        std::int64_t previousNumber;
        bool shows;
    } cases[] = {{9.0, 2, true}, {9.0, 1, false}, {7.5, 2, false}, {7.4, 2, false}};
    for (const auto& c : cases) {
        const auto r = NudgeRulerLayout::make(barAtTime(10.0), barAtTime(c.previousAt, c.previousNumber),
                                              std::nullopt, 350, 70, 0.5);
        EXPECT_EQ(r.showsEarlierBars, c.shows) << c.previousAt << " bar " << c.previousNumber;
    }
}

TEST(NudgeRulerTest, AColumnsTicksSpreadEvenlyFromItsLeftEdge) {
    // Ten ticks over a 70-wide column are 7 apart. In a height of 40, a major tick runs from the
    // top, a minor one from 32 and a mid one from 24.
    const Unit unit{0,
                    {Tick::major, Tick::minor, Tick::minor, Tick::minor, Tick::minor, Tick::mid, Tick::minor,
                     Tick::minor, Tick::minor, Tick::minor}};
    const auto lines = unit.path(0, 0, 70, 40);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_DOUBLE_EQ(lines[0].x, 0);
    EXPECT_DOUBLE_EQ(lines[0].top, 0) << "major ticks run the full height";
    EXPECT_DOUBLE_EQ(lines[1].x, 7);
    EXPECT_DOUBLE_EQ(lines[1].top, 32);
    EXPECT_DOUBLE_EQ(lines[5].x, 35);
    EXPECT_DOUBLE_EQ(lines[5].top, 24);
    EXPECT_TRUE(Unit{}.path(0, 0, 70, 40).empty());
}

TEST(NudgeRulerTest, APressFeelsAndMovesOnlyWithAHandler) {
    // The settings and the haptic device are process-wide, so the test resets the settings,
    // installs a counting device and removes it again at the end.
    UserDefaults::resetForTesting();
    auto haptics = std::make_shared<CountingHaptics>();
    HapticDevice::setCurrent(haptics);
    Marker bar = barAtTime(5.0);
    const Binding<Marker> binding([&] { return bar; }, [&](const Marker& m) { bar = m; });

    // With no handler the press neither plays a haptic impact nor moves the bar.
    nudgeBar(binding, {}, -0.1);
    EXPECT_EQ(haptics->impacts, 0);
    EXPECT_EQ(bar.location, 5.0);

    nudgeBar(
        binding, [](double location, double change) { return location + change; }, -0.1);
    EXPECT_EQ(haptics->impacts, 1);
    // The handler adds the change, 5.0 - 0.1 = 4.9, and one impact is counted.
    EXPECT_DOUBLE_EQ(bar.location, 4.9);
    EXPECT_STREQ(nudgeButton(2, true).symbol, "pause.fill");
    EXPECT_EQ(nudgeButton(2, false).change, 0.0);
    HapticDevice::setCurrent(nullptr);
}

TEST(SpeedControlTest, ButtonsStepAlongTheGridWithinBounds) {
    // The range is 0.1 to 2.5 and the direction is one 0.05 step. A value off the grid moves only
    // to the next grid point: 1.03 goes to 1.05 or to 1.00, and 0.28999998 (just under 0.29) goes
    // up to 0.30. At either bound the value stays. Each press commits exactly once.
    struct Case {
        float from;
        float direction;
        float expected;
    } cases[] = {
        {2.50f, +0.05f, 2.5f},  {0.10f, -0.05f, 0.1f},  {0.12f, -0.05f, 0.10f},
        {0.12f, +0.05f, 0.15f}, {1.00f, -0.05f, 0.95f}, {1.00f, +0.05f, 1.05f},
        {1.03f, +0.05f, 1.05f}, {1.03f, -0.05f, 1.00f}, {0.28999998f, +0.05f, 0.30f},
    };
    for (const auto& c : cases) {
        std::vector<float> committed;
        SpeedControlModel panel(0.1f, 2.5f, c.from, {}, [&](float s) { committed.push_back(s); });
        panel.stepSpeed(c.direction);
        ASSERT_EQ(committed.size(), 1u) << c.from;
        EXPECT_FLOAT_EQ(committed[0], c.expected) << c.from << " " << c.direction;
        EXPECT_FLOAT_EQ(panel.speedSliderValue(), c.expected);
    }
}

TEST(SpeedControlTest, ADragCommitsOnceOnReleaseAndPresetsCommitAtOnce) {
    std::vector<float> committed;
    std::vector<std::string> labels;
    SpeedControlModel panel(
        0.1f, 2.5f, 1.0f, [](float s, bool compact) { return formatPlaybackSpeed(compact, s); },
        [&](float s) { committed.push_back(s); });
    // Each move changes the shown value without committing; only the release commits, once, with
    // the last value.
    for (int h = 101; h <= 137; ++h) {
        panel.sliderMoved(static_cast<float>(h) / 100.0f);
        labels.push_back(panel.valueText());
    }
    EXPECT_TRUE(committed.empty());
    EXPECT_EQ(labels.front(), "1.01\u00D7");
    EXPECT_EQ(labels.back(), "1.37\u00D7");
    panel.sliderReleased();
    EXPECT_EQ(committed, (std::vector<float>{1.37f}));

    panel.selectSpeedPreset(2.0f);
    EXPECT_FLOAT_EQ(committed.back(), 2.0f);
    // Here 0.1 maps to 10 and 2.5 to 290 on a width of 300, so the ends land 10 in from each side.
    EXPECT_DOUBLE_EQ(panel.positionOf(0.1f, 300), 10);
    EXPECT_DOUBLE_EQ(panel.positionOf(2.5f, 300), 290);
}

TEST(MarkerEditTextsTest, RowsTitlesAndChoices) {
    Marker bar = barAtTime(9.84);
    bar.sectionBarNumber = 5;
    bar.endLocation = 12.0;
    const auto row = markeredit::barsInSectionRow(bar);
    // The length is end minus start, 12.00 - 9.84 = 2.16 s. The row shows the bar's number within
    // its section, 5, not its overall number.
    EXPECT_EQ(row.bar + " " + row.span + " " + row.length, "Bar 5 0:09.84 \u2192 0:12.00 (0:02.16)");
    bar.endLocation.reset();
    // Without an end, the span stops at the arrow and the length shows zero.
    EXPECT_EQ(markeredit::barsInSectionRow(bar).span, "0:09.84 \u2192 ");
    EXPECT_EQ(markeredit::barsInSectionRow(bar).length, "(0:00.00)");

    // Beat index 0 is shown as 1, with the time to three decimals.
    EXPECT_EQ(markeredit::beatRowText(0, 12.5), "1. 12.500");
    bar.barNumber = 40;
    const auto numbers = markeredit::startBarNumbers(bar);
    // For bar 40 the start bar picker offers 1 through 60.
    EXPECT_EQ(numbers.size(), 60u);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 60);

    // The title uses the number within the section, 5, not the bar number 40; without one it ends
    // after the @.
    EXPECT_EQ(markeredit::toggleSectionTitle(bar), "Start New Section @ Bar 5");
    bar.sectionBarNumber.reset();
    EXPECT_EQ(markeredit::toggleSectionTitle(bar), "Start New Section @ ");
    bar.isSection = true;
    EXPECT_EQ(markeredit::toggleSectionTitle(bar), "Undo Section");
    bar.barNumber = 1;
    EXPECT_FALSE(markeredit::offersToggleSection(bar)) << "the first bar always starts a section";
    EXPECT_EQ(markeredit::timeSignatureHeader(true), "Time Signature For Section");
    EXPECT_EQ(markeredit::timeSignatureBottoms(), (std::vector<int>{2, 4, 8, 16}));
}

// Each test gets a fresh settings store and a label file root in its own temporary folder.
// TearDown drops the model before resetting both.
class UserLabelsPageTest : public ::testing::Test {
  protected:
    // The label list reads the store when it is made: from a store without
    // labels, so it starts with the nine defaults. The labels it saves go to a
    // folder of the test's own, never the user's settings.
    void SetUp() override {
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        UserDefaults::standardUserDefaults().removeObjectForKey(UserLabelsModel::kUserLabelsKey);
        labelsModel = std::make_unique<UserLabelsModel>();
    }
    void TearDown() override {
        labelsModel.reset();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& l : labels().labels.get()) out.push_back(l.text);
        return out;
    }
    std::vector<std::string> storedTexts() const {
        // A new model reads the store, so these texts show what has been saved, not what the
        // page's model holds.
        UserLabelsModel fresh;
        std::vector<std::string> out;
        for (const auto& l : fresh.labels.get()) out.push_back(l.text);
        return out;
    }
    UserLabelsModel& labels() const { return *labelsModel; }
    TemporaryDirectory dir;
    std::unique_ptr<UserLabelsModel> labelsModel;
};

TEST_F(UserLabelsPageTest, TheSectionsNameBecomesALabelUnlessItIsKnown) {
    const auto before = texts();
    // These names bring no new label; "verse" differs from the listed "Verse" only in case.
    for (const char* name : {"Section", "verse"}) {
        UserLabelsEditModel page(labels(), name, {}, false, {});
        page.appeared();
        EXPECT_EQ(texts(), before) << name;
    }
    // An unknown name is appended in blue and reaches the store at once, without waiting for the
    // page to go.
    UserLabelsEditModel page(labels(), "Coda", {}, false, {});
    page.appeared();
    ASSERT_EQ(texts().size(), before.size() + 1);
    EXPECT_EQ(labels().labels.get().back().text, "Coda");
    EXPECT_EQ(labels().labels.get().back().colorHex, "#007AFF") << "blue";
    EXPECT_EQ(storedTexts(), texts()) << "stored at once";
}

TEST_F(UserLabelsPageTest, EditsStayInTheModelUntilThePageGoesAway) {
    std::vector<std::string> events;
    UserLabelsEditModel page(
        labels(), "Verse", [&](const SectionLabel& l) { events.push_back("select " + l.text); }, false,
        [&] { events.push_back("dismiss"); });
    // Index 1 of the default list is "Verse". The label goes to the callback before the page is
    // dismissed.
    page.selectLabel(labels().labels.get()[1]);
    EXPECT_EQ(events, (std::vector<std::string>{"select Verse", "dismiss"}));

    EXPECT_EQ(page.editButtonTitle(), "Edit");
    page.toggleEditing();
    EXPECT_TRUE(page.isEditing.get() && page.showColorPicker.get());
    EXPECT_EQ(page.editButtonTitle(), "Done");

    page.startAdding();
    page.addNewLabel();
    EXPECT_FALSE(page.isAdding.get()) << "an empty text closes the add row";
    const auto count = texts().size();
    page.newText = "Intro";
    page.addNewLabel();
    // The new label takes newColor, still black, since nothing set it.
    EXPECT_EQ(texts().size(), count + 1) << "no check for an existing label";
    EXPECT_EQ(labels().labels.get().back().colorHex, "#000000");

    SectionLabel renamed = labels().labels.get()[0];
    renamed.text = "Opening";
    page.writeBack(renamed);
    EXPECT_EQ(texts()[0], "Opening");
    page.removeLabels({0});
    // Removing row 0 deleted the renamed label, so its id is gone and the write-back does nothing.
    page.writeBack(renamed);
    EXPECT_NE(texts()[0], "Opening") << "a deleted label is not written back";

    const auto beforeMove = texts();
    // Moving row 0 to 3 leaves the two labels at 1 and 2 ahead of it, so it lands at 2 and the old
    // second label becomes first.
    page.moveLabels({0}, 3);
    EXPECT_EQ(texts()[2], beforeMove[0]);
    EXPECT_EQ(texts()[0], beforeMove[1]);
    EXPECT_NE(storedTexts(), texts()) << "not stored yet";
    // Only leaving the page saves the list to the store.
    page.disappeared();
    EXPECT_EQ(storedTexts(), texts());
}

}  // namespace
}  // namespace tickora::testing
