/*
 * Tests archiving on the fixture's view context, with the current date pinned to 1 June 2024 for
 * every test. The helper `archive` calls `archiveYear` directly and saves as the job would. The
 * job form is checked by pumping the main queue until its completion value lands. The tests cover
 * the calendar arithmetic across a clock change, which events a day's archive counts and deletes,
 * archiving the same year again and later, the deletion after a re-import, and merging duplicate
 * archive presets through the confirmation flow.
 */
#include <thread>

#include "practice/goals/archive/CoreDataStatsQueries.h"
#include "practice/goals/archive/PracticeLogArchiver.h"
#include "store/tests/EntitiesFixture.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {
namespace {

class ArchiverTest : public EntitiesFixture {
  protected:
    // The pinned date is installed after the fixture's setup and dropped before its teardown, so
    // it spans only the test body.
    void SetUp() override {
        EntitiesFixture::SetUp();
        now_ = std::make_unique<ScopedCurrentDate>(at("2024-06-01 12:00:00"));
    }
    void TearDown() override {
        now_.reset();
        EntitiesFixture::TearDown();
    }
    void save() { ASSERT_TRUE(view->save()); }
    Preset::Ptr archivePreset() { return Preset::getArchivePresetInMoc(*view); }
    // Runs the year's work without the job, then saves as the job does, and returns the number of
    // days archived.
    std::int64_t archive(std::int64_t year) {
        const std::int64_t days = PracticeLogArchiver::archiveYear(year, *view);
        EXPECT_TRUE(view->save());
        return days;
    }
    std::size_t eventCount() {
        auto all = PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view);
        // A failed fetch counts as no events.
        return all ? all->size() : 0;
    }
    // Runs pending main-queue tasks until `done` holds, yielding when none ran, and fails the test
    // after 30 seconds.
    template <class Done>
    void pumpUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            if (mainQueue->runPending() == 0) std::this_thread::yield();
        ASSERT_TRUE(done());
    }
    std::unique_ptr<ScopedCurrentDate> now_;
};

// Leap year 2024 gives 366 dates and 2023 gives 365, each at 00:00:01. 23:59:59 on 31 December
// still belongs to its own year.
TEST_F(ArchiverTest, YearsAndDaysCountCalendarDays) {
    const auto leap = PracticeLogArchiver::yearOfDatesForYearWithYear(2024);
    ASSERT_EQ(leap.size(), 366u);
    EXPECT_EQ(leap.front(), at("2024-01-01 00:00:01"));
    EXPECT_EQ(leap.back(), at("2024-12-31 00:00:01"));
    EXPECT_EQ(PracticeLogArchiver::yearOfDatesForYearWithYear(2023).size(), 365u);
    EXPECT_EQ(PracticeLogArchiver::dateAtStartOfYearWithYear(2019), at("2019-01-01 00:00:01"));
    EXPECT_EQ(PracticeLogArchiver::yearForDateWithDate(at("2023-12-31 23:59:59")), 2023);

    const Date d = at("2023-03-25 00:00:01");  // the clocks go forward the next night
    // A start after the end gives no dates, and an equal start and end give one.
    EXPECT_TRUE(PracticeLogArchiver::datesBetweenWithStartingDate(d.addingTimeInterval(1), d).empty());
    EXPECT_EQ(PracticeLogArchiver::datesBetweenWithStartingDate(d, d).size(), 1u);
    // On the day the clocks go forward, the window still runs from that midnight to the next one,
    // even though the day is shorter than 24 hours.
    const auto window = PracticeLogArchiver::dayWindow(at("2023-03-26 10:00:00"));
    EXPECT_EQ(window.first, at("2023-03-26 00:00:00"));
    EXPECT_EQ(window.second, at("2023-03-27 00:00:00"));

    // The set sorts the tempos, and they are joined by commas. An empty set still gets the space
    // and suffix.
    EXPECT_EQ(PracticeLogArchiver::stringOfSetOfTemposWithTempos({120, 60, 80}), "60,80,120 BPM");
    EXPECT_EQ(PracticeLogArchiver::stringOfSetOfTemposWithTempos({}), " BPM");
}

TEST_F(ArchiverTest, ArchivingKeepsEachDaysTimeAndOnlyTheEventsItCounted) {
    auto groove = preset("Groove");
    auto list = playlist("Set");
    auto copy = playlistCopy(list, "Fill");
    auto journal = Preset::getOrCreateDailyLogPresetInManagedObjectContext(*view);
    log(groove, at("2023-02-10 09:00:00"), 600);
    // Each copy is offset by its own tempo in seconds, so the three timestamps differ. The note
    // lists the tempos in set order.
    for (const int bpm : {120, 60, 80}) log(copy, at("2023-02-10 18:00:00").addingTimeInterval(bpm), 60, bpm);
    log(journal, at("2023-02-10 20:00:00"), 30);
    // Before 00:00:01 the day's summary does not count it, so it must stay.
    log(groove, at("2023-02-11 00:00:00").addingTimeInterval(0.5), 40);
    log(groove, at("2023-02-11 12:00:00"), 100);
    // Exactly midnight lies in no day window.
    log(groove, at("2023-02-12 00:00:00"), 50);
    log(groove, at("2024-01-01 10:00:00"), 70);  // another year
    save();

    // Two days are archived. 10 February counts 600 + 3×60 = 780, leaving out the journal's 30. 11
    // February counts only the 100 at noon. The events at 00:00:00.5 and at exact midnight fall
    // outside every window.
    EXPECT_EQ(archive(2023), 2);
    auto dayOne = PracticeEvent::findArchivePracticeLogEventForDate(at("2023-02-10 12:00:00"), *view);
    ASSERT_TRUE(dayOne);
    EXPECT_EQ(dayOne->secondsValue(), 780);
    EXPECT_EQ(dayOne->bpmValue(), -1);
    EXPECT_EQ(dayOne->preset(), archivePreset());
    EXPECT_EQ(dayOne->note().rfind("Breakdown by Preset:", 0), 0u);
    EXPECT_NE(dayOne->note().find("\n(60,80,120 BPM)"), std::string::npos);
    // The note names the playlist the copy belongs to.
    EXPECT_NE(dayOne->note().find("\U0001F4C2Set"), std::string::npos);
    EXPECT_EQ(PracticeEvent::findArchivePracticeLogEventForDate(at("2023-02-11 12:00:00"), *view)->secondsValue(),
              100);
    // Survivors: the journal, 00:00:00.5, midnight, next year, plus two archive events.
    EXPECT_EQ(eventCount(), 6u);
    EXPECT_TRUE(PracticeEvent::getPracticeEventWithTimeStamp(at("2023-02-11 00:00:00").addingTimeInterval(0.5),
                                                             *view));

    // Nothing new: a second run archives nothing and changes nothing.
    EXPECT_EQ(archive(2023), 0);
    EXPECT_EQ(eventCount(), 6u);

    // Practice logged on an archived day afterwards adds to its archive event.
    log(groove, at("2023-02-10 21:00:00"), 45);
    save();
    EXPECT_EQ(archive(2023), 1);
    dayOne = PracticeEvent::findArchivePracticeLogEventForDate(at("2023-02-10 12:00:00"), *view);
    EXPECT_EQ(dayOne->secondsValue(), 825);
    const std::string note = dayOne->note();
    EXPECT_NE(note.find("Breakdown by Preset:", 1), std::string::npos) << "the earlier breakdown is kept";
}

// The job saves on its own context and calls back from its queue, so the result goes through
// atomics while the main queue is pumped.
TEST_F(ArchiverTest, TheArchiveJobReportsItsDaysAfterSaving) {
    log(preset("A"), at("2023-05-05 10:00:00"), 300);
    save();
    std::atomic<std::int64_t> days{-1};
    PracticeLogArchiver::archivePracticeEventsForYearWithYear(2023, [&](std::int64_t n) { days = n; });
    pumpUntil([&] { return days.load() >= 0; });
    EXPECT_EQ(days.load(), 1);
    // The stats query reads the 300 seconds back from the archive event, which shows the job saved
    // before it reported.
    std::atomic<std::int64_t> total{-1};
    CoreDataStatsQueries::totalLoggedPracticeTimeFromDate(at("2023-05-05 00:00:00"), at("2023-05-05 23:59:59"),
                                                          [&](std::int64_t t) { total = t; });
    pumpUntil([&] { return total.load() >= 0; });
    EXPECT_EQ(total.load(), 300);
}

TEST_F(ArchiverTest, DeletingOnArchivedDaysSparesDaysWithoutAnArchiveEvent) {
    // The reports differ for two cases: no archive preset at all, and a preset with no archive
    // events.
    EXPECT_EQ(PracticeLogArchiver::deleteEventsOnArchivedDays(*view), "Nothing to delete - No archive preset");
    Preset::getOrCreateArchivePresetInMoc(*view);
    save();
    EXPECT_EQ(PracticeLogArchiver::deleteEventsOnArchivedDays(*view), "Nothing to delete");

    auto groove = preset("Groove");
    log(groove, at("2023-03-01 10:00:00"), 100);
    log(groove, at("2023-03-03 10:00:00"), 100);
    save();
    ASSERT_EQ(archive(2023), 2);
    // An old backup brings the archived days' events back, and a day between
    // them that was never archived gets practice of its own.
    log(groove, at("2023-03-01 10:00:00"), 100);
    log(groove, at("2023-03-03 11:00:00"), 100);
    log(groove, at("2023-03-02 10:00:00"), 100);
    save();
    // Only the two events on archived days are deleted, and 2 March keeps its event.
    EXPECT_EQ(PracticeLogArchiver::deleteEventsOnArchivedDays(*view), "Deleted 2 practice events over 2 days");
    save();
    EXPECT_TRUE(PracticeEvent::getPracticeEventWithTimeStamp(at("2023-03-02 10:00:00"), *view));
}

TEST_F(ArchiverTest, DuplicateArchivePresetsMergeIntoTheSystemOne) {
    auto system = Preset::getOrCreateArchivePresetInMoc(*view);
    // The system preset gets one archive event. One duplicate preset gets an event at that same
    // timestamp and another on a day with none. A second duplicate gets no events.
    auto kept = PracticeEvent::getArchivePracticeLogEventForDate(at("2023-01-05 12:00:00"), *view);
    kept->setPreset(system);
    auto duplicate = preset("\U0001F4C2Archive");
    auto same = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    same->setTimeStamp(kept->timeStamp());
    same->setPreset(duplicate);
    auto other = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    other->setTimeStamp(at("2023-01-06 04:00:01"));
    other->setPreset(duplicate);
    auto empty = preset("\U0001F4C2Archive");
    save();

    ASSERT_EQ(PracticeLogArchiver::nonSystemArchivePresets().size(), 2u);
    std::string asked;
    std::function<void()> proceed;
    bool followedUp = false;
    // The presenter records each alert as title|message|cancel flag and keeps its Continue
    // callback, so the test can press it later.
    const ArchiveAlertPresenter presenter = [&](const std::string& title, const std::string& message,
                                                bool includeCancel, std::function<void()> onContinue) {
        asked += title + "|" + message + "|" + (includeCancel ? "cancel" : "no cancel") + "\n";
        proceed = std::move(onContinue);
    };
    PracticeLogArchiver::fixMultipleArchivePresetsWithCallingVC(presenter, [&] { followedUp = true; });
    EXPECT_EQ(asked, std::string(ArchiveMergeTexts::kDuplicatesTitle) + "|" + ArchiveMergeTexts::kDuplicatesMessage +
                         "|cancel\n");
    asked.clear();
    // The event matching the kept timestamp is deleted, and the other one moves to the system
    // preset. The empty duplicate is reported and deleted. The merge-complete alert then carries
    // the report.
    proceed();  // "Continue"
    const std::string report = "Duplicate Archived Practice Events Found:\n1 archived practice events added to "
                               "correct archive.\n1 duplicate archived practice events deleted.\n";
    EXPECT_NE(asked.find(report), std::string::npos) << asked;
    EXPECT_NE(asked.find("No practice events on this preset. Deleting it.\n"), std::string::npos);
    EXPECT_EQ(asked.rfind("Merge Complete|", 0), 0u);
    // The follow-up waits for Continue on the completion alert, and even then it only runs through
    // the main queue.
    EXPECT_FALSE(followedUp);
    proceed();
    mainQueue->runPending();
    EXPECT_TRUE(followedUp);
    EXPECT_TRUE(PracticeLogArchiver::nonSystemArchivePresets().empty());
    // The system preset holds its own event and the one moved over.
    EXPECT_EQ(system->practiceEventsCount(), 2u);

    // Nothing left to merge: the follow-up runs at once, without an alert.
    followedUp = false;
    asked.clear();
    PracticeLogArchiver::fixMultipleArchivePresetsWithCallingVC(presenter, [&] { followedUp = true; });
    EXPECT_TRUE(followedUp);
    EXPECT_TRUE(asked.empty());
    std::string none;
    PracticeLogArchiver::fixMultipleArchivePresetsWithCompletionHandler([&](const std::string& r) { none = r; });
    EXPECT_EQ(none, "No duplicates found");
}

}  // namespace
}  // namespace tickora::testing
