/*
 * Folds a year of the practice log, day by day, into one archive event per day on the system
 * archive preset; each event's note lists that day's time per preset, longest first, with its
 * tempos. The summarised events are then deleted. Further jobs delete events on days that already
 * carry an archive event, and generate test events. Each job runs through CoreDataManager's
 * enqueue and passes its result to the completion through a shared pointer. Separately, presets
 * bearing the archive's name other than the system one are merged into it on the view context,
 * then saved and written to the log file.
 */
#include "practice/goals/archive/PracticeLogArchiver.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "app/shell/LogFile.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

constexpr const char* kArchivePresetName = "\U0001F4C2Archive";  // 📂Archive
// A date plus 26 hours always lands in the next day, across daylight-saving changes too.
constexpr double kIntoNextDay = 93600;
// Archive events carry no single tempo, so their BPM is stored as -1.
constexpr std::int16_t kNoTempo = -1;

// Keeps a total within what a 32-bit seconds field holds: 3,000,000,000 becomes 2,147,483,647, and
// a negative total becomes 0.
std::int32_t clampedSeconds(std::int64_t seconds) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
}

// Archives one day; returns whether it did.
bool archiveDay(Date day, const Preset::Ptr& archivePreset, const Preset::Ptr& dailyLogPreset,
                ManagedObjectContext& context) {
    const auto [start, end] = PracticeLogArchiver::dayWindow(day);
    const auto events = PracticeEvent::getPracticeEventsBetweenStartDate(
        start, end, std::vector<Preset::Ptr>{archivePreset, dailyLogPreset}, true, 0, context);
    // A day without events, or whose summary totals 0 seconds, is left alone: no archive event is
    // touched and nothing is deleted.
    if (!events || events->empty()) return false;
    const auto summary = PracticeLogArchiver::dailyArchiveSummary(*events);
    if (summary.totalSeconds <= 0) return false;

    // An archive event from an earlier run keeps what it holds: the events
    // archived now were logged since, so their time adds to it.
    std::int64_t earlierSeconds = 0;
    std::string earlierNote;
    // An earlier archive event counts only if it belongs to this archive preset; one on another
    // preset contributes neither seconds nor note.
    if (auto earlier = PracticeEvent::findArchivePracticeLogEventForDate(day, context);
        earlier && earlier->preset() == archivePreset) {
        earlierSeconds = earlier->secondsValue();
        earlierNote = earlier->note();
    }
    auto archived = PracticeEvent::getArchivePracticeLogEventForDate(day, context);
    // The new summary follows the earlier note after a blank line. Seconds add up: an earlier 1200
    // plus a new 1800 gives 3000, clamped to the 32-bit range.
    archived->setNote(earlierNote.empty() ? summary.text : earlierNote + "\n\n" + summary.text);
    archived->setSecondsValue(clampedSeconds(earlierSeconds + summary.totalSeconds));
    archived->setBpmValue(kNoTempo);
    archived->setPreset(archivePreset);

    // Only what the summary counted goes: an event it left out (no preset, a
    // moment outside the day's bounds) would otherwise vanish with its time.
    const Date summaryDay = *events->front()->timeStamp();
    for (const auto& event : *events)
        if (event->countsInPracticeSummaryForDate(summaryDay)) context.deleteObject(event);
    return true;
}

// Null when there is no view context; otherwise the archive preset from that context, created if
// missing.
Preset::Ptr systemArchivePresetInView() {
    auto view = CoreDataManager::sharedManager().viewContext();
    return view ? Preset::getOrCreateArchivePresetInMoc(*view) : nullptr;
}

// Moves the preset's events that the system archive preset lacks onto it; the
// rest (same time stamp) are duplicates and stay. Returns the report.
std::string mergeIntoSystemArchive(Preset& preset, const Preset::Ptr& systemArchive) {
    std::unordered_set<double> archivedAt;
    for (const auto& event : systemArchive->practiceEvents())
        if (auto at = event->timeStamp()) archivedAt.insert(at->timeIntervalSinceReferenceDate);
    const auto events = preset.practiceEvents();
    std::int64_t added = 0;
    for (const auto& event : events) {
        const auto at = event->timeStamp();
        if (!at || archivedAt.contains(at->timeIntervalSinceReferenceDate)) continue;
        event->setPreset(systemArchive);
        archivedAt.insert(at->timeIntervalSinceReferenceDate);
        ++added;
    }
    return "Duplicate Archived Practice Events Found:\n" + std::to_string(added) +
           " archived practice events added to correct archive.\n" +
           std::to_string(static_cast<std::int64_t>(events.size()) - added) +
           " duplicate archived practice events deleted.";
}

// The merge of every duplicate with its report, saved and logged; nullopt when there is none.
std::optional<std::string> mergeAllDuplicates() {
    const auto duplicates = PracticeLogArchiver::nonSystemArchivePresets();
    if (duplicates.empty()) return std::nullopt;
    std::string report;
    for (const auto& preset : duplicates) PracticeLogArchiver::mergeArchivePreset(preset, report);
    CoreDataManager::sharedManager().saveContext();
    LogFile::write(report);
    return report;
}

}  // namespace

// ---------------------------------------------------------------- days and years

Date PracticeLogArchiver::dateAtStartOfYearWithYear(std::int64_t year) {
    // Builds noon on 5 May of the requested year from the current date, then takes the start of
    // that year; a date well inside the year keeps the start of year in the year asked for.
    const Date may = CalendarMath::settingFields(
        CurrentDate::now(), {.year = static_cast<int>(year), .month = 5, .day = 5, .hour = 12});
    return timeHelperFunctions::dateAtStartOfYearForDate(may);
}

// Runs from the year's first day to the day before the same date a year later, so the list has 365
// or 366 days.
std::vector<Date> PracticeLogArchiver::yearOfDatesForYearWithYear(std::int64_t year) {
    const Date start = dateAtStartOfYearWithYear(year);
    const Date nextYear = CalendarMath::settingFields(start, {.year = static_cast<int>(year) + 1},
                                                      CalendarKind::Gregorian);
    return datesBetweenWithStartingDate(start, CalendarMath::addingDays(nextYear, -1, CalendarKind::Gregorian));
}

// Both ends are included, and a start after the end gives an empty list. Each date is start plus i
// days rather than the previous date plus one, so steps do not accumulate.
std::vector<Date> PracticeLogArchiver::datesBetweenWithStartingDate(Date start, Date end) {
    std::vector<Date> dates;
    for (std::int64_t i = 0;; ++i) {
        const Date d = CalendarMath::addingDays(start, i, CalendarKind::Gregorian);
        if (d > end) break;
        dates.push_back(d);
    }
    return dates;
}

std::int64_t PracticeLogArchiver::yearForDateWithDate(Date date) {
    return CalendarMath::fields(date).year;
}

// The set is sorted ascending, so {120, 90, 100} gives "90,100,120 BPM"; an empty set gives "
// BPM".
std::string PracticeLogArchiver::stringOfSetOfTemposWithTempos(const std::set<std::int64_t>& tempos) {
    std::string text;
    for (const std::int64_t tempo : tempos) text += (text.empty() ? "" : ",") + std::to_string(tempo);
    return text + " BPM";
}

void PracticeLogArchiver::printYearOfDates() {
    for (const Date d : yearOfDatesForYearWithYear(2019)) devlog("%s", Value(d).debugDescription().c_str());
}

// For a day's start, 26 hours later falls in the next day. For example, 00:00 on 1 March plus 26 h
// is 02:00 on 2 March, so the window runs from 1 March 00:00 to 2 March 00:00.
std::pair<Date, Date> PracticeLogArchiver::dayWindow(Date date) {
    return {CalendarMath::startOfDay(date), CalendarMath::startOfDay(date.addingTimeInterval(kIntoNextDay))};
}

// ---------------------------------------------------------------- a day's archive

PracticeLogArchiver::DaySummary PracticeLogArchiver::dailyArchiveSummary(const PracticeEvent::List& events) {
    DaySummary summary;
    if (events.empty() || !events.front()->timeStamp()) return summary;
    const auto entries = PracticeEvent::practiceSummaryFromPracticeEvents(events, *events.front()->timeStamp());
    std::vector<const Dictionary*> ordered;
    for (const auto& [key, entry] : entries) ordered.push_back(&entry);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Dictionary* a, const Dictionary* b) {
        return a->at("totalTime").toInt() > b->at("totalTime").toInt();
    });
    summary.text = "Breakdown by Preset:";
    for (const Dictionary* entry : ordered) {
        const std::int64_t seconds = entry->at("totalTime").toInt();
        summary.totalSeconds += seconds;
        const auto name = entry->find("name");
        summary.text += " \n\n\u2022 " + timeHelperFunctions::timeFormatted(seconds) + " :\t " +
                        (name != entry->end() && name->second.asString() ? *name->second.asString() : "??") + " ";
        if (const auto tempos = entry->find("setOfTempos"); tempos != entry->end() && tempos->second.asArray()) {
            std::set<std::int64_t> set;
            for (const Value& t : *tempos->second.asArray()) set.insert(t.toInt());
            summary.text += "\n(" + stringOfSetOfTemposWithTempos(set) + ")";
        }
        summary.text += " ";
        devlog("Archive summary: %s %lld", name != entry->end() ? name->second.debugDescription().c_str() : "??",
               static_cast<long long>(seconds));
    }
    return summary;
}

// ---------------------------------------------------------------- jobs

std::int64_t PracticeLogArchiver::archiveYear(std::int64_t year, ManagedObjectContext& context) {
    const auto days = yearOfDatesForYearWithYear(year);
    const auto archivePreset = Preset::getOrCreateArchivePresetInMoc(context);
    const auto dailyLogPreset = Preset::getOrCreateDailyLogPresetInManagedObjectContext(context);
    std::int64_t archived = 0;
    for (const Date day : days)
        if (archiveDay(day, archivePreset, dailyLogPreset, context)) ++archived;
    return archived;
}

// The work block writes the day count into the shared value, and the completion reads it once the
// job is done.
void PracticeLogArchiver::archivePracticeEventsForYearWithYear(std::int64_t year,
                                                               std::function<void(std::int64_t)> completionHandler) {
    auto archived = std::make_shared<std::int64_t>(0);
    CoreDataManager::sharedManager().enqueueWithOperationName(
        kArchiveEventsJobName, true,
        [year, archived](ManagedObjectContext& context) { *archived = archiveYear(year, context); },
        [archived, completionHandler = std::move(completionHandler)] {
            if (completionHandler) completionHandler(*archived);
            devlog("Archive complete: %lld days", static_cast<long long>(*archived));
        });
}

// Reports, as text, how many events it deleted over how many archive events. With no archive
// preset, or no time-stamped earliest and latest archive event, nothing is deleted and a short
// reason is returned.
std::string PracticeLogArchiver::deleteEventsOnArchivedDays(ManagedObjectContext& context) {
    const auto archivePreset = Preset::getArchivePresetInMoc(context);
    if (!archivePreset) return "Nothing to delete - No archive preset";
    const auto archiveEvents = archivePreset->practiceEvents();
    const auto dailyLogPreset = Preset::getOrCreateDailyLogPresetInManagedObjectContext(context);
    const auto archiveDays = static_cast<std::int64_t>(archiveEvents.size());
    const auto earliest = PracticeEvent::getEarliestPracticeEventForPresets({archivePreset}, context);
    const auto latest = PracticeEvent::getLatestPracticeEventForPresets({archivePreset}, context);
    if (!earliest || !latest || !earliest->timeStamp() || !latest->timeStamp()) return "Nothing to delete";

    // Only days that carry an archive event: a day between two archived ones
    // that was never archived holds practice no archive event accounts for.
    std::unordered_set<std::string> archivedDays;
    // Days are matched by section title, the same day key the practice-log list groups by.
    for (const auto& event : archiveEvents)
        if (auto at = event->timeStamp()) archivedDays.insert(PracticeEvent::getSectionTitleForDate(*at));
    // The fetch spans from the start of the earliest archived day to the end of the latest one's
    // window.
    const Date start = CalendarMath::startOfDay(*earliest->timeStamp());
    const Date end = dayWindow(*latest->timeStamp()).second;
    const auto events = PracticeEvent::getPracticeEventsBetweenStartDate(
        start, end, std::vector<Preset::Ptr>{archivePreset, dailyLogPreset}, true, 0, context);
    std::int64_t deleted = 0;
    for (const auto& event : events.value_or(PracticeEvent::List{})) {
        const auto at = event->timeStamp();
        if (!at || !archivedDays.contains(PracticeEvent::getSectionTitleForDate(*at))) continue;
        // The day window is open at its start, as when the day was archived.
        if (*at == CalendarMath::startOfDay(*at)) continue;
        context.deleteObject(event);
        ++deleted;
    }
    return "Deleted " + std::to_string(deleted) + " practice events over " + std::to_string(archiveDays) + " days";
}

void PracticeLogArchiver::deleteEventsOnDatesWhereArchiveEventPresentWithCompletionHandler(
    std::function<void(const std::string&)> completionHandler) {
    auto report = std::make_shared<std::string>();
    CoreDataManager::sharedManager().enqueueWithOperationName(
        kDeleteEventsOnDaysWithArchiveJobName, true,
        [report](ManagedObjectContext& context) { *report = deleteEventsOnArchivedDays(context); },
        [report, completionHandler = std::move(completionHandler)] {
            if (completionHandler) completionHandler(*report);
            devlog("Delete on archived days complete: %s", report->c_str());
        });
}

// Playlists are passed by object ID, so the background context loads its own copies. Each day
// starts 32400 seconds after midnight; each playlist's events begin at the time the previous
// playlist's generation returned, and missing playlists are skipped. The completion always gets 0.
void PracticeLogArchiver::generateTestPracticeEventsForYearWithYear(
    std::int64_t year, const std::vector<std::shared_ptr<Setlist>>& playlists,
    std::function<void(std::int64_t)> completionHandler) {
    const auto dates = datesBetweenWithStartingDate(dateAtStartOfYearWithYear(year), CurrentDate::now());
    std::vector<ObjectID> ids;
    for (const auto& p : playlists)
        if (p) ids.push_back(p->objectID());
    CoreDataManager::sharedManager().enqueueWithOperationName(
        kGenerateEventsJobName, true,
        [dates, ids](ManagedObjectContext& context) {
            for (const Date date : dates) {
                Date t = CalendarMath::startOfDay(date).addingTimeInterval(32400);
                for (const ObjectID& id : ids) {
                    auto playlist = std::static_pointer_cast<Setlist>(context.objectWithID(id));
                    if (playlist) t = playlist->generateTestPracticeEventsStartingAtTime(t);
                }
                devlog("Generated test events for %s", Value(date).debugDescription().c_str());
            }
        },
        [completionHandler = std::move(completionHandler)] {
            if (completionHandler) completionHandler(0);
            devlog("Test events generated");
        });
}

// ---------------------------------------------------------------- duplicate archive presets

std::vector<std::shared_ptr<Preset>> PracticeLogArchiver::nonSystemArchivePresets() {
    auto view = CoreDataManager::sharedManager().viewContext();
    if (!view) return {};
    const auto named = Preset::getAllPresetsWithName(std::string(kArchivePresetName), *view);
    if (!named || named->empty()) return {};
    const auto systemArchive = Preset::getOrCreateArchivePresetInMoc(*view);
    std::vector<std::shared_ptr<Preset>> others;
    for (const auto& preset : *named)
        if (preset != systemArchive) others.push_back(preset);
    return others;
}

// A null preset, or one with another name, reports kNotAnArchivePreset. An empty preset is deleted
// and reports kNoEventsDeletingIt. Otherwise its events are merged into the system archive and the
// merge report is passed on. The report lambda skips a null handler.
void PracticeLogArchiver::mergeWithSystemArchivePreset(
    const std::shared_ptr<Preset>& preset, const std::function<void(const std::string&)>& completionHandler) {
    const auto report = [&](const std::string& text) {
        if (completionHandler) completionHandler(text);
    };
    if (!preset || preset->name() != kArchivePresetName) return report(ArchiveMergeTexts::kNotAnArchivePreset);
    if (preset->practiceEventsCount() == 0) {
        if (auto* context = preset->managedObjectContext()) context->deleteObject(preset);
        return report(ArchiveMergeTexts::kNoEventsDeletingIt);
    }
    const auto systemArchive = systemArchivePresetInView();
    if (!systemArchive) return report(ArchiveMergeTexts::kNotAnArchivePreset);
    report(mergeIntoSystemArchive(*preset, systemArchive));
}

// Deletes the preset only when a merge report came back; an empty preset was already deleted
// inside, and a rejected one is left alone.
void PracticeLogArchiver::mergeArchivePreset(const std::shared_ptr<Preset>& preset, std::string& report) {
    bool merged = false;
    mergeWithSystemArchivePreset(preset, [&](const std::string& text) {
        report += text + "\n";
        merged = text != ArchiveMergeTexts::kNotAnArchivePreset && text != ArchiveMergeTexts::kNoEventsDeletingIt;
    });
    // The duplicates still attached go with it.
    if (merged)
        if (auto* context = preset->managedObjectContext()) context->deleteObject(preset);
}

// Gives the merge report, or kNoDuplicatesFound when there was nothing to merge.
void PracticeLogArchiver::fixMultipleArchivePresetsWithCompletionHandler(
    const std::function<void(const std::string&)>& completionHandler) {
    const auto report = mergeAllDuplicates();
    if (completionHandler) completionHandler(report.value_or(ArchiveMergeTexts::kNoDuplicatesFound));
}

// With no duplicates, thenDoThis runs at once. Otherwise the presenter is asked for a confirming
// alert whose action performs the merge; with no presenter, neither the merge nor thenDoThis runs.
void PracticeLogArchiver::fixMultipleArchivePresetsWithCallingVC(const ArchiveAlertPresenter& presenter,
                                                                 std::function<void()> thenDoThis) {
    if (!foundDuplicateArchivePresets()) {
        if (thenDoThis) thenDoThis();
        return;
    }
    if (!presenter) return;
    presenter(ArchiveMergeTexts::kDuplicatesTitle, ArchiveMergeTexts::kDuplicatesMessage, true,
              [presenter, thenDoThis = std::move(thenDoThis)] {
                  mergeArchivePresetsAfterConfirmation(presenter, thenDoThis);
              });
}

// The merge happens before the presenter is checked, so with no presenter the store is merged but
// thenDoThis is never called. Otherwise thenDoThis is queued on the main queue when the report
// alert's action fires.
void PracticeLogArchiver::mergeArchivePresetsAfterConfirmation(const ArchiveAlertPresenter& presenter,
                                                               std::function<void()> thenDoThis) {
    const auto report = mergeAllDuplicates();
    if (!presenter) return;
    presenter(ArchiveMergeTexts::kMergeCompleteTitle, report.value_or(ArchiveMergeTexts::kNoDuplicatesFound), false,
              [thenDoThis = std::move(thenDoThis)] {
                  if (thenDoThis) DispatchQueue::main().async(thenDoThis);
              });
}

}  // namespace tickora
