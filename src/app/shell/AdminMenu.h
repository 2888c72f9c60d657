// The developer tools beside the settings: the "Admin" menu of test and
// inspection actions, the in-memory "view sound sets" switch the library reads,
// the admin-mode flag, and the trigger that asks the main screen to run one of
// its methods by name (posts "triggerMVCmethod" with the name under
// "methodName"; the main screen runs only the names of its fixed table, any
// other is logged and ignored there).
//
// Admin mode is a process flag: off at launch, set only by the developer
// command-line switch, never by a setting, a link or a synced value. Pages the
// shell cannot reach (what's new, the inbox, the defaults browser, the label
// and pending-notification pages, the tool-tip switches) come through
// AdminMenuServices, which the settings pages install at start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "main/state/MenuDescription.h"

namespace tickora {

struct AdminMenuServices {
    std::function<void()> showWhatsNew;
    std::function<void(int messageID)> showInboxWithLoadedMessageID;
    std::function<void()> showUserDefaultsList;
    // The label list and pending notifications pages, presented with a dismiss
    // action that closes them.
    std::function<void()> showTagListView;
    std::function<void()> showPendingNotifications;
    // TKToolTip's switches for testers and demonstrations.
    std::function<bool()> showAllTipsForTesting;
    std::function<void(bool)> setShowAllTipsForTesting;
    std::function<bool()> silenceAllTipsForDemo;
    std::function<void(bool)> setSilenceAllTipsForDemo;

    static void install(AdminMenuServices services);
    static const AdminMenuServices& installed();
};

class AdminMenu {
  public:
    static constexpr const char* kNotificationName = "triggerMVCmethod";
    static constexpr const char* kMethodNameKey = "methodName";
    static constexpr const char* kMenuTitle = "Admin";
    // The developer switch that turns admin mode on for one run.
    static constexpr const char* kCommandLineSwitch = "--admin";
    // Cleared by "Test Onboarding" and "Reset Auto Yearly Wrapup" (their
    // owners, getting started and the yearly wrap-up, read them).
    static constexpr const char* kGettingStartedPresetKey = "kDefault_GettingStartedPreset";
    static constexpr const char* kYearlyWrapMenuYearKey = "yearlyWrapMenuYear";
    static constexpr const char* kYearlyNotNowDateKey = "userDefaultsYearKeyNotNowDateClicked";
    static constexpr const char* kYearlyNotNowTimesKey = "userDefaultsYearKeyNotNowTimesClicked";

    static void triggerMethodWithName(const std::string& name);

    // A new "Admin" menu of thirteen items, each item's state read now.
    static MenuDescription menu();

    static bool isViewingSoundsets();
    static void setIsViewingSoundsets(bool viewing);

    static bool isAdmin();
    static void setIsAdmin(bool admin);
    // True when the arguments hold the developer switch (before any "--").
    static bool commandLineRequestsAdmin(int argc, const char* const* argv);
};

}  // namespace tickora
