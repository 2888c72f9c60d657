// The presets list and the search of both panes. The list is built from the
// sorts' fetch (`PresetListSorts`): the base filter or the label filter, the
// one sort, sections by the sort's key; a search narrows it to names that
// contain the text ignoring case and accents, always inside the label filter.
// The playlist search lists the loaded playlist's items whose preset name
// contains the text ignoring case only (accents count). Texts are bound to the
// queries, never spliced into them.
//
// The list follows the store while nothing else owns the table: its changes
// are ignored while searching, on the playlist pane and during bulk jobs, and
// the table is brought up to date by the next full reload. A fetch that fails
// is repaired once (the first letters), at most every 10 s; a second failure
// within that time asks the user ("Whoops"). Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "library/screen/DetachedLibraryView.h"
#include "library/screen/LibraryFindingPort.h"
#include "library/screen/LibraryLooping.h"  // kWhoopsTitle
#include "library/screen/LibraryScreenContext.h"
#include "platform/objectstore/FetchedResultsController.h"

namespace tickora {

class PresetListSorts;

inline constexpr const char* kWhoopsMessageStart =
    "There was a problem with the registry. If you see this message a lot please contact ";
inline constexpr const char* kWhoopsMessageEnd = " and include a screenshot of this message: ";
// The same without a support address, in a build that names none.
inline constexpr const char* kWhoopsMessageWithoutAddress =
    "There was a problem with the registry. If you see this message a lot, take a screenshot of it: ";
inline constexpr const char* kTryToFix = "Try To Fix";
inline constexpr const char* kAutoFixLog = "!!!!A-Z Error - trying to fix automatically";

class LibrarySearch : public FetchedResultsController::Delegate {
  public:
    static constexpr double kRepairInterval = 10.0;
    static constexpr double kReselectDelay = 0.4;
    static constexpr double kScrollToLoadedDelay = 0.3;

    LibrarySearch(LibraryScreenContext& context, PresetListSorts& sorts);
    ~LibrarySearch() override;
    void setPort(LibraryFindingPort* port) { port_ = port ? port : &noPort_; }

    // ------------------------------------------------------------ the lists
    // A new list for the text (none or empty: the plain list), fetched, with
    // this as its delegate. Returned even when the fetch failed.
    std::unique_ptr<FetchedResultsController> newFetchedResultsControllerWithSearch(
        const std::optional<std::string>& text);
    // The search list, built on first read with the search bar's text.
    FetchedResultsController* searchFetchedResultsController();
    void dropSearchFetchedResultsController();

    // ------------------------------------------------------------ the search bar
    void searchTouched();
    // Each change of the text of either search.
    void updateSearchResults(bool playlistSearch, const std::string& text);
    void filterContentForSearchText(const std::string& text);
    void filterSetlistContentForSearchText(const std::string& text);
    // The active playlist search again for its text (items may have changed).
    void rerunPlaylistSearch() { updateSearchResults(true, playlistSearchText_); }
    // The presets search bar got the keyboard: shows its cancel button.
    void searchBarTextDidBeginEditing();
    void searchBarCancelButtonClicked();
    void exitSearch();
    // Marks the selected presets again after the list came back (select mode only).
    void reSelectRowsForSelectedPresets();
    void willDismissSearchController() { dropSearchFetchedResultsController(); }
    bool presetsSearchActive() const { return c_.state.presetsSearchActive; }

    // ------------------------------------------------------------ refreshing and scrolling
    // The pane on screen: the playlist table, or the presets list read again.
    void refreshView();
    // 0.3 s later, when the loaded preset's row is out of sight, it is put three
    // rows below the top.
    void scrollToLoadedPresetIfNotVisibleAnimated(bool animated);
    bool currentPresetIsVisibleOnScreen();

    // ------------------------------------------------------------ the store's changes
    void controllerWillChangeContent(FetchedResultsController&) override;
    void controllerDidChangeContent(FetchedResultsController&) override;
    // The table reloads whole once the change is over, so the single rows and
    // sections that changed need nothing of their own.
    void didChangeSection(FetchedResultsController&, const FetchedResultsController::SectionInfo&,
                          std::size_t, FetchedResultsController::ChangeType) override {}
    void didChangeObject(FetchedResultsController&, const std::shared_ptr<ManagedObject>&,
                         std::optional<IndexPath>, FetchedResultsController::ChangeType,
                         std::optional<IndexPath>) override {}
    // The table's full reloads caused by store changes (tests).
    int changeReloads() const { return changeReloads_; }

  private:
    bool ignoringChanges() const;
    void fetchFailed(const Error& error);
    void repairFirstLetters();

    LibraryScreenContext& c_;
    PresetListSorts& sorts_;
    LibraryFindingPort* port_ = &noPort_;
    std::unique_ptr<FetchedResultsController> searchList_;
    std::string searchText_;
    std::string playlistSearchText_;
    std::optional<double> timeLastTriedToAutoFixAZ_;
    bool changing_ = false;
    int changeReloads_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    inline static DetachedLibraryFindingView noPort_;
};

}  // namespace tickora
