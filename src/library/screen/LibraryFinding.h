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
#include "main/state/MenuDescription.h"
#include "platform/NotificationCenter.h"

namespace tickora {

inline constexpr const char* kSearchPresets = "Search";
inline constexpr const char* kFilterByLabel = "Filter by Label";
inline constexpr const char* kAddEditLabels = "Add/Edit Labels";
inline constexpr const char* kShowAllPresets = "Show All Presets";
inline constexpr const char* kFindReplaceText = "Find/Replace Text";

class LibraryFinding {
  public:
    explicit LibraryFinding(LibraryScreenContext& context);
    // The widget's side of finding; null: none.
    void setPort(LibraryFindingPort* port);
    // Fills the screen's operations that finding owns.
    void installOperations(LibraryScreenOperations& operations);
    // "kNC_viewPresetsWithTag" and "kNC_viewPlaylistsWithTag".
    void addListeners();
    // The presets pane's finding entries: search, the label filter, assigning
    // labels and, while a filter is on, all presets again. The widget adds the
    // shared sort menu beside them.
    MenuItem presetsFindingMenu();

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
