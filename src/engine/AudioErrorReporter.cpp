/*
 * Routes audio errors through one process-wide presenter held under a mutex: the two
 * handleAudioErrorWithMessage forms build the text and choose the alert kind, and present sends it
 * to the diagnostics log, the crash log and an alert, in that order. Each call takes its own copy
 * of the presenter, so a setPresenter made meanwhile affects only later reports.
 */
#include "engine/AudioErrorReporter.h"

#include <mutex>

#include "platform/DevLog.h"

namespace tickora::engine {

namespace {

std::mutex gMutex;
std::shared_ptr<AudioErrorPresenter> gPresenter;

// Returns a copy of the shared pointer, so the presenter stays alive for the caller even if
// setPresenter swaps it out, and the mutex is not held while the presenter's methods run.
std::shared_ptr<AudioErrorPresenter> currentPresenter() {
    std::lock_guard lock(gMutex);
    return gPresenter;
}

void present(const std::string& text, AudioErrorAlert alert) {
    std::shared_ptr<AudioErrorPresenter> presenter = currentPresenter();
    if (!presenter) {
        DevLog::write(std::string(kAudioErrorTitle) + ": " + text);
        return;
    }
    presenter->writeToDiagnosticsLog(text);
    presenter->logCrash(text);
    alert.message = text;
    presenter->showAlert(alert);
}

}  // namespace

void AudioErrorReporter::setPresenter(std::shared_ptr<AudioErrorPresenter> presenter) {
    std::lock_guard lock(gMutex);
    gPresenter = std::move(presenter);
}

void AudioErrorReporter::handleAudioErrorWithMessage(const std::string& message, std::int32_t status) {
    // A status of -50 with "Start failed" gives "Start failed: -50"; a status of 0 leaves the
    // message bare.
    const std::string text = status != 0 ? message + ": " + std::to_string(status) : message;
    AudioErrorAlert alert;
    alert.buttonTitle = kEmailSupportButton;
    alert.includeCancel = true;
    alert.offersSupportEmail = true;
    present(text, alert);
}

void AudioErrorReporter::handleAudioErrorWithMessage(const std::string& message, const Error* error) {
    const std::string text = error ? message + ": " + error->localizedDescription : message;
    AudioErrorAlert alert;
    alert.buttonTitle = kOkButton;
    present(text, alert);
}

bool AudioErrorReporter::checkAudioStatus(std::int32_t status, const std::string& message) {
    if (status != 0) handleAudioErrorWithMessage(message, status);
    return status == 0;
}

bool AudioErrorReporter::checkAudioSuccess(bool success, const std::string& message, const Error* error) {
    if (!success) handleAudioErrorWithMessage(message, error);
    return success;
}

void AudioErrorReporter::reportOutputUnitError(const Error& error) {
    // Goes through the status form, so these errors get the support e-mail alert; a code of 0
    // leaves the description without a suffix.
    handleAudioErrorWithMessage(error.localizedDescription, static_cast<std::int32_t>(error.code));
}

void AudioErrorReporter::writeToDiagnosticsLog(const std::string& text) {
    if (auto presenter = currentPresenter())
        presenter->writeToDiagnosticsLog(text);
    else
        DevLog::write(text);
}

void AudioErrorReporter::logCrash(const std::string& text) {
    if (auto presenter = currentPresenter()) presenter->logCrash(text);
}

std::string AudioErrorReporter::supportMailAddress() {
    auto presenter = currentPresenter();
    return presenter ? presenter->supportMailAddress() : std::string();
}

}  // namespace tickora::engine
