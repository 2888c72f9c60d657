// The shared audio-error reporting of the engine: the text goes to the
// diagnostics log and the crash reporter's log, and the user sees an
// "Audio Error" alert. The application shell and the interface register the
// presenter; without one the text goes to the developer log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Error.h"

namespace tickora::engine {

inline constexpr const char* kAudioErrorTitle = "Audio Error";
inline constexpr const char* kEmailSupportButton = "Email Support";
inline constexpr const char* kOkButton = "OK";

struct AudioErrorAlert {
    std::string title = kAudioErrorTitle;
    std::string message;
    std::string buttonTitle;     // "Email Support" or "OK"
    bool includeCancel = false;  // the e-mail variant has a cancel button
    bool offersSupportEmail =
        false;  // the button opens a mail with subject "Audio Error" and the text as body
};

class AudioErrorPresenter {
  public:
    virtual ~AudioErrorPresenter() = default;
    virtual void writeToDiagnosticsLog(const std::string& text) = 0;
    virtual void logCrash(const std::string& text) = 0;
    virtual void showAlert(const AudioErrorAlert& alert) = 0;
    // Where users may write about an audio error; "" when this build has none.
    virtual std::string supportMailAddress() = 0;
};

class AudioErrorReporter {
  public:
    // Main thread only.
    static void setPresenter(std::shared_ptr<AudioErrorPresenter> presenter);

    // "message: status" when the status is not 0; the alert offers a support e-mail.
    static void handleAudioErrorWithMessage(const std::string& message, std::int32_t status);
    // "message: description" when there is an error; the alert has a single OK.
    static void handleAudioErrorWithMessage(const std::string& message, const Error* error);

    // Reports a failed status and returns whether it was 0.
    static bool checkAudioStatus(std::int32_t status, const std::string& message);
    static bool checkAudioSuccess(bool success, const std::string& message, const Error* error);

    // An error from the output unit: its description is the message, its code the status.
    static void reportOutputUnitError(const Error& error);

    // One line for the diagnostics log or the crash reporter's log alone, with no
    // alert. Without a presenter the diagnostics line goes to the developer log
    // and the crash-log line nowhere (its callers print it themselves).
    static void writeToDiagnosticsLog(const std::string& text);
    static void logCrash(const std::string& text);
    // The presenter's support address; "" without one.
    static std::string supportMailAddress();
};

}  // namespace tickora::engine
