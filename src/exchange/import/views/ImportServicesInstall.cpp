/*
 * Installs the ImportServices callbacks that put an import on screen. Progress goes to the shared
 * global HUD, and alerts become AlertControllers shown over the topmost presented screen. Page
 * requests go through the Coordinator, and demo marks and log text go to ImportQueue and LogFile.
 * The HUD is held in one function-local QPointer, so updates and dismissal act on whatever HUD
 * showProgress last got. A pointer that is null, because nothing was shown, the HUD was deleted or
 * it was dismissed, makes updates do nothing.
 */
#include "exchange/import/views/ImportServicesInstall.h"

#include <QPointer>

#include "app/navigation/Coordinator.h"
#include "app/shell/LogFile.h"
#include "exchange/import/ImportQueue.h"
#include "exchange/import/ImportServices.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora {

namespace {

// The one display the running imports share, as the global display is one.
QPointer<HUD>& progressHUD() {
    // QPointer goes null by itself when the HUD object is deleted, so a destroyed display is never
    // reached through it.
    static QPointer<HUD> hud;
    return hud;
}

// Buttons become Default-style actions in the given order. A button without an action gets an
// empty handler, and the action is captured by value so it outlives the ImportAlert.
std::shared_ptr<AlertController> alertFor(const ImportAlert& alert) {
    auto controller =
        AlertController::alertControllerWithTitle(alert.title, alert.message, AlertController::Style::Alert);
    for (const ImportAlertButton& button : alert.buttons) {
        AlertAction::Handler handler;
        if (button.action) handler = [action = button.action](AlertAction&) { action(); };
        controller->addAction(AlertAction::actionWithTitle(button.title, AlertAction::Style::Default, handler));
    }
    return controller;
}

}  // namespace

void installImportServices() {
    ImportServices services;
    services.showProgress = [](const std::string& title, float fraction) {
        // Each call replaces the stored pointer with the newly returned HUD; if none comes back,
        // mode and progress are not set.
        progressHUD() = GlobalProgressHUD::showGlobalProgressHUDWithTitle(title);
        if (!progressHUD()) return;
        progressHUD()->setMode(HUD::Mode::Determinate);
        progressHUD()->setProgress(fraction);
    };
    services.updateProgress = [](const std::string& text, float fraction) {
        if (!progressHUD()) return;
        progressHUD()->setMode(HUD::Mode::Determinate);
        progressHUD()->setLabelText(text);
        progressHUD()->setProgress(fraction);
    };
    services.dismissProgress = [] {
        // Clearing the pointer makes later updateProgress calls no-ops until the next
        // showProgress.
        GlobalProgressHUD::dismissGlobalHUD();
        progressHUD() = nullptr;
    };
    services.showAlert = [](const ImportAlert& alert) {
        // On the window's front screen even while another application has the
        // focus: a long restore often ends while the user looks elsewhere, and
        // its summary must wait in the window rather than be lost.
        Window* window = Window::keyWindow();
        // Following presentedViewController up the chain puts the alert above any screen already
        // presented; with no key window or root, the global presenter is used instead.
        ViewController* front = window ? window->rootViewController().get() : nullptr;
        while (front && front->presentedViewController()) front = front->presentedViewController().get();
        if (front)
            front->present(alertFor(alert), true);
        else
            InfoAlert::presentAlertGlobally(alertFor(alert));
    };
    services.openPageWithTag = [](TickoraPage page, const std::string& tagName) {
        // The tag name travels to the page as its "tag" parameter.
        Coordinator::shared().openPage(page, {{"tag", tagName}});
    };
    services.markThatLatestDemoWasImported = &ImportQueue::markThatLatestDemoWasImported;
    services.writeToLogFile = [](const std::string& text) { LogFile::write(text); };
    ImportServices::install(std::move(services));
}

}  // namespace tickora
