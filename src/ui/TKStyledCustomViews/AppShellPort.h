// What the styled views use of the application shell, which is built above them:
// the coordinator's help-video and browser pages, the link-kind texts and the
// desktop build's "Tap" → "Click" wording. The shell registers its own at
// start-up; until then (and in tests) plain stand-ins answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tickora {

class AppShellPort {
  public:
    struct Services {
        std::function<void(const std::string& videoCode)> showYouTubeVideo;
        std::function<void(const std::string& url)> openWebPageInSafari;
        std::function<std::string(const std::string& url, const std::optional<std::string>& prefix)>
            externalLinkType;
        std::function<std::string(const std::string& text)> replaceTapWithClickIfNeeded;
    };

    static void registerServices(const Services& services);
    static void reset();

    static void showYouTubeVideo(const std::string& videoCode);
    static void openWebPageInSafari(const std::string& url);
    // The prefix, a blank and the kind of link: "web page", "forScore chart" or "external link".
    static std::string externalLinkType(const std::string& url, const std::optional<std::string>& prefix);
    // On the desktop a help text says "Click" where a phone says "Tap".
    static std::string replaceTapWithClickIfNeeded(const std::string& text);
};

}  // namespace tickora
