// The menu of the main screen's settings (tools) button: the tuner, the session
// timer, big numbers, full-screen notation, the count-in bars, the screen lock
// (phones only), recording to a file, the audio output and the menu page. It
// is built on demand from the settings of that moment; most items post a
// notification the main screen answers, switch a setting, or open a page.
#pragma once

#include <cstdint>
#include <string>

#include "main/state/MenuDescription.h"
#include "store/SetlistSong.h"

namespace tickora {

inline constexpr const char* kNC_bigNumberAlpha = "bigNumberAlpha";
inline constexpr const char* kNC_userOrientationLock = "userOrientationLock";
inline constexpr const char* kNC_showAirplayMenu = "kNC_showAirplay";
inline constexpr const char* kNC_toggleRecordToFile = "kNC_toggleRecord";

class MainMenu {
  public:
    // Every orientation allowed: the screen is not locked.
    static constexpr std::int64_t kUnlockedOrientationMask = 30;

    // The whole menu, an inline group without a title.
    static MenuDescription settingsButtonMenuWithLoadedSetlistSong(const SetlistSong::Ptr& item);

    static MenuItem tunerAction();
    static MenuItem sessionTimerAction();
    static std::optional<MenuItem> possibleBigNumbersAction();
    static std::optional<MenuItem> possibleFullScreenNotationAction();
    static std::optional<MenuItem> possibleCountInMenuWithSetlistSong(const SetlistSong::Ptr& item);
    static std::optional<MenuItem> possibleScreenLockAction();
    static std::optional<MenuItem> possibleToggleRecordAction();
    static MenuItem airPlayAction();
    // The developers' "Admin" menu, offered only in admin mode (a developer
    // command-line switch); the mode switch itself is never offered.
    static std::optional<MenuItem> possibleAdminMenu();
    static std::optional<MenuItem> possibleAdminModeAction() { return std::nullopt; }
    static MenuItem menuAction();

    static void postNotification(const std::string& name);
    // "Playlist Count In: 2 Bar", "Presets Count-In: OFF".
    static std::string countInTitle(bool playlist, std::int64_t bars);
};

}  // namespace tickora
