// The playlists library without widgets: which playlists are listed (search,
// labels, hidden view, sort order with sections), the selection in the order
// of selecting, the actions menu and its operations (create, rename, delete,
// hide or restore, duplicate, merge, quick access), and what a tap means in
// each of the six modes. The screen never loads a playlist itself: every
// choice ends in one delegate call to the library screen, which opened it.
// What needs a widget (alerts, messages, the label picker, sharing, the
// find-and-replace screen, the rename prompt) goes through the port.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/screen/LabelFilters.h"
#include "main/state/MenuDescription.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "playlists/PlaylistManagerPredicate.h"
#include "playlists/PlaylistPracticeLogHandOver.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class ManagedObjectContext;
class Setlist;
class TagForPlaylists;

class PlaylistManagerModel;

// The library screen: told what was chosen. It closes the manager each time.
class SetlistPickerSheetViewControllerDelegate {
  public:
    virtual ~SetlistPickerSheetViewControllerDelegate() = default;
    virtual void didFinishLoadingSetlist(PlaylistManagerModel& manager, const std::shared_ptr<Setlist>& setlist) = 0;
    virtual void didFinishChoosingSetlistToAddPresetsTo(PlaylistManagerModel& manager,
                                                        const std::shared_ptr<Setlist>& setlist,
                                                        bool shouldLoadSetlist) = 0;
    virtual void didFinishChoosingSetlistToMoveSongsTo(PlaylistManagerModel& manager,
                                                       const std::shared_ptr<Setlist>& setlist,
                                                       bool shouldLoadSetlist) = 0;
    virtual void setlistPickerSheetViewControllerDidCancel(PlaylistManagerModel& manager, bool shouldShowPresets) = 0;
    // The "+" menu the owner offers (its new-playlist entries); the completion
    // runs once a playlist was made. None: "+" asks for a name itself.
    virtual std::optional<MenuItem> playlistAddButtonMenuFromViewController(PlaylistManagerModel& manager,
                                                                            std::function<void()> completion) = 0;
};

// The playlists' label filter is the library's, kept in the one place both
// lists read (`LibraryScreenServices::labelFiltersPort`).
using PlaylistLabelFilter = LibraryLabelFilters;

// What the model asks of its widget.
class PlaylistManagerPort {
  public:
    virtual ~PlaylistManagerPort() = default;
    virtual void reloadTable() = 0;
    virtual void presentAlert(const AlertRequest& alert) = 0;
    // A text message for the given seconds (0: until replaced).
    virtual void showInfoHUD(const std::string& title, const std::string& description, double seconds) = 0;
    virtual void showProgress(const std::string& title) = 0;
    virtual void hideProgress() = 0;
    virtual void showToolTip(const std::string& text, double seconds) = 0;
    // The filter bar: hidden for no items.
    virtual void updateFilterBar(const std::vector<std::string>& items) = 0;
    virtual void updateToolbar(bool editState, std::size_t selectedCount, const std::string& actionTitle,
                               const std::string& centreTitle) = 0;
    virtual void editStateChanged(bool editing) = 0;
    virtual void exitSearch() = 0;
    // Screens the manager opens.
    virtual void showLabelPicker(bool assignMode) = 0;
    virtual void renamePlaylist(const std::shared_ptr<Setlist>& playlist,
                                std::function<void(const std::string& message)> completion) = 0;
    virtual void sharePlaylists(const std::vector<std::shared_ptr<Setlist>>& playlists,
                                std::function<void()> completion) = 0;
    virtual void findReplaceText(const std::vector<std::shared_ptr<Setlist>>& playlists) = 0;
    virtual void showPracticeLog(const PlaylistPracticeLogRequest& request) = 0;
    // The search field takes the keyboard focus.
    virtual void beginSearch() = 0;
    // The text editor over the playlist's notes, titled with its name.
    virtual void editNotes(const std::shared_ptr<Setlist>& playlist, const std::string& text,
                           std::function<void(const std::string& text)> completion) = 0;
};

// One hardware-keyboard command of the screen (modifiers as KeyModifier flags).
struct PlaylistManagerKeyCommand {
    std::string title;
    std::string input;
    std::uint32_t modifiers = 0;
};

class PlaylistManagerModel {
  public:
    static constexpr const char* kReturnInput = "\r";
    static constexpr const char* kEscapeInput = "UIKeyInputEscape";
    static constexpr const char* kTitle = "Library";
    static constexpr const char* kRowSubtitleSongs = "%lu songs: %@";
    static constexpr const char* kRowSubtitlePresets = "%lu presets: %@";
    static constexpr const char* kLabelGlyph = "\uF02C";
    static constexpr const char* kFooter = "+ Get More Playlists";
    static constexpr const char* kFetchErrorMessage =
        "There was a problem with this view. Try running the fix below. If you see this message multiple times, "
        "please contact ";
    static constexpr const char* kDeleteComplete = "Delete Complete";

    PlaylistManagerModel(PlaylistManagerMode mode, std::shared_ptr<ManagedObjectContext> context,
                         std::shared_ptr<PlaylistLabelFilter> labelFilter = nullptr);
    ~PlaylistManagerModel();
    PlaylistManagerModel(const PlaylistManagerModel&) = delete;
    PlaylistManagerModel& operator=(const PlaylistManagerModel&) = delete;

    void setDelegate(SetlistPickerSheetViewControllerDelegate* delegate) { delegate_ = delegate; }
    void setPort(PlaylistManagerPort* port) { port_ = port; }
    void setCurrentlyLoadedSetlist(std::shared_ptr<Setlist> setlist) { currentlyLoadedSetlist_ = setlist; }
    std::shared_ptr<Setlist> currentlyLoadedSetlist() const { return currentlyLoadedSetlist_.lock(); }
    void setInsertIndex(std::int64_t index) { mInsertPlaylistInsertIndex_ = index; }
    void setLoadWhenAdded(bool on) { mLoadWhenAdded_ = on; }
    // The adding-presets screen remembers the library tab it returns to.
    void setLibraryTabSetter(std::function<void(std::int64_t)> setter) { setLibraryTab_ = std::move(setter); }
    // Appends links to the playlists to the loaded quick access.
    void setQuickAccessAppender(std::function<void(const std::vector<std::shared_ptr<Setlist>>&)> appender) {
        appendToQuickAccess_ = std::move(appender);
    }
    // Loads a saved quick access and answers the quick-access playlist to hand over.
    void setQuickAccessLoader(std::function<std::shared_ptr<Setlist>(const std::shared_ptr<Setlist>&)> loader) {
        loadQuickAccess_ = std::move(loader);
    }

    PlaylistManagerMode playlistManagerMode() const { return mode_; }
    // The chosen playlists, in the order of choosing.
    const std::vector<std::shared_ptr<Setlist>>& selectedSetlists() const { return selectedSetlists_; }
    // The sort order from the preferences, the label filter (applied 0.2 s later
    // when one is set), then the empty-filter check.
    void viewDidLoad();
    void viewWillAppear();

    // ------------------------------------------------------------ the list
    const FetchedResultsController* fetchedResultsController() const { return frc_.get(); }
    std::size_t numberOfSections() const;
    std::size_t numberOfRowsInSection(std::size_t section) const;
    std::string titleForHeaderInSection(std::size_t section) const;
    bool showsSectionHeaders() const;
    bool showsSectionIndex() const;
    std::shared_ptr<Setlist> setlistAt(const IndexPath& path) const;
    std::optional<IndexPath> indexPathOf(const std::shared_ptr<Setlist>& setlist) const;
    // Where the list scrolls to bring the loaded playlist into view: the row
    // three above it goes to the top (the first of its section when it is among
    // the first three), so the loaded row is the fourth shown. None when it is not listed.
    std::optional<IndexPath> scrollTargetForLoadedSetlist() const;
    static std::string subtitleForSetlist(const Setlist& setlist);
    const std::string& sortBy() const { return sortBy_; }
    const std::string& sectionBy() const { return sectionBy_; }
    const Predicate& predicate() const { return predicate_; }

    void updateSortingWithType(std::int64_t order);
    void setSortAscending(bool ascending);
    void filterContentForSearchText(const std::string& text);
    const std::string& searchText() const { return filter_.searchText; }
    // Rebuilds the predicate from the current search text and refetches.
    void refreshView();
    // The keyboard commands on offer: none while they may not be used.
    std::vector<PlaylistManagerKeyCommand> keyCommands(bool canUseKeyCommands) const;
    // Runs the command a key means (letters in either case); false when none does.
    bool performKeyCommand(const std::string& input, std::uint32_t modifiers);
    void searchTouched();
    // "Fix Playlists" of the fetch-error alert.
    void fixPlaylists();

    // ------------------------------------------------------------ labels and the hidden view
    void setTagsToFilterOn(std::vector<std::shared_ptr<TagForPlaylists>> tags);
    void displaySetlistsMatchingSelectedTag();
    void displayAll();
    void clearTagFilter();
    // 0.6 s later a label filter that lists nothing is dropped.
    void checkForEmptyFilter();
    void updateTagFilterShowingItemsWithNoTags(bool unlabelled);
    void tagsToFilterOnViewControllerDidPressDone();
    std::vector<std::string> filterBarItems() const;
    bool isViewingHiddenItems() const { return filter_.viewingHidden; }
    void setIsViewingHiddenItems(bool hidden);
    void toggleViewingHiddenItems() { setIsViewingHiddenItems(!filter_.viewingHidden); }

    // ------------------------------------------------------------ selection
    bool isEditing() const { return mEditState_; }
    void editTouched();
    void enterEditMode();
    void exitEditMode();
    void enterEditModeAndSelectSetlist(const std::shared_ptr<Setlist>& setlist);
    void selectAll();
    void didSelectRowAtIndexPath(const IndexPath& path);
    void didDeselectRowAtIndexPath(const IndexPath& path);
    // The loaded playlist's row was displayed: the first time it becomes the selection.
    void loadedRowWasDisplayed();
    std::vector<std::shared_ptr<Setlist>> getSelectedSetlists() const;
    std::shared_ptr<Setlist> setlistForTappedRow() const;
    void updateActionToolbarButtonTitle();

    // ------------------------------------------------------------ actions
    MenuItem actionsMenuReversed(bool reversed);
    MenuItem actionButtonMenu() { return actionsMenuReversed(true); }
    // A row's long press or right-click: in multi-select the selection's menu;
    // otherwise the pressed playlist becomes the selection first. None without a row.
    std::optional<MenuItem> contextMenuForSetlist(const std::shared_ptr<Setlist>& pressed);
    // The preview's text in multi-select with two or more selected.
    std::optional<std::string> contextMenuPreviewText() const;
    // The row buttons: notes (only when the playlist has some) and settings,
    // which opens the playlist's practice log.
    static bool showsNotesButton(const Setlist& setlist);
    void notesButtonTappedForSetlist(const std::shared_ptr<Setlist>& setlist);
    void settingsButtonTappedForSetlist(const std::shared_ptr<Setlist>& setlist);
    // The administrator's two entries of the actions menu.
    static constexpr std::int64_t kTestPracticeLogYear = 2020;
    void countPresetsInPlaylists();
    void generateTestPracticeLog(const std::vector<std::shared_ptr<Setlist>>& list);
    void addSetlist();
    // The delegate's "+" menu; 0.3 s after it made a playlist, that playlist is
    // loaded. None when the delegate offers no menu.
    std::optional<MenuItem> addButtonMenu();
    void deleteSelectedSetlists();
    void shareButtonTouched();
    void showOrHideSelected();
    void assignLabels();
    void renamePlaylist(const std::shared_ptr<Setlist>& playlist);
    void showPracticeLogForSelected();
    void duplicateSelectedSetlists(const std::vector<std::shared_ptr<Setlist>>& list);
    void mergeToNew(const std::vector<std::shared_ptr<Setlist>>& list);
    void appendToQuickAccess(const std::vector<std::shared_ptr<Setlist>>& list);
    void findReplaceTextInSelectedSetlists(const std::vector<std::shared_ptr<Setlist>>& list);
    void findReplaceTextViewControllerDidFinish();
    void insertLinksIntoCurrentPlaylistForSetlists(const std::vector<std::shared_ptr<Setlist>>& list);
    void didTapInsertLinksButton();

    // ------------------------------------------------------------ leaving
    void loadPlaylist(const std::shared_ptr<Setlist>& setlist);
    void loadSetlistIfAppropriate();
    void actionDoneButtonTouched();
    void cancel();
    void exitPlaylistsLibrary();

  private:
    void fetchEntitiesWithPredicate(const Predicate& predicate);
    void refetch();
    void insertContents(const std::shared_ptr<Setlist>& tapped);
    void chooseInMode(const std::shared_ptr<Setlist>& tapped);
    void runDuplicate(const std::vector<std::shared_ptr<Setlist>>& list, bool standAlone);
    void deleteSelectedSavingPracticeEvents(bool keep);
    void alertOK(const std::string& title, const std::string& message);
    void message(const std::string& title, const std::string& description, double seconds);
    void later(double seconds, std::function<void(PlaylistManagerModel&)> work);
    void save();

    PlaylistManagerMode mode_;
    std::shared_ptr<ManagedObjectContext> context_;
    std::shared_ptr<PlaylistLabelFilter> labelFilter_;
    SetlistPickerSheetViewControllerDelegate* delegate_ = nullptr;
    PlaylistManagerPort* port_ = nullptr;
    std::weak_ptr<Setlist> currentlyLoadedSetlist_;
    std::function<void(std::int64_t)> setLibraryTab_;
    std::function<void(const std::vector<std::shared_ptr<Setlist>>&)> appendToQuickAccess_;
    std::function<std::shared_ptr<Setlist>(const std::shared_ptr<Setlist>&)> loadQuickAccess_;

    std::unique_ptr<FetchedResultsController> frc_;
    PlaylistListFilter filter_;
    Predicate predicate_;
    std::string sortBy_ = "dateModified";
    std::string sectionBy_ = "dateModifiedSectionTitle";
    std::int64_t sortOrder_ = 0;
    bool mEditState_ = false;
    bool mInitialLoad_ = false;
    bool mLoadWhenAdded_ = false;
    std::int64_t mInsertPlaylistInsertIndex_ = 0;
    std::vector<std::shared_ptr<Setlist>> selectedSetlists_;
    std::optional<IndexPath> actionIndexPath_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The mode's initialisers as the library screen calls them.
std::unique_ptr<PlaylistManagerModel> makePlaylistManager(PlaylistManagerMode mode, std::int64_t insertIndex = 0);

}  // namespace tickora
