/*
 * Turns each analytics call into one developer-log line carrying the event or property name and,
 * when present, its parameters. The product-analytics call also passes through the app-analytics
 * one.
 */
#include "app/shell/Tracking.h"

#include <algorithm>

#include "platform/DevLog.h"

namespace tickora {

namespace {

// No parameters add nothing; otherwise the line gets a blank, then the dictionary's debug text.
std::string describe(const Dictionary& parameters) {
    return parameters.empty() ? std::string() : " " + Value(parameters).debugDescription();
}

}  // namespace

void Tracking::logEventWithName(const std::string& name, const Dictionary& parameters) {
    std::string appName = name;
    std::replace(appName.begin(), appName.end(), ' ', '_');
    DevLog::write("Analytics event " + appName + describe(parameters));
}

void Tracking::logProductAnalyticsEventWithName(const std::string& name, const Dictionary& parameters) {
    DevLog::write("Product analytics event " + name + describe(parameters));
    // Forwarded after its own line, so one call writes two lines, the second with blanks turned to
    // "_".
    logEventWithName(name, parameters);
}

void Tracking::setProductAnalyticsUserInfoWithKey(const std::string& key, const Value& value) {
    DevLog::write("Product analytics user property " + key + " = " + value.debugDescription());
}

std::string Tracking::alphaNumericNoSpaces(const std::string& text) {
    constexpr std::size_t kMaximumLength = 39;
    std::string out;
    for (char c : text) {
        const bool kept = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          c == '-' || c == '_' || c == ' ';
        if (kept) out.push_back(c == ' ' ? '_' : c);
        // Checked after each kept character, so dropped characters never count towards the limit:
        // 50 letters give the first 39.
        if (out.size() == kMaximumLength) break;
    }
    return out;
}

void Tracking::unhandledDeepLink(const std::string& url) {
    logProductAnalyticsEventWithName("unhandledDeepLink", Dictionary{{"url", Value(url)}});
}

}  // namespace tickora
