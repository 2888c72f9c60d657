// Collapses a calendar year of the practice log into one archive event per day,
// so a log that has grown over years stays quick to read. The day's seconds
// survive on the archive event (totals and streaks still count them); what was
// practised survives as text in its note.
//
// Around that: deleting ordinary events on days that already carry an archive
// event (an old backup imported again after archiving), merging presets that
// carry the archive preset's name into the system archive preset, the year and
// day arithmetic the jobs and the backup writer use, and a generator of test
// events for development.
//
// The class keeps nothing between calls. Archiving, deleting and generating run
// as named store jobs on a private context; their completions run on that job's
// queue after the save, and callers hop to the main queue themselves. Finding
// and merging duplicates use the view context, so they run on the main thread.
//
// Two choices the rules leave open are made for keeping time, never losing it:
// only events the day's summary counted are deleted, and archiving a day that
// already carries an archive event adds the new seconds to it and appends the
// new breakdown to its note.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "store/PracticeEvent.h"

namespace tickora {

class Preset;
class Setlist;

// Store job names.
inline constexpr const char* kArchiveEventsJobName = "archiveEvents";
inline constexpr const char* kDeleteEventsOnDaysWithArchiveJobName = "deleteEventsOnDaysWithArchive";
inline constexpr const char* kGenerateEventsJobName = "generateEvents";

// The question asked before merging duplicate archive presets, and its answer.
struct ArchiveMergeTexts {
    static constexpr const char* kDuplicatesTitle = "Duplicate Archive Events Found";
    static constexpr const char* kDuplicatesMessage =
        "Multiple Archive Presets have been found, which means practice totals may be incorrect. Tap continue to "
        "merge them.";
    static constexpr const char* kContinue = "Continue";
    static constexpr const char* kMergeCompleteTitle = "Merge Complete";
    static constexpr const char* kNoDuplicatesFound = "No duplicates found";
    static constexpr const char* kNotAnArchivePreset = "Not an Archive Preset";
    static constexpr const char* kNoEventsDeletingIt = "No practice events on this preset. Deleting it.";
};

// What the confirmation flow asks of the screen that started it: an alert with
// one "Continue" button, with or without Cancel. `onContinue` runs when the user
// continues; cancelling runs nothing.
using ArchiveAlertPresenter = std::function<void(const std::string& title, const std::string& message,
                                                 bool includeCancel, std::function<void()> onContinue)>;

class PracticeLogArchiver {
  public:
    // A day's archive note and the seconds it accounts for.
    struct DaySummary {
        std::string text;
        std::int64_t totalSeconds = 0;
    };

    // ---------------------------------------------------------------- jobs
    static void archivePracticeEventsForYearWithYear(std::int64_t year,
                                                     std::function<void(std::int64_t)> completionHandler);
    static void deleteEventsOnDatesWhereArchiveEventPresentWithCompletionHandler(
        std::function<void(const std::string&)> completionHandler);
    static void generateTestPracticeEventsForYearWithYear(std::int64_t year,
                                                          const std::vector<std::shared_ptr<Setlist>>& playlists,
                                                          std::function<void(std::int64_t)> completionHandler);

    // The work of the archive job on one context, without saving (the job saves);
    // returns the days archived.
    static std::int64_t archiveYear(std::int64_t year, ManagedObjectContext& context);
    // The work of the deletion job on one context, without saving; returns the report.
    static std::string deleteEventsOnArchivedDays(ManagedObjectContext& context);

    // ---------------------------------------------------------------- duplicate archive presets (main thread)
    static std::vector<std::shared_ptr<Preset>> nonSystemArchivePresets();
    static bool foundDuplicateArchivePresets() { return !nonSystemArchivePresets().empty(); }
    // Merges into the system archive preset and keeps the preset.
    static void mergeWithSystemArchivePreset(const std::shared_ptr<Preset>& preset,
                                             const std::function<void(const std::string&)>& completionHandler);
    // Merges, appends the outcome and a line feed to `report`, then deletes the preset.
    static void mergeArchivePreset(const std::shared_ptr<Preset>& preset, std::string& report);
    static void fixMultipleArchivePresetsWithCompletionHandler(
        const std::function<void(const std::string&)>& completionHandler);
    // Asks through `presenter` when duplicates exist, merges on "Continue", then
    // runs `thenDoThis`; with none it runs `thenDoThis` at once.
    static void fixMultipleArchivePresetsWithCallingVC(const ArchiveAlertPresenter& presenter,
                                                       std::function<void()> thenDoThis);
    static void mergeArchivePresetsAfterConfirmation(const ArchiveAlertPresenter& presenter,
                                                     std::function<void()> thenDoThis);

    // ---------------------------------------------------------------- days and years
    // 1 January of the year, 00:00:01 local time.
    static Date dateAtStartOfYearWithYear(std::int64_t year);
    // One date per day of the year, each at 00:00:01.
    static std::vector<Date> yearOfDatesForYearWithYear(std::int64_t year);
    static std::vector<Date> datesBetweenWithStartingDate(Date start, Date end);
    static std::int64_t yearForDateWithDate(Date date);
    // "60,80,120 BPM".
    static std::string stringOfSetOfTemposWithTempos(const std::set<std::int64_t>& tempos);
    static void printYearOfDates();

    // ---------------------------------------------------------------- a day's archive
    // The note and total of the events of one day (as fetched for it).
    static DaySummary dailyArchiveSummary(const PracticeEvent::List& events);
    // The day of `date`: strictly after its start, strictly before the start of the next day.
    static std::pair<Date, Date> dayWindow(Date date);
};

}  // namespace tickora
