// The library's two panes as the user moves between them and the pages over
// them: which pane shows (with the navigation bar that belongs to it and the
// onboarding tip it may owe), the back button and the edge swipe through the
// linked-playlist history, the page coming on screen or leaving it, and the
// notes panel, whose showing hides the navigation bar over the playlist.
// Main thread.
#pragma once

#include <cstdint>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kLibraryTitle = "Library";
inline constexpr const char* kTipNewSongLookup = "Click + and choose 'New Song Lookup'";
inline constexpr const char* kTipNewTranscribe = "Click + and choose 'New Transcribe'";
inline constexpr const char* kTipViewPlaylistsLibrary = "Tap here to view Playlists Library";
inline constexpr const char* kPresetsHelpKey = "URL_HelpLibrary";
inline constexpr const char* kPlaylistHelpKey = "URL_HelpActivePlaylist";
inline constexpr const char* kEdgePanLog = "Edge pan gesture detected in Library";

class LibraryPlaylistManager;

class LibraryPanes {
  public:
    static constexpr std::int64_t kPresetsPage = 2;
    static constexpr std::int64_t kPlaylistPage = 6;
    static constexpr std::int64_t kPresetsHelpPage = 26;
    static constexpr std::int64_t kPlaylistHelpPage = 25;
    static constexpr double kProcessTipsDelay = 0.3;
    static constexpr double kPaneTipSeconds = 20.0;
    static constexpr double kNotesFadeSeconds = 0.3;

    LibraryPanes(LibraryScreenContext& context, LibraryPlaylistManager& manager) : c_(context), manager_(manager) {}

    // ------------------------------------------------------------ panes and their bars
    // The pane change as the state records it: a search ends and the tool tip
    // goes when the pane really changes; the pane's tip follows 0.3 s later.
    void showingPlaylist(bool showing);
    void setupNavbarForPage(std::int64_t page);
    // Tips 1 to 4 of the onboarding tip in progress; any other shows nothing.
    void processTips();

    // ------------------------------------------------------------ back through linked playlists
    void rebuildPlaylistBackButton();
    MenuItem playlistBackButtonMenu();
    // Only on the playlist pane with the main page in view: one step back, or
    // the playlists library when there is no history.
    void userSwipedFromLeftEdge();

    // ------------------------------------------------------------ the page on screen
    void libraryPageDidAppearOnScreen();
    // The loaded playlist's length, computed again; the add-presets bar shows
    // its item count and time.
    void getLengthOfCurrentSetlist();
    void libraryPageDidLeaveScreen();

    // ------------------------------------------------------------ the notes panel and the bar
    void setEyeNotesIsVisible(bool visible);
    void updateNavBarVisibility();

  private:
    LibraryScreenContext& c_;
    LibraryPlaylistManager& manager_;
};

}  // namespace tickora
