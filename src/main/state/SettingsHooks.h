// The main screen's small entry points that belong to no one feature: changed
// audio and display preferences applied to the engine, the test tone and the
// "relax" reminder sound, the diagnostics log, the methods that other parts of
// the application name in a "triggerMVCmethod" notification (through a fixed
// table: an unknown name is only logged), the link of an opened notification,
// preset loads and renames, the mail and message composers' results, and the
// hidden admin menu. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "main/state/MainScreenContext.h"
#include "main/state/MainViewNotifications.h"
#include "platform/DispatchTimer.h"
#include "platform/NotificationCenter.h"
#include "platform/ServiceCensus.h"

namespace tickora {

class Preset;

namespace engine {
class EngineState;
}

inline constexpr const char* kTriggerMethodNameKey = "methodName";
inline constexpr const char* kRelaxSoundName = "416_small_singing_bowl";

// A sound that plays until it is stopped (the test tone).
class LoopingPlayer {
  public:
    virtual ~LoopingPlayer() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// What the hooks reach beyond the screen; each defaults to nothing.
struct SettingsHookServices {
    // A new player of the resource "tone_220hz.wav" at volume 0.9, looping; none
    // when it cannot be made.
    std::function<std::unique_ptr<LoopingPlayer>()> makeTestTonePlayer;
    // TKSounds playSoundWithName:vol:.
    std::function<void(const std::string& name, double volume)> playSoundWithName;
    // LogFile processedLogEntries.
    std::function<std::string()> processedLogEntries;
    // The engine loader's flash period, after the display settings changed.
    std::function<void()> updateFlashPeriod;
    // The mixer follows the system volume.
    std::function<void()> updateMixerFromSystemVolume;
    // The admin menu's maintenance actions, by title.
    std::map<std::string, std::function<void()>> adminActions;
};

enum class ComposeResult { cancelled, saved, sent, failed };

class SettingsHooks {
  public:
    static constexpr double kRelaxInterval = 88.0;
    static constexpr double kRelaxVolume = 80.0;

    explicit SettingsHooks(MainScreenContext& context);
    ~SettingsHooks();

    void setServices(SettingsHookServices services) { services_ = std::move(services); }
    // The engine whose settings the preferences drive; none until the audio exists.
    void setEngineState(engine::EngineState* state) { engine_ = state; }

    // ------------------------------------------------------------ preference hooks
    void updateAudioSettingPrefs();
    void updateDisplaySettingPrefs();

    // ------------------------------------------------------------ test tone and relax sound
    void toggleTestTone();
    bool testTonePlaying() const { return player_ != nullptr; }
    void toggleRelaxTimer();
    void startRelaxTimerWithInterval(double seconds);
    void stopRelaxTimer();
    void playRelaxSound();
    bool relaxTimerRunning() const { return relaxTimer_ != nullptr; }

    // ------------------------------------------------------------ diagnostics
    void showSystemLog();
    static void crashReporterLogFromMethod(const std::string& method, const std::string& error);
    void didReceiveMemoryWarning() { crashReporterLogFromMethod("didReceiveMemoryWarning", "OOM"); }

    // ------------------------------------------------------------ methods by name
    // The table is filled once, by the screen's models as they are made.
    void registerTriggerMethod(const std::string& name, std::function<void()> method);
    bool respondsToTriggerMethod(const std::string& name) const { return triggerTable_.count(name) > 0; }
    void handleTriggerMethodNotification(const Notification& notification);
    void performTriggerMethod(const std::string& name);

    // ------------------------------------------------------------ loads, links, composers
    void listenerForPresetWasLoaded();
    void listenerForPresetWasManuallyRenamed() { c_.view->updateStaticUI(); }
    void refreshPresets() { c_.library->updateTagFilterShowingItemsWithNoTags(false); }
    // The loaded preset is handed to the engine again; another one is loaded.
    void loadOrRefreshPreset(const std::shared_ptr<Preset>& preset);
    void appOpenedFromNotificationWithLinkURL(const std::string& link);
    void mailComposeControllerDidFinishWithResult(ComposeResult result, const std::string& errorDescription);
    void messageComposeViewControllerDidFinishWithResult(ComposeResult result);

    // ------------------------------------------------------------ admin menu
    void adminMenuButtonTouched();

  private:
    MainScreenContext& c_;
    SettingsHookServices services_;
    // Watched from the constructor, in its own file: an initialiser here made
    // every unit that includes this header read the struct's slots again.
    ServiceCensus::Watch census_;
    engine::EngineState* engine_ = nullptr;
    std::unique_ptr<LoopingPlayer> player_;
    std::shared_ptr<DispatchTimer> relaxTimer_;
    std::map<std::string, std::function<void()>> triggerTable_;
};

}  // namespace tickora
