// How the user learns of an audio error: the text goes to the diagnostics log
// and the crash-report log, and an "Audio Error" alert shows it over whatever
// the window presents. Its "Email Support" button opens a mail to support with
// the text as body, through the application's allow-listed link opener; where
// no support address is configured the alert has a single "OK" instead, as no
// mail would reach anyone.
#pragma once

#include <functional>
#include <string>

#include "engine/AudioErrorReporter.h"

namespace tickora {

class Window;

class AudioErrorAlertPresenter : public engine::AudioErrorPresenter {
  public:
    // `window` answers the window to present in; without one only the logs get the text.
    explicit AudioErrorAlertPresenter(std::function<Window*()> window);

    void writeToDiagnosticsLog(const std::string& text) override;
    std::string supportMailAddress() override { return supportAddress(); }
    void logCrash(const std::string& text) override;
    void showAlert(const engine::AudioErrorAlert& alert) override;

    // "mailto:" the support address, with the subject and the body percent-encoded.
    static std::string supportEmailURL(const std::string& subject, const std::string& body);
    // Where support mail goes ("supportEmail" of the help addresses), or "" when
    // none is configured: the built-in address is a placeholder in a domain
    // reserved for examples, which no mail reaches.
    static std::string supportAddress();

  private:
    std::function<Window*()> window_;
};

}  // namespace tickora
