/*
 * Wires local notifications into the application at start-up. It builds the desktop center around
 * a D-Bus poster, loads the requests saved in the center's file and hands the center to the shared
 * manager, then routes notification clicks to page opening. It fills the notification entries of
 * the application delegate, the coordinator and the global state only where they are still empty,
 * and installs the sets back. Finally it registers the settings page with the screen registry.
 */
#include "practice/goals/notifications/views/PracticeNotificationsInstall.h"

#include <QString>

#include <memory>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/TickoraPage.h"
#include "main/state/AppDataServices.h"
#include "messaging/notifications/DesktopNotificationCenter.h"
#include "messaging/notifications/LocalNotificationManager.h"
#include "messaging/notifications/NotificationDelegate.h"
#include "messaging/notifications/dbus/FreedesktopNotificationPoster.h"
#include "platform/ui/Application.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/notifications/PracticeNotificationCreator.h"
#include "practice/goals/notifications/views/NotificationSettingsView.h"
#include "preferences/PreferencesServices.h"
#include "sounds/SoundFiles.h"

namespace tickora {

namespace {

// Shorthand for the shared manager used by every entry below.
LocalNotificationManager& manager() {
    return LocalNotificationManager::sharedInstance();
}

// Fills an entry only when it is empty, so an entry installed earlier is left as it is.
template <class Entry, class Fn>
void keep(Entry& entry, Fn fn) {
    if (!entry) entry = std::move(fn);
}

// Gives the sound file's path, or an empty string when no path is known or it is not a regular
// file. The error-code overload keeps a failed check from throwing.
std::string soundFileFor(const std::string& name) {
    std::error_code error;
    const auto path = sounds::soundFilePath(name, "");
    return !path.empty() && std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

}  // namespace

bool PracticeNotificationsInstall::openPageNamed(const std::string& name) {
    // Matches a page's deep-link path without regard to case, so "practicelog" and "PracticeLog"
    // name the same page; the first match is opened.
    const QString wanted = QString::fromStdString(name);
    for (const TickoraPage page : pages::allCases()) {
        if (QString::fromStdString(pages::deepLinkPath(page)).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        Coordinator::shared().openPage(page);
        return true;
    }
    return false;
}

void PracticeNotificationsInstall::install(std::function<void()> raiseWindow) {
    // The starter only calls manager(), which reaches the shared instance.
    PreferencesServices::setLocalNotificationManagerStarter([] { manager(); });

    auto poster = std::make_shared<FreedesktopNotificationPoster>(&soundFileFor);
    auto center =
        std::make_shared<DesktopNotificationCenter>(poster, DesktopNotificationCenter::defaultFile());
    // Saved requests are read back before the center is handed to the manager.
    center->load();
    manager().setSystemCenter(center);
    manager().setPracticeNotificationRunner(
        [] { PracticeNotificationCreator::handleAllNotificationScheduling(); });
    NotificationDelegate::shared().setPageOpener(
        [raiseWindow = std::move(raiseWindow)](const std::string& name) {
            // The window is raised only when a page was actually opened; an unknown name returns
            // false without raising it.
            if (!openPageNamed(name)) return false;
            if (raiseWindow) raiseWindow();
            return true;
        });

    // Entries installed before the launch (a test's) are kept.
    ApplicationDelegateServices delegate = ApplicationDelegateServices::installed();
    keep(delegate.configureNotifications, [] { manager().setNotificationTypesAllowed(); });
    keep(delegate.handleAllNotificationScheduling,
         [] { PracticeNotificationCreator::handleAllNotificationScheduling(); });
    keep(delegate.setNotificationTypesAllowed, [] { manager().setNotificationTypesAllowed(); });
    keep(delegate.removeRelevantLocalNotifications, [] { manager().removeRelevantLocalNotifications(); });
    ApplicationDelegateServices::install(std::move(delegate));

    CoordinatorServices coordinator = Coordinator::shared().services();
    keep(coordinator.setNotificationTypesAllowed, [] { manager().setNotificationTypesAllowed(); });
    // Schedules the goals' daily reminders, then asks the manager to plan what is allowed.
    keep(coordinator.scheduleDailyReminderIfAllowed, [] {
        GoalManager::shared().scheduleDailyReminderNotifications();
        manager().scheduleIfAllowed(true, true, {});
    });
    Coordinator::shared().setServices(std::move(coordinator));

    AppDataServices global = *AppDataServices::current();
    keep(global.checkPreviousPermissions, [] { manager().setNotificationTypesAllowed(); });
    keep(global.localPermissionsGranted, [] { return manager().localPermissionsGranted; });
    keep(global.postTickoraFinishedNotification, [] {
        // A missing application counts as not active.
        const Application* application = Application::sharedApplication();
        manager().postTickoraFinishedNotification(application && application->applicationState() ==
                                                                     ApplicationState::Active);
    });
    AppDataServices::install(std::move(global));

    ScreenRegistry::registerPage(TickoraPage::NotificationSettings, [](const ScreenRequest& request) {
        return NotificationSettingsView::makeController(request.dismiss);
    });
}

}  // namespace tickora
