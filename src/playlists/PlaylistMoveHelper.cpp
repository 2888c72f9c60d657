/*
 * Moves songs into another playlist and offers that playlist through a banner, with helpers that
 * list linked playlists and name them. Banners go through one process-wide presenter set by
 * setBannerPresenter; until one is set, banners are skipped. moveSongsFromMenu reassigns the
 * songs, then shows the banner, then runs the completion.
 */
#include "playlists/PlaylistMoveHelper.h"

#include "playlists/PlaylistLinkHistory.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {
// A function-local static is created on first use, and replacing it changes every later banner.
PlaylistMoveHelper::BannerPresenter& presenter() {
    static PlaylistMoveHelper::BannerPresenter installed;
    return installed;
}
}  // namespace

void PlaylistMoveHelper::setBannerPresenter(BannerPresenter p) {
    presenter() = std::move(p);
}

PlaylistMoveHelper::Playlists PlaylistMoveHelper::parentPlaylistsExcluding(const Setlist& current) {
    Playlists out;
    for (auto& playlist : PlaylistLinkHistory::shared().parentPlaylists())
        if (playlist.get() != &current) out.push_back(std::move(playlist));
    return out;
}

PlaylistMoveHelper::Playlists PlaylistMoveHelper::childPlaylistsOf(const Setlist& current) {
    Playlists out;
    for (auto& playlist : current.linkedSetlists())
        if (playlist && playlist.get() != &current) out.push_back(std::move(playlist));
    return out;
}

std::string PlaylistMoveHelper::titleFor(const Setlist& playlist) {
    const std::string name = playlist.name();
    return name.empty() ? kUnnamedSetlist : name;
}

void PlaylistMoveHelper::moveSongs(const Items& items, const std::shared_ptr<Setlist>& destination) {
    if (!destination) return;
    // Null items are skipped; every other song is reassigned to the destination playlist.
    for (const auto& item : items)
        if (item) item->setSetlist(destination);
}

void PlaylistMoveHelper::showBannerForDestinationWithLoadDestinationSetlist(
    std::function<void()> loadDestination) {
    if (!presenter()) return;
    presenter()(Banner{kBannerTitle, kBannerSubtitle, kBannerSymbol, kBannerDelay, kBannerDuration,
                       std::move(loadDestination)});
}

void PlaylistMoveHelper::moveSongsFromMenu(
    const Items& items, const std::shared_ptr<Setlist>& destination,
    const std::function<void(const std::shared_ptr<Setlist>&)>& loadDestination,
    const std::function<void()>& moveComplete) {
    moveSongs(items, destination);
    // The banner's action captures the destination, so tapping it later loads the playlist the
    // songs went to.
    showBannerForDestinationWithLoadDestinationSetlist([loadDestination, destination] {
        if (loadDestination) loadDestination(destination);
    });
    if (moveComplete) moveComplete();
}

}  // namespace tickora
