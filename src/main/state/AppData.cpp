// Creation of the global state, access to the store, the loaded items and the
// system presets the main screen works with.
#include "main/state/AppData.h"

#include <algorithm>

#include "main/state/AppDataServices.h"
#include "main/state/GlobalTables.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"
#include "store/CoreDataManager.h"
#include "store/PlaylistItemPresets.h"

namespace tickora {

namespace {

// The function-local static holds the one shared instance; data() fills it on first use,
// resetForTesting() empties it, and the main-thread callbacks read it when they run rather than
// capturing an instance.
std::unique_ptr<AppData>& sharedSlot() {
    static std::unique_ptr<AppData> shared;
    return shared;
}

}  // namespace

// The attributes the undo copy does not take from the preset it keeps.
const std::vector<std::string>& AppData::undoExclusions() {
    // Built once on first call and shared afterwards. saveUndoState passes it to
    // copyPresetAttributes, so the undo copy keeps its own creation date and statistics; the name
    // is excluded here because saveUndoState sets it separately with a suffix.
    static const std::vector<std::string> keys = {"dateCreated",
                                                  "dateCreatedSectionTitle",
                                                  "practiceEvents",
                                                  "songInSetlists",
                                                  "name",
                                                  "firstLetter",
                                                  "songLength",
                                                  "currentPresetPreferredMinTempo",
                                                  "currentPresetPreferredMaxTempo",
                                                  "onlineID",
                                                  "onlineVersionNumber",
                                                  "notes",
                                                  "createdBySetlist",
                                                  "localContentReference",
                                                  "statsLeastPlayed",
                                                  "statsLeastPlayedBPM",
                                                  "statsMostPlayedBPM",
                                                  "statsTotalTime",
                                                  "tempoDecimal",
                                                  "linkedDoc",
                                                  "transcribeID",
                                                  "transcribeData"};
    return keys;
}

// The constructor is private, so the instance is made with a plain new inside the member rather
// than std::make_unique. Nothing is built until the first call.
AppData& AppData::data() {
    auto& shared = sharedSlot();
    if (!shared) shared.reset(new AppData());
    return *shared;
}

// Destroys the instance, including its observer list; the next data() runs the constructor again:
// the permission hook, the table copies and fresh observers.
void AppData::resetForTesting() {
    sharedSlot().reset();
}

AppData::AppData() {
    auto services = AppDataServices::current();
    // The permission hook is optional in the services and is only called when set.
    if (services->checkPreviousPermissions) services->checkPreviousPermissions();
    daysSinceFirstLaunch = AppDataServices::daysSinceLastSet("UserFirstLaunchDate", true);
    dictOfScales_ = GlobalTables::scales();
    oldBassNoteIndexes_ = GlobalTables::oldBassNoteIndexes();
    oldKeysNoteIndexes_ = GlobalTables::oldKeysNoteIndexes();
    tempoAdvanceEquivalentSoundMap_ = GlobalTables::tempoAdvanceEquivalentSoundMap();

    // The importer and the practice log post from any thread; the work belongs to the main thread.
    auto onMain = [](void (AppData::*method)()) {
        // The handler captures only the member pointer, not this. When the queued block runs, it
        // calls the method on whatever instance the slot holds at that moment, and does nothing if
        // the slot is empty after a reset.
        return [method](const Notification&) {
            DispatchQueue::main().async([method] {
                if (sharedSlot()) (sharedSlot().get()->*method)();
            });
        };
    };
    observers_.push_back(observe(kNC_importWillStart, onMain(&AppData::importWillStart)));
    observers_.push_back(observe(kNC_importDidFinish, onMain(&AppData::importDidFinish)));
    // Unlike the import pair, these three handlers capture this and run at once, on the thread
    // that posts the notification.
    observers_.push_back(
        observe(kNC_practiceLogWillLoad, [this](const Notification&) { wipeGoalIfAppropriate(); }));
    observers_.push_back(
        observe(kNC_SetlistsWereDeleted, [this](const Notification&) { cleanQuickAccessPlaylists(); }));
    observers_.push_back(observe(kNC_updateUndoOfCurrentlyLoadedPreset,
                                 [this](const Notification&) { updateUndoStateOfCurrentlyLoadedPreset(); }));
}

AppData::~AppData() = default;

// ---------------------------------------------------------------- access and persistence

std::shared_ptr<ManagedObjectContext> AppData::managedObjectContext() const {
    // Asked for again on each call and may be null when there is no store; every caller below
    // checks for that before using it.
    return CoreDataManager::sharedManager().viewContext();
}

void AppData::saveMoc() {
    CoreDataManager::sharedManager().saveContext();
}

bool AppData::bulkOperationInProgress() const {
    // A bulk operation counts as running whenever the store manager says updating is not safe,
    // whoever started the job.
    return !CoreDataManager::sharedManager().isSafeToUpdate();
}

void AppData::setBulkOperationInProgress(bool inProgress) {
    // The labels go to the store manager's jobStarting and jobEnding calls.
    if (inProgress)
        CoreDataManager::sharedManager().jobStarting("AppData - YES");
    else
        CoreDataManager::sharedManager().jobEnding("AppData - NO");
}

void AppData::rememberState() {
    auto services = AppDataServices::current();
    // Without a store (another program holds it) nothing is loaded to remember.
    if (const auto preset = currentlyLoadedPreset(); preset && services->rememberLoadedPreset)
        services->rememberLoadedPreset(*preset);
    if (const auto setlist = currentlyLoadedSetlist(); setlist && services->rememberLoadedSetlist)
        services->rememberLoadedSetlist(*setlist);
    // Calling playlistFontSize() rather than reading the field ensures a value of at least 16 is
    // written, even if the size was never read before. It is stored as a float.
    UserDefaults::standardUserDefaults().setObject(Value(static_cast<float>(playlistFontSize())),
                                                   kDefault_PlaylistSongFontSize);
}

double AppData::playlistFontSize() {
    // A value of 0 means not yet read, so setPlaylistFontSize(0) makes the next read reload it
    // from the defaults.
    if (playlistFontSize_ > 0) return playlistFontSize_;
    const double stored = static_cast<float>(
        UserDefaults::standardUserDefaults().objectForKey(kDefault_PlaylistSongFontSize).toDouble());
    // Example: a stored 12 gives 16, and a stored 20 stays 20. The result is cached in the field.
    playlistFontSize_ = std::max(stored, 16.0);
    return playlistFontSize_;
}

// ---------------------------------------------------------------- loaded items

Preset::Ptr AppData::currentlyLoadedPreset() {
    // Only the first read, or a read after an earlier one found no store, goes to the default
    // preset. Without a context the field stays null and the next call tries again.
    if (!currentlyLoadedPreset_) {
        auto context = managedObjectContext();
        devlog("Getting currentlyLoadedPreset for first time. moc: %p", static_cast<void*>(context.get()));
        // Goes through the setter, so the mirror hook also sees the default preset.
        if (context) setCurrentlyLoadedPreset(Preset::getDefaultPresetInMoc(*context));
    }
    return currentlyLoadedPreset_;
}

void AppData::setCurrentlyLoadedPreset(const Preset::Ptr& preset) {
    currentlyLoadedPreset_ = preset;
    auto services = AppDataServices::current();
    // The mirror hook is optional and receives the pointer as given, including null.
    if (services->mirrorLoadedPreset) services->mirrorLoadedPreset(preset);
}

Setlist::Ptr AppData::currentlyLoadedSetlist() {
    if (!currentlyLoadedSetlist_) {
        auto context = managedObjectContext();
        if (context) setCurrentlyLoadedSetlist(Setlist::getDefaultSetlistInMoc(*context));
    }
    return currentlyLoadedSetlist_;
}

void AppData::setCurrentlyLoadedSetlist(const Setlist::Ptr& setlist) {
    currentlyLoadedSetlist_ = setlist;
    auto services = AppDataServices::current();
    if (services->mirrorLoadedSetlist) services->mirrorLoadedSetlist(setlist);
}

void AppData::updateStaticVersions() {
    // Reading and then setting the same preset adds no new state; it only makes the mirror hook
    // run again.
    setCurrentlyLoadedPreset(currentlyLoadedPreset());
}

bool AppData::currentlyPlayingWillLoopForever() {
    // With a playlist item loaded, the answer comes from the item and its playlist, never from the
    // loaded preset.
    if (currentlyLoadedSetlistSong) {
        if (currentlyLoadedSetlistSong->isLooping()) return true;
        auto setlist = currentlyLoadedSetlist();
        if (setlist && setlist->containsPresetsThatLoop()) return true;
        auto services = AppDataServices::current();
        const bool loopForever = services->loopForever && services->loopForever();
        // Example: with the loop-forever hook returning true and
        // numberOfLoopsWithStartTempo(tempoBeingUsed) returning -1, this gives true; a return of 3
        // gives false. A missing hook counts as false.
        return loopForever && setlist && setlist->numberOfLoopsWithStartTempo(tempoBeingUsed) < 0;
    }
    // Reads the field directly, so no default preset is fetched here; with nothing loaded, the
    // answer is false.
    return currentlyLoadedPreset_ ? currentlyLoadedPreset_->isLooping() : false;
}

// ---------------------------------------------------------------- system presets

Preset::Ptr AppData::currentlyLoadedPresetUndoVersion() {
    auto context = managedObjectContext();
    if (!context) return nullptr;
    // The undo preset is identified by its creation date at a fixed number of seconds since 1970.
    // It is looked up, or created, on each call.
    return Preset::getOrCreatePresetCreatedOnDate(Date::fromTimeIntervalSince1970(Preset::kUndoPresetSeconds),
                                                  *context);
}

Preset::Ptr AppData::clipboardPreset() {
    auto context = managedObjectContext();
    if (!context) return nullptr;
    return Preset::getOrCreatePresetCreatedOnDate(
        Date::fromTimeIntervalSince1970(Preset::kClipboardPresetSeconds), *context);
}

Preset::Ptr AppData::dailyLogPreset() {
    // Cached after the first successful fetch. Without a store the cache stays empty and is
    // retried on the next call.
    if (!dailyLogPreset_) {
        auto context = managedObjectContext();
        if (context) dailyLogPreset_ = Preset::getOrCreateDailyLogPresetInManagedObjectContext(*context);
    }
    return dailyLogPreset_;
}

Preset::Ptr AppData::deletedPracticeEventsPreset() {
    auto context = managedObjectContext();
    if (!context) return nullptr;
    // The trash preset is fetched or created on each call, with no cache.
    return Preset::getOrCreateTrashPresetInMoc(*context);
}

void AppData::saveUndoState(const Preset& preset) {
    auto undo = currentlyLoadedPresetUndoVersion();
    // Without a store nothing is copied, and dateCreatedOfPresetStoredInUndo keeps its earlier
    // value.
    if (!undo) return;
    copyPresetAttributes(preset, *undo, undoExclusions());
    // Example: a preset named Groove gives an undo copy named "Groove - UNDO".
    Preset::setNameForPreset(preset.name() + " - UNDO", *undo);
    // Records which preset the copy now holds, by that preset's creation date.
    dateCreatedOfPresetStoredInUndo = preset.dateCreated();
}

void AppData::updateUndoStateOfCurrentlyLoadedPreset() {
    // Does nothing when there is no store, because there is then no loaded preset.
    if (auto preset = currentlyLoadedPreset()) saveUndoState(*preset);
}

}  // namespace tickora
