// The admin menu's items read their state when the menu is built and act
// through the shell's own services or the pages the settings installed; an
// entry nobody installed does nothing.
#include "app/shell/AdminMenu.h"

#include <cstring>

#include "app/shell/Tracking.h"
#include "main/state/LaunchPrompts.h"
#include "main/state/RemoteCommands.h"
#include "main/state/TKState.h"
#include "platform/NotificationCenter.h"
#include "platform/ServiceCensus.h"
#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

// Main-thread flags, kept in memory only.
bool gViewingSoundsets = false;
bool gAdmin = false;

AdminMenuServices& adminServices() {
    static AdminMenuServices shared;
    return shared;
}

void postWithoutUserInfo(const char* name) {
    NotificationCenter::defaultCenter().post(name);
}

// Runs an installed service; an absent one does nothing.
template <typename... Args>
void runService(const std::function<void(Args...)>& service, Args... args) {
    if (service) service(args...);
}
bool readSwitch(const std::function<bool()>& service) {
    return service && service();
}

void testOnboarding() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(kViewedTipsDialog);
    defaults.removeObjectForKey(AdminMenu::kGettingStartedPresetKey);
    TKState::allowLaunchAlertsAgain();
    postWithoutUserInfo(kShowGettingStarted);
}

void resetAutoYearlyWrapup() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    for (const char* key : {AdminMenu::kYearlyWrapMenuYearKey, AdminMenu::kYearlyNotNowDateKey,
                            AdminMenu::kYearlyNotNowTimesKey})
        defaults.removeObjectForKey(key);
}

}  // namespace

void AdminMenuServices::install(AdminMenuServices replacement) {
    adminServices() = std::move(replacement);
}
const AdminMenuServices& AdminMenuServices::installed() {
    return adminServices();
}

void AdminMenu::triggerMethodWithName(const std::string& name) {
    NotificationCenter::defaultCenter().post(kNotificationName, nullptr,
                                             Dictionary{{kMethodNameKey, Value(name)}});
}

MenuDescription AdminMenu::menu() {
    const AdminMenuServices& s = adminServices();
    const bool allTips = readSwitch(s.showAllTipsForTesting);
    const bool silenced = readSwitch(s.silenceAllTipsForDemo);
    std::vector<MenuItem> items{
        MenuItem::action("Test New Features Bar", "",
                         [] { triggerMethodWithName("showBottomBarAsNewFeatures"); }),
        MenuItem::action("Show What's New", "",
                         [] {
                             // Both analytics paths: the product path also reports under "_" names.
                             Tracking::logProductAnalyticsEventWithName("whats new viewed");
                             runService(adminServices().showWhatsNew);
                         }),
        MenuItem::checkedAction(
            "Show All Tool Tips", "bubble.left.fill", allTips,
            [allTips] { runService(adminServices().setShowAllTipsForTesting, !allTips); }),
        MenuItem::checkedAction(
            "Silence All Tool Tips", "bubble.left.fill", silenced,
            [silenced] { runService(adminServices().setSilenceAllTipsForDemo, !silenced); }),
        MenuItem::action("System Log", "exclamationmark.triangle.fill",
                         [] { triggerMethodWithName("showSystemLog"); }),
        MenuItem::checkedAction("View SoundSets", "speaker.fill", isViewingSoundsets(),
                                [] {
                                    setIsViewingSoundsets(!isViewingSoundsets());
                                    triggerMethodWithName("refreshPresets");
                                }),
        MenuItem::action("Inbox - stand alone", "",
                         [] { runService(adminServices().showInboxWithLoadedMessageID, 0); }),
        MenuItem::action("List User Defaults", "", [] { runService(adminServices().showUserDefaultsList); }),
        MenuItem::action("Test Onboarding", "", testOnboarding),
        MenuItem::action("Qt tags view", "", [] { runService(adminServices().showTagListView); }),
        MenuItem::action("Pending Notifications", "",
                         [] { runService(adminServices().showPendingNotifications); }),
        MenuItem::action("PDF Test", "", [] { postWithoutUserInfo(kPdfTest); }),
        MenuItem::action("Reset Auto Yearly Wrapup", "exclamationmark.triangle.fill", resetAutoYearlyWrapup),
    };
    return MenuItem::submenu(kMenuTitle, "", std::move(items));
}

bool AdminMenu::isViewingSoundsets() {
    return gViewingSoundsets;
}
void AdminMenu::setIsViewingSoundsets(bool viewing) {
    gViewingSoundsets = viewing;
}

bool AdminMenu::isAdmin() {
    return gAdmin;
}
void AdminMenu::setIsAdmin(bool admin) {
    gAdmin = admin;
}

bool AdminMenu::commandLineRequestsAdmin(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        if (std::strcmp(argv[i], kCommandLineSwitch) == 0) return true;
    }
    return false;
}

TICKORA_SERVICE_SLOTS(AdminMenuServices, AdminMenuServices::installed());

}  // namespace tickora
