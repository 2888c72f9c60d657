/*
 * Listens for the store's in-use notification for as long as this object lives. Each one is
 * answered with an alert over the window's topmost screen, offering to quit or to try again.
 */
#include "app/StoreInUseAlert.h"

#include "platform/DevLog.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "store/CoreDataManager.h"

namespace tickora {

StoreInUseAlert::StoreInUseAlert(Window& window)
    : window_(window),
      observer_(observe(kCoreDataStoreIsInUse, [this](const Notification&) { present(); })) {}

void StoreInUseAlert::present() {
    auto root = window_.rootViewController();
    // A window that has no root screen yet gets no alert.
    if (!root) return;
    // Over whatever is shown already, so the choice cannot be missed.
    ViewController* top = root.get();
    while (auto presented = top->presentedViewController()) top = presented.get();
    auto alert = AlertController::alertControllerWithTitle(
        "Library in Use",
        "Another program is using the Tickora library, so it cannot be opened. Close the other program, "
        "then try again.",
        AlertController::Style::Alert);
    // Quit has the Cancel style, so dismissing the alert the cancel way chooses it.
    alert->addAction(AlertAction::actionWithTitle("Quit", AlertAction::Style::Cancel, [](AlertAction&) {
        if (auto* app = Application::sharedApplication()) app->quit();
    }));
    auto retry = AlertAction::actionWithTitle("Try Again", AlertAction::Style::Default, [](AlertAction&) {
        devlog("Trying the library again at the user's request");
        CoreDataManager::sharedManager().retryLoadingStore();
    });
    alert->addAction(retry);
    // Try Again is marked as the preferred action, so it is the highlighted default.
    alert->setPreferredAction(retry);
    top->present(alert, true);
}

}  // namespace tickora
