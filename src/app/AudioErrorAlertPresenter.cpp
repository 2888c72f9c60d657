/*
 * Implements the audio error presenter: log text is written straight to the diagnostics and
 * crash-report files, while showAlert moves to the main queue and waits its turn in the greeting
 * queue before presenting over the topmost controller. A support address counts only when its
 * domain is none of a fixed list of reserved names; an empty answer turns the email alert into a
 * single OK button with no handler.
 */
#include "app/AudioErrorAlertPresenter.h"

#include <algorithm>
#include <cctype>

#include "app/shell/EmailHelper.h"
#include "app/shell/HelpPages.h"
#include "app/shell/LogFile.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/GreetingQueue.h"
#include "platform/URLComponents.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "store/CrashReportLog.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

// The window is asked for only when the alert is about to show, not when the presenter is built.
AudioErrorAlertPresenter::AudioErrorAlertPresenter(std::function<Window*()> window)
    : window_(std::move(window)) {}

void AudioErrorAlertPresenter::writeToDiagnosticsLog(const std::string& text) {
    LogFile::write(text);
}

void AudioErrorAlertPresenter::logCrash(const std::string& text) {
    CrashReportLog::write(text);
}

std::string AudioErrorAlertPresenter::supportEmailURL(const std::string& subject, const std::string& body) {
    return EmailHelper::mailtoURL(supportAddress(), subject, body);
}

std::string AudioErrorAlertPresenter::supportAddress() {
    const std::string address = HelpPages::urlString(HelpPages::kSupportEmail);
    // The domain is taken after the last '@'; an address without one counts as unconfigured.
    const auto at = address.rfind('@');
    if (at == std::string::npos) return {};
    std::string domain = address.substr(at + 1);
    std::transform(domain.begin(), domain.end(), domain.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // A tail matches the whole domain or its end after a dot: a domain ending in ".test" matches
    // "test", one ending in "contest" does not.
    const auto endsWith = [&domain](const std::string& tail) {
        return domain == tail || (domain.size() > tail.size() &&
                                  domain.compare(domain.size() - tail.size(), tail.size(), tail) == 0 &&
                                  domain[domain.size() - tail.size() - 1] == '.');
    };
    for (const char* reserved : {"example", "invalid", "test", "localhost", "example.com", "example.net", "example.org"})
        if (endsWith(reserved)) return {};
    return address;
}

namespace {

void presentAlert(Window* window, const engine::AudioErrorAlert& alert) {
    // Without a window or a root controller the alert text goes only to the developer log.
    std::shared_ptr<ViewController> presenter = window ? window->rootViewController() : nullptr;
    if (!presenter) {
        devlog("%s: %s", alert.title.c_str(), alert.message.c_str());
        return;
    }
    while (auto above = presenter->presentedViewController()) presenter = above;

    AlertAction::Handler handler;
    std::string buttonTitle = alert.buttonTitle;
    bool includeCancel = alert.includeCancel;
    // With no usable address the button becomes OK, the cancel button is dropped and the handler
    // stays empty.
    if (alert.offersSupportEmail && AudioErrorAlertPresenter::supportAddress().empty()) {
        buttonTitle = engine::kOkButton;
        includeCancel = false;
    } else if (alert.offersSupportEmail) {
        // Title and message are copied into the handler as the mail's subject and body; a missing
        // application or a refused link is only logged.
        handler = [subject = alert.title, body = alert.message](AlertAction&) {
            Application* application = Application::sharedApplication();
            const std::string url = AudioErrorAlertPresenter::supportEmailURL(subject, body);
            if (!application || !application->openURL(url)) devlog("Could not open %s", url.c_str());
        };
    }
    InfoAlert::alertFromVC(presenter, alert.title, alert.message, buttonTitle, includeCancel, handler);
}

}  // namespace

void AudioErrorAlertPresenter::showAlert(const engine::AudioErrorAlert& alert) {
    // Errors found off the main thread (a failed write of the recording) are shown on it.
    // It opens by itself, so it waits for whatever the window shows.
    DispatchQueue::main().async([window = window_, alert] {
        GreetingQueue::shared().enqueue(alert.title,
                                        [window, alert] { presentAlert(window ? window() : nullptr, alert); });
    });
}

}  // namespace tickora
