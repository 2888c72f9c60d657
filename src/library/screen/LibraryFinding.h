// Finding presets in the library: the list's sorts and filters
// (`PresetListSorts`), the search of both panes (`LibrarySearch`) and the label
// filter with its neighbours (`LibraryLabelFilter`), made with the library
// screen and filled into its operations, with the requests from links and
// menus to show presets or playlists with a label. Main thread.
#pragma once

#include <vector>

#include "library/screen/LibraryLabelFilter.h"
#include "library/screen/LibrarySearch.h"
#include "library/screen/PresetListSorts.h"
#include "platform/NotificationCenter.h"

namespace tickora {

class LibraryFinding {
  public:
    explicit LibraryFinding(LibraryScreenContext& context);
    // The widget's side of finding; null: none.
    void setPort(LibraryFindingPort* port);
    // Fills the screen's operations that finding owns.
    void installOperations(LibraryScreenOperations& operations);
    // "kNC_viewPresetsWithTag" and "kNC_viewPlaylistsWithTag".
    void addListeners();

    PresetListSorts& sorts() { return sorts_; }
    LibrarySearch& search() { return search_; }
    LibraryLabelFilter& labelFilter() { return labelFilter_; }

  private:
    LibraryScreenContext& c_;
    PresetListSorts sorts_;
    LibrarySearch search_;
    LibraryLabelFilter labelFilter_;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
