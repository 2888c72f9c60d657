/*
 * Builds the settings button's menu fresh each time from the current preferences, device and
 * loaded playlist. Each builder returns an item, or an empty optional when the item does not
 * apply, such as while the transcribe view shows. Each tap acts in one of four ways: it opens a
 * page through MenusServices, asks the main screen to run a named method, posts a notification for
 * the main screen, or writes a preference. settingsButtonMenuWithLoadedSetlistSong puts the
 * results together in a fixed order.
 */
#include "main/state/MainMenu.h"

#include "main/state/AppDataServices.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/MenusAndPromptsPort.h"
#include "main/state/TKState.h"
#include "platform/NotificationCenter.h"
#include "preferences/Preferences.h"
#include "preferences/Prefs.h"
#include "store/Setlist.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// Nothing opens until the shell has installed openPageNamed.
void openPage(const std::string& page) {
    const auto services = MenusServices::current();
    if (services->openPageNamed) services->openPageNamed(page);
}

// Sends the method's name under "methodName" in the payload of kTriggerMVCmethod, with no sender.
void triggerMainScreenMethod(const std::string& method) {
    NotificationCenter::defaultCenter().post(kTriggerMVCmethod, nullptr,
                                             Value(Dictionary{{"methodName", Value(method)}}));
}

// The loaded playlist's count-in as the playlist state caches it, else as stored.
std::int64_t playlistCountIn(const Setlist& playlist) {
    // While playlist cues are installed, the cached count-in wins, so the menu shows the state the
    // playlist is playing with.
    if (AppDataServices::current()->playlistCues) return AppDataServices::cues().countInReps;
    return playlist.countInReps();
}

}  // namespace

void MainMenu::postNotification(const std::string& name) {
    NotificationCenter::defaultCenter().post(name);
}

std::string MainMenu::countInTitle(bool playlist, std::int64_t bars) {
    const std::string start = playlist ? "Playlist Count In" : "Presets Count-In";
    // A zero or negative count reads as OFF. For example, countInTitle(true, 0) gives "Playlist
    // Count In: OFF".
    return start + ":" + (bars < 1 ? std::string(" OFF") : " " + std::to_string(bars) + " Bar");
}

MenuItem MainMenu::tunerAction() {
    return MenuItem::action("Tuner", "tuningfork", [] { openPage("Tuner"); });
}

MenuItem MainMenu::sessionTimerAction() {
    return MenuItem::action("Session Timer", "timer.circle.fill",
                            [] { triggerMainScreenMethod("showSessionTimer"); });
}

std::optional<MenuItem> MainMenu::possibleBigNumbersAction() {
    if (TKState::isShowingTranscribeView()) return std::nullopt;
    // The item is checked while the big numbers alpha is above zero. The tap only posts; the main
    // screen does the switching.
    return MenuItem::checkedAction("Big Numbers", "number", Prefs::bigNumbersAlpha() > 0,
                                   [] { postNotification(kNC_bigNumberAlpha); });
}

std::optional<MenuItem> MainMenu::possibleFullScreenNotationAction() {
    if (TKState::isShowingTranscribeView()) return std::nullopt;
    return MenuItem::checkedAction("Full Screen Notation", "arrow.up.left.and.arrow.down.right",
                                   Prefs::isFullScreenNotationOn(), [] {
                                       auto& prefs = Preferences::shared();
                                       // The preference is flipped before the main screen is told,
                                       // so the method it runs reads the new value.
                                       prefs.isFullScreenNotationOn = !prefs.isFullScreenNotationOn();
                                       triggerMainScreenMethod("messageForToggleingFullScreenNotation");
                                   });
}

std::optional<MenuItem> MainMenu::possibleCountInMenuWithSetlistSong(const SetlistSong::Ptr& item) {
    if (TKState::isShowingTranscribeView()) return std::nullopt;
    // With no song loaded, or a song without a setlist, the menu sets the presets' default instead
    // of a playlist's count-in.
    const Setlist::Ptr playlist = item ? item->setlist() : nullptr;
    const std::int64_t current = playlist ? playlistCountIn(*playlist) : Prefs::defaultCountInBarsForPreset();
    std::vector<MenuItem> bars;
    // Offers nine choices, 0 to 8 bars. A current count outside that range leaves no choice
    // checked.
    for (std::int64_t value = 0; value <= 8; ++value) {
        const std::string title = value == 0 ? "Off" : std::to_string(value) + " bar";
        // The playlist is captured when the menu is built. At tap time the change is dropped
        // silently if the playlist is no longer in context.
        bars.push_back(MenuItem::checkedAction(title, "", value == current, [playlist, value] {
            if (playlist) {
                if (playlist->isStillInContext()) playlist->updateCountInRepsTo(value);
            } else
                Preferences::shared().defaultCountInBarsForPreset = value;
        }));
    }
    // The submenu title shows the count from before any choice is made.
    return MenuItem::submenu(countInTitle(playlist != nullptr, current), "", std::move(bars));
}

std::optional<MenuItem> MainMenu::possibleScreenLockAction() {
    if (!DeviceInfo::isIphone()) return std::nullopt;
    // Any mask other than kUnlockedOrientationMask counts as locked, and the icon and check follow
    // it. The tap only posts, and the main screen changes the lock.
    const bool locked = Prefs::orientationLockMask() != kUnlockedOrientationMask;
    return MenuItem::checkedAction("Screen Lock", locked ? "lock.rotation" : "lock.open.rotation", locked,
                                   [] { postNotification(kNC_userOrientationLock); });
}

std::optional<MenuItem> MainMenu::possibleToggleRecordAction() {
    if (TKState::isShowingTranscribeView()) return std::nullopt;
    return MenuItem::action("Record to Audio File", "waveform.circle.fill",
                            [] { postNotification(kNC_toggleRecordToFile); });
}

MenuItem MainMenu::airPlayAction() {
    return MenuItem::action("AirPlay", "airplayaudio", [] { postNotification(kNC_showAirplayMenu); });
}

std::optional<MenuItem> MainMenu::possibleAdminMenu() {
    const auto services = MenusServices::current();
    // Empty when there are no services or no adminMenu provider.
    return services && services->adminMenu ? services->adminMenu() : std::nullopt;
}

MenuItem MainMenu::menuAction() {
    return MenuItem::action("Menu", "line.3.horizontal", [] { openPage("Menu"); });
}

MenuDescription MainMenu::settingsButtonMenuWithLoadedSetlistSong(const SetlistSong::Ptr& item) {
    // The order is fixed: tuner and session timer first, then the optional items in the listed
    // order, then AirPlay, the admin items, and the menu page last. Each optional is copied into
    // the loop variable, so moving from it leaves the list untouched.
    std::vector<MenuItem> items{tunerAction(), sessionTimerAction()};
    for (auto possible :
         {possibleBigNumbersAction(), possibleFullScreenNotationAction(),
          possibleCountInMenuWithSetlistSong(item), possibleScreenLockAction(), possibleToggleRecordAction()})
        if (possible) items.push_back(std::move(*possible));
    items.push_back(airPlayAction());
    for (auto possible : {possibleAdminMenu(), possibleAdminModeAction()})
        if (possible) items.push_back(std::move(*possible));
    items.push_back(menuAction());
    return MenuItem::inlineGroup(std::move(items));
}

}  // namespace tickora
