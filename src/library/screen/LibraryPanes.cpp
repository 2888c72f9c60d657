// The library's panes, their bars and tips, the way back through linked
// playlists, the page's appearance and the notes panel.
#include "library/screen/LibraryPanes.h"

#include "app/shell/TabBarViewModel.h"
#include "library/screen/LibraryPlaylistManager.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/EyeNotesPanel.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "platform/DevLog.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

// ---------------------------------------------------------------- panes and their bars

void LibraryPanes::showingPlaylist(bool showing) {
    // The search and the tool tip are touched only when the pane really changes. The state is
    // written afterwards, so the comparison sees the old pane.
    if (showing != TKState::isShowingPlaylist()) {
        // Choosing the pane already shown keeps its search.
        runIfSet(c_.operations ? c_.operations->exitSearch : nullptr);
        c_.view->dismissToolTip();
    }
    TKState::showingPlaylist(showing);
    // The playlist the program started with came without the library's loading
    // steps: its settings row gets its texts when the pane first shows.
    if (showing && c_.state.setlistControlsRowSummaryText.empty() && c_.playlistLoading) {
        // Values first, then the reload, so the table draws the new texts.
        c_.playlistLoading->refreshSetlistValues();
        c_.view->reloadSetlistTableView();
    }
    // The tab bar follows the pane on every call, changed or not. The tip is read when the delayed
    // call runs, not now.
    TabBarViewModel::shared().selectTab(showing ? TickoraPage::Playlist : TickoraPage::Presets);
    c_.onMainAfter(kProcessTipsDelay, [this] { processTips(); });
    updateNavBarVisibility();
}

void LibraryPanes::setupNavbarForPage(std::int64_t page) {
    LibraryNavBar bar;
    bar.page = page;
    // Only the presets page gets the title and the add button state, which is disabled while
    // presets are being added to a playlist. Any other page, the playlist page 6 included, gets
    // the playlist help only.
    if (page == kPresetsPage) {
        bar.title = kLibraryTitle;
        bar.helpPage = kPresetsHelpPage;
        bar.helpKey = kPresetsHelpKey;
        bar.presetAddButtonEnabled = !TKState::isAddingPresetsToPlaylist();
    } else {
        bar.helpPage = kPlaylistHelpPage;
        bar.helpKey = kPlaylistHelpKey;
    }
    c_.view->setupNavbar(bar);
}

void LibraryPanes::processTips() {
    auto services = LibraryScreenServices::current();
    // With no tip service the tip is 0 and nothing shows. Tips 1 and 2 are marked completed right
    // after they show; tips 3 and 4 only show.
    const std::int64_t tip = services->processingTip ? services->processingTip() : 0;
    auto show = [this](const char* text, LibraryTipAnchor anchor) {
        c_.view->showToolTip(c_.view->replaceTapWithClickIfNeeded(text), anchor, kPaneTipSeconds);
    };
    switch (tip) {
        case 1:
        case 2:
            show(tip == 1 ? kTipNewSongLookup : kTipNewTranscribe, LibraryTipAnchor::presetAddButton);
            if (services->tipCompleted) services->tipCompleted();
            break;
        // The playlists library tips are done there, not here.
        case 3:
        case 4: show(kTipViewPlaylistsLibrary, LibraryTipAnchor::backButton); break;
        default: break;
    }
}

// ---------------------------------------------------------------- back through linked playlists

void LibraryPanes::rebuildPlaylistBackButton() {
    auto services = LibraryScreenServices::current();
    // The back button has a menu only when the service answers and the history holds recent items.
    c_.view->setBackButtonHasMenu(services->linkHistoryHasRecentItems && services->linkHistoryHasRecentItems());
}

MenuItem LibraryPanes::playlistBackButtonMenu() {
    auto services = LibraryScreenServices::current();
    auto loaded = c_.loadedPlaylist();
    // With no history menu or no loaded playlist, an empty submenu comes back.
    if (!services->linkHistoryMenu || !loaded) return MenuItem::submenu("", "", {});
    // Both choices dismiss the tool tip first. One loads the chosen playlist by its creation date;
    // the other opens the playlists library.
    auto load = c_.mainQueue.guarded<Date>([this](Date date) {
        c_.view->dismissToolTip();
        c_.playlistLoading->loadSetlistWithDateCreated(date);
    });
    auto showAll = c_.mainQueue.guarded<>([this] {
        c_.view->dismissToolTip();
        manager_.openPlaylistManager();
    });
    return services->linkHistoryMenu(loaded, std::move(load), std::move(showAll));
}

void LibraryPanes::userSwipedFromLeftEdge() {
    DevLog::write(kEdgePanLog);
    if (!TKState::isShowingPlaylist()) return;
    auto app = AppDataServices::current();
    // When the app gives no main-page check, the swipe goes on.
    if (app->currentlyViewingMainPage && !app->currentlyViewingMainPage()) return;
    auto services = LibraryScreenServices::current();
    if (!services->linkHistoryBack) {
        manager_.openPlaylistManager();
        return;
    }
    // The history step gets a loader by creation date and a fallback to the playlists library. The
    // back button is rebuilt afterwards, so its menu flag follows the history.
    services->linkHistoryBack(
        c_.mainQueue.guarded<Date>([this](Date date) { c_.playlistLoading->loadSetlistWithDateCreated(date); }),
        c_.mainQueue.guarded<>([this] { manager_.openPlaylistManager(); }));
    rebuildPlaylistBackButton();
}

// ---------------------------------------------------------------- the page on screen

void LibraryPanes::libraryPageDidAppearOnScreen() {
    // Before loading has finished nothing happens, and the on-screen flag stays unset.
    if (!c_.state.mFinishedLoading) return;
    c_.state.mLibraryPageIsOnScreen = true;
    if (!TKState::isShowingPlaylist()) {
        runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
        return;
    }
    // A live search is run again instead of a plain reload, so the table keeps showing results.
    if (c_.state.setlistSearchResults) {
        runIfSet(c_.operations ? c_.operations->rerunPlaylistSearch : nullptr);
        return;
    }
    runIfSet(c_.operations ? c_.operations->getLengthOfCurrentSetlist : nullptr);
    c_.view->reloadSetlistTableView();
    // When the loaded item has a row, that row is scrolled into place after the reload.
    if (auto row = c_.loading->getIndexPathOfLoadedSongInSetlist()) c_.view->scrollSetlistRowIntoPlace(*row, 1, false);
    c_.view->updatePlayButtonImage();
}

void LibraryPanes::getLengthOfCurrentSetlist() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    playlist->getLength();
    const auto count = static_cast<std::int64_t>(playlist->setlistSongsCount());
    // An empty playlist still has its length computed but leaves the bar's title as it was. Three
    // items give "3 items " followed by the formatted length.
    if (count < 1) return;
    c_.view->setAddPresetsToPlaylistTitle(std::to_string(count) + " items " +
                                          timeHelperFunctions::timeFormatted(playlist->setLengthValue()));
}

void LibraryPanes::libraryPageDidLeaveScreen() {
    // Leaving ends any search and clears the flag that the appearance step sets.
    runIfSet(c_.operations ? c_.operations->exitSearch : nullptr);
    c_.state.mLibraryPageIsOnScreen = false;
}

// ---------------------------------------------------------------- the notes panel and the bar

void LibraryPanes::setEyeNotesIsVisible(bool visible) {
    TKState::setIsShowingEyeNotes(visible);
    // Showing displays the loaded item's notes at the stored size; hiding brings the playlist
    // table back. Either way the navigation bar is updated last, since its hiding follows the
    // notes state just written.
    if (visible) {
        c_.eyeNotes->displaySetlistSongNotes(c_.appData.currentlyLoadedSetlistSong);
        c_.eyeNotes->resizeEyeNotesToType(c_.state.mEyeNotesSize);
    } else {
        c_.view->setPlaylistTableHidden(false);
    }
    c_.view->setLoadedPlaylistItemNameShown(visible);
    c_.view->setEyeNotesShown(visible);
    updateNavBarVisibility();
}

void LibraryPanes::updateNavBarVisibility() {
    const bool hide = TKState::shouldHideNavigationBar();
    // Set only on a change.
    if (c_.view->isNavigationBarHidden() != hide) c_.view->setNavigationBarHidden(hide);
}

}  // namespace tickora
