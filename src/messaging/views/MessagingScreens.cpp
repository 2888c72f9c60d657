/*
 * Registers the daily reminder, inbox and pending-notifications pages with the screen registry,
 * each factory reading its options from the ScreenRequest and passing on the request's dismiss
 * callback. It also gives the coordinator a background inbox check, unless one is already set.
 */
#include "messaging/views/MessagingScreens.h"

#include <memory>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/state/AppDataServices.h"
#include "messaging/InboxViewModel.h"
#include "messaging/views/DailyNotificationView.h"
#include "messaging/views/InboxView.h"
#include "messaging/views/PendingNotificationsAdminInterface.h"
#include "preferences/Preferences.h"

namespace tickora {

namespace {

std::int64_t versionInteger() {
    const auto& version = AppDataServices::current()->importerVersionInteger;
    // 0 when the services offer no version function.
    return version ? version() : 0;
}

}  // namespace

void MessagingScreens::install() {
    PendingNotificationsAdminInterface::registerScreen();
    ScreenRegistry::registerPage(TickoraPage::DailyReminder, [](const ScreenRequest& request) {
        // showNevermind is false when the request does not carry it.
        return DailyNotificationView::makeController(Preferences::shared(),
                                                     request.parameters.count("showNevermind")
                                                         ? request.parameters.at("showNevermind").toBool()
                                                         : false,
                                                     request.dismiss);
    });
    ScreenRegistry::registerPage(TickoraPage::Inbox, [](const ScreenRequest& request) {
        const auto id = request.parameters.find("messageID");
        // messageID falls back to -1 when it is absent or cannot be read as an integer.
        const std::int64_t messageID = id != request.parameters.end() ? id->second.toInt(-1) : -1;
        return InboxView::makeController(
            std::make_shared<InboxViewModel>(versionInteger(), false, false, messageID), request.dismiss);
    });

    CoordinatorServices services = Coordinator::shared().services();
    // The services are copied, filled in only where empty so a check set elsewhere is kept, and
    // written back.
    if (!services.checkInboxInBackground)
        services.checkInboxInBackground = [] { InboxViewModel(versionInteger(), false, true, -1); };
    Coordinator::shared().setServices(std::move(services));
}

}  // namespace tickora
