/*
 * Keeps one process-wide set of replaceable service functions behind a mutex and routes each
 * static call to the registered function, or to a built-in default when that slot is empty.
 * registerServices overwrites only the slots the replacement fills, so several callers can each
 * register part of the set; reset empties every slot. get copies a function out under the lock,
 * and the service then runs after the lock is released.
 */
#include "ui/TKStyledCustomViews/AppShellPort.h"

#include <mutex>
#include <regex>

#include "platform/DevLog.h"
#include "platform/ServiceCensus.h"
#include "platform/URLComponents.h"
#include "platform/ui/Application.h"

namespace tickora {
namespace {

std::mutex gMutex;
// A function-local static, so the set exists on first use whatever the order of static
// initialisation.
AppShellPort::Services& services() {
    static AppShellPort::Services current;
    return current;
}
TICKORA_SERVICE_SLOTS(AppShellPortServices, services());

// Returning the std::function by value lets the service run outside the lock, so a service that
// itself calls registerServices does not deadlock on the non-recursive mutex.
template <class F>
F get(F AppShellPort::Services::*member) {
    std::lock_guard lock(gMutex);
    return services().*member;
}

// Without a shared Application the URL is only written to the log, never opened.
void openOutside(const std::string& url) {
    if (Application* app = Application::sharedApplication())
        app->openURL(url);
    else
        DevLog::write("No application to open " + url);
}

std::string schemeOf(const std::string& url) {
    // A scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
    static const std::regex scheme("^([A-Za-z][A-Za-z0-9+.-]*):");
    std::smatch match;
    // Example: "mailto:x" yields "mailto", while "/path" or ":x" has no match and yields an empty
    // string.
    return std::regex_search(url, match, scheme) ? match[1].str() : std::string();
}

}  // namespace

void AppShellPort::registerServices(const Services& replacement) {
    std::lock_guard lock(gMutex);
    Services& current = services();
    // An empty std::function in the replacement keeps the current one, so a slot can only be
    // emptied through reset.
    if (replacement.showYouTubeVideo) current.showYouTubeVideo = replacement.showYouTubeVideo;
    if (replacement.openWebPageInSafari) current.openWebPageInSafari = replacement.openWebPageInSafari;
    if (replacement.externalLinkType) current.externalLinkType = replacement.externalLinkType;
    if (replacement.replaceTapWithClickIfNeeded)
        current.replaceTapWithClickIfNeeded = replacement.replaceTapWithClickIfNeeded;
}

void AppShellPort::reset() {
    std::lock_guard lock(gMutex);
    services() = Services{};
}

void AppShellPort::showYouTubeVideo(const std::string& videoCode) {
    if (auto service = get(&Services::showYouTubeVideo)) return service(videoCode);
    // Percent-encoding the code keeps characters such as & or # from ending the v parameter.
    openOutside("https://www.youtube.com/watch?v=" + URLComponents::percentEncode(videoCode));
}

void AppShellPort::openWebPageInSafari(const std::string& url) {
    if (auto service = get(&Services::openWebPageInSafari)) return service(url);
    openOutside(url);
}

std::string AppShellPort::externalLinkType(const std::string& url, const std::optional<std::string>& prefix) {
    if (auto service = get(&Services::externalLinkType)) return service(url, prefix);
    // Scheme comparisons are exact: "HTTP" is not a web scheme.
    const std::string scheme = schemeOf(url);
    const char* kind = scheme.empty() || scheme == "http" || scheme == "https" ? "web page"
                       : scheme == "forscore"                                  ? "forScore chart"
                                                                               : "external link";
    return prefix.value_or("") + " " + kind;
}

std::string AppShellPort::replaceTapWithClickIfNeeded(const std::string& text) {
    if (auto service = get(&Services::replaceTapWithClickIfNeeded)) return service(text);
    // Tap, taps, tapped, tapping → click, clicks, clicked, clicking (keeping the capital).
    static const std::regex tap("\\b([Tt])ap(s|ped|ping)?\\b");
    std::string result;
    auto last = text.cbegin();
    // Copies the text between matches unchanged and rewrites each match. "Tapping" becomes
    // "Clicking" and "taps" becomes "clicks". The word boundaries leave "tape" and "stapled"
    // alone, and "TAP" does not match because "ap" must be lower case.
    for (std::sregex_iterator it(text.begin(), text.end(), tap), end; it != end; ++it) {
        const std::smatch& match = *it;
        result.append(last, match[0].first);
        const std::string ending = match[2].str();
        result += match[1].str() == "T" ? "Click" : "click";
        // Only "ped" and "ping" need respelling ("Tapped" becomes "Clicked"); "s" and the empty
        // ending are appended as they are.
        result += ending == "ped" ? "ed" : ending == "ping" ? "ing" : ending;
        last = match[0].second;
    }
    result.append(last, text.cend());
    return result;
}

}  // namespace tickora
