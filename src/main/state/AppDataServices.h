// What the global state asks of subsystems built above it or beside it: the
// state flags, the playlist transport's state, the loaded-items registry, the
// remote controls, alerts, analytics, pages and the notification permission.
// Each owner installs its part at start-up; until then the fallback named beside
// each entry answers, so the global state works and tests alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class Preset;
class Setlist;

// A button of an alert that the global state or a screen's model asks for, in
// the order given. (Named apart from the interface layer's alert action, which
// the widgets that present it include beside this.)
struct AlertButton {
    std::string title;
    std::function<void()> handler;
};

struct AppDataServices {
    // TKState::isPlaying. Fallback: not playing.
    std::function<bool()> isPlaying;
    // TKState::canShowAlerts. Fallback: yes.
    std::function<bool()> canShowAlerts;
    // TKState::temporarilyDisableShowingOfLaunchAlerts. Fallback: nothing.
    std::function<void()> temporarilyDisableShowingOfLaunchAlerts;

    // PlaylistState: the loaded playlist's tempo bounds (fallback 0 and kMaxTempo),
    // whether it loops forever (fallback no) and its latency lock (fallback 0).
    std::function<std::int64_t()> tempoBoundaryMin;
    std::function<std::int64_t()> tempoBoundaryMax;
    std::function<bool()> loopForever;
    std::function<std::int64_t()> playlistCompensationLock;

    // CurrentlyLoadedCoreDataItems: mirrors of the loaded preset and playlist.
    // Fallback: nothing.
    std::function<void(const std::shared_ptr<Preset>&)> mirrorLoadedPreset;
    std::function<void(const std::shared_ptr<Setlist>&)> mirrorLoadedSetlist;
    // PreviouslyLoaded: remembers the loaded items for the next launch. Fallback: nothing.
    std::function<void(const Preset&)> rememberLoadedPreset;
    std::function<void(const Setlist&)> rememberLoadedSetlist;

    // TKRemoteAudioControls::nowPlayingWithName:isInPlaylist:. Fallback: nothing.
    std::function<void(const std::string& name, bool isInPlaylist)> nowPlaying;

    // LocalNotificationManager: checkPreviousPermissions and localPermissionsGranted.
    // Fallbacks: nothing, and not granted.
    std::function<void()> checkPreviousPermissions;
    std::function<bool()> localPermissionsGranted;
    // Coordinator: currentlyViewingMainPage (fallback yes) and openPage: (fallback nothing).
    std::function<bool()> currentlyViewingMainPage;
    std::function<void(std::int64_t page)> openPage;
    // Shows an alert with its actions in the order given. Fallback: nothing shown.
    std::function<void(const std::string& title, const std::string& message, std::vector<AlertButton>)>
        presentAlert;
    // Tracking::logEventWithName:parameters:. Fallback: nothing.
    std::function<void(const std::string& name, const Dictionary& parameters)> logEvent;
    // Orientation: sets the device orientation (1 portrait ... 4 landscape right) and
    // asks the screens to re-evaluate rotation. Fallback: nothing.
    std::function<void(std::int64_t orientation)> setDeviceOrientation;
    std::function<void()> attemptRotation;
    // The library importer's versionInteger. Fallback: 0.
    std::function<std::int64_t()> importerVersionInteger;
    // MelodicSounds: the count of arrayOfKeysFilesAndNames. Fallback: 0.
    std::function<std::int64_t()> melodicKeysCount;

    // Scheduler: whole days since the date under a key (storing now when it is
    // absent and asked to), and the count under a key (incremented first when asked).
    // Fallbacks: the same rules over the standard user defaults.
    std::function<std::int64_t(const std::string& key, bool setToNowIfNoExist)> daysSinceLastSetKey;
    std::function<std::int64_t(const std::string& key, bool incrementCount)> numberOfTimesAlertShownForKey;

    static void install(AppDataServices services);
    static void resetForTesting() { install({}); }
    static std::shared_ptr<const AppDataServices> current();

    static bool playing();
    static std::int64_t daysSinceLastSet(const std::string& key, bool setToNowIfNoExist);
    static std::int64_t timesShown(const std::string& key, bool incrementCount);
};

}  // namespace tickora
