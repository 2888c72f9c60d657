/*
 * Checks how the shared engine turns its filter settings into fetch predicates, using one small
 * fixed log. The log holds three ordinary events from two presets and one Daily Log event, and
 * each predicate is run as a fetch in the view context and counted. The tests cover each filter
 * type, the fallbacks of the label types, the duration and tempo limits, the date bounds and
 * preset names, and the launch-time defaults set through the application delegate's services.
 * setUpFilter() resets the engine before each check, so no case inherits another case's settings.
 */
#include "PracticeLogFixture.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "practice/log/PracticeLogServices.h"
#include "store/Tag.h"

namespace tickora::testing {
namespace {

class PracticeLogFilterTest : public PracticeLogFixture {
  protected:
    // The log is Groove with 600 s at 100 BPM on the 18th, Ballad with 300 s at 60 BPM on the 19th
    // and 5 s at 60 BPM on the 20th, and a 0 s Daily Log event on the 20th. Groove is the loaded
    // preset that type 1 filters on.
    void SetUp() override {
        PracticeLogFixture::SetUp();
        groove = preset("Groove");
        ballad = preset("Ballad");
        journal = Preset::getOrCreateDailyLogPresetInManagedObjectContext(*view);
        log(groove, at("2024-03-18 10:00:00"), 600, 100);
        log(ballad, at("2024-03-19 10:00:00"), 300, 60);
        log(ballad, at("2024-03-20 09:00:00"), 5, 60);
        log(journal, at("2024-03-20 00:00:01"), 0, 100);
        save();
        AppData::data().setCurrentlyLoadedPreset(groove);
    }
    std::size_t matching(const Predicate& predicate) {
        auto events = PracticeEvent::getPracticeEventsInManagedObjectContext(view.get(), predicate);
        // A fetch that returns nothing counts as zero matches.
        return events ? events->size() : 0;
    }
    Preset::Ptr groove, ballad, journal;
};

TEST_F(PracticeLogFilterTest, EachTypeSelectsItsPresetsEvents) {
    struct Case {
        const char* label;
        std::int32_t type;
        bool includeDailyLog;
        std::size_t events;
    } cases[] = {
        {"everything", 0, false, 3},
        {"everything with the journal", 0, true, 4},
        {"the loaded preset", 1, false, 1},
        {"the loaded preset with the journal", 1, true, 2},
        {"presets named like the loaded one", 3, false, 1},
        {"no label falls back to everything", 4, false, 3},
        {"an empty hand-over selects nothing", 6, false, 0},
        {"an empty hand-over with the journal", 6, true, 1},
        {"no playlist handed over selects nothing", 7, false, 0},
        {"the archive without an archive preset", 9, false, 0},
    };
    // The hand-over is emptied after setUpFilter for every case. With it empty, types 6 and 7
    // match no preset, and only the Daily Log event remains when the journal is included.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        setUpFilter(c.type);
        GoalManager::shared().submittedPresetsToFilterOn = Preset::List{};
        EXPECT_EQ(matching(db().predicateBasedOnFilterSettingsUsingDetailView(false, c.includeDailyLog, std::nullopt,
                                                                              std::nullopt, *view)),
                  c.events);
    }
}

TEST_F(PracticeLogFilterTest, ALabelTypeWithoutALabelFallsBackToEverythingWithItsGoal) {
    // Type 4 with no label falls back to type 0. It also adopts the goal for everything, so that
    // goal has to exist before the filter is set.
    auto general = GoalManager::shared().createGoalForEverything();
    GoalManager::shared().updateGoalForEverything(general);
    setUpFilter(4);
    EXPECT_EQ(matching(db().filterPredicateUsingContext(*view)), 3u);
    EXPECT_EQ(db().presetFilterType, 0);
    EXPECT_EQ(Goal::goalForFilter(), GoalManager::shared().goalForEverything());

    auto tag = Tag::getOrCreateTagWithName("Warm-ups", *view);
    // Once Ballad carries the label, type 4 matches Ballad's two events, while type 5 with the
    // same label matches one.
    ballad->addPresetHasTagsObject(tag);
    save();
    setUpFilter(4);
    db().tagToFilterOn = tag;
    EXPECT_EQ(matching(db().filterPredicateUsingContext(*view)), 2u);
    setUpFilter(5);
    db().tagToFilterOn = tag;
    EXPECT_EQ(matching(db().filterPredicateUsingContext(*view)), 1u);
}

TEST_F(PracticeLogFilterTest, DurationAndTempoConditions) {
    setUpFilter(0);
    // 600 s and 300 s reach 300, so the minimum is inclusive. Shorter than 300 leaves only the 5 s
    // event. The Daily Log's 0 s event never counts here, because type 0 leaves the journal out.
    db().filterMinSeconds = 300;
    EXPECT_EQ(matching(db().filterPredicateUsingContext(*view)), 2u);
    db().filterLessThanMinSeconds = true;
    db().resetFilterPredicates();
    EXPECT_EQ(matching(db().filterPredicateUsingContext(*view)), 1u);
    // No event is shorter than 0 seconds.
    db().filterMinSeconds = 0;
    db().resetFilterPredicates();
    EXPECT_EQ(matching(db().filterPredicateUsingContext(*view)), 0u);
    db().filterLessThanMinSeconds = false;
    // Only Groove's event, at 100 BPM, reaches 61. Both Ballad events are at 60 BPM.
    db().minBPM = 61;
    db().resetFilterPredicates();
    EXPECT_EQ(matching(db().filterPredicateUsingContext(*view)), 1u);
}

TEST_F(PracticeLogFilterTest, DatesAndNamesOfTheLog) {
    db().setEarliestDate(std::nullopt);
    // The earliest date comes from the log. Dates outside the log are pulled back: early ones up
    // to the first event, late ones down to "now".
    EXPECT_EQ(db().earliestDate(), at("2024-03-18 10:00:00"));
    EXPECT_EQ(db().putDateInBoundsOfEvents(at("2020-01-01 00:00:00")), at("2024-03-18 10:00:00"));
    EXPECT_EQ(db().putDateInBoundsOfEvents(at("2030-01-01 00:00:00")), CurrentDate::now());
    auto names = db().getPresetNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ballad", "Daily Log", "Groove"}));

    setUpFilter(1);
    const Dictionary ranges = db().calcMaxRangesForCurrentPFS();
    EXPECT_EQ(ranges.at("earliestDate").toDate(), at("2024-03-18 10:00:00"));
    // For type 1 the ranges cover only Groove's events. The Daily Log type (8) reports a maximum
    // tempo of 999 instead of a tempo from the log.
    EXPECT_EQ(ranges.at("maxTempo").toInt(), 100);
    db().presetFilterType = 8;
    EXPECT_EQ(db().calcMaxRangesForCurrentPFS().at("maxTempo").toInt(), 999);

    auto a = Tag::getOrCreateTagWithName("A", *view);
    auto b = Tag::getOrCreateTagWithName("B", *view);
    // The repeated A is listed only once in the label text.
    db().setTagsToFilterOn({a, b, a});
    EXPECT_EQ(db().labelsBeingFilteredOn, "A, B");
    // When every tag's name appears in the second list, the result is empty.
    EXPECT_EQ(DatabaseManager::csvOfTagNamesForSet(db().tagsToFilterOn(), {"A", "B"}), "");
}

TEST_F(PracticeLogFilterTest, TheLaunchSetsTheFilterToItsDefaultsOnceTheStoreIsReady) {
    ApplicationDelegateServices::resetForTesting();
    installPracticeLogServices();
    // These values are set beforehand so that the launch step visibly overwrites them.
    db().minBPM = 5;
    db().filteredPresetString = "Everything";
    ApplicationDelegateServices::run(&ApplicationDelegateServices::practiceLogDefaultSetup);
    EXPECT_EQ(db().minBPM, 30);
    EXPECT_EQ(db().maxBPM, 250);
    EXPECT_EQ(db().bucketSize, 1);
    EXPECT_EQ(db().fetchLimit, -1);
    EXPECT_EQ(db().filterStartDate, at("2024-03-18 10:00:00"));
    EXPECT_EQ(db().detailFilterEndDate, CurrentDate::now());
    EXPECT_EQ(db().filteredPresetString, "All presets baby");
    // The services are reset again so that the ones installed here do not leak into later tests.
    ApplicationDelegateServices::resetForTesting();
}

}  // namespace
}  // namespace tickora::testing
