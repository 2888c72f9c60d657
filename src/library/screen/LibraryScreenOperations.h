// Operations of the library screen that its other concerns own (the tables,
// the panes and bars, search, playlists in the library, working on chosen
// items). The screen's event wiring and keyboard commands call them by name;
// each concern fills in its entries when it is built, and an empty entry does
// nothing, so the events reach the screen whichever concerns exist.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "main/state/MenuDescription.h"

namespace tickora {

class FetchedResultsController;
class Preset;
class Setlist;
class SetlistSong;

struct LibraryScreenOperations {
    using Action = std::function<void()>;

    // ------------------------------------------------------------ keyboard commands
    Action searchTouched;
    Action createNewBarInPlaylist;
    Action currentSetlistRemoveSelectedSongs;
    Action deleteSelectedItems;

    // ------------------------------------------------------------ event handlers
    Action exitSearch;
    // The import's system playlist and preset named "Importing", loaded.
    Action importWillStart;
    Action showGoalList;
    Action showSongLookupPreset;
    Action showSongLookupPlaylist;
    // The steps of a deleted loaded preset, then the default playlist.
    Action loadedSetlistWasDeleted;
    // Fades the playlist-only transport controls when no item is loaded.
    Action listenerForPresetWasLoaded;
    Action refreshView;
    Action editPlaylistSettingsDidFinish;
    Action libraryDimensionsChanged;
    // The playlist's jump action after a stop.
    Action applyJumpActionAfterStop;
    Action updatePracticeLogRelatedElements;
    Action libraryPageDidAppearOnScreen;
    // Opens the playlist manager.
    Action pickSetlist;
    // Loads a playlist and makes it the active one. Empty: it becomes the loaded
    // playlist with its first item.
    std::function<void(const std::shared_ptr<Setlist>&)> loadSetlistAndMakeActive;
    // Scrolls the presets table to the loaded preset when its row is not in view.
    Action scrollToLoadedPresetIfNotVisible;

    // ------------------------------------------------------------ the tables' neighbours
    // The presets list with the search text, sorts and label filter. Empty: the
    // library's presets in the chosen order, without search or filter.
    std::function<std::unique_ptr<FetchedResultsController>()> newFetchedResultsControllerWithSearch;
    // The search list, which the presets table reads while the presets search is active.
    std::function<FetchedResultsController*()> searchFetchedResultsController;
    // The item menu's naming entries: find and replace over the selected items'
    // names (asking about section contents), and renaming an item's preset.
    Action findReplaceAskingAboutSectionContents;
    std::function<void(const std::shared_ptr<SetlistSong>&)> renameSetlistSong;
    // The presets menu's "Add/Edit Labels".
    Action assignLabels;
    // Loads a library preset, queueing it while playing. Empty: it loads at once.
    std::function<void(const std::shared_ptr<Preset>&)> loadPresetAppropriately;
    // Deletes the selected presets, keeping their practice events or not.
    std::function<void(bool savingPracticeEvents)> deleteSelectedPresetsSavingPracticeEvents;
    // The select-mode toolbars: the actions button's menus, selecting all, the loop button, leaving.
    std::function<MenuItem()> presetsMenu;
    // The quick-access header's menu (editing the quick-access list).
    std::function<MenuItem()> quickAccessMenu;
    std::function<MenuItem()> playlistMenu;
    // The menus of the panes' buttons that other concerns build, by menu type
    // (the presets' ellipsis and plus, the playlist's ellipsis, the back
    // button, the notes panel, the control strip's notes, add, insert and duplicate).
    std::map<std::int64_t, std::function<MenuItem()>> menusByType;
    // The playlists library's "+" menu: new playlists of every kind; the
    // completion runs once one was made.
    std::function<MenuItem(std::function<void()> completion)> playlistAddButtonMenu;
    // The playlist title menu's entries that open other screens.
    Action renamePlaylist;
    Action viewPracticeLog;
    Action assignSoundsForEntirePlaylist;
    Action shufflePlaylist;
    Action showPlaylistPDF;
    Action showPlaylistFontSize;
    Action sharePlaylist;
    Action selectAll;
    Action playlistSoloButtonTouched;
    Action hideAddSongsToSetlist;
    // The notes panel's text size page.
    Action showEyeNotesTextSize;
    Action loadDefaultSetlist;
    Action loadPreviousSetlist;
    Action togglePlaylistEditMode;
    // Leaves playlist edit mode when it is on.
    Action exitPlaylistEditMode;
    Action reloadCurrentSetlist;
    Action getLengthOfCurrentSetlist;
    Action exitSelectMode;
    // Toggles select mode (the select buttons).
    Action editTouched;
    Action editSetlist;
    Action playlistTimingOptions;
    Action playlistTempoAutomation;
    Action refreshPlaylistTimeDetails;
    Action updatePlaylistActionToolbarButtonTitle;
    Action emptyQuickAccessItemTapped;
    Action refreshQuickAccess;
    // Opens the playlist manager for loading a saved quick access.
    Action loadSavedQuickAccess;
    Action sortAlphabetically;
    // The playlist left through a link, for the back menu.
    std::function<void(const std::shared_ptr<Setlist>&)> addSetlistToRecents;
    // ------------------------------------------------------------ chosen items
    // The soloed rows follow their items after a move or removal.
    Action followSoloedItems;
    // Removes one item, keeping its practice events, without asking.
    std::function<void(const std::shared_ptr<SetlistSong>&)> currentSetlistRemoveSetlistSong;
    // A new playlist with the default playlist's settings and that name (unsaved); also loaded.
    std::function<std::shared_ptr<Setlist>(const std::string& name)> createNewPlaylistWithName;
    std::function<std::shared_ptr<Setlist>(const std::string& name)> createAndLoadNewPlaylistWithName;
    // The number picker's copies of the kept items (the playlist commands').
    std::function<void(std::int64_t count, bool duplicatingSections, bool autoNumber)> duplicateItemsWithDuplicateNumber;
    // The playlist strip's duplicate button: the number picker for copies of the selection.
    Action duplicateSelectedItems;
    // The title menu's "Email Playlist as Text".
    Action emailPlaylistAsText;
    // The presets menu's "Select a Playlist": the chosen presets into a playlist
    // the playlist manager picks.
    Action addSelectedPresetsToSelectedPlaylist;
    // Edits the website of an item in playlist edit mode.
    std::function<void(const std::shared_ptr<SetlistSong>&)> handleEditWebsiteWithSetlistSong;
    // ------------------------------------------------------------ panes, pages and the pages over them
    // The back button follows the link history (after each load).
    Action rebuildPlaylistBackButton;
    // Runs the active playlist search again for its text.
    Action rerunPlaylistSearch;
    Action openPlaylistManager;
    Action saveQuickAccessToPlaylist;
    // Count-ins were added: the tip about them, or the warning that nothing advances.
    Action tipAboutCountIn;
    // The practice log of the loaded playlist, or of the selection in select mode.
    Action practiceLogButtonTouched;
    // The practice log of the selection (`mTypeOfItemSelectedForPracticeLog`:
    // 2 the selected items' presets, 1 the selected presets).
    Action showPracticeLogForSelected;
    Action moveSelectedPresetsToAnotherPlaylist;
    Action dateCreatedToNowForSelectedPresets;
    Action shareButtonTouched;
};

// Runs an entry when it is filled in.
inline void runIfSet(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace tickora
