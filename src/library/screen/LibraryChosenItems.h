// Working on the chosen items of the loaded playlist: looping them, chaining
// and splitting, their edit menus, ramps, deleting, timing, tempo nudges and
// the tempo lock, and cue sounds. One small model per concern over the screen's
// shared context; this holds them, gives them the widget's extra port, and
// fills in the screen operations they answer.
//   LibraryLooping         the loop button, soloed rows that follow their items
//   LibraryChainAndSplit   "Chain Together", "Break Apart into Bars", new playlists
//   LibraryItemMenus       the item menu's sub-menus, arranging and sorting
//   LibraryRamps           ramps, random values and metric modulation
//   LibraryItemDeletion    deleting presets and removing items, keeping practice events
//   LibraryTiming          the timing sheet, the time picker, tempo automation, size changes
//   LibraryTempoNudges     the tempo-tweak buttons and the tempo lock
//   LibraryCueSounds       the cue sound and the playlist's sounds
// Main thread.
#pragma once

#include "library/screen/DetachedLibraryView.h"
#include "library/screen/LibraryChainAndSplit.h"
#include "library/screen/LibraryCueSounds.h"
#include "library/screen/LibraryItemDeletion.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryItemsViewPort.h"
#include "library/screen/LibraryLooping.h"
#include "library/screen/LibraryRamps.h"
#include "library/screen/LibraryScreenContext.h"
#include "library/screen/LibraryTempoNudges.h"
#include "library/screen/LibraryTiming.h"

namespace tickora {

class LibraryChosenItems {
  public:
    explicit LibraryChosenItems(LibraryScreenContext& context);
    LibraryChosenItems(const LibraryChosenItems&) = delete;
    LibraryChosenItems& operator=(const LibraryChosenItems&) = delete;

    // The widget's extra port, once it exists; null: none.
    void setView(LibraryItemsViewPort* view) { view_ = view ? view : &noView_; }
    // Fills in the screen operations these models answer.
    void installOperations(LibraryScreenOperations& operations);

    LibraryLooping& looping() { return looping_; }
    LibraryChainAndSplit& chainAndSplit() { return chainAndSplit_; }
    LibraryItemMenus& itemMenus() { return itemMenus_; }
    LibraryRamps& ramps() { return ramps_; }
    LibraryItemDeletion& deletion() { return deletion_; }
    LibraryTiming& timing() { return timing_; }
    LibraryTempoNudges& nudges() { return nudges_; }
    LibraryCueSounds& cueSounds() { return cueSounds_; }

  private:
    LibraryScreenContext& c_;
    DetachedLibraryItemsView noView_;
    LibraryItemsViewPort* view_ = &noView_;
    LibraryLooping looping_;
    LibraryChainAndSplit chainAndSplit_;
    LibraryItemMenus itemMenus_;
    LibraryRamps ramps_;
    LibraryItemDeletion deletion_;
    LibraryTiming timing_;
    LibraryTempoNudges nudges_;
    LibraryCueSounds cueSounds_;
};

}  // namespace tickora
