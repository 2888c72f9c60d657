// Operations of the library screen that its other concerns own (the tables,
// the panes and bars, search, playlists in the library, working on chosen
// items). The screen's event wiring and keyboard commands call them by name;
// each concern fills in its entries when it is built, and an empty entry does
// nothing, so the events reach the screen whichever concerns exist.
// Main thread.
#pragma once

#include <functional>
#include <memory>

namespace tickora {

class Setlist;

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
};

}  // namespace tickora
