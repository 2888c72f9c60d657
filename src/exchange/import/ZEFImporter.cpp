// The importer's start, its phase order, the job pattern every phase uses, the
// progress display and the stop after a failed save.
#include "exchange/import/ZEFImporter.h"

#include <algorithm>

#include "exchange/import/ImportServices.h"
#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "store/CoreDataManager.h"

namespace tickora {

std::shared_ptr<ZEFImporter> ZEFImporter::create() {
    return std::shared_ptr<ZEFImporter>(new ZEFImporter());
}

ZEFImporter::~ZEFImporter() {
    DevLog::write("!!!! ZEFImporter deinit!!!!!!");
}

void ZEFImporter::addPracticeEvents(const Array& events) {
    if (!practiceEventsToImport) practiceEventsToImport.emplace();
    practiceEventsToImport->append(LibraryRecordList(events));
}

std::int64_t ZEFImporter::granularityFor(std::size_t recordCount) {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(recordCount) / 100.0));
}

bool ZEFImporter::forcesOverwrite() const {
    return importSource == TKDataSourceOrDestination::library || importSource == TKDataSourceOrDestination::shared;
}

std::optional<std::string> ZEFImporter::sourceTagName() const {
    if (importSource == TKDataSourceOrDestination::library) return std::string(kLibrarySourceTagName);
    if (importSource == TKDataSourceOrDestination::shared) return std::string(kSharedSourceTagName);
    return std::nullopt;
}

void ZEFImporter::startImport() {
    if (started_) return;  // an importer serves one import
    started_ = true;
    NotificationCenter::defaultCenter().post(kNC_importWillStart);
    DevLog::write(std::string(">>> Starting import. Source = ") + rawValue(importSource));
    CoreDataManager::sharedManager().jobStarting(kImportJobName);
    // Records match stored ones by creation date, in the jobs' own contexts,
    // which see only what is saved. The window's context may hold system
    // records unsaved: the default, quick-access and clipboard playlists the
    // launch made, and the "Importing" playlist and preset that the screens
    // make on the notice above, on the main queue. So the jobs start one turn
    // later, after that context is saved: its records are then matched and
    // replaced, where otherwise the import would make its own and the window's
    // later save would put a second playlist of the same date beside each.
    DispatchQueue::main().async([self = shared_from_this()] {
        if (const auto& view = CoreDataManager::sharedManager().viewContext(); view && view->hasChanges())
            if (auto saved = view->save(); !saved)
                DevLog::write("The window's unsaved changes could not be saved before the import: " +
                              saved.error().localizedDescription);
        self->continueImport();
    });
}

void ZEFImporter::continueImport() {
    DevLog::write(">>> continue import");
    if (presetsToImport) {
        importPresets();
    } else if (playlistsToImport) {
        importPlaylists();
    } else if (practiceEventsToImport) {
        importPracticeEvents();
    } else {
        importComplete();
    }
}

void ZEFImporter::runJob(const std::string& name, std::function<void(ManagedObjectContext&)> work,
                         std::function<void()> next) {
    auto self = shared_from_this();
    CoreDataManager::sharedManager().enqueueWithOperationName(
        name, [work = std::move(work)](ManagedObjectContext& context) { work(context); },
        [self, name, next = std::move(next)](const Status& saved) {
            // The completion runs on the job's thread; everything after it reads
            // and shows state on the main queue.
            DispatchQueue::main().async([self, name, next, saved] {
                if (saved) {
                    next();
                } else {
                    self->stopAfterFailedSave(name, saved.error());
                }
            });
        });
}

void ZEFImporter::updateProgress(const std::string& importingType, float percentage) {
    if (importSource == TKDataSourceOrDestination::demo) return;
    // The values travel with the update: the importer's own fields may have moved
    // on by the time the main queue runs it.
    DispatchQueue::main().async([self = shared_from_this(), importingType, percentage] {
        if (self->failed_) return;
        const ImportServices& services = ImportServices::current();
        const std::string text = "Importing " + importingType;
        if (!self->progressShown_) {
            self->progressShown_ = true;
            if (services.showProgress) services.showProgress(text, percentage);
            return;
        }
        if (services.updateProgress) services.updateProgress(text, percentage);
    });
}

void ZEFImporter::stopAfterFailedSave(const std::string& jobName, const Error& error) {
    stop(">>> Import stopped: the job " + jobName + " could not save (" + error.localizedDescription + ")",
         "The library could not be saved, so the import stopped. Nothing of the step that failed was kept.");
}

void ZEFImporter::stopAfterUnreadableRecords(const Error& error) {
    stop(">>> Import stopped: records could not be read (" + error.localizedDescription + ")",
         "The rest of the file could not be read, so the import stopped. " + error.localizedDescription);
}

void ZEFImporter::stop(const std::string& logLine, const std::string& userMessage) {
    if (failed_) return;
    failed_ = true;
    DevLog::write(logLine);
    releasePracticeEventJob();
    const ImportServices& services = ImportServices::current();
    if (progressShown_ && services.dismissProgress) services.dismissProgress();
    progressShown_ = false;
    if (importSource != TKDataSourceOrDestination::demo && services.showAlert) {
        std::string message = userMessage;
        const std::string done = summary();
        if (done.find_first_not_of('\n') != std::string::npos) message += "\n\nImported before it stopped:" + done;
        services.showAlert({kImportFailedTitle, message, {{kCloseButton, {}}}});
    }
    endImport();
}

void ZEFImporter::endImport() {
    CoreDataManager::sharedManager().jobEnding(kImportJobName);
    NotificationCenter::defaultCenter().post(kNC_importDidFinish);
}

std::string ZEFImporter::summary() const {
    std::string text;
    for (const auto* stats : {&presetImportStats_, &playlistImportStats_, &practiceEventImportStats_})
        if (*stats) text += (*stats)->summaryText();
    return text + refusedRecordsSentence(recordsRefusedOnReading) +
           (attachedFilesRefused ? kAttachedFilesRefusedSentence : "");
}

std::string ZEFImporter::refusedRecordsSentence(std::size_t refused) {
    if (refused == 0) return {};
    if (refused == 1) return "\n1 record was left out because it held a damaged text or date.\n";
    return "\n" + std::to_string(refused) + " records were left out because they held a damaged text or date.\n";
}

}  // namespace tickora
