/*
 * Applies changed audio preferences to the engine's pan, gain and sound-choice fields, toggles a
 * looping test tone and a repeating reminder sound, and runs named trigger methods from a table
 * that registerTriggerMethod fills. Everything beyond the screen goes through
 * SettingsHookServices, and each function there is checked before it is called, so a missing
 * service only skips its step. Until setEngineState is called the engine pointer is null, and
 * audio preferences then reach only the mixer. The relax timer's callback holds this object, so
 * the destructor stops the timer as well as the tone.
 */
#include "main/state/SettingsHooks.h"

#include "engine/EngineState.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/PageNavigation.h"
#include "platform/DevLog.h"
#include "preferences/Prefs.h"
#include "store/CrashReportLog.h"
#include "store/Preset.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

// census_ is declared after services_, so services_ already exists when it is handed to
// ServiceCensus::watch; reordering the members would break that.
SettingsHooks::SettingsHooks(MainScreenContext& context)
    : c_(context), census_(ServiceCensus::watch("SettingsHookServices", services_)) {}

SettingsHooks::~SettingsHooks() {
    // Without this the repeating timer could still call playRelaxSound on a destroyed object.
    stopRelaxTimer();
    if (player_) player_->stop();
}

// ---------------------------------------------------------------- preference hooks

void SettingsHooks::updateAudioSettingPrefs() {
    DevLog::write("Updating Audio settings");
    if (engine_) {
        const float shortSounds = Prefs::shouldUseShortSounds() ? 1.0f : 0.0f;
        // Every slot of useShortSounds gets the same 1 or 0.
        for (auto& holder : engine_->useShortSounds) holder = shortSounds;
        engine_->panPositions[0] = Prefs::seq0Pan();
        engine_->panPositions[1] = Prefs::seq1Pan();
        engine_->panPositions[2] = Prefs::metronomePan();
        // The fourth pan slot has no preference and is set back to 0.5 on each update.
        engine_->panPositions[3] = 0.5f;
        // A limiting factor of 0 would make the gain infinite; the engine keeps its last divisor.
        const float limit = Prefs::volumeLimitingFactor();
        // For example, a limit of 2 gives a divisor of 51. A negative limit is skipped too.
        if (limit > 0) engine_->gainDivisor = 102.0f / limit;
        engine_->advanceSoundChoice = Prefs::useFrickinAmazingSound() ? 1 : 0;
    }
    if (services_.updateMixerFromSystemVolume) services_.updateMixerFromSystemVolume();
    c_.view->updateMixer();
}

void SettingsHooks::updateDisplaySettingPrefs() {
    DevLog::write("Updating Display settings");
    if (services_.updateFlashPeriod) services_.updateFlashPeriod();
}

// ---------------------------------------------------------------- test tone and relax sound

void SettingsHooks::toggleTestTone() {
    // A second toggle stops and drops the player, so testTonePlaying reports false again.
    if (player_) {
        player_->stop();
        player_.reset();
        return;
    }
    if (services_.makeTestTonePlayer) player_ = services_.makeTestTonePlayer();
    // If the service is missing or returns no player, nothing plays and the tone counts as off.
    if (player_) player_->play();
}

void SettingsHooks::toggleRelaxTimer() {
    if (relaxTimer_) {
        stopRelaxTimer();
        c_.view->showInfoHUD("Relax Audio Notifications:OFF", "", 2.0, 0.0);
        return;
    }
    // The HUD text reports the interval in whole seconds.
    startRelaxTimerWithInterval(kRelaxInterval);
    c_.view->showInfoHUD("Relax Audio Notifications:ON",
                         "Repeats every " + timeHelperFunctions::timeFormatted(std::int64_t(kRelaxInterval)),
                         2.0, 0.0);
}

void SettingsHooks::startRelaxTimerWithInterval(double seconds) {
    // Stopping first means a restart replaces the running timer instead of adding a second one.
    stopRelaxTimer();
    relaxTimer_ = DispatchTimer::repeating(DispatchQueue::main(), seconds, [this] { playRelaxSound(); });
}

void SettingsHooks::stopRelaxTimer() {
    if (relaxTimer_) relaxTimer_->invalidate();
    // With no timer only the reset runs; the reset is what makes relaxTimerRunning report false.
    relaxTimer_.reset();
}

void SettingsHooks::playRelaxSound() {
    if (services_.playSoundWithName) services_.playSoundWithName(kRelaxSoundName, kRelaxVolume);
}

// ---------------------------------------------------------------- diagnostics

void SettingsHooks::showSystemLog() {
    // Without the log service the page opens with empty text.
    const std::string text = services_.processedLogEntries ? services_.processedLogEntries() : std::string();
    c_.view->showTextPage("System Log", text);
}

void SettingsHooks::crashReporterLogFromMethod(const std::string& method, const std::string& error) {
    CrashReportLog::write("Error in:" + method + ", " + error);
}

// ---------------------------------------------------------------- methods by name

void SettingsHooks::registerTriggerMethod(const std::string& name, std::function<void()> method) {
    triggerTable_[name] = std::move(method);
}

void SettingsHooks::handleTriggerMethodNotification(const Notification& notification) {
    // A name that is not a string becomes the empty name, which is then looked up like any other.
    const Value& name = notification.userInfo[kTriggerMethodNameKey];
    performTriggerMethod(name.isString() ? name.toString() : std::string());
}

void SettingsHooks::performTriggerMethod(const std::string& name) {
    const auto found = triggerTable_.find(name);
    // A name that was registered with an empty function is logged and not called.
    if (found == triggerTable_.end() || !found->second) {
        devlog("No such method: %s", name.c_str());
        return;
    }
    found->second();
}

// ---------------------------------------------------------------- loads, links, composers

void SettingsHooks::listenerForPresetWasLoaded() {
    if (!MainScreenContext::tablet()) return;
    // Tablet only: the tempo and play buttons are dimmed to 0.2 while a setlist is loaded.
    c_.view->setTempoAndPlayButtonAlpha(AppData::data().isSetlistLoaded() ? 0.2 : 1.0);
}

void SettingsHooks::loadOrRefreshPreset(const std::shared_ptr<Preset>& preset) {
    if (!preset) return;
    AppData& app = AppData::data();
    Preset::Ptr loaded = app.currentlyLoadedPreset();
    MainControllerPort* controller = app.mainViewControllerInstance();
    // Object IDs are compared, so another instance of the stored preset that is already loaded is
    // handed to the engine again without a reload. Without a controller even that preset goes
    // through loadPreset.
    if (loaded && loaded->objectID() == preset->objectID() && controller) {
        controller->initializePreset();
        controller->pullShuffleLockSettingsFromPreset();
        controller->resetMetronome();
    } else {
        app.loadPreset(preset);
    }
}

void SettingsHooks::appOpenedFromNotificationWithLinkURL(const std::string& link) {
    // Every other link is ignored.
    if (link != "showInbox") return;
    // The inbox opens half a second later, on the work queue.
    c_.work.after(0.5, [] { PageNavigation::openPage(kPageInbox); });
}

void SettingsHooks::mailComposeControllerDidFinishWithResult(ComposeResult result,
                                                             const std::string& errorDescription) {
    switch (result) {
        // A cancelled mail shows no alert; a failed one shows the error description.
        case ComposeResult::cancelled:
            return;
        case ComposeResult::saved:
            return c_.view->presentAlert("Email saved!", "", {{"OK", {}}});
        case ComposeResult::sent:
            return c_.view->presentAlert("Email sent!", "", {{"OK", {}}});
        case ComposeResult::failed:
            return c_.view->presentAlert("Whoops!", "Mail failure: " + errorDescription, {{"OK", {}}});
    }
}

void SettingsHooks::messageComposeViewControllerDidFinishWithResult(ComposeResult result) {
    // Only a failure is reported; a sent or cancelled message shows nothing.
    if (result == ComposeResult::failed) c_.view->presentAlert("Error", "Failed to send SMS!", {{"OK", {}}});
}

// ---------------------------------------------------------------- admin menu

void SettingsHooks::adminMenuButtonTouched() {
    static const char* const kTitles[] = {
        "Test Getting Started", "Toggle Chart",      "Toggle iCloud",
        "File Report",          "Test QR",           "Find Deleted Presets",
        "Delete Goal Tag",      "Toggle Bottom Bar", "Recalc Practice Event Dates",
        "Sync Streaks",
    };
    std::vector<AlertChoice> actions;
    // The titles keep this fixed order. A title with no registered action is still listed, with an
    // empty function.
    for (const char* title : kTitles) {
        const auto found = services_.adminActions.find(title);
        actions.push_back(
            {title, found != services_.adminActions.end() ? found->second : std::function<void()>()});
    }
    // "Open Temp Folder" comes after Cancel, as the last choice.
    actions.push_back({"Cancel", {}});
    const auto open = services_.adminActions.find("Open Temp Folder");
    actions.push_back(
        {"Open Temp Folder", open != services_.adminActions.end() ? open->second : std::function<void()>()});
    c_.view->presentAlert("Admin Features", "", std::move(actions));
}

}  // namespace tickora
