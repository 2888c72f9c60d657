/*
 * Builds the library screen from one shared context and one helper per concern, then runs its load
 * sequence. After the helpers are constructed, the constructor points the context at each of them
 * and fills the screen-operations table, so helpers reach one another through the context and the
 * table rather than directly. The speech voice is either the one passed in or a new synthesizer
 * that plays on the engine's one-shot lane. viewDidLoad sets up notes, tempo, sounds and
 * listeners, then marks loading finished.
 */
#include "library/screen/LibraryViewController.h"

#include "engine/SamplerEngine.h"
#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "platform/DevLog.h"

namespace tickora {

namespace {

// When a voice is given, the player stays null. Otherwise the new synthesizer holds only a raw
// pointer to the player, so the player must stay alive as long as the synthesizer.
std::unique_ptr<SpeechSynthesizer> voiceOnLane(std::unique_ptr<SpeechSynthesizer> given,
                                               std::unique_ptr<SpeechLanePlayer>& player,
                                               engine::OneShotLane& lane) {
    if (given) return given;
    player = std::make_unique<SpeechLanePlayer>(lane);
    return std::make_unique<SpeechSynthesizer>(
        [p = player.get()](std::vector<float> frames, float gain) { p->play(std::move(frames), gain); });
}

}  // namespace

LibraryViewController::LibraryViewController(MainViewController& main, AppData& appData,
                                             std::unique_ptr<SpeechSynthesizer> voice)
    : context_(main, appData),
      voice_(voiceOnLane(std::move(voice), speechPlayer_, main.engine().oneShots())),
      transport_(context_),
      loading_(context_),
      controls_(context_),
      tempoEntry_(context_),
      events_(context_, voice_.get()),
      eyeNotes_(context_),
      layout_(context_),
      tables_(context_),
      selection_(context_),
      moves_(context_),
      rowButtons_(context_),
      playlistLoading_(context_),
      modes_(context_),
      quickAccess_(context_),
      tips_(context_),
      paneMenus_(context_),
      screenEvents_(context_, *this),
      finding_(context_),
      chosenItems_(context_),
      playlistCommands_(context_),
      navigation_(context_),
      menus_(context_, chosenItems_, playlistCommands_, finding_) {
    // The helpers are constructed before these pointers are set, so the pointers can be used only
    // after this body has run.
    context_.transport = &transport_;
    context_.loading = &loading_;
    context_.controls = &controls_;
    context_.tempoEntry = &tempoEntry_;
    context_.events = &events_;
    context_.loopSounds = &loopSounds_;
    context_.eyeNotes = &eyeNotes_;
    context_.layout = &layout_;
    context_.tables = &tables_;
    context_.selection = &selection_;
    context_.moves = &moves_;
    context_.rowButtons = &rowButtons_;
    // The operations table belongs to screenEvents_; every install call below writes into that
    // same table.
    context_.operations = &screenEvents_.operations();
    context_.playlistLoading = &playlistLoading_;
    context_.modes = &modes_;
    context_.quickAccess = &quickAccess_;
    context_.tips = &tips_;
    // Installation follows this order. The playlist operations go in first, then each helper adds
    // its own entries.
    installPlaylistOperations();
    chosenItems_.installOperations(screenEvents_.operations());
    // Finding adds its entries to the menus the chosen items built.
    finding_.installOperations(screenEvents_.operations());
    playlistCommands_.installOperations(screenEvents_.operations());
    menus_.installOperations(screenEvents_.operations());
    // The playlist manager is exposed through the context before navigation installs its
    // operations.
    context_.playlistManager = &navigation_.playlistManager();
    navigation_.installOperations(screenEvents_.operations());
    // A search rerun goes to the finding helper's search.
    screenEvents_.operations().rerunPlaylistSearch = [this] { finding_.search().rerunPlaylistSearch(); };
    // The stop's jump back is the rows' own; an owner may install another.
    screenEvents_.operations().applyJumpActionAfterStop = [this] { selection_.applyJumpActionAfterStop(); };
}

void LibraryViewController::installPlaylistOperations() {
    LibraryScreenOperations& ops = screenEvents_.operations();
    ops.loadSetlistAndMakeActive = [this](const Setlist::Ptr& playlist) {
        playlistLoading_.loadSetlistAndMakeActive(playlist, true);
    };
    ops.loadDefaultSetlist = [this] { playlistLoading_.loadDefaultSetlist(); };
    ops.loadPreviousSetlist = [this] { playlistLoading_.loadPreviousSetlist(); };
    ops.reloadCurrentSetlist = [this] { playlistLoading_.reloadCurrentSetlist(); };
    ops.importWillStart = [this] { playlistLoading_.importWillStart(); };
    ops.editTouched = [this] { modes_.editTouched(); };
    ops.exitSelectMode = [this] { modes_.exitSelectMode(); };
    ops.togglePlaylistEditMode = [this] { modes_.togglePlaylistEditMode(); };
    ops.exitPlaylistEditMode = [this] { modes_.exitPlaylistEditMode(); };
    ops.editPlaylistSettingsDidFinish = [this] { modes_.editPlaylistSettingsDidFinish(); };
    ops.editSetlist = [this] { modes_.editSetlist(); };
    // Does nothing when the playlist is null or the recents service is missing.
    ops.addSetlistToRecents = [](const Setlist::Ptr& left) {
        const auto services = LibraryScreenServices::current();
        if (left && services->addSetlistToRecents) services->addSetlistToRecents(left);
    };
    ops.refreshPlaylistTimeDetails = [this] { tables_.refreshPlaylistTimeDetails(); };
    ops.getLengthOfCurrentSetlist = [this] { navigation_.panes().getLengthOfCurrentSetlist(); };
    // The data is refreshed first so that the reloaded strip shows the new contents.
    ops.refreshQuickAccess = [this] {
        context_.appData.refreshQuickAccess();
        context_.view->reloadQuickAccessStrip();
    };
    // Closing the practice log may have added or removed the loaded playlist's goal.
    ops.updatePracticeLogRelatedElements = [this] {
        if (auto playlist = context_.loadedPlaylist()) playlist->refreshGoalTags();
    };
    ops.quickAccessMenu = [this] { return quickAccess_.quickAccessMenu(); };
    ops.hideAddSongsToSetlist = [this] { tips_.hideAddSongsToSetlist(); };
    ops.emptyQuickAccessItemTapped = [this] { quickAccess_.emptyQuickAccessItemTapped(); };
    ops.saveQuickAccessToPlaylist = [this] { quickAccess_.saveQuickAccessToPlaylist(); };
    ops.tipAboutCountIn = [this] { tips_.tipAboutCountIn(); };
    // The loaded playlist is gone: the default preset and the default playlist take its place.
    ops.loadedSetlistWasDeleted = [this] {
        // The preset selection is also cleared before the default playlist loads.
        context_.appData.loadDefaultPreset();
        context_.state.selectedPresets.clear();
        playlistLoading_.loadDefaultSetlist();
    };
}

LibraryViewController::~LibraryViewController() {
    // Clears the delegate only when it is still this object, so a controller that has since taken
    // over keeps its place.
    if (context_.main.delegate() == this) context_.main.setDelegate(nullptr);
}

// finishLoading runs last, so mFinishedLoading becomes true only after the setup steps before it
// have run.
void LibraryViewController::viewDidLoad() {
    eyeNotes_.setupEyeNotes();
    setupTempoCompletionBlock();
    setupSoundPlayers();
    addListeners();
    showTempoBeingUsed();
    finishLoading();
}

void LibraryViewController::setupSoundPlayers() {
    // The loop sounds use the shared sampler engine.
    loopSounds_.setupSoundPlayers(engine::SamplerEngine::shared());
}

void LibraryViewController::showTempoBeingUsed() {
    const AppData& app = context_.appData;
    // Shows the current tempo together with its decimal portion.
    tempoEntry_.tempoChangedTo(app.tempoBeingUsed, app.tempoBeingUsedDecimalPortion);
}

void LibraryViewController::finishLoading() {
    context_.state.mFinishedLoading = true;
    DevLog::write("LibraryViewDidLoad");
}

}  // namespace tickora
