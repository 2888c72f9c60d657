/*
 * Builds the practice log's PDF report. make checks that both report services are installed, then
 * takes the filter's predicate and header attributes on the main thread and saves pending edits.
 * On one serial queue it reads the matching events in a fresh background context and copies them
 * into plain rows with per-day summaries. It then asks the installed writer for HTML and the
 * renderer for a PDF, and hands the path or the error to the completion on the main queue. The
 * copy of the services taken at the start travels with the job.
 */
#include "practice/log/PracticeLogReport.h"

#include <map>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/log/DatabaseManager.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora {

namespace {

// One worker for every report: two quick taps write one file after the other.
DispatchQueue& reportQueue() {
    // Created on first use and kept for the program's life; because it is serial, a second
    // report's job starts only after the first has written the shared file name.
    static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::makeSerial("practiceLog.report");
    return *queue;
}

}  // namespace

Dictionary PracticeLogReport::filterAttributes(DatabaseManager& db, const std::string& lengthText) {
    const DateFormatter& dates = DateFormatter::dateFormatterFacade();
    // Every value is text: the dates go through the shared formatter, the tempi through
    // std::to_string, and a missing preset description becomes an empty string.
    return {{"startDate", Value(dates.stringFromDate(db.filterStartDate))},
            {"endDate", Value(dates.stringFromDate(db.filterEndDate))},
            {"minBpm", Value(std::to_string(db.minBPM))},
            {"maxBpm", Value(std::to_string(db.maxBPM))},
            {"length", Value(lengthText)},
            {"presetFilter", Value(db.filteredPresetIconString.value_or(std::string()))}};
}

bool PracticeLogReport::forSinglePreset(DatabaseManager& db, ManagedObjectContext& context) {
    // Loaded preset, loaded playlist and submitted playlist always count as one preset; submitted
    // presets count only when they resolve to exactly one; every other type does not.
    switch (db.presetFilterType) {
        case kFilterLoadedPreset:
        case kFilterLoadedPlaylist:
        case kFilterSubmittedPlaylist:
            return true;
        case kFilterSubmittedPresets:
            return db.presetsToFilterOnUsingContext(context).size() == 1;
        default:
            return false;
    }
}

std::vector<PracticeLogReportEvent> PracticeLogReport::reportEvents(
    const std::vector<std::shared_ptr<PracticeEvent>>& events) {
    std::vector<PracticeLogReportEvent> rows;
    rows.reserve(events.size());
    // The events of each day, gathered in one pass, so each day's summary reads
    // only that day's events however long the log is.
    std::map<std::string, PracticeEvent::List> days;
    for (const auto& event : events) {
        // Null entries get no row and count toward no day.
        if (!event) continue;
        PracticeLogReportEvent row;
        // An event without a time stamp keeps its row with a default Date.
        row.timeStamp = event->timeStamp().value_or(Date());
        row.timeStampEnd = event->timeStampEnd();
        row.seconds = event->secondsValue();
        row.bpm = event->bpmValue();
        row.star = event->starValue();
        row.presetName = event->presetName();
        row.setlistName = event->setlistName();
        row.note = event->note();
        // Rows and days share this key, which is how each row later finds its day's summary.
        row.dayKey = event->dateCreatedSectionTitle();
        const auto preset = event->preset();
        row.isTrashPreset = preset && preset->isTrashPreset();
        days[row.dayKey].push_back(event);
        rows.push_back(std::move(row));
    }
    std::map<std::string, std::shared_ptr<const std::vector<Dictionary>>> summaries;
    for (auto& [key, dayEvents] : days) {
        // Each day's list holds at least one event, so front() is valid; its time stamp is the day
        // handed to the store's summary.
        const Date day = dayEvents.front()->timeStamp().value_or(Date());
        auto summary = std::make_shared<std::vector<Dictionary>>();
        for (auto& [created, entry] : PracticeEvent::practiceSummaryFromPracticeEvents(dayEvents, day))
            summary->push_back(std::move(entry));
        summaries[key] = std::move(summary);
    }
    // Every row's key was inserted through days, so this lookup never adds an entry.
    for (auto& row : rows) row.daySummary = summaries[row.dayKey];
    return rows;
}

bool PracticeLogReport::make(DatabaseManager& db, const std::string& lengthText, bool showDetails,
                             bool showNotesOnly, Completion completion) {
    // A copy is taken up front, so the worker uses the same pair that passed canMakeReport even if
    // new services are installed meanwhile.
    const PracticeLogServices services = PracticeLogServices::installed();
    auto view = CoreDataManager::sharedManager().viewContext();
    if (!services.canMakeReport() || !view) return false;
    // The report covers the journal entries of the filter's dates as well.
    const auto predicate = db.predicateBasedOnFilterSettingsUsingDetailView(false, true, view.get());
    const Dictionary attributes = filterAttributes(db, lengthText);
    const bool single = forSinglePreset(db, *view);
    const bool journal = db.presetFilterType == kFilterDailyJournal;
    const auto container = CoreDataManager::sharedManager().persistentContainer();
    // Returns false without calling the completion when the store is not loaded.
    if (!container || !container->isLoaded()) return false;
    // Unsaved edits of the view context would be missed by the worker's own context.
    if (view->hasChanges() && !view->save()) devlog("The practice log's report reads the last saved events");
    reportQueue().async([services, container, predicate, attributes, showDetails, showNotesOnly, single,
                         journal, completion = std::move(completion)] {
        // The events are read in a context of the worker's own, so a large
        // report never holds up the main thread.
        std::vector<PracticeLogReportEvent> rows;
        auto context = container->newBackgroundContext();
        context->performAndWait([&] {
            const auto events =
                PracticeEvent::getPracticeEventsInManagedObjectContext(context.get(), predicate);
            // A failed fetch yields no rows, and the report is still written.
            rows = reportEvents(events.value_or(std::vector<std::shared_ptr<PracticeEvent>>{}));
        });
        const std::string html =
            services.htmlForEvents(rows, attributes, showDetails, showNotesOnly, single, journal);
        Result<std::filesystem::path> written = services.pdfFromHtml(html, kFileName);
        std::optional<std::filesystem::path> path;
        std::optional<Error> error;
        // The completion receives exactly one of path and error.
        if (written)
            path = written.value();
        else
            error = written.error();
        DispatchQueue::main().async([completion, path, error] {
            if (completion) completion(path, error);
        });
    });
    // True only means the job was queued.
    return true;
}

}  // namespace tickora
