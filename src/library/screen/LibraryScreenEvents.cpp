/*
 * Connects the library screen to the notification bus and carries out what each notification,
 * appearance or forwarded key asks for. `addListeners` registers every name through `listen`,
 * which runs the handler at once on the main thread and otherwise hands it to the context's main
 * queue. Handlers either act directly on the context's concerns (tables, loading, transport, notes
 * panel) or run a `LibraryScreenOperations` entry, and an empty entry does nothing. Several
 * handlers also defer their body with `onMain`, so it runs on a later main-queue turn. The
 * queued-item handlers work through `AppData::queuedItemToLoad`: a finished save or undo loads it,
 * and a cancelled save dialog clears it.
 */
#include "library/screen/LibraryScreenEvents.h"
#include "library/screen/PlaylistLoading.h"

#include "app/shell/NavigationNotifications.h"
#include "library/screen/EndOfItemEvents.h"
#include "library/screen/EyeNotesPanel.h"
#include "library/screen/LibraryNotifications.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "library/screen/PlaylistTransport.h"
#include "library/screen/TransportControls.h"
#include "main/state/MainScreenModel.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/PresetSaving.h"
#include "main/state/TKState.h"
#include "main/state/TickoraPlayStateDelegate.h"
#include "main/state/Transport.h"
#include "platform/DevLog.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "store/CoreDataManager.h"

namespace tickora {

namespace {

// Posted by the library-management deleter and preset helpers, which build above this screen.
constexpr const char* kLoadedPresetWasUpdated = "kNC_loadedPresetWasUpdated";
constexpr const char* kLoadedSetlistWasDeleted = "kNC_loadedSetlistWasDeleted";
constexpr const char* kLoadedPresetWasDeleted = "kNC_loadedPresetWasDeleted";

}  // namespace

void LibraryScreenEvents::listen(const char* name, std::function<void(const Notification&)> handler) {
    // The handler is moved into the observer and copied again into any queued task, along with a
    // copy of the notification, so a delivery from another thread still has its data when it runs
    // later.
    observers_.push_back(observe(name, [this, handler = std::move(handler)](const Notification& n) {
        if (isMainThread()) {
            handler(n);
            return;
        }
        c_.onMain([handler, n] { handler(n); });
    }));
}

void LibraryScreenEvents::addListeners() {
    // Registers `operations_` with the census under this name; the watch is kept in `census_` for
    // as long as this object lives.
    census_ = ServiceCensus::watch("LibraryScreenOperations", operations_);
    using namespace navigation;
    // Adapts a member function with no arguments into a bus handler that ignores the
    // notification's contents.
    const auto call = [this](void (LibraryScreenEvents::*handler)()) {
        return [this, handler](const Notification&) { (this->*handler)(); };
    };
    // Captures a pointer to the entry, not its current value, so the entry is read when the
    // notification arrives; an entry filled in after `addListeners` still runs.
    const auto op = [this](LibraryScreenOperations::Action LibraryScreenOperations::*entry) {
        return [this, entry](const Notification&) { run(operations_.*entry); };
    };
    listen(kNC_playStateChanged, call(&LibraryScreenEvents::playStateChanged));
    listen(kNC_scrollToTopOrLoadedPreset, [this](const Notification&) { c_.view->scrollToTopOrLoadedPreset(); });
    listen(kNC_importWillStart, call(&LibraryScreenEvents::importWillStart));
    listen(kNC_importDidFinish, call(&LibraryScreenEvents::importDidFinish));
    listen(kNC_demoImportDidFinish, [](const Notification&) { DevLog::write("Demo import did finish"); });
    listen(kLoadedPresetWasUpdated, call(&LibraryScreenEvents::refreshWhenLoadedPresetUpdated));
    listen(kNShowGoalListFromLibrary, op(&LibraryScreenOperations::showGoalList));
    listen(kNSongLookupPreset, op(&LibraryScreenOperations::showSongLookupPreset));
    listen(kNSongLookupPlaylist, op(&LibraryScreenOperations::showSongLookupPlaylist));
    listen(kLoadedSetlistWasDeleted, call(&LibraryScreenEvents::loadedSetlistWasDeleted));
    listen(kLoadedPresetWasDeleted, call(&LibraryScreenEvents::loadedPresetWasDeleted));
    listen(kNC_PresetWasLoaded, op(&LibraryScreenOperations::listenerForPresetWasLoaded));
    listen(kNC_UpdateUnreadBadgeCount, [this](const Notification& n) { updateUnreadBadge(n); });
    listen(kNC_PresetRenamed, op(&LibraryScreenOperations::refreshView));
    listen(kNC_playlistSettingsChanged, op(&LibraryScreenOperations::editPlaylistSettingsDidFinish));
    listen(kNC_TickoraStarted, [this](const Notification&) { c_.transport->tickoraStarted(); });
    listen(kLoadSetlistWithCreatedDate, [this](const Notification& n) { loadSetlistWithNotification(n); });
    listen(kNC_loadPresetWithCreatedDate, [this](const Notification& n) { loadPresetWithNotification(n); });
    listen(kNC_TickoraStoppedCheckJumpToTop, call(&LibraryScreenEvents::tickoraStopped));
    listen(kNC_PresetsLibraryMayNeedRedrawing, call(&LibraryScreenEvents::recalcTableData));
    listen(kNC_refreshFetchedResultsControllers, call(&LibraryScreenEvents::resumeUpdates));
    listen(kNC_LibraryDimensionsChanged, op(&LibraryScreenOperations::libraryDimensionsChanged));
    listen(kNC_UndoCompleted, call(&LibraryScreenEvents::loadQueuedItem));
    listen(kNC_SaveCompleted, call(&LibraryScreenEvents::loadQueuedItem));
    listen(kNC_SaveDialogCancelled, call(&LibraryScreenEvents::cancelQueuedItem));
    listen(kNC_practiceLogDidClose, op(&LibraryScreenOperations::updatePracticeLogRelatedElements));
}

// ---------------------------------------------------------------- appearances

void LibraryScreenEvents::viewDidAppear() {
    // Any delegate already set stops both steps, even one that is not this screen.
    if (c_.main.delegate()) return;
    c_.main.setDelegate(&screen_);
    NotificationCenter::defaultCenter().post(kLibraryViewDidLoad, &screen_);
}

void LibraryScreenEvents::viewWillDisappear() {
    // Leaving the screen ends any active search through the search concern's entry.
    run(operations_.exitSearch);
}

void LibraryScreenEvents::viewDidDisappear() {
    // Keeps the presets search text and scope while the view is away; `didReceiveMemoryWarning`
    // reuses this so the search survives the dropped lists.
    c_.state.savedSearchTerm = c_.view->presetsSearchText();
    c_.state.savedScopeButtonIndex = c_.view->presetsSearchScope();
}

void LibraryScreenEvents::didReceiveMemoryWarning() {
    viewDidDisappear();
    // The lists are rebuilt on their next use.
    if (c_.tables) c_.tables->dropFetchedResultsController();
    // The reload comes after the drop, so the table asks for a freshly built list.
    c_.view->reloadPresetTableView();
}

// ---------------------------------------------------------------- keyboard commands

void LibraryScreenEvents::keyboardLeftArrow() {
    if (TKState::isShowingPlaylist()) c_.controls->previousSongButtonTouched(false);
}

void LibraryScreenEvents::keyboardRightArrow() {
    if (TKState::isShowingPlaylist()) c_.controls->nextSongButtonTouched(false);
}

void LibraryScreenEvents::keyboardDelete() {
    // Delete removes the chosen playlist items while the playlist pane shows, and otherwise
    // deletes the selected library items.
    run(TKState::isShowingPlaylist() ? operations_.currentSetlistRemoveSelectedSongs : operations_.deleteSelectedItems);
}

void LibraryScreenEvents::keyboardN() {
    // N adds a new bar to the playlist; outside the playlist it saves a new preset, and does
    // nothing when the main screen is not yet in its pane.
    if (TKState::isShowingPlaylist())
        run(operations_.createNewBarInPlaylist);
    else if (c_.mainScreen)
        c_.mainScreen->menus().saving().saveNewPreset();
}

void LibraryScreenEvents::keyboardCMDf() {
    run(operations_.searchTouched);
}

// ---------------------------------------------------------------- handlers

void LibraryScreenEvents::playStateChanged() {
    c_.events->playStateChanged();
}

void LibraryScreenEvents::importWillStart() {
    DevLog::write(">? Import will start");
    // The global state is remembered before the import's operation runs, and both happen on a
    // later main-queue turn.
    c_.onMain([this] {
        c_.appData.rememberState();
        run(operations_.importWillStart);
    });
}

void LibraryScreenEvents::importDidFinish() {
    c_.onMain([this] {
        // Nothing reloads when the main screen is not in its pane.
        if (c_.mainScreen) c_.mainScreen->navigation().loadAppropriatePresetsAndPlaylists();
    });
}

void LibraryScreenEvents::refreshWhenLoadedPresetUpdated() {
    // The undo state is brought up to date before the refresh, so the refreshed view shows it.
    c_.appData.updateUndoStateOfCurrentlyLoadedPreset();
    run(operations_.refreshView);
}

void LibraryScreenEvents::loadedSetlistWasDeleted() {
    c_.onMain([this] {
        // The operation runs first; the presets lists are then dropped and the table reloaded, so
        // rows of the deleted playlist's presets disappear.
        run(operations_.loadedSetlistWasDeleted);
        if (c_.tables) c_.tables->dropFetchedResultsController();
        c_.view->reloadPresetTableView();
    });
}

void LibraryScreenEvents::loadedPresetWasDeleted() {
    c_.onMain([this] {
        // The selection is cleared along with the load, so no deleted preset stays selected.
        c_.appData.loadDefaultPreset();
        c_.state.selectedPresets.clear();
    });
}

void LibraryScreenEvents::updateUnreadBadge(const Notification& n) {
    const Value& count = n.userInfo[navigation::kNC_unreadCount];
    // A missing or non-numeric count is logged as 0.
    devlog("Unread badge count: %lld", static_cast<long long>(count.isNumber() ? count.toInt() : 0));
}

void LibraryScreenEvents::loadSetlistWithNotification(const Notification& n) {
    const auto date = n.userInfo[kLoadSetlistWithCreatedDate].toDate();
    // A notification without a usable date does nothing; the library is shown only when the load
    // succeeded.
    if (!date) return;
    if (!c_.playlistLoading->loadSetlistWithDateCreated(*date)) return;
    if (c_.mainScreen) c_.mainScreen->navigation().showLibraryIfNotVisible();
}

void LibraryScreenEvents::loadPresetWithNotification(const Notification& n) {
    const auto date = n.userInfo[kNC_loadPresetWithCreatedDate].toDate();
    if (!date) return;
    // Only the log depends on the result; a failed load is silent.
    if (c_.playlistLoading->loadPresetWithDateCreated(*date))
        devlog("Loaded the preset created at %.0f", date->timeIntervalSince1970());
}

void LibraryScreenEvents::tickoraStopped() {
    // Items queued for loading while playing are dropped once playback stops.
    c_.loading->clearQueuedPresetsAndSetlistSongs();
    // Only the maximized-while-playing size is applied again after a stop; minimized and maximized
    // panels keep their layout.
    if (c_.state.mEyeNotesSize == EyeNotesPanel::kMaximizedWhenPlaying)
        c_.eyeNotes->resizeEyeNotesToType(c_.state.mEyeNotesSize);
    run(operations_.applyJumpActionAfterStop);
}

void LibraryScreenEvents::recalcTableData() {
    if (c_.tables) c_.tables->dropFetchedResultsController();
    c_.view->reloadPresetTableView();
    // The scroll to the loaded preset happens only while the presets pane, not the playlist, is
    // showing.
    if (!TKState::isShowingPlaylist()) run(operations_.scrollToLoadedPresetIfNotVisible);
}

void LibraryScreenEvents::resumeUpdates() {
    // Always deferred to a later main-queue turn, even when the notification was posted on the
    // main thread.
    c_.onMain([this] { recalcTableData(); });
}

void LibraryScreenEvents::loadQueuedItem() {
    AppData& app = c_.appData;
    // A queued preset loads directly and a queued item loads through the playlist path; a null or
    // any other kind loads nothing, but the steps after still run.
    const ManagedObjectPtr queued = app.queuedItemToLoad;
    if (auto preset = std::dynamic_pointer_cast<Preset>(queued))
        c_.loading->loadPreset(preset);
    else if (auto item = std::dynamic_pointer_cast<SetlistSong>(queued))
        c_.loading->loadSetlistSongAppropriately(item);
    // Cleared after the load so a later save or undo completion does not load the same item again.
    app.queuedItemToLoad = nullptr;
    c_.state.selectedPresets.clear();
    run(operations_.libraryPageDidAppearOnScreen);
    // Numbering is flagged before the reload, so the reloaded playlist table renumbers its rows.
    c_.state.mSetlistNumberingNeedsUpdate = true;
    c_.view->reloadSetlistTableView();
}

void LibraryScreenEvents::cancelQueuedItem() {
    // Drops the queued item without loading it; the selection and tables stay as they are.
    c_.appData.queuedItemToLoad = nullptr;
}

}  // namespace tickora
