/*
 * Deletes presets or playlists by object ID as one job on the Core Data manager's queue, reports
 * progress on the main queue and ends with a completion text. A public entry stores the request in
 * fields and calls run, which copies them for the background job. The job deletes each object it
 * finds, optionally copying its practice events to the trash preset first, and notes whether the
 * loaded setlist or preset was among them. After the save, finishOnMainQueue clears loaded IDs
 * that point at deleted items and posts notifications. deleteComplete then dismisses the display
 * and calls the handler. The progress display is process-wide and guarded by a mutex.
 */
#include "library/manage/Deleter.h"

#include <algorithm>
#include <mutex>

#include "app/shell/CurrentlyLoadedCoreDataItems.h"
#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

// Every read and write of installedDisplay takes this lock.
std::mutex displayMutex;
std::shared_ptr<DeleterProgressDisplay> installedDisplay;

// Returns a copy of the pointer, so the display stays alive for the caller even if another one is
// installed meanwhile.
std::shared_ptr<DeleterProgressDisplay> progressDisplay() {
    std::lock_guard lock(displayMutex);
    return installedDisplay;
}

// The object of the ID in the job's context when it exists and is of the entity.
template <class T>
std::shared_ptr<T> fetchInJob(ManagedObjectContext& context, const ObjectID& id) {
    // Gives null for an empty ID, for an ID of another entity (such as a preset ID in a playlist
    // job), or when the context has no such object. The static cast relies on the entity-name
    // check.
    if (!id || id.entity()->name() != T::kEntityName) return nullptr;
    auto object = context.existingObjectWithID(id);
    if (!object || !*object) return nullptr;
    return std::static_pointer_cast<T>(*object);
}

}  // namespace

void Deleter::setProgressDisplay(std::shared_ptr<DeleterProgressDisplay> display) {
    std::lock_guard lock(displayMutex);
    installedDisplay = std::move(display);
}

// One hundredth of the count, at least 1, so large jobs send about a hundred updates. For 50
// items, 0.5 truncates to 0 and becomes 1 (every item); for 250 items the step is 2; for 1000 it
// is 10.
std::int64_t Deleter::progressStep(std::size_t count) {
    const auto step = static_cast<std::int64_t>(static_cast<float>(count) / 100.0f);
    return step < 1 ? 1 : step;
}

void Deleter::deletePresetsWithIDs(std::vector<ObjectID> ids, bool showingProgress, bool keepPracticeEvents,
                                   Completion completionHandler) {
    start(TKImportExportDataType::presets, std::move(ids), showingProgress, keepPracticeEvents,
          std::move(completionHandler));
}

void Deleter::deletePlaylistsWithIDs(std::vector<ObjectID> ids, bool showingProgress, bool keepPracticeEvents,
                                     Completion completionHandler) {
    start(TKImportExportDataType::playlists, std::move(ids), showingProgress, keepPracticeEvents,
          std::move(completionHandler));
}

void Deleter::start(TKImportExportDataType type, std::vector<ObjectID> ids, bool showingProgress,
                    bool keepPracticeEvents, Completion completion) {
    // run reads these fields; start always sets both the type and the IDs before calling it.
    typeToDelete_ = type;
    objectIDsToDelete_ = std::move(ids);
    showProgress_ = showingProgress;
    keepPracticeEvents_ = keepPracticeEvents;
    completionHandler_ = std::move(completion);
    run();
}

void Deleter::updateProgress() {
    if (!showProgress_) return;
    // The shared_ptr keeps the Deleter alive until the block runs, which needs the Deleter to be
    // owned by a shared_ptr.
    DispatchQueue::main().async([self = shared_from_this()] { self->displayStep(); });
}

void Deleter::displayStep() {
    auto display = progressDisplay();
    if (!display) return;
    // The first call shows the display with a count, so three IDs give "Deleting 3 items". Later
    // calls only send the progress value. deleteComplete resets the flag for the next job.
    if (!progressShown_) {
        const std::string count = objectIDsToDelete_ ? std::to_string(objectIDsToDelete_->size()) : "";
        display->show("Deleting " + count + " items");
        progressShown_ = true;
    } else {
        display->setProgress(percentageComplete_.load());
    }
}

void Deleter::run() {
    if (!objectIDsToDelete_ || !typeToDelete_) return;
    // The job works on its own copy; the fields stay the main queue's.
    const std::vector<ObjectID> ids = *objectIDsToDelete_;
    const TKImportExportDataType type = *typeToDelete_;
    const std::size_t count = ids.size();
    const std::int64_t step = progressStep(count);
    const bool keep = keepPracticeEvents_;
    auto self = shared_from_this();

    CoreDataManager::sharedManager().enqueueWithOperationName(
        "deleteItems",
        [self, ids, type, count, step, keep](ManagedObjectContext& context) {
            const auto& loaded = CurrentlyLoadedCoreDataItems::shared();
            const std::optional<ObjectID> loadedPreset = loaded.currentlyLoadedPresetObjectID();
            const std::optional<ObjectID> loadedSetlist = loaded.currentlyLoadedSetlistObjectID();
            for (const ObjectID& id : ids) {
                // The counter goes up for every ID, even one not found. Progress is sent on every
                // step-th item as done divided by count, a fraction from 0 to 1.
                const std::int64_t done = ++self->totalCount_;
                if (done % step == 0) {
                    self->percentageComplete_ = static_cast<float>(done) / static_cast<float>(count);
                    self->updateProgress();
                }
                if (type == TKImportExportDataType::playlists) {
                    auto setlist = fetchInJob<Setlist>(context, id);
                    if (!setlist) {
                        DevLog::write("Couldn't retrieve setlist from objectID");
                        continue;
                    }
                    // The flag only marks the item; the loaded ID itself is cleared after the
                    // save, on the main queue.
                    if (loadedSetlist && *loadedSetlist == id) {
                        DevLog::write("*** DELETING CURRENTLY LOADED SETLIST with id " + id.uriRepresentation());
                        setlist->setDateCreated(Date::now());
                        self->deletedLoadedSetlist_ = true;
                    }
                    // Without keep, the setlist is deleted at once. With keep, its practice events
                    // are copied first; the save helper as shown always returns true, so the
                    // setlist is deleted either way.
                    if (!keep || self->savePracticeEventsFromSetlistToBeDeleted(*setlist))
                        context.deleteObject(setlist);
                } else if (type == TKImportExportDataType::presets) {
                    auto preset = fetchInJob<Preset>(context, id);
                    if (!preset) {
                        DevLog::write("Couldn't retrieve preset from objectID");
                        continue;
                    }
                    if (loadedPreset && *loadedPreset == id) {
                        DevLog::write("*** DELETING CURRENTLY LOADED PRESET");
                        self->deletedLoadedPreset_ = true;
                    }
                    if (!keep || self->savePracticeEventsFromPresetToBeDeleted(*preset))
                        context.deleteObject(preset);
                }
            }
        },
        [self](const Status& saved) {
            // The error text is taken here, so only plain values cross to the main queue.
            const std::string errorText = saved.ok() ? std::string() : saved.error().localizedDescription;
            DispatchQueue::main().async(
                [self, ok = saved.ok(), errorText] { self->finishOnMainQueue(ok, errorText); });
        });
}

// On a failed save, the loaded IDs and notifications are left alone and only the error text is
// passed on.
void Deleter::finishOnMainQueue(bool saved, const std::string& errorText) {
    auto& loaded = CurrentlyLoadedCoreDataItems::shared();
    if (saved) {
        const auto ids = objectIDsToDelete_.value_or(std::vector<ObjectID>{});
        const auto wasDeleted = [&ids](const std::optional<ObjectID>& id) {
            return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
        };
        // Only the item that is still loaded and was deleted is let go: the user
        // may have loaded another while the job ran.
        if (deletedLoadedSetlist_ && wasDeleted(loaded.currentlyLoadedSetlistObjectID()))
            loaded.setCurrentlyLoadedSetlistObjectID(std::nullopt);
        if (deletedLoadedPreset_ && wasDeleted(loaded.currentlyLoadedPresetObjectID()))
            loaded.setCurrentlyLoadedPresetObjectID(std::nullopt);
        // Posted whenever nothing is loaded after this step, not only when this job unloaded it.
        if (!loaded.currentlyLoadedSetlistObjectID())
            NotificationCenter::defaultCenter().post(kNC_loadedSetlistWasDeleted);
        if (!loaded.currentlyLoadedPresetObjectID())
            NotificationCenter::defaultCenter().post(kNC_loadedPresetWasDeleted);
    }
    // Emptied before the handler runs.
    objectIDsToDelete_ = std::vector<ObjectID>{};
    // kDeleteComplete on success, otherwise the save error's description.
    deleteComplete(saved ? std::string(kDeleteComplete) : errorText);
}

void Deleter::deleteComplete(const std::string& text) {
    // The display is dismissed even if it was never shown, and progressShown_ is reset so the next
    // job shows a fresh title.
    if (auto display = progressDisplay()) display->dismiss();
    progressShown_ = false;
    if (completionHandler_) completionHandler_(text);
    DevLog::write("deleteComplete()");
    NotificationCenter::defaultCenter().post(kNC_SetlistsWereDeleted);
}

bool Deleter::savePracticeEventsFromPresetToBeDeleted(Preset& preset) {
    ManagedObjectContext* context = preset.managedObjectContext();
    // A preset with no context, or the trash or archive preset itself, is not copied from, so the
    // trash never copies its events into itself. Returning true still lets the deletion go ahead.
    if (!context || preset.isTrashPreset() || preset.isArchivePreset()) return true;
    auto trash = Preset::getOrCreateTrashPresetInMoc(*context);
    // If no trash preset can be had, nothing is copied and the deletion still proceeds.
    if (!trash) return true;
    for (const auto& event : preset.practiceEvents())
        if (event) PracticeEvent::copyPracticeEventToPreset(*event, *trash);
    return true;
}

bool Deleter::savePracticeEventsFromSetlistToBeDeleted(Setlist& setlist) {
    // Copies the events of each song's preset, skipping missing songs and presets. The inner
    // results are ignored and the answer is always true.
    for (const auto& item : setlist.setlistSongs())
        if (auto copy = item ? item->preset() : nullptr) savePracticeEventsFromPresetToBeDeleted(*copy);
    return true;
}

}  // namespace tickora
