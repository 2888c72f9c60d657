// Screen orientation, one-time hints and the prompt that invites the user to
// allow notifications.
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Prefs.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// Orientation value passed when portrait is forced.
constexpr std::int64_t kPortrait = 1;
// Preferences page opened by the "Show Me" button.
constexpr std::int64_t kNotificationSettingsPage = 18;

void attemptRotation() {
    auto services = AppDataServices::current();
    if (services->attemptRotation) services->attemptRotation();
}

void logAlertAction(const char* action) {
    auto services = AppDataServices::current();
    // Logs nothing when no logging service is installed.
    if (services->logEvent) services->logEvent("Alert_Motivation", {{"user_action", Value(action)}});
}

}  // namespace

// The force flag is recorded in every case, even when a phone-only request on an iPad returns
// without rotating.
void AppData::forcePortraitModeState(bool force, bool phoneOnly) {
    temporarilyForcePortraitMode = force;
    if (force) {
        if (phoneOnly && DeviceInfo::isIpad()) return;
        auto services = AppDataServices::current();
        if (services->setDeviceOrientation) services->setDeviceOrientation(kPortrait);
        attemptRotation();
        return;
    }
    // On release, the saved orientation is restored, and a second rotation attempt follows 0.2
    // seconds later.
    attemptRotationToSavedOrientation();
    DispatchQueue::main().asyncAfter(0.2, [] { attemptRotation(); });
}

void AppData::attemptRotationToSavedOrientation() {
    std::int64_t orientation =
        UserDefaults::standardUserDefaults().integerForKey(kPrefKey_userOrientationLock);
    // Maps the stored lock value to the value passed on: 2 to 1, 4 to 2, 8 to 3 and 16 to 4. Any
    // other value is passed through unchanged.
    switch (orientation) {
        case 2:
            orientation = 1;
            break;
        case 4:
            orientation = 2;
            break;
        case 8:
            orientation = 3;
            break;
        case 16:
            orientation = 4;
            break;
        default:
            break;
    }
    auto services = AppDataServices::current();
    if (services->setDeviceOrientation) services->setDeviceOrientation(orientation);
}

std::string AppData::actionCompletedVersionOfKey(const std::string& key) {
    // The suffix is appended, so "kDefault_AccentFaderHint" becomes
    // "kDefault_AccentFaderHintkDefault_ActionCompleted".
    return key + "kDefault_ActionCompleted";
}

void AppData::markThatUserHasCompletedActionForKey(const std::string& key) {
    UserDefaults::standardUserDefaults().setBool(true, actionCompletedVersionOfKey(key));
}

bool AppData::userHasCompletedActionForKey(const std::string& key) const {
    return UserDefaults::standardUserDefaults().boolForKey(actionCompletedVersionOfKey(key));
}

// Removes each hint key and its action-completed key, so userHasCompletedActionForKey reads false
// again for every listed hint.
void AppData::resetToolTipHints() {
    static const char* const keys[] = {"kDefault_tipAboutViewingPresetLibrary",
                                       "kDefault_AccentFaderHint",
                                       "kDefault_RLKHFaderHint",
                                       "kDefault_UnsavedChangesHint",
                                       "kDefault_tipAboutChangingRhythm",
                                       "kDefault_tipAboutViewingPresetLibrary",
                                       "kDefault_tipAboutPlaylistManager",
                                       "kDefault_tipAboutTapToAdd",
                                       "kDefault_tipAboutHoldToEdit",
                                       "kDefault_tipAboutSwipeForMore",
                                       "kDefault_tipAboutLongPressToEdit"};
    auto& defaults = UserDefaults::standardUserDefaults();
    for (const char* key : keys) {
        defaults.removeObjectForKey(key);
        defaults.removeObjectForKey(actionCompletedVersionOfKey(key));
    }
}

bool AppData::currentVersionAlreadySetKey(const std::string& key) const {
    auto services = AppDataServices::current();
    const std::int64_t version = services->importerVersionInteger ? services->importerVersionInteger() : 0;
    // True when the stored integer equals the importer version. Without that service the version
    // is 0.
    return UserDefaults::standardUserDefaults().integerForKey(key) == version;
}

// Needs at least one notification preference on and local permission granted. A missing permission
// service counts as not granted.
bool AppData::userTickoraNotificationsOn() const {
    const bool anyOn = Prefs::isNotificationAchievementsOn() || Prefs::isNotificationDailySummaryOn() ||
                       Prefs::isNotificationWeeklySummaryOn() || Prefs::isNotificationMonthlySummaryOn() ||
                       Prefs::isNotificationDailyReminderOn() || Prefs::isNotificationInboxMessagesOn();
    if (!anyOn) return false;
    auto services = AppDataServices::current();
    return services->localPermissionsGranted ? services->localPermissionsGranted() : false;
}

void AppData::remindAboutTickoraNotifications() {
    DevLog::write("NOTIFICATIONS: maybe show get motivated popup");
    auto services = AppDataServices::current();
    // A missing service does not block the prompt.
    const bool canShowAlerts = services->canShowAlerts ? services->canShowAlerts() : true;
    const bool onMainPage = services->currentlyViewingMainPage ? services->currentlyViewingMainPage() : true;
    if (AppDataServices::playing() || !canShowAlerts || !onMainPage) return;

    auto& defaults = UserDefaults::standardUserDefaults();
    if (defaults.boolForKey("kDefault_notificationsDontAskAgain")) {
        DevLog::write("Notifications: User said 'Dont ask again'");
        return;
    }
    if (userTickoraNotificationsOn()) {
        DevLog::write("Notifications: Already enabled");
        return;
    }
    // Reading the date stores now when none exists. On a first ask that yields 0 days, but the day
    // check only applies once asked is above zero.
    const std::int64_t days =
        AppDataServices::daysSinceLastSet("kDefault_notificationPermissionLastDateAsked", true);
    const std::int64_t active = AppDataServices::timesShown("kDefault_AppBecameActiveCount", false);
    const std::int64_t asked = AppDataServices::timesShown("kDefault_notificationsNumberOfTimesAsked", false);
    // The prompt needs at least 6 activations and, after any earlier ask, 8 or more days. For
    // example, 10 activations, 1 ask and 5 days returns here; the same at 8 days goes on.
    if (active < 6 || (asked > 0 && days < 8)) return;

    if (services->temporarilyDisableShowingOfLaunchAlerts)
        services->temporarilyDisableShowingOfLaunchAlerts();
    // The ask count and date are updated before the alert is shown, so choosing "Ask Me Later"
    // still counts as an ask and restarts the 8-day wait.
    const std::int64_t nowAsked =
        AppDataServices::timesShown("kDefault_notificationsNumberOfTimesAsked", true);
    defaults.setObject(Value(Date::now()), "kDefault_notificationPermissionLastDateAsked");

    std::vector<AlertButton> actions;
    // "Show Me" also sets the don't-ask-again flag before opening the notification settings page.
    actions.push_back({"Show Me", [] {
                           logAlertAction("Show_Me");
                           UserDefaults::standardUserDefaults().setBool(true,
                                                                        "kDefault_notificationsDontAskAgain");
                           auto s = AppDataServices::current();
                           if (s->openPage) s->openPage(kNotificationSettingsPage);
                       }});
    // The "Don't Ask Again" button appears only from the third ask on, since the count here
    // already includes this ask.
    if (nowAsked > 2)
        actions.push_back({"Don't Ask Again", [] {
                               logAlertAction("Do_Not_Ask_Again");
                               UserDefaults::standardUserDefaults().setBool(
                                   true, "kDefault_notificationsDontAskAgain");
                           }});
    actions.push_back({"Ask Me Later", [] { logAlertAction("Ask_Later"); }});
    // Without an alert service the counters are still updated, but nothing is shown.
    if (services->presentAlert)
        services->presentAlert(
            "Get Motivated!",
            "Tickora can give you updates on how much you've practiced and remind you when you "
            "forget.\nYou can customise notifications in the Preferences menu.",
            std::move(actions));
}

}  // namespace tickora
