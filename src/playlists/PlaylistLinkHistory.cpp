/*
 * Keeps an in-memory, most-recent-first list of playlist entries keyed by creation date. Recording
 * a playlist moves its date to the front, so each date appears at most once. Entries can be
 * dropped one at a time or as a leading run. Going back pops the front entry and hands its date to
 * a loader, and parentPlaylists resolves the stored dates against the shared view context.
 */
#include "playlists/PlaylistLinkHistory.h"

#include <algorithm>

#include "store/CoreDataManager.h"
#include "store/Setlist.h"

namespace tickora {

// A function-local static, so there is one instance per process, built on the first call.
PlaylistLinkHistory& PlaylistLinkHistory::shared() {
    static PlaylistLinkHistory history;
    return history;
}

std::vector<std::shared_ptr<Setlist>> PlaylistLinkHistory::parentPlaylists() const {
    std::vector<std::shared_ptr<Setlist>> found;
    const auto moc = CoreDataManager::sharedManager().viewContext();
    // Without a view context the result is empty even when entries exist.
    if (!moc) return found;
    // Entries whose playlist can no longer be found by date are skipped but kept, so the result
    // can be shorter than playlists_.
    for (const auto& entry : playlists_)
        if (auto playlist = Setlist::getSetlistCreatedOnDate(entry.dateCreated, *moc))
            found.push_back(playlist);
    return found;
}

void PlaylistLinkHistory::removeDate(Date date) {
    // Only the first match is erased; updatePlaylistWithDate keeps dates unique, so there is at
    // most one.
    const auto at = std::find_if(playlists_.begin(), playlists_.end(),
                                 [&](const Entry& e) { return e.dateCreated == date; });
    if (at != playlists_.end()) playlists_.erase(at);
}

void PlaylistLinkHistory::updatePlaylistWithDate(Date dateCreated, const std::string& name) {
    // Removing before inserting keeps one entry per date: history [B, A] with A recorded again
    // becomes [A, B].
    removeDate(dateCreated);
    playlists_.insert(playlists_.begin(), Entry{dateCreated, name});
}

void PlaylistLinkHistory::addSetlistToRecents(const Setlist& playlist) {
    if (playlist.isDefaultSetlist() || playlist.isImportSetlist()) return;
    const auto date = playlist.dateCreated();
    if (!date || playlist.name().empty()) return;
    updatePlaylistWithDate(*date, playlist.name());
}

void PlaylistLinkHistory::removeFromList(const Setlist& playlist) {
    if (const auto date = playlist.dateCreated()) removeDate(*date);
}

void PlaylistLinkHistory::removePlaylistsWithUpTo(std::size_t position) {
    if (position >= playlists_.size()) return;
    // Erases position + 1 entries; position 2 removes entries 0, 1 and 2.
    playlists_.erase(playlists_.begin(), playlists_.begin() + static_cast<std::ptrdiff_t>(position) + 1);
}

void PlaylistLinkHistory::backWithLoadWithDate(const LoadWithDate& load, const ShowAllPlaylists& showAll) {
    if (playlists_.empty()) {
        if (showAll) showAll();
        return;
    }
    // The date is copied out before the erase, because the front element is gone afterwards.
    const Date date = playlists_.front().dateCreated;
    playlists_.erase(playlists_.begin());
    if (load) load(date);
}

}  // namespace tickora
