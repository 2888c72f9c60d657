/*
 * Connects the application shell to the main screen. installShellServicesForMainScreen copies each
 * of four global service tables and overwrites the shell's entries with calls into Coordinator,
 * TKLayout, Scheduler, TKToolTip and TKTipManager. It then reinstalls each table, so entries set
 * by others survive. installPolyrhythmScreens gives PolyrhythmEditing hooks over the main screen,
 * held weakly. MainScreenShellHooks forwards launch shortcuts, notification links and inbox checks
 * to the screen's navigation and hooks models through a weak reference. setScreen is expected
 * before the launch's shortcut call, which consumes the flag it sets.
 */
#include "app/MainScreenShell.h"

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AppDetails.h"
#include "app/shell/NewFeatures.h"
#include "app/shell/SystemIntents.h"
#include "app/shell/TKLayout.h"
#include "app/shell/Tracking.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MainViewNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "main/state/MenusAndPromptsPort.h"
#include "messaging/Scheduler.h"
#include "messaging/TKTipManager.h"
#include "messaging/TKToolTip.h"
#include "library/screen/LibraryScreenServices.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "rhythm/tools/presets/views/PolyrhythmEditing.h"
#include "ui/controls/DeviceChecker.h"

#include <utility>

namespace tickora {

// The "Playlists Library" entries (tab bar, menu, Ctrl+2, links) arrive as
// kNC_viewPlaylistsWithTag, which the library screen answers: it sets the
// playlists' label filter and opens the playlists library.
void installShellServicesForMainScreen() {
    AppDataServices global = *AppDataServices::current();
    // An unknown raw page number is logged and nothing opens.
    global.openPage = [](std::int64_t raw) {
        if (const auto page = pages::fromRawValue(raw))
            Coordinator::shared().openPage(*page);
        else
            devlog("No page %lld to open", static_cast<long long>(raw));
    };
    global.currentlyViewingMainPage = [] { return Coordinator::shared().currentlyViewingMainPage(); };
    global.daysSinceLastSetKey = &Scheduler::daysSinceLastSetKey;
    global.numberOfTimesAlertShownForKey = &Scheduler::numberOfTimesAlertShownForKey;
    AppDataServices::install(std::move(global));

    MainScreenServices screen = *MainScreenServices::current();
    // Layouts cross the service boundary as int64 and are wrapped back into TickoraScreenLayout
    // when set.
    screen.screenLayout = [] { return static_cast<std::int64_t>(TKLayout::shared().screenLayout()); };
    screen.setScreenLayout = [](std::int64_t layout) {
        TKLayout::shared().setScreenLayout(TickoraScreenLayout{layout});
    };
    screen.savedScreenLayout = [] {
        return static_cast<std::int64_t>(TKLayout::shared().savedScreenLayout());
    };
    screen.splitScreenRatio = [] { return Coordinator::splitScreenRatio(); };
    screen.showPracticeLogWithFilterType = [](std::int64_t type) {
        Coordinator::shared().showPracticeLogWithFilterType(static_cast<int>(type));
    };
    screen.showNewFeatures = [] { Coordinator::shared().showNewFeatures(); };
    // Until the what's-new sheet exists there is nothing to open by itself at
    // launch (a placeholder would greet every user); the version stays unmarked
    // so the sheet opens once when it arrives.
    screen.newFeaturesAlreadyAutoShownForVersion = [] {
        // Short-circuits, so NewFeatures is consulted only once the what's-new screen is
        // registered.
        return !ScreenRegistry::hasScreen(screens::kWhatsNew) || NewFeatures::alreadyAutoShownForVersion();
    };
    screen.markNewFeaturesShownForThisVersion = [] { NewFeatures::markShownForThisVersion(); };
    // Only a build some store lists has a page to rate it on; without one the
    // rating bar is not offered.
    if (AppDetails::hasRatingPage()) screen.rateTickora = [] { Coordinator::shared().rateTickora(); };
    screen.openWebPage = [](const std::string& url) { Coordinator::shared().openWebPageWithUrlString(url); };
    screen.checkInboxInBackground = [] { Coordinator::shared().checkInboxInBackground(); };
    screen.popToRoot = [] { Coordinator::shared().popToRoot(); };
    MainScreenServices::install(std::move(screen));

    MenusServices menus = *MenusServices::current();
    menus.openHelpPage = [](const std::string& key) { Coordinator::shared().openHelpPageWithPage(key); };
    // Only the names "Tuner" and "Menu" open anything; any other name is logged.
    menus.openPageNamed = [](const std::string& page) {
        if (page == "Tuner")
            Coordinator::shared().showTuner();
        else if (page == "Menu")
            Coordinator::shared().showMenu();
        else
            devlog("No page named %s to open", page.c_str());
    };
    menus.showAutoSaveSettings = [] { Coordinator::shared().showAutoSaveSettings(); };
    menus.isIpadMini = [] { return DeviceChecker::isIpadMini(); };
    menus.tip = [](std::int64_t tip, std::int64_t times, std::function<void(const std::string&)> show) {
        return TKToolTip::tip(tip, times, show);
    };
    menus.knowsAboutTip = &TKToolTip::knowsAboutTip;
    MenusServices::install(std::move(menus));

    // The onboarding tip in progress, which the library's panes point out.
    LibraryScreenServices library = *LibraryScreenServices::current();
    // The tip in progress is handed to the library as an int64.
    library.processingTip = [] { return static_cast<std::int64_t>(TKTipManager::shared().processingTip()); };
    library.tipCompleted = [] { TKTipManager::shared().tipCompleted(); };
    LibraryScreenServices::install(std::move(library));
}

void installPolyrhythmScreens(const std::shared_ptr<MainScreenViewController>& screen) {
    // Held weakly so the hooks never keep the screen alive. Once it is gone, refresh and sound
    // updates do nothing, while loadedPreset still reads AppData.
    const std::weak_ptr<MainScreenViewController> weak = screen;
    PolyrhythmEditing::MainScreenHooks hooks;
    hooks.loadedPreset = [] { return AppData::data().currentlyLoadedPreset(); };
    hooks.refreshLoadedItem = [weak] {
        if (const auto main = weak.lock()) main->model().menus().context().lines->refreshLoadedItem();
    };
    hooks.updateAllSoundsFromPreset = [weak](Preset& preset) {
        if (const auto main = weak.lock())
            main->model().menus().context().lines->updateAllSoundsFromPreset(preset);
    };
    PolyrhythmEditing::install(std::move(hooks));
}

// Any non-null screen marks its start-up load as done; passing null clears the mark.
void MainScreenShellHooks::setScreen(std::shared_ptr<MainScreenViewController> screen) {
    screen_ = screen;
    startLoadDone_ = screen != nullptr;
}

bool MainScreenShellHooks::appDidFinishLaunchingWithShortCutItem(
    const std::optional<std::string>& shortcutType, bool onFirstLaunch) {
    auto screen = screen_.lock();
    // Without a screen, no shortcut returns false. A shortcut returns true whether or not it maps
    // to a page. A mapped page opens on a later main-queue turn.
    if (!screen) {
        if (!shortcutType) return false;
        if (const auto page = TickoraShortcuts::pageForShortcutType(*shortcutType))
            DispatchQueue::main().async([page = *page] { Coordinator::shared().openPage(page); });
        return true;
    }
    // std::exchange consumes the flag, so only the first first-launch call after setScreen takes
    // this branch. With no shortcut it returns false. Otherwise it forwards with onFirstLaunch
    // false, so navigation does not redo the start load. Example: after setScreen(s),
    // call(nullopt, true) returns false, and a second call(nullopt, true) is forwarded with true.
    if (onFirstLaunch && std::exchange(startLoadDone_, false)) {
        if (!shortcutType) return false;
        return screen->model().navigation().appDidFinishLaunchingWithShortCutItem(shortcutType, false);
    }
    return screen->model().navigation().appDidFinishLaunchingWithShortCutItem(shortcutType, onFirstLaunch);
}

void MainScreenShellHooks::handleDeepLink(const std::string& url) {
    // A link kind the handler knows but nobody performs yet is counted.
    Tracking::unhandledDeepLink(url);
}

void MainScreenShellHooks::appOpenedFromNotificationWithLinkURL(const std::string& link) {
    // Does nothing once the screen has been destroyed.
    if (auto screen = screen_.lock()) screen->model().hooks().appOpenedFromNotificationWithLinkURL(link);
}

void MainScreenShellHooks::backgroundInboxCheck() {
    // Does nothing once the screen has been destroyed.
    if (auto screen = screen_.lock()) screen->model().navigation().backgroundInboxCheck();
}

}  // namespace tickora
