// What the library screen's small models share: the main screen's model they
// drive, the global state, the widget they report to, the playlist settings
// cache, and the screen's own transport state. The models reach one another
// through here, as the one controller they make up would call itself.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/screen/DetachedLibraryView.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/LibraryViewPort.h"
#include "main/state/AppData.h"
#include "main/state/MainQueueWork.h"
#include "main/state/MainViewController.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

class EndOfItemEvents;
class EyeNotesPanel;
class LibraryLayoutModel;
class LibraryTempoEntry;
class MainScreenModel;
class LoopSounds;
class LibraryTables;
class LibraryRowSelection;
class LibraryRowMoves;
class LibraryRowButtons;
class LibraryModes;
class LibraryPlaylistManager;
class LibraryTips;
class PlaylistLoading;
class QuickAccessModel;
struct LibraryScreenOperations;
class PlaylistItemLoading;
class PlaylistTransport;
class SpeechSynthesizer;
class TransportControls;

// The screen's own transport state.
struct LibraryScreenState {
    // Row (section 0) of the item the transport points at in the loaded playlist.
    std::int64_t mSetlistSelectedRow = 0;
    std::int64_t mSetlistSelectedRowWhenPlaybackStarted = 0;
    // Passes still to play; kUnlimitedLoops counts down for ever.
    std::int32_t setlistLoopsRemaining = 0;
    std::int64_t mCountOfBoundaryHit = 0;
    // BPM adjustment, or slider percentage, of the previous loop.
    std::int64_t mPreviousTempoAdjustment = 0;
    // An item tapped while playing, waiting for the end of the cycle.
    SetlistSong::Ptr lastTappedSetlistSong;
    // The selection, in selection order.
    std::vector<SetlistSong::Ptr> selectedSetlistSongs;
    std::vector<Preset::Ptr> selectedPresets;
    // The items the next keypad result applies to; empty: the loaded item.
    std::vector<SetlistSong::Ptr> setlistSongsToPerformActionOn;
    bool playButtonIsTapTempoForThisItem = false;
    bool mMuteState = false;
    float mMutingPreMuteVolume = 1.0f;
    // The percentage slider: its value (only the whole part is used) and its tap.
    float tempoPercentageSliderValue = 100.0f;
    bool tempoPercentageSliderTapEnabled = true;
    // The notes panel's size: 0 minimized, 1 maximized, 2 maximized while playing.
    std::int32_t mEyeNotesSize = 0;
    float mEyeNotesDefaultFontSizeSmall = 13.0f;
    float mEyeNotesDefaultFontSizeLarge = 20.0f;
    // The note the panel shows; none: the placeholder.
    std::optional<std::string> loadedPlaylistItemEyeNotes;

    // ------------------------------------------------------------ the screen's own flags and counters
    // Set once the view's set-up is complete; layouts wait for it.
    bool mFinishedLoading = false;
    // The tall or wide layout's generic placements are made once.
    bool didSetGenericConstraints = false;
    double mPresetRowHeight = 60.0;
    double mHeaderHeightWhenButton = 60.0;
    double mTableViewMemorizedScrollOffset = 0.0;
    // The presets search, kept while the screen is away or after memory pressure.
    std::string savedSearchTerm;
    std::int64_t savedScopeButtonIndex = 0;
    bool mShouldScrollPlaylistWhenSelecting = true;
    bool mFakeRow = false;
    bool mEditingLabels = false;
    bool mFilteringUnlabelled = false;
    bool mReturnToSetlistWhenDone = false;
    bool mLibraryPageIsOnScreen = false;
    bool mSetlistNumberingNeedsUpdate = true;
    std::int64_t mIndexToAddNewSetlistSong = 0;
    std::int32_t mLibraryIsEditing = 0;
    std::int32_t mTypeOfItemSelectedForPracticeLog = 0;
    std::int64_t mPreviousSelectorState = 0;
    std::int64_t mTimeForCurrentRunThrough = 0;
    std::int64_t mTimeForAllLoopsToPlay = 0;
    std::int64_t mNumberOfLoopsFirstRun = 0;
    std::int64_t mNumberOfLoopsBetweenBoundaries = 0;
    std::int64_t mNumberOfLoopsInTotal = 0;
    std::int64_t mTempCueSoundForMultiAssignment = 0;
    // Time (seconds since 1970) and row of the last tap on a playlist row.
    double lastClick = 0.0;
    std::int64_t lastIndexPath = -1;
    // The playlist search's results while that search is active; none otherwise.
    std::optional<std::vector<SetlistSong::Ptr>> setlistSearchResults;
    bool presetsSearchActive = false;
    // The two settings rows of the playlist table.
    std::string setlistControlsRowSummaryText;
    std::string setlistControlsRowDetailsText;
    std::string setlistControlsTimeRowSummaryText;
    std::string setlistControlsTimeRowDetailsText;
    // The last preset row tapped; the row an item cell reported as tapped.
    std::optional<std::pair<int, int>> actionIndexPath;
    std::int64_t mSetlistRowLastTapped = -1;
    // The row last highlighted as a drop target (section, row).
    std::optional<std::pair<int, int>> lastIndexPathThatWasHighlighted;
    // Items and presets waiting for the playlist picker's answer.
    std::vector<Preset::Ptr> presetsToAddToPlaylistWhenSelected;
    std::vector<SetlistSong::Ptr> setlistSongsToMoveToPlaylistWhenSelected;
};

inline constexpr std::int32_t kUnlimitedLoops = -10;

struct LibraryScreenContext {
    LibraryScreenContext(MainViewController& m, AppData& a) : main(m), appData(a) {}

    MainViewController& main;
    AppData& appData;
    // The main screen's own models (its pages), once the screen is in its pane.
    MainScreenModel* mainScreen = nullptr;
    // Never null: until the widget attaches, a port that shows nothing.
    LibraryViewPort* view = &noView;
    LibraryScreenState state;

    // The concerns of the screen, made with it and living as long as it.
    PlaylistTransport* transport = nullptr;
    PlaylistItemLoading* loading = nullptr;
    TransportControls* controls = nullptr;
    LibraryTempoEntry* tempoEntry = nullptr;
    EndOfItemEvents* events = nullptr;
    LoopSounds* loopSounds = nullptr;
    EyeNotesPanel* eyeNotes = nullptr;
    LibraryLayoutModel* layout = nullptr;
    LibraryTables* tables = nullptr;
    LibraryRowSelection* selection = nullptr;
    LibraryRowMoves* moves = nullptr;
    LibraryRowButtons* rowButtons = nullptr;
    LibraryScreenOperations* operations = nullptr;
    PlaylistLoading* playlistLoading = nullptr;
    LibraryModes* modes = nullptr;
    QuickAccessModel* quickAccess = nullptr;
    LibraryTips* tips = nullptr;
    LibraryPlaylistManager* playlistManager = nullptr;

    PlaylistTransportSettings& playlistState() { return LibraryScreenServices::playlistStatePort().settings(); }
    PlaylistStatePort& playlistStatePort() { return LibraryScreenServices::playlistStatePort(); }
    Setlist::Ptr loadedPlaylist() { return appData.currentlyLoadedSetlist(); }

    // Work for the main queue, dropped once the screen is gone. Playing or not:
    // a cue or a load scheduled before a stop still runs.
    void onMain(Task work) { mainQueue.async(std::move(work)); }
    void onMainAfter(double seconds, Task work) { mainQueue.after(seconds, std::move(work)); }
    MainQueueWork mainQueue;

    inline static DetachedLibraryView noView;
};

}  // namespace tickora
