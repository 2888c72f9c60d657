/*
 * Tests goal records against the fixture's view context. It covers how a record's identity key is
 * built from its day and its owner's creation seconds, and that only one summary record is kept
 * per day whatever the locale. It also checks how a goal counts as completed from its day
 * fraction, that a duplicate lookup collapses to the newest record and writes one crash-log line,
 * and which records count as up to now. The exact iCloudError texts are pinned at the end.
 */
#include "EntitiesFixture.h"
#include "store/CrashReportLog.h"
#include "store/GoalRecord.h"
#include "store/iCloudError.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {
namespace {

class GoalRecordTest : public EntitiesFixture {
  protected:
    // Builds an unsaved record for owner "Scales", filter type 1, created ownerSeconds after 1970
    // and stamped at the given local time; tests that need stored state save the view themselves.
    GoalRecord::Ptr recordAt(const std::string& when, double ownerSeconds) {
        auto r = GoalRecord::newInstanceInManagedObjectContext(*view);
        r->updateWithGoal(
            {.ownerName = "Scales", .ownerFilterType = 1, .ownerDateCreated = since1970(ownerSeconds)},
            at(when));
        return r;
    }
};

TEST_F(GoalRecordTest, IdentityKeysJoinTheDayAndTheOwnersWholeSeconds) {
    // Each expected key is the yyyyMMdd day of the stamp followed by the owner's seconds truncated
    // toward zero, so 90.9 becomes "90" and -2.5 becomes "-2"; the last case appends all ten
    // digits of 1709632800 to "20240305".
    struct Case {
        const char* when;
        double ownerSeconds;
        const char* uid;
    } cases[] = {
        {"2024-03-05 10:00:00", -1, "20240305-1"},
        {"2024-03-05 23:59:59", 90, "2024030590"},
        {"2024-07-01 00:30:00", 90.9, "2024070190"},  // summer time: still the 1st
        {"2024-03-05 10:00:00", -2.5, "20240305-2"},  // truncated toward zero
        {"2024-03-05 10:00:00", 1709632800, "202403051709632800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        EXPECT_EQ(GoalRecord::uidForDay(at(c.when), since1970(c.ownerSeconds)), c.uid);
    }
    // A summary uses owner seconds -1, so its key is the day plus "-1", the same as the first case
    // above, and it carries the fixed owner name "Summary" and type 8.
    auto summary = GoalRecord::addSummary(at("2024-03-05 21:00:00"), 4, 3, 1800, 0.75f, *view);
    EXPECT_EQ(summary->uid(), "20240305-1");
    EXPECT_EQ(summary->ownerName(), "Summary");
    EXPECT_EQ(summary->ownerTypeValue(), 8u);
    EXPECT_EQ(summary->dateCreatedOfOwner(), since1970(-1));
    EXPECT_EQ(summary->dateCreatedSectionTitle(), "20240305");
}

// A device set to another calendar must find the same day's records, not add a
// second summary for a day it reads under other digits or years.
TEST_F(GoalRecordTest, SummariesAreOnePerDayWhateverTheCalendar) {
    const Date evening = at("2024-03-05 21:00:00");
    EXPECT_EQ(GoalRecord::summaryStats(evening, *view), (GoalSummaryStats{0, 0, 0}));
    auto first = GoalRecord::addSummary(evening, 2, 1, 600, 0.5f, *view);
    ASSERT_TRUE(view->save());
    // Under each locale a later add on the same day must return the same object and overwrite its
    // values rather than insert, so the final stats are the last call's 4 and 3 and the store
    // still holds one record.
    for (const char* locale : {"th_TH", "ar_SA", "fa_IR", "en_GB"}) {
        SCOPED_TRACE(locale);
        Locale::setCurrentIdentifier(locale);
        EXPECT_EQ(GoalRecord::addSummary(at("2024-03-05 22:00:00"), 4, 3, 1800, 0.75f, *view), first);
    }
    EXPECT_EQ(GoalRecord::allInstancesInManagedObjectContext(*view)->size(), 1u);
    EXPECT_EQ(GoalRecord::summaryStats(evening, *view), (GoalSummaryStats{4, 3, 1}));
    EXPECT_EQ(first->dayGoalSecsValue(), 1800);
    EXPECT_FLOAT_EQ(first->dayGoalFractionCompleteValue(), 0.75f);
    // The following day has no summary, so its stats stay at zero.
    EXPECT_EQ(GoalRecord::summaryStats(at("2024-03-06 09:00:00"), *view), (GoalSummaryStats{0, 0, 0}));

    // Counts that were never set read as 0.
    first->setNumberOfGoals(Value());
    first->setCompletedGoals(Value());
    // Once both counts are null, every field of the stats reads 0, including the third, which read
    // 1 before.
    EXPECT_EQ(GoalRecord::summaryStats(evening, *view), (GoalSummaryStats{0, 0, 0}));
}

TEST_F(GoalRecordTest, AGoalIsMetAtItsFullDayFraction) {
    // Completion is 1 only when the day fraction is at least 1.0, so 0.99 gives 0 and 1.5 gives 1;
    // a single goal record always reports one goal.
    struct Case {
        float fraction;
        std::int64_t completed;
    } cases[] = {{1.0f, 1}, {0.99f, 0}, {1.5f, 1}, {0.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        auto r = GoalRecord::newInstanceInManagedObjectContext(*view);
        r->updateWithGoal({.ownerName = "Etude",
                           .ownerFilterType = 2,
                           .ownerDateCreated = since1970(90),
                           .timeLoggedToday = 1200,
                           .percentOfDayComplete = c.fraction,
                           .hoursForTarget = 2.5f,
                           .percentOfTargetComplete = 0.4f},
                          at("2024-03-05 18:00:00"));
        EXPECT_EQ(r->completedGoalsInt(), c.completed);
        EXPECT_EQ(r->numberOfGoalsInt(), 1);
        EXPECT_EQ(r->uid(), "2024030590");
        EXPECT_EQ(r->ownerName(), "Etude");
        EXPECT_EQ(r->ownerTypeValue(), 2u);
        EXPECT_EQ(r->dayGoalSecsValue(), 1200);
        // The target is stored in seconds: 2.5 hours for target times 3600 gives 9000.
        EXPECT_FLOAT_EQ(r->targetSecsValue(), 9000.0f);
        EXPECT_FLOAT_EQ(r->targetFractionCompleteValue(), 0.4f);
        EXPECT_EQ(r->timestamp(), at("2024-03-05 18:00:00"));
    }
}

// Three records share the day and owner 90 (08:00, 20:00, 12:00) and one has owner 91. The lookup
// finds three matches, keeps the 20:00 one, deletes and saves away the other two, and leaves two
// records in all.
TEST_F(GoalRecordTest, DuplicateRecordsLeaveOnlyTheNewest) {
    recordAt("2024-03-05 08:00:00", 90);
    auto newest = recordAt("2024-03-05 20:00:00", 90);
    recordAt("2024-03-05 12:00:00", 90);
    recordAt("2024-03-05 12:00:00", 91);
    ASSERT_TRUE(view->save());
    std::vector<std::string> crashLines;
    // setWriter hands back the previous writer, which is restored right after the lookup so later
    // output is not captured here.
    auto previous = CrashReportLog::setWriter([&](const std::string& l) { crashLines.push_back(l); });

    EXPECT_EQ(GoalRecord::existingRecord(at("2024-03-05 09:00:00"), since1970(90), *view), newest);
    CrashReportLog::setWriter(previous);
    EXPECT_FALSE(view->hasChanges());  // the clean-up was saved
    EXPECT_EQ(GoalRecord::allInstancesInManagedObjectContext(*view)->size(), 2u);
    EXPECT_EQ(crashLines,
              std::vector<std::string>{
                  "GoalRecord+CoreDataClass  \u25BA multiple existing records found, 3 records for date "
                  "and item"});
    // A day with no record yields nullptr rather than creating one.
    EXPECT_EQ(GoalRecord::existingRecord(at("2024-03-06 09:00:00"), since1970(90), *view), nullptr);
}

TEST_F(GoalRecordTest, RecordsUpToNowNewestFirst) {
    // Now is fixed at 12:00:00, so the 12:00:01 record (owner 3) is left out; the rest run newest
    // first: 12:00 (owner 2), 09:00 (owner 4), then the previous day (owner 1).
    ScopedCurrentDate now(at("2024-03-05 12:00:00"));
    recordAt("2024-03-04 10:00:00", 1);
    recordAt("2024-03-05 12:00:00", 2);
    recordAt("2024-03-05 12:00:01", 3);
    recordAt("2024-03-05 09:00:00", 4);
    std::vector<std::string> uids;
    for (const auto& r : GoalRecord::recordsUpToNow(*view)) uids.push_back(r->uid());
    EXPECT_EQ(uids, (std::vector<std::string>{"202403052", "202403054", "202403041"}));

    ASSERT_TRUE(view->save());
    GoalRecord::printAllGoalRecords();
    // Printing lists all four saved records, including the one after now.
    EXPECT_EQ(linesStartingWith("<GoalRecord").size(), 4u);
    // The deletion is left unsaved, which is why the view still reports changes.
    GoalRecord::deleteAllGoalRecords();
    EXPECT_TRUE(GoalRecord::recordsUpToNow(*view).empty());
    EXPECT_TRUE(view->hasChanges());
}

// Pins the exact log text (description) and alert text (localizedDescription) of each case,
// trailing spaces included. asError carries the domain "iCloudError" and the alert text.
TEST(iCloudErrorTest, EachCaseHasItsLogAndAlertTexts) {
    const auto downloading = iCloudError::stillDownloading("z_Chart.pdf");
    EXPECT_EQ(downloading.description(),
              "iCloud Drive/Tickora/Attached_Filesz_Chart.pdf\nis still downloading from iCloud.\n\n"
              "Please try again later.            ");
    EXPECT_EQ(downloading.localizedDescription(),
              "The file is not downloaded to this device. Please load a different preset then try again in a "
              "moment.");
    const auto missing = iCloudError::notInICloud();
    EXPECT_EQ(missing.description(), "File not found in iCloud Drive");
    EXPECT_EQ(missing.localizedDescription(), "The file is not present in iCloud Drive");
    const Error asError = missing.asError();
    EXPECT_EQ(asError.domain, "iCloudError");
    EXPECT_EQ(asError.localizedDescription, "The file is not present in iCloud Drive");
}

}  // namespace
}  // namespace tickora::testing
