/*
 * Builds the shuffle question for the loaded playlist and carries out the choice made in it. The
 * choices depend on the state: "Shuffle Section Contents" is offered only while the loaded item is
 * a section header; a playlist with fewer than two sections gets a single "Do It", and any other
 * gets both the whole-list and the section-order choice; Cancel is always last. Each shuffle hands
 * `random_` to the store, then `afterShuffle` marks the numbering stale and reloads the playlist
 * table.
 */
#include "library/screen/LibraryShuffles.h"

namespace tickora {

void LibraryShuffles::shufflePlaylistOptions() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    std::vector<LibraryAlertAction> actions;
    const auto& loaded = c_.appData.currentlyLoadedSetlistSong;
    if (loaded && loaded->isSectionHeader())
        actions.push_back({kShuffleSectionContents, LibraryAlertAction::Style::normal,
                           [this] { shufflePlaylistSectionContents(); }});
    // Zero or one section: shuffling the sections would change nothing, so only the whole list is
    // offered.
    if (playlist->numberOfSections() < 2) {
        actions.push_back({kShuffleDoIt, LibraryAlertAction::Style::normal, [this] { shufflePlaylist(); }});
    } else {
        actions.push_back(
            {kShuffleEntirePlaylist, LibraryAlertAction::Style::normal, [this] { shufflePlaylist(); }});
        actions.push_back(
            {kShuffleSections, LibraryAlertAction::Style::normal, [this] { shufflePlaylistSections(); }});
    }
    actions.push_back({kShuffleCancel, LibraryAlertAction::Style::cancel, nullptr});
    c_.view->presentStyledAlert(kShufflePlaylistTitle, std::string(kShuffleMessage), std::move(actions));
}

void LibraryShuffles::shufflePlaylist() {
    // afterShuffle runs even when no playlist is loaded, so the table is still reloaded.
    if (auto playlist = c_.loadedPlaylist()) playlist->shuffle(random_);
    afterShuffle();
}

void LibraryShuffles::shufflePlaylistSectionContents() {
    auto playlist = c_.loadedPlaylist();
    const auto& header = c_.appData.currentlyLoadedSetlistSong;
    // Checked again here because the loaded item may have changed between showing the alert and
    // tapping the choice.
    if (playlist && header && header->isSectionHeader())
        playlist->shufflePlaylistSectionContentsForSelistSongHeader(header, random_);
    afterShuffle();
}

void LibraryShuffles::shufflePlaylistSections() {
    if (auto playlist = c_.loadedPlaylist()) playlist->shuffleSections(random_);
    afterShuffle();
}

void LibraryShuffles::afterShuffle() {
    // Without this flag, setlistTableCellNumbering would keep returning the old numbers, since the
    // item count is unchanged by a shuffle.
    c_.state.mSetlistNumberingNeedsUpdate = true;
    c_.view->reloadSetlistTableView();
}

}  // namespace tickora
