/*
 * Pins the option enumerations: which raw values pickers offer, which raw values convert, and the
 * text and helper data each case carries. Two small templates turn an enumeration into a list of
 * offered raw values, or into a predicate over raw values. That lets one table loop cover many
 * types. The static_asserts check at compile time which types satisfy which concept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "preferences/LibraryTabPage.h"
#include "preferences/MoreOptionEnumerations.h"
#include "preferences/OptionEnumerations.h"

using namespace tickora;

namespace {

template <CaseIterableOption E>
std::vector<std::int64_t> offered() {
    std::vector<std::int64_t> raws;
    for (E e : allCases<E>()) raws.push_back(rawValue(e));
    return raws;
}

template <OptionEnumeration E>
std::function<bool(std::int64_t)> converts() {
    return [](std::int64_t raw) { return fromRawValue<E>(raw).has_value(); };
}

// Inclusive at both ends: range(0, 3) gives 0, 1, 2, 3.
std::vector<std::int64_t> range(std::int64_t first, std::int64_t last) {
    std::vector<std::int64_t> v;
    for (std::int64_t i = first; i <= last; ++i) v.push_back(i);
    return v;
}

// Counts '\n' characters, which is how the explanation tests check the shape of multi-line text
// without copying it in full.
std::size_t lineBreaks(std::string_view text) {
    return std::count(text.begin(), text.end(), '\n');
}

// Every option a picker shows satisfies the protocol; the sort orders do not.
static_assert(PickerOption<DefaultTempoNudge> && PickerOption<DefaultTempoNudgeHold> &&
              PickerOption<PendulumType> && PickerOption<FlashType> && PickerOption<FlashPeriod> &&
              PickerOption<FlashReset> && PickerOption<AutoSaveSiblingType> &&
              PickerOption<PDFPlaylistTextMode> && PickerOption<MissedPracticeReminder> &&
              PickerOption<MakeLeftySettings> && PickerOption<PolyrhythmCreationType> &&
              PickerOption<StickingReplacementType> && PickerOption<BoundaryPassedActionType> &&
              PickerOption<PlaylistJumpAction> && PickerOption<LogLengthFilter> &&
              PickerOption<PlaylistItemNoteType> && PickerOption<VozorEdozavLeftButton> &&
              PickerOption<SetlistSongActionWhenReached> && PickerOption<RatesDisplayPosition> &&
              PickerOption<RatesDisplayType> && PickerOption<RatesDisplayTypeNumbers> &&
              PickerOption<DivisionType> && PickerOption<MinSecondsToLog> && PickerOption<AccentResetType>);
// The sort orders have cases but are not picker options. TickoraScreenLayout and NoteSource
// convert raw values but do not list their cases.
static_assert(!PickerOption<PresetSortBy> && CaseIterableOption<PresetSortBy> &&
              CaseIterableOption<StickingNumbers>);
static_assert(!CaseIterableOption<TickoraScreenLayout> && OptionEnumeration<PracticeEventColumns> &&
              !CaseIterableOption<NoteSource>);

}  // namespace

// Each row compares the raw values a picker would show against the expected list. Gaps such as
// FlashPeriod's 2, 4, 5 and FlashType's -1 show that raw values are stored numbers, not positions.
TEST(OptionEnumerations, OfferedCasesInAscendingOrder) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> actual, expected;
    };
    const Case cases[] = {
        {"DefaultTempoNudge", offered<DefaultTempoNudge>(), range(0, 20)},
        {"DefaultTempoNudgeHold", offered<DefaultTempoNudgeHold>(), range(0, 20)},
        {"PendulumType", offered<PendulumType>(), range(0, 3)},
        {"FlashType", offered<FlashType>(), {-1, 0, 1}},
        {"FlashPeriod", offered<FlashPeriod>(), {2, 4, 5}},
        {"FlashReset", offered<FlashReset>(), range(0, 2)},
        {"MissedPracticeReminder", offered<MissedPracticeReminder>(), range(0, 7)},
        {"MakeLeftySettings", offered<MakeLeftySettings>(), {0, 1}},
        {"PolyrhythmCreationType", offered<PolyrhythmCreationType>(), {0, 1, 2}},
        {"PlaylistJumpAction", offered<PlaylistJumpAction>(), range(0, 3)},
        {"SetlistSongActionWhenReached", offered<SetlistSongActionWhenReached>(), {0, 1, 2}},
        {"VozorEdozavLeftButton", offered<VozorEdozavLeftButton>(), {0, 1}},
        {"MinSecondsToLog", offered<MinSecondsToLog>(), {1, 10, 20, 30, 60, 120, 300, 600, 10000}},
        {"AccentResetType", offered<AccentResetType>(), range(0, 5)},
        {"PresetSortBy", offered<PresetSortBy>(), range(0, 5)},
        {"PlaylistSortBy", offered<PlaylistSortBy>(), range(0, 4)},
        {"GoalsSortBy", offered<GoalsSortBy>(), range(0, 3)},
        {"StickingNumbers", offered<StickingNumbers>(), range(0, 17)},
        {"LibraryTabPage", offered<LibraryTabPage>(), range(0, 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Conversion can accept more than pickers offer. FlashPeriod takes 0, PlaylistJumpAction takes -1,
// SetlistSongActionWhenReached takes 3, and NoteSource takes 1000, none of which appear in
// allCases.
TEST(OptionEnumerations, ValidatingConversionAcceptsExactlyTheSet) {
    struct Case {
        const char* name;
        std::function<bool(std::int64_t)> converts;
        std::vector<std::int64_t> accepted, rejected;
    };
    const Case cases[] = {
        {"FlashPeriod", converts<FlashPeriod>(), {0, 2, 4, 5}, {1, 3, 6, -1}},
        {"FlashType", converts<FlashType>(), {-1, 0, 1}, {-2, 2}},
        {"PlaylistJumpAction", converts<PlaylistJumpAction>(), {-1, 3}, {4, -2}},
        {"SetlistSongActionWhenReached", converts<SetlistSongActionWhenReached>(), {3}, {4}},
        {"MinSecondsToLog", converts<MinSecondsToLog>(), {1, 60, 10000}, {0, 59, 61, 9999}},
        {"MissedPracticeReminder", converts<MissedPracticeReminder>(), {0, 7}, {8}},
        {"VozorEdozavLeftButton", converts<VozorEdozavLeftButton>(), {0, 1}, {2}},
        {"DefaultTempoNudge", converts<DefaultTempoNudge>(), {0, 20}, {21, -1}},
        {"NoteSource", converts<NoteSource>(), {0, 1, 2, 3, 1000}, {4, 999}},
        {"LibraryTabPage", converts<LibraryTabPage>(), {0, 2}, {3}},
        {"PracticeEventColumns", converts<PracticeEventColumns>(), {0, 7}, {8}},
    };
    for (const Case& c : cases) {
        for (auto raw : c.accepted) EXPECT_TRUE(c.converts(raw)) << c.name << " " << raw;
        for (auto raw : c.rejected) EXPECT_FALSE(c.converts(raw)) << c.name << " " << raw;
    }
}

TEST(OptionEnumerations, TitlesAndExplanations) {
    // The plain and hold nudges share no mapping: raw 0 is Classical for one and Nearest 10 bpm
    // for the other, so Hold's numbers are shifted by one.
    EXPECT_EQ(title(DefaultTempoNudge{0}), "Classical");
    EXPECT_EQ(title(DefaultTempoNudge{1}), "1 bpm");
    EXPECT_EQ(title(DefaultTempoNudge{20}), "20 bpm");
    EXPECT_EQ(title(DefaultTempoNudgeHold{0}), "Nearest 10 bpm");
    EXPECT_EQ(title(DefaultTempoNudgeHold{1}), "Classical");
    EXPECT_EQ(title(DefaultTempoNudgeHold{2}), "2 bpm");
    EXPECT_EQ(title(FlashPeriod::notApplicable), "NA");
    EXPECT_EQ(title(MissedPracticeReminder::two), "After 2 days");
    EXPECT_EQ(title(MissedPracticeReminder::week), "After 1 week");
    EXPECT_EQ(explanation(MissedPracticeReminder::week),
              "You'll be reminded after you've missed 7 days of practice.");
    EXPECT_EQ(title(PlaylistJumpAction::notSet), "notset");
    for (auto action : {PlaylistJumpAction::notSet, PlaylistJumpAction::jumpToTop})
        EXPECT_EQ(explanation(action), "What do do when playback is stopped");
    // The unassigned case carries empty text rather than none.
    EXPECT_EQ(title(SetlistSongActionWhenReached::unassigned), "");
    EXPECT_EQ(explanation(SetlistSongActionWhenReached::unassigned), "");
    EXPECT_NE(explanation(SetlistSongActionWhenReached::play).find("advance  the"), std::string_view::npos);
    EXPECT_EQ(title(MinSecondsToLog::nothing), "Nothing");
    EXPECT_EQ(caseLabel(PresetSortBy::name), "A-Z");
    EXPECT_EQ(caseLabel(GoalsSortBy::complete), "Complete");
    EXPECT_EQ(caseLabel(PracticeEventColumns::startTime), "Start Time");
    for (auto mode : allCases<AutoSaveSiblingType>()) EXPECT_EQ(explanation(mode), "");
    for (auto mode : allCases<PDFPlaylistTextMode>()) EXPECT_EQ(explanation(mode), "");

    // These explanations span two lines. The polyrhythm range explanation spans four, with a
    // bulleted line.
    EXPECT_EQ(lineBreaks(explanation(DefaultTempoNudge{3})), 1u);
    EXPECT_EQ(lineBreaks(explanation(MakeLeftySettings::letters)), 1u);
    EXPECT_EQ(lineBreaks(explanation(MakeLeftySettings::lettersAndSounds)), 1u);
    const auto range = explanation(PolyrhythmCreationType::polyrhythmRange);
    EXPECT_EQ(lineBreaks(range), 3u);
    EXPECT_NE(range.find("\n \u2022 Remains"), std::string_view::npos);
    EXPECT_NE(range.find("Plays  1...specified"), std::string_view::npos);
}

TEST(OptionEnumerations, PickerRowsListAnyOptionGenerically) {
    // pickerRows builds one row per offered case, carrying its raw value, title and explanation.
    // FlashPeriod has no row for the unoffered 0.
    const auto rows = pickerRows<FlashPeriod>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (PickerOptionRow{2, "Every 1/8 Note", "Flash every 1/8 note."}));
    EXPECT_EQ(rows[2].title, "Time Sig Pulse");
    // An explicit empty list gives no rows; the default list is not used in its place.
    EXPECT_TRUE(pickerRows(std::vector<FlashType>{}).empty());
    EXPECT_EQ(pickerRows<AccentResetType>().size(), 6u);
}

TEST(OptionEnumerations, HelpersOfTheSecondGroup) {
    // Only the bar rhythm adds an ON or OFF suffix; other rhythms ignore the flag.
    EXPECT_EQ(simpleRhythmLabel(SimpleRhythms::bar, true), "Bar: ON");
    EXPECT_EQ(simpleRhythmLabel(SimpleRhythms::bar, false), "Bar: OFF");
    EXPECT_EQ(simpleRhythmLabel(SimpleRhythms::triplet, true), "Triplet");
    // Slot numbers start at 10. The bar has no slots at full volume.
    EXPECT_EQ(slotsAtFullVolume(SimpleRhythms::triplet), (std::vector<int>{10, 14, 15}));
    EXPECT_EQ(slotsAtFullVolume(SimpleRhythms::sixteenthNote), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_TRUE(slotsAtFullVolume(SimpleRhythms::bar).empty());
    EXPECT_EQ(sortAttributes(PresetSortBy::name).sectionedBy, "firstLetter");
    EXPECT_EQ(sortAttributes(PlaylistSortBy::practiceLength).sortedBy, "onlineID");
    // Takes an optional, as fromRawValue returns. Source 2 shows the marker. The accepted 1000 and
    // 0, and the rejected 4, which arrives as none, do not.
    EXPECT_TRUE(showsNotesMarker(fromRawValue<NoteSource>(2)));
    EXPECT_FALSE(showsNotesMarker(fromRawValue<NoteSource>(1000)));
    EXPECT_FALSE(showsNotesMarker(fromRawValue<NoteSource>(0)));
    EXPECT_FALSE(showsNotesMarker(fromRawValue<NoteSource>(4)));
}
