// The library's menus and popups, one small model per concern over the
// screen's shared context:
//   LibraryPlaylistMenus  the panes' pull-down menus and the new-playlist flows
//   LibraryRowMenus       the rows' context menus, the item menu, website links
//   LibraryPresetsMenus   the presets menu, "New Preset", items into the library, PDF visibility
//   LibraryPopups         paste attributes, the practice log, the notes text size, links
// This holds them, gives them the widget's extra port, and fills in the
// screen operations they answer (the menus by type, the actions buttons'
// menus). Main thread.
#pragma once

#include "library/screen/DetachedLibraryView.h"
#include "library/screen/LibraryMenusViewPort.h"
#include "library/screen/LibraryPlaylistMenus.h"
#include "library/screen/LibraryPopups.h"
#include "library/screen/LibraryPresetsMenus.h"
#include "library/screen/LibraryRowMenus.h"

namespace tickora {

struct LibraryScreenOperations;

class LibraryMenus {
  public:
    LibraryMenus(LibraryScreenContext& context, LibraryChosenItems& chosen, LibraryPlaylistCommands& commands,
                 LibraryFinding& finding);
    LibraryMenus(const LibraryMenus&) = delete;
    LibraryMenus& operator=(const LibraryMenus&) = delete;

    // The widget's extra port, once it exists; null: none.
    void setView(LibraryMenusViewPort* view) { view_ = view ? view : &noView_; }
    void installOperations(LibraryScreenOperations& operations);

    LibraryPlaylistMenus& playlistMenus() { return playlistMenus_; }
    LibraryRowMenus& rowMenus() { return rowMenus_; }
    LibraryPresetsMenus& presetsMenus() { return presetsMenus_; }
    LibraryPopups& popups() { return popups_; }

  private:
    LibraryScreenContext& c_;
    DetachedLibraryMenusView noView_;
    LibraryMenusViewPort* view_ = &noView_;
    LibraryPopups popups_;
    LibraryPlaylistMenus playlistMenus_;
    LibraryPresetsMenus presetsMenus_;
    LibraryRowMenus rowMenus_;
};

}  // namespace tickora
