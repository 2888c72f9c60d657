// The library screen's model: the presets and playlist browser's rules without
// widgets. This half runs the playlist transport and is built as one small model
// per concern over a shared context:
//   PlaylistTransport     the next item, passes, per-pass tempo, boundaries, loop and cue sounds
//   PlaylistItemLoading   loading now or at the end of the cycle, the loaded item's display
//   TransportControls     start and stop, next and previous, mute, tap to start, the percentage slider
//   LibraryTempoEntry     the tempo labels and keypads, the guard before tempo changes
//   EndOfItemEvents       the engine's end-of-item events, cues and speech
//   LoopSounds            the three sounds of a wrap
//   LibraryScreenEvents   the notification bus, appearances and keyboard commands
//   LibraryLayoutModel    the tall and wide layouts, the transport area, the scroll button
//   EyeNotesPanel         the loaded item's note in large text
//   LibraryTables         the two tables' sections, heights, headers, rows and numbering
//   LibraryRowSelection   taps on rows in every mode, the jump after a stop
//   LibraryRowMoves       moving items and dropping files on rows
//   LibraryRowButtons     the rows' buttons, extra content, notes and item pages
//   PlaylistLoading       loading and leaving playlists, the previous playlist, the manager's answers
//   LibraryModes          select mode, playlist edit mode and the control strip
//   QuickAccessModel      the quick-access menu, new playlists and the strip of cards
//   LibraryPaneMenus      the panes' menus by type and the playlist title menu
//   LibraryTips           tip alerts, the settings tip, picking presets for the playlist
//   LibraryFinding        the presets list's sorts, search in both panes, the label filter
//   LibraryChosenItems    looping, chaining, splitting, edit menus, ramps, deleting,
//                         timing, tempo nudges and the lock, cue sounds
//   LibraryPlaylistCommands  inserts, copies, count-ins, repeats, groups, shuffles,
//                         the playlist-wide edits, copies to the clipboard, PDF and e-mail
//   LibraryNavigation     the panes' bars and tips, the playlists library and the
//                         goals dashboard opened over the screen, back through links
//   LibraryMenus          the panes' and rows' menus, the item and presets menus, the popups
// It answers the main screen as its play-state delegate (the widget that owns it
// registers it there) and reports to its widget through `LibraryViewPort`.
// Main thread.
#pragma once

#include <memory>
#include <vector>

#include "library/screen/EndOfItemEvents.h"
#include "library/screen/LibraryChosenItems.h"
#include "library/screen/EyeNotesPanel.h"
#include "library/screen/LibraryFinding.h"
#include "library/screen/LibraryLayoutModel.h"
#include "library/screen/LibraryMenus.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryNavigation.h"
#include "library/screen/LibraryPaneMenus.h"
#include "library/screen/LibraryPlaylistCommands.h"
#include "library/screen/LibraryRowButtons.h"
#include "library/screen/LibraryRowMoves.h"
#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenContext.h"
#include "library/screen/LibraryScreenEvents.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/LibraryTempoEntry.h"
#include "library/screen/LibraryTips.h"
#include "library/screen/LoopSounds.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "library/screen/PlaylistTransport.h"
#include "library/screen/QuickAccessModel.h"
#include "library/screen/SpeechLanePlayer.h"
#include "library/screen/TransportControls.h"
#include "main/state/TickoraPlayStateDelegate.h"
#include "platform/NotificationCenter.h"
#include "platform/speech/SpeechSynthesizer.h"

namespace tickora {

class LibraryViewController : public TickoraPlayStateDelegate {
  public:
    // `voice`: the screen's synthesizer; none makes one that speaks on the
    // engine's one-shot lane.
    LibraryViewController(MainViewController& main, AppData& appData,
                          std::unique_ptr<SpeechSynthesizer> voice = nullptr);
    ~LibraryViewController() override;
    LibraryViewController(const LibraryViewController&) = delete;
    LibraryViewController& operator=(const LibraryViewController&) = delete;

    // The widget, once it exists; null: none.
    void setView(LibraryViewPort* view) { context_.view = view ? view : &LibraryScreenContext::noView; }
    // The main screen's models, once the screen sits in its pane; null: none.
    void setMainScreen(MainScreenModel* mainScreen) { context_.mainScreen = mainScreen; }
    // Sets up the loop sounds, the keypads' completion, the notes panel and the
    // observers, and marks the load finished: the model's part of the widget's
    // set-up, for a screen without a widget.
    void viewDidLoad();
    // The set-up steps the widget runs in its own order.
    void setupSoundPlayers();
    void setupTempoCompletionBlock() { tempoEntry_.setupTempoCompletionBlock(); }
    void addListeners() {
        screenEvents_.addListeners();
        finding_.addListeners();
    }
    // The tempo label shows the tempo in use.
    void showTempoBeingUsed();
    // The last step of the set-up: layouts may run from now on.
    void finishLoading();

    LibraryScreenState& state() { return context_.state; }
    PlaylistTransport& transport() { return transport_; }
    PlaylistItemLoading& loading() { return loading_; }
    TransportControls& controls() { return controls_; }
    LibraryTempoEntry& tempoEntry() { return tempoEntry_; }
    EndOfItemEvents& events() { return events_; }
    LoopSounds& loopSounds() { return loopSounds_; }
    LibraryScreenEvents& screenEvents() { return screenEvents_; }
    LibraryLayoutModel& layout() { return layout_; }
    EyeNotesPanel& eyeNotes() { return eyeNotes_; }
    LibraryTables& tables() { return tables_; }
    LibraryRowSelection& selection() { return selection_; }
    LibraryRowMoves& moves() { return moves_; }
    LibraryRowButtons& rowButtons() { return rowButtons_; }
    PlaylistLoading& playlistLoading() { return playlistLoading_; }
    LibraryModes& modes() { return modes_; }
    QuickAccessModel& quickAccess() { return quickAccess_; }
    LibraryTips& tips() { return tips_; }
    LibraryPaneMenus& paneMenus() { return paneMenus_; }
    LibraryFinding& finding() { return finding_; }
    LibraryChosenItems& chosenItems() { return chosenItems_; }
    LibraryPlaylistCommands& playlistCommands() { return playlistCommands_; }
    LibraryNavigation& navigation() { return navigation_; }
    LibraryMenus& menus() { return menus_; }
    LibraryScreenOperations& operations() { return screenEvents_.operations(); }
    LibraryScreenContext& context() { return context_; }
    SpeechSynthesizer* voiceSynthesizer() { return voice_.get(); }

    // ------------------------------------------------------------ the main screen's calls
    void toggleStartStop() override { controls_.toggleStartStop(); }
    // Keys, pedals, MIDI and remotes: they act only on a loaded item.
    void previousItem() override { controls_.previousSongButtonTouched(false); }
    void nextItem() override { controls_.nextSongButtonTouched(false); }
    void previousSongButtonTouched() override { controls_.previousSongButtonTouched(false); }
    void nextSongButtonTouched() override { controls_.nextSongButtonTouched(false); }
    void toggleMuting() override { controls_.toggleMuting(); }
    // The remote's "Load Next Queued Playlist": the next playlist of the quick access.
    void loadNextQuickAccessPlaylist() override { quickAccess_.loadNextQuickAccessPlaylist(); }
    // Pedals and remotes step the loaded item's tempo as the tweak buttons do.
    void tempoTweakStepWithDirectionUp(bool up) override { chosenItems_.nudges().tempoTweakStepWithDirectionUp(up); }
    void aboutToReachEndOfOneCycle() override { events_.aboutToReachEndOfOneCycle(); }
    void finalBarBeforeEndOfLastPattern() override { events_.finalBarBeforeEndOfLastPattern(); }
    void aboutToReachEndOfLastPattern() override { events_.aboutToReachEndOfLastPattern(); }
    void autoAdvancePlaylistDidFinish() override { transport_.autoAdvancePlaylistDidFinish(); }
    void updateStateOfNextItemWillPlayWhenReached() override { transport_.updateStateOfNextItemWillPlayWhenReached(); }
    void tempoChangedTo(std::int64_t tempo, std::int64_t decimalPortion) override {
        tempoEntry_.tempoChangedTo(tempo, decimalPortion);
    }
    void tempoUpdatedByTapTempo() override { tempoEntry_.tempoUpdatedByTapTempo(); }
    void resetPercentageSliderTo100Percent() override { controls_.resetPercentageSliderTo100Percent(); }
    void reloadSetlistTableView() override { context_.view->reloadSetlistTableView(); }
    void turnOffTempoLock() override { chosenItems_.nudges().turnOffTempoLock(); }

  private:
    void installPlaylistOperations();
    LibraryScreenContext context_;
    std::unique_ptr<SpeechLanePlayer> speechPlayer_;
    std::unique_ptr<SpeechSynthesizer> voice_;
    PlaylistTransport transport_;
    PlaylistItemLoading loading_;
    TransportControls controls_;
    LibraryTempoEntry tempoEntry_;
    EndOfItemEvents events_;
    LoopSounds loopSounds_;
    EyeNotesPanel eyeNotes_;
    LibraryLayoutModel layout_;
    LibraryTables tables_;
    LibraryRowSelection selection_;
    LibraryRowMoves moves_;
    LibraryRowButtons rowButtons_;
    PlaylistLoading playlistLoading_;
    LibraryModes modes_;
    QuickAccessModel quickAccess_;
    LibraryTips tips_;
    LibraryPaneMenus paneMenus_;
    LibraryScreenEvents screenEvents_;
    LibraryFinding finding_;
    LibraryChosenItems chosenItems_;
    LibraryPlaylistCommands playlistCommands_;
    LibraryNavigation navigation_;
    LibraryMenus menus_;
};

}  // namespace tickora
