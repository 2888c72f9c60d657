/*
 * Routes remote actions to the metronome: notifications, pedal presses and the control-centre
 * calls all end in executeFunction, which switches on the action number and drives the Transport,
 * the tempo setter, the screen operations or the library delegate from the context. Each
 * subscription group is set up at most once and its observers are held in observers_. The screen
 * lock counts pending hide requests in the context's properties, so only the last delayed hide
 * fades the button.
 */
#include "main/state/RemoteCommands.h"

#include "main/state/TKState.h"
#include "main/state/TempoSetter.h"
#include "main/state/Transport.h"
#include "preferences/Prefs.h"

namespace tickora {

namespace {

// Indexed by the remote action number, so entries stay in the order of the action values, with 0
// as Disabled.
constexpr const char* kActionTitles[] = {
    "Disabled",
    "Toggle Start/Stop",
    "Previous",
    "Next",
    "Increase Tempo",
    "Decrease Tempo",
    "Tap Tempo",
    "Mute",
    "Pause",
    "Load Next Queued Playlist",
    "Play Metronome Preset",
    "Start",
    "Stop",
    "Toggle File Attachment View",
    "Custom Deep Link 1",
    "Custom Deep Link 2",
    "Custom Deep Link 3",
    "Custom Deep Link 4",
};

}  // namespace

std::string remoteDeviceActionTitle(std::int64_t action) {
    constexpr auto count = std::int64_t(std::size(kActionTitles));
    // Negative or too large numbers fall back to index 0; 17 is the last valid entry.
    return kActionTitles[action >= 0 && action < count ? action : 0];
}

std::int64_t PageTurnerPortMapping::triggerFunctionForIndex(std::int64_t index) const {
    // Index 0 (port 1) is previous and index 1 (port 2) next; every other port is disabled.
    switch (index) {
        case 0:
            return std::int64_t(RemoteDeviceAction::previous);
        case 1:
            return std::int64_t(RemoteDeviceAction::next);
        default:
            return std::int64_t(RemoteDeviceAction::disabled);
    }
}

RemoteCommands::RemoteCommands(MainViewContext& context, Transport& transport)
    : c_(context), transport_(transport) {}

void RemoteCommands::subscribe(const char* name, std::function<void(const Notification&)> handler) {
    observers_.push_back(observe(name, std::move(handler)));
}

void RemoteCommands::configureListenForExecuteFunctionNotifications() {
    // A repeated call subscribes nothing, so each notification still runs its handler once.
    if (listeningForCommands_) return;
    listeningForCommands_ = true;
    ScreenOperations& ops = c_.operations();
    subscribe(kNC_Action, [this](const Notification& n) { executeFunctionFromNotification(n); });
    subscribe(kBigNumberAlpha, [&ops](const Notification&) { ops.toggleBigNumbers(); });
    subscribe(kUserOrientationLock, [this](const Notification&) { toggleScreenLock(); });
    subscribe(kNC_showAirplay, [&ops](const Notification&) { ops.showAirPlayMenu(); });
    // The recording itself is toggled by the application's services; the screen shows it.
    subscribe(engine::kNC_toggleRecord, [&ops](const Notification&) { ops.toggleRecordEnable(); });
    subscribe(kNC_showLibraryIfNotVisible, [&ops](const Notification&) { ops.showLibraryIfNotVisible(); });
    subscribe(kShowGettingStarted, [&ops](const Notification&) { ops.showGettingStarted(); });
    subscribe(kPdfTest, [&ops](const Notification&) { ops.pdfOfNotation(); });
}

void RemoteCommands::executeFunctionFromNotification(const Notification& notification) {
    const std::int64_t action = notification.userInfo[kNC_ActionKey].toInt();
    // The action number is read now; the action itself runs on the main thread through the
    // context.
    c_.onMain([this, action] { executeFunction(action); });
}

void RemoteCommands::executeFunction(std::int64_t action) {
    AppData& app = c_.appData;
    ScreenOperations& ops = c_.operations();
    // A loaded playlist item is played and tempo-stepped by the library, when there is one.
    TickoraPlayStateDelegate* library = c_.library;
    // Start/stop and tempo steps go to the library only while a setlist is loaded; previous, next,
    // mute and the queued playlist go to it whenever it exists, and do nothing without it.
    TickoraPlayStateDelegate* playlistOwner = app.isSetlistLoaded() ? library : nullptr;

    switch (static_cast<RemoteDeviceAction>(action)) {
        case RemoteDeviceAction::toggleStartStop:
            // A paused metronome is resumed through togglePause, whichever owner would otherwise
            // take the toggle.
            if (TKState::isPaused())
                transport_.togglePause();
            else if (playlistOwner)
                playlistOwner->toggleStartStop();
            else
                transport_.toggleStartStop();
            break;
        case RemoteDeviceAction::previous:
            if (library) library->previousItem();
            break;
        case RemoteDeviceAction::next:
            if (library) library->nextItem();
            break;
        case RemoteDeviceAction::increaseTempo:
        case RemoteDeviceAction::decreaseTempo: {
            const bool up = action == std::int64_t(RemoteDeviceAction::increaseTempo);
            if (playlistOwner)
                playlistOwner->tempoTweakStepWithDirectionUp(up);
            else
                c_.tempo->tempoTweakStepWithDirectionUp(up);
            break;
        }
        case RemoteDeviceAction::tapTempo:
            c_.tempo->tapPedalPressed();
            break;
        case RemoteDeviceAction::mute:
            if (library) library->toggleMuting();
            break;
        case RemoteDeviceAction::pause:
            transport_.togglePause();
            break;
        case RemoteDeviceAction::loadNextQueuedPlaylist:
            if (library) library->loadNextQuickAccessPlaylist();
            break;
        case RemoteDeviceAction::playDefault:
            // Clears the unsaved-changes flag before loading the default, then runs start, which
            // toggles only when not already playing.
            app.unsavedChanges = false;
            ops.loadDefault();
            executeFunction(std::int64_t(RemoteDeviceAction::start));
            break;
        case RemoteDeviceAction::start:
            // Start and stop reuse the toggle, guarded by TKState's play state, so they act only
            // when that state differs from the one wanted.
            if (!TKState::isPlaying()) executeFunction(std::int64_t(RemoteDeviceAction::toggleStartStop));
            break;
        case RemoteDeviceAction::stop:
            if (TKState::isPlaying()) executeFunction(std::int64_t(RemoteDeviceAction::toggleStartStop));
            break;
        case RemoteDeviceAction::toggleFileAttachmentView:
            ops.toggleQuickLook();
            break;
        case RemoteDeviceAction::customDeepLink1:
        case RemoteDeviceAction::customDeepLink2:
        case RemoteDeviceAction::customDeepLink3:
        case RemoteDeviceAction::customDeepLink4:
            // Deep links 14 to 17 pass their number to the installed handler; without one they do
            // nothing.
            if (customAction_) customAction_(action);
            break;
        case RemoteDeviceAction::disabled:
        default:
            break;
    }
}

// ---------------------------------------------------------------- pedals

void RemoteCommands::airTurnSetup() {
    if (pedalsSetUp_) return;
    pedalsSetUp_ = true;
    subscribe(kNC_AirTurnPedalPress, [this](const Notification& n) {
        // Paused, the keys belong to the text being typed.
        if (!pedalKeysPaused_) airTurnEvent(n);
    });
    // Faked presses bypass the pause flag and act even while typing has paused the pedal keys.
    subscribe(kNC_FakedAirTurnPedalPress, [this](const Notification& n) { airTurnEvent(n); });
    subscribe(kAirturnPause, [this](const Notification&) { pauseAirturn(); });
    subscribe(kAirturnResume, [this](const Notification&) { resumeAirturn(); });
}

void RemoteCommands::airTurnEvent(const Notification& notification) {
    // Presses are ignored in set-up mode and without a port; the port, counted from 1, becomes the
    // mapping's index, so port 2 looks up index 1, next for the page turner.
    if (mapping_->airturnInSetupMode()) return;
    if (!notification.userInfo.contains(kAirTurnPortNumberKey)) return;
    const std::int64_t port = notification.userInfo[kAirTurnPortNumberKey].toInt();
    const std::int64_t action = mapping_->triggerFunctionForIndex(port - 1);
    executeFunction(action);
}

// ---------------------------------------------------------------- the screen lock

void RemoteCommands::toggleScreenLock() {
    ScreenOperations& ops = c_.operations();
    ops.setLockButtonOn(!ops.lockButtonIsOn());
    lockButtonTouched();
    flashLockButton();
}

void RemoteCommands::lockButtonTouched() {
    ScreenOperations& ops = c_.operations();
    const bool locked = ops.lockButtonIsOn();
    // Locked stores the current orientation as the preference; unlocked stores kAllOrientations.
    Prefs::setOrientationLock(locked ? std::int64_t(c_.properties.kCurrentOrientationDirection)
                                     : kAllOrientations);
    ops.lockOrientation(locked);
    if (auto attempt = AppDataServices::current()->attemptRotation) attempt();
    // Each delayed hide is counted before it is queued, so hideLockButton can tell a later request
    // is still pending.
    ++c_.properties.mNumberOfCallsToHideLockButton;
    c_.onMainAfter(kLockButtonHideAfterTouch, [this] { hideLockButton(); });
}

void RemoteCommands::flashLockButton() {
    c_.operations().setLockButtonAlpha(kLockButtonFlashAlpha, 0.0);
    ++c_.properties.mNumberOfCallsToHideLockButton;
    c_.onMainAfter(kLockButtonHideAfterFlash, [this] { hideLockButton(); });
}

void RemoteCommands::hideLockButton() {
    // A later request keeps the button visible until its own time.
    if (--c_.properties.mNumberOfCallsToHideLockButton <= 0)
        c_.operations().setLockButtonAlpha(0.0, kLockButtonFade);
}

}  // namespace tickora
