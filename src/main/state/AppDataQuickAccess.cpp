// The quick-access playlist: a system playlist of links to other playlists. When
// it is named after a saved playlist it is that playlist's working copy, and the
// changes made to it are carried over.
#include <algorithm>

#include "main/state/AppData.h"
#include "platform/DevLog.h"

namespace tickora {

namespace {

// Removes from the front until the list is empty.
void removeAllItems(Setlist& setlist) {
    while (setlist.setlistSongsCount() > 0) setlist.removeObjectFromSetlistSongsAtIndex(0);
}

}  // namespace

// Fetched once and cached. A failed fetch leaves the cache empty, so the next call queries again.
Setlist::Ptr AppData::defaultQuickAccess() {
    if (!defaultQuickAccess_) {
        DevLog::write("Querying to get quick access");
        if (auto context = managedObjectContext())
            defaultQuickAccess_ = Setlist::quickAccessSetlistInMoc(*context);
    }
    return defaultQuickAccess_;
}

const Setlist::List& AppData::quickAccessPlaylists() {
    if (!quickAccessPlaylistsFilled_) refreshQuickAccess();
    return quickAccessPlaylists_;
}

// Rebuilds the list from the quick-access links, keeping first occurrences in order. It marks the
// list filled even when there is no quick-access playlist.
void AppData::refreshQuickAccess() {
    quickAccessPlaylists_.clear();
    if (auto quickAccess = defaultQuickAccess())
        for (const auto& linked : quickAccess->linkedSetlists())
            if (std::find(quickAccessPlaylists_.begin(), quickAccessPlaylists_.end(), linked) ==
                quickAccessPlaylists_.end())
                quickAccessPlaylists_.push_back(linked);
    quickAccessPlaylistsFilled_ = true;
}

// Replaces the quick-access links. A non-empty list is mirrored into the saved copy. An empty list
// instead restores the default name, leaving the saved copy as it was.
void AppData::setQuickAccessPlaylists(const Setlist::List& playlists) {
    auto quickAccess = defaultQuickAccess();
    if (!quickAccess) return;
    removeAllItems(*quickAccess);
    quickAccess->appendLinksToSetlists(playlists);
    if (!playlists.empty()) {
        if (auto saved = quickAccess->savedQuickAccessSetlist()) {
            removeAllItems(*saved);
            saved->appendLinksToSetlists(playlists);
        }
    } else {
        Setlist::setNameForSetlist(Setlist::kQuickAccessName, *quickAccess);
    }
    refreshQuickAccess();
}

// When the loaded item belongs to the quick-access playlist, the default preset is loaded first,
// so the loaded item is not one being removed.
void AppData::clearQuickAccess() {
    auto quickAccess = defaultQuickAccess();
    if (quickAccess && currentlyLoadedSetlist() == quickAccess && currentlyLoadedSetlistSong &&
        currentlyLoadedSetlistSong->setlist() == quickAccess)
        loadDefaultPreset();
    setQuickAccessPlaylists({});
}

// Empties the quick-access playlist and marks the cached list unfilled, so the next read rebuilds
// it.
void AppData::cleanQuickAccessPlaylists() {
    if (auto quickAccess = defaultQuickAccess()) removeAllItems(*quickAccess);
    quickAccessPlaylists_.clear();
    quickAccessPlaylistsFilled_ = false;
}

void AppData::attemptToUpdateSavedQuickAccessFromQuickAccess() {
    auto quickAccess = defaultQuickAccess();
    if (!quickAccess) return;
    // Without this check the saved copy would be emptied.
    if (quickAccess->linkedSetlists().empty()) {
        DevLog::write("We don't want to end up with an empty saved quick access via this method");
        return;
    }
    auto saved = quickAccess->savedQuickAccessSetlist();
    if (!saved) return;
    removeAllItems(*saved);
    // The saved copy gets copies of the items, not the items themselves.
    for (const auto& item : quickAccess->setlistSongs())
        if (item) SetlistSong::createCopyOfSetlistSong(*item, saved);
}

void AppData::saveChangesToQuickAccess() {
    // Changes are carried over only while the quick-access playlist is the loaded one.
    if (currentlyLoadedSetlist() != defaultQuickAccess()) return;
    DevLog::write("QUICK ACCESS IS LOADED");
    attemptToUpdateSavedQuickAccessFromQuickAccess();
}

// Empties the quick-access playlist, copies the given playlist's items into it, and mirrors the
// result to the saved copy. When the source has no links, the default quick-access name is
// restored.
void AppData::useForQuickAccessSetlist(const Setlist::Ptr& setlist) {
    if (!setlist) return;
    setQuickAccessPlaylists({});
    auto quickAccess = defaultQuickAccess();
    if (!quickAccess) return;
    for (const auto& item : setlist->setlistSongs())
        if (item) SetlistSong::createCopyOfSetlistSong(*item, quickAccess);
    if (setlist->linkedSetlists().empty())
        Setlist::setNameForSetlist(Setlist::kQuickAccessName, *quickAccess);
    attemptToUpdateSavedQuickAccessFromQuickAccess();
    refreshQuickAccess();
}

void AppData::loadQuickAccessFromSavedSetlist(const Setlist::Ptr& setlist) {
    if (!setlist) return;
    useForQuickAccessSetlist(setlist);
    // Renaming after the source makes the quick-access playlist that playlist's working copy.
    if (auto quickAccess = defaultQuickAccess()) Setlist::setNameForSetlist(setlist->name(), *quickAccess);
    refreshQuickAccess();
}

void AppData::appendToLoadedQuickAccess(const Setlist::List& playlists) {
    if (auto quickAccess = defaultQuickAccess()) quickAccess->appendLinksToSetlists(playlists);
    refreshQuickAccess();
}

void AppData::ensureSetlistIsFirstInDefaultQuickAccess(const Setlist::Ptr& setlist) {
    auto quickAccess = defaultQuickAccess();
    if (!setlist || !quickAccess) return;
    const auto linked = quickAccess->linkedSetlists();
    if (std::find(linked.begin(), linked.end(), setlist) != linked.end()) return;
    // Links the playlist, at position -2, only when it is not linked already.
    Setlist::addLinksToSetlists({setlist}, *quickAccess, -2);
    refreshQuickAccess();
}

}  // namespace tickora
