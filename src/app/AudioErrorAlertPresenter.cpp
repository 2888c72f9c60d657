#include "app/AudioErrorAlertPresenter.h"

#include "app/shell/EmailHelper.h"
#include "app/shell/LogFile.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/URLComponents.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "store/CrashReportLog.h"

namespace tickora {

AudioErrorAlertPresenter::AudioErrorAlertPresenter(std::function<Window*()> window)
    : window_(std::move(window)) {}

void AudioErrorAlertPresenter::writeToDiagnosticsLog(const std::string& text) {
    LogFile::write(text);
}

void AudioErrorAlertPresenter::logCrash(const std::string& text) {
    CrashReportLog::write(text);
}

std::string AudioErrorAlertPresenter::supportEmailURL(const std::string& subject, const std::string& body) {
    return EmailHelper::mailtoURL(kSupportEmailAddress, subject, body);
}

namespace {

void presentAlert(Window* window, const engine::AudioErrorAlert& alert) {
    std::shared_ptr<ViewController> presenter = window ? window->rootViewController() : nullptr;
    if (!presenter) {
        devlog("%s: %s", alert.title.c_str(), alert.message.c_str());
        return;
    }
    while (auto above = presenter->presentedViewController()) presenter = above;

    auto controller =
        AlertController::alertControllerWithTitle(alert.title, alert.message, AlertController::Style::Alert);
    AlertAction::Handler handler;
    if (alert.offersSupportEmail) {
        handler = [subject = alert.title, body = alert.message](AlertAction&) {
            Application* application = Application::sharedApplication();
            const std::string url = AudioErrorAlertPresenter::supportEmailURL(subject, body);
            if (!application || !application->openURL(url)) devlog("Could not open %s", url.c_str());
        };
    }
    controller->addAction(
        AlertAction::actionWithTitle(alert.buttonTitle, AlertAction::Style::Default, handler));
    if (alert.includeCancel)
        controller->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    presenter->present(controller, true);
}

}  // namespace

void AudioErrorAlertPresenter::showAlert(const engine::AudioErrorAlert& alert) {
    // Errors found off the main thread (a failed write of the recording) are shown on it.
    DispatchQueue::main().async(
        [window = window_, alert] { presentAlert(window ? window() : nullptr, alert); });
}

}  // namespace tickora
