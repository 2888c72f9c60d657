/*
 * Wires the main screen's per-concern models to one shared context and to each other, then
 * registers a fixed set of argument-less methods that can be triggered by name. The constructor
 * builds the models in member order, each taking the context and any models already built before
 * it. Once the first generic layout is installed, a delayed what's-new check is queued and the
 * rhythm panels go to their regular hosts. Keyboard commands reach keyCommands_, which calls back
 * into this model, and the model forwards them to the transport, the library or navigation.
 */
#include "main/state/MainScreenModel.h"

#include "main/state/AppData.h"
#include "main/state/TKState.h"

namespace tickora {

MainScreenModel::MainScreenModel()
    : navigation_(context_),
      layout_(context_, navigation_),
      bottomBar_(context_, layout_),
      fullScreen_(context_, layout_),
      keyCommands_(*this),
      setUp_(context_, layout_, navigation_, keyCommands_),
      hooks_(context_),
      menus_(context_, navigation_, layout_) {
    // navigation_ is constructed before layout_, so it can only be handed the layout here, once
    // both exist.
    navigation_.setLayout(layout_);
    // The one-time layout also starts the what's-new check and puts the rhythm
    // panels into their regular hosts.
    layout_.setOnGenericConstraintsInstalled([this] {
        // Queued on the context's work queue after kNewFeaturesCheckDelay, so the bottom bar is
        // considered only after the first layout is in place.
        context_.work.after(BottomBarModel::kNewFeaturesCheckDelay,
                            [this] { bottomBar_.showNewFeaturesOrYearlyWrapUpIfAppropriate(); });
        fullScreen_.fullScreenNotation(false);
    });
    registerTriggerMethods();
    // Kept in observers_ so the subscription lasts as long as the model; the notification's
    // "height" entry is passed on to the layout as a double.
    observers_.push_back(observe(kNC_PlaylistTransportSizeChanged, [this](const Notification& n) {
        layout_.playlistTransportControlsSizeChanged(n.userInfo["height"].toDouble());
    }));
}

MainScreenModel::~MainScreenModel() = default;

void MainScreenModel::showAppropriateTempoControllerWithFirstDigit(std::int64_t digit) {
    // With a playlist song loaded, the typed digit goes to the library's tempo controller;
    // otherwise it goes to the transport's.
    if (AppData::data().currentlyLoadedSetlistSong)
        context_.library->showLibraryTempoControllerWithFirstDigit(digit);
    else
        context_.transport->showTempoControllerWithFirstDigit(digit);
}

// The methods other parts of the application may name in "triggerMVCmethod":
// only these, each without arguments.
void MainScreenModel::registerTriggerMethods() {
    SettingsHooks& h = hooks_;
    PageNavigation& n = navigation_;
    // Each name is the key a caller passes; each lambda only forwards to the model that owns that
    // action.
    const auto add = [&h](const char* name, std::function<void()> method) {
        h.registerTriggerMethod(name, std::move(method));
    };
    add("showSequencerIfNotVisible", [&n] { n.showSequencerIfNotVisible(); });
    add("showLibraryIfNotVisible", [&n] { n.showLibraryIfNotVisible(); });
    add("quickMetronomeLoadedFromTab", [&n] { n.quickMetronomeLoadedFromTab(); });
    add("showLibrary", [&n] { n.showLibrary(); });
    add("showPresets", [&n] { n.showPresets(); });
    add("showPlaylist", [&n] { n.showPlaylist(); });
    add("showPlaylistManager", [&n] { n.showPlaylistManager(); });
    add("showGoalList", [&n] { n.showGoalList(); });
    add("showPreferences", [&n] { n.showPreferences(); });
    add("showInbox", [&n] { n.showInbox(); });
    add("showHelp", [&n] { n.showHelp(); });
    add("showPublicLibrary", [&n] { n.showPublicLibrary(); });
    add("viewBackups", [&n] { n.viewBackups(); });
    add("fullScreenSequencer", [&n] { n.fullScreenSequencer(); });
    add("fullScreenLibraryForIpad", [&n] { n.fullScreenLibraryForIpad(); });
    add("showPracticeLogForEverything", [&n] { n.showPracticeLogForEverything(); });
    add("toggleQuickLook", [&n] { n.toggleQuickLook(); });
    add("messageForToggleingFullScreenNotation",
        [this] { fullScreen_.messageForToggleingFullScreenNotation(); });
    add("showBottomBarAsNewFeatures", [this] { bottomBar_.showBottomBarAsNewFeatures(); });
    add("showBottomBarAsRateTickora", [this] { bottomBar_.showBottomBarAsRateTickora(); });
    add("testBottomBar", [this] { bottomBar_.testBottomBar(); });
    add("loadDefault", [this] { menus_.help().loadDefault(); });
    add("refreshPresets", [&h] { h.refreshPresets(); });
    add("showSystemLog", [&h] { h.showSystemLog(); });
    add("toggleTestTone", [&h] { h.toggleTestTone(); });
    add("toggleRelaxTimer", [&h] { h.toggleRelaxTimer(); });
    add("adminMenuButtonTouched", [&h] { h.adminMenuButtonTouched(); });
    add("toggleStartStop", [this] { context_.transport->toggleStartStop(); });
    add("showSessionTimer", [this] { context_.transport->showSessionTimer(); });
}

}  // namespace tickora
