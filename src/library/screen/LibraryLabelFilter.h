// The presets pane's label filter: opening the label screen to filter or to
// assign labels to the selected presets, applying what it chose (presets that
// carry every chosen label, or presets with no label but system labels), the
// filter bar while a filter is on and clearing it, and the requests from
// links and menus to show presets or playlists with one label. Also the
// pane's small services beside it: renaming an item's preset, find and
// replace over the selected items' names, and fading the playlist-only
// transport controls while no item is loaded. The labels themselves are held
// by the one label-filter holder (`LibraryScreenServices::labelFiltersPort`).
// Main thread.
#pragma once

#include <memory>
#include <string>

#include "library/screen/DetachedLibraryView.h"
#include "library/screen/LibraryFindingPort.h"
#include "library/screen/LibraryScreenContext.h"
#include "library/screen/TagsToFilterOnModel.h"

namespace tickora {

class PresetListSorts;
class LibrarySearch;

inline constexpr const char* kUnlabelled = "Unlabelled";
inline constexpr const char* kNoPresetSelected = "No Preset Selected";
inline constexpr const char* kSelectPresetsBeforeAssigning = "Select Preset(s) before assigning labels";
inline constexpr const char* kFilterCleared = "Filter cleared";
inline constexpr const char* kFilteredResults = "Filtered Results";
inline constexpr const char* kLabelEquals = "Label = ";
inline constexpr const char* kApplyOnlyToSelected = "Apply Only To Selected Item(s)";
inline constexpr const char* kIncludeSectionContents = "Include Section Contents";

class LibraryLabelFilter : public TagsToFilterOnViewControllerDelegate {
  public:
    // The tips' "Showing filtered results" tip, shown at most ten times.
    static constexpr int kFilterTip = 6;
    static constexpr int kFilterTipTimes = 10;
    static constexpr double kFilterTipDelay = 0.4;
    static constexpr double kFilterTipSeconds = 10.0;
    static constexpr double kFadedTransportAlpha = 0.2;

    LibraryLabelFilter(LibraryScreenContext& context, PresetListSorts& sorts, LibrarySearch& search);
    ~LibraryLabelFilter() override;
    void setPort(LibraryFindingPort* port) { port_ = port ? port : &noPort_; }

    // ------------------------------------------------------------ the label screen
    void showLabelPickerIsAssignMode(bool assign);
    void assignLabels();
    bool isFiltering() const;

    // ------------------------------------------------------------ the filter bar
    void setupFilterView() { updateFilterNotice(); }
    void updateFilterNotice();
    void showTipAboutFilter();
    void clearTagFilter();
    void filterButtonTapped() { showLabelPickerIsAssignMode(false); }
    void filterCloseButtonTapped();

    // ------------------------------------------------------------ TagsToFilterOnViewControllerDelegate
    void tagsToFilterOnViewControllerDidPressDone() override;
    void updateTagFilterShowingItemsWithNoTags(bool showingItemsWithNoTags) override;
    // The presets' label screen opens in filter or assign mode, never with a
    // single choice, so no single label comes back here.
    void tagsToFilterOnViewControllerDidSelectSingleTag(const std::shared_ptr<ManagedObject>& /*tag*/) override {}

    // ------------------------------------------------------------ requests from links and menus
    // The presets pane, filtered on the label of that name when one is given.
    void viewPresetsWithTag(const std::string& tagName);
    // The playlists library, filtered on the playlist label of that name.
    void viewPlaylistsWithTag(const std::string& tagName);

    // ------------------------------------------------------------ names
    void renameSetlistSong(const SetlistSong::Ptr& item);
    void findReplaceAskingAboutSectionContents();
    void findReplaceTextForSelected();
    void findReplaceTextViewControllerDidFinish();

    // ------------------------------------------------------------ the transport controls
    void listenerForPresetWasLoaded();
    void shouldFadeOutSomePlaylistTransportControls(bool fade);

  private:
    std::vector<SetlistSong::Ptr> selectedSetlistSongsMinusSystemItems() const;
    void showFilteredList();

    LibraryScreenContext& c_;
    PresetListSorts& sorts_;
    LibrarySearch& search_;
    LibraryFindingPort* port_ = &noPort_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    inline static DetachedLibraryFindingView noPort_;
};

}  // namespace tickora
