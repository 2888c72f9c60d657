/*
 * Fills the screen operations with forwarders to the playlist manager, goal list and panes models.
 * Each forwarder captures this, so the operations rely on this object living while they are
 * called. The back button menu, type 9, is set only when no answer is there yet.
 */
#include "library/screen/LibraryNavigation.h"

#include "library/screen/LibraryScreenOperations.h"

namespace tickora {

void LibraryNavigation::installOperations(LibraryScreenOperations& ops) {
    ops.pickSetlist = [this] { playlistManager_.pickSetlist(); };
    ops.openPlaylistManager = [this] { playlistManager_.openPlaylistManager(); };
    ops.loadSavedQuickAccess = [this] { playlistManager_.loadSavedQuickAccess(); };
    ops.showGoalList = [this] { goalList_.showGoalList(); };
    ops.rebuildPlaylistBackButton = [this] { panes_.rebuildPlaylistBackButton(); };
    ops.libraryPageDidAppearOnScreen = [this] { panes_.libraryPageDidAppearOnScreen(); };
    // The back button's menu, unless the menus' owner gives its own.
    if (!ops.menusByType.count(9)) ops.menusByType[9] = [this] { return panes_.playlistBackButtonMenu(); };
}

}  // namespace tickora
