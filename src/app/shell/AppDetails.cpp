/*
 * Builds the version texts from the compile-time version macros unless a test has replaced them,
 * and keeps the device token and the test overrides for the bundle info and the rating link as
 * process-wide values. Every read and write of that shared state takes the one mutex, so they may
 * be set and read from any thread.
 */
#include "app/shell/AppDetails.h"

#include <mutex>

namespace tickora {

namespace {

std::mutex gMutex;
std::string gDeviceToken;
std::optional<AppDetails::BundleInfo> gTestingInfo;
std::optional<std::string> gTestingRatingURL;

// Each field stays unset when its macro is not defined, which later reads as "N/A".
AppDetails::BundleInfo builtInfo() {
    AppDetails::BundleInfo info;
#ifdef TICKORA_SHORT_VERSION
    info.shortVersion = TICKORA_SHORT_VERSION;
#endif
#ifdef TICKORA_BUILD_STRING
    info.build = TICKORA_BUILD_STRING;
#endif
    return info;
}

AppDetails::BundleInfo bundleInfo() {
    std::lock_guard lock(gMutex);
    // A test override replaces both fields at once. The result is returned by value, so the lock
    // is released before the caller uses it.
    return gTestingInfo ? *gTestingInfo : builtInfo();
}

std::string orNotAvailable(const std::optional<std::string>& text) {
    // An empty text reads "N/A" just like a missing one.
    return text && !text->empty() ? *text : AppDetails::kNotAvailable;
}

}  // namespace

std::string AppDetails::shortVersionString() {
    return orNotAvailable(bundleInfo().shortVersion);
}

std::string AppDetails::buildString() {
    return orNotAvailable(bundleInfo().build);
}

std::string AppDetails::tickoraVersionString() {
    // With no version macro this gives "Tickora N/A ".
    return appName() + " " + shortVersionString() + " ";
}

std::string AppDetails::versionAndBuildString() {
    return shortVersionString() + " " + buildString();
}

// No store lists this build, so there is no page to link to.
std::string AppDetails::ratingURL() {
    std::lock_guard lock(gMutex);
    // Empty unless a test has set a link, which makes hasRatingPage false in a normal run.
    return gTestingRatingURL.value_or(std::string());
}

void AppDetails::setRatingURLForTesting(std::optional<std::string> url) {
    std::lock_guard lock(gMutex);
    gTestingRatingURL = std::move(url);
}

std::string AppDetails::appStoreURL() {
    return {};
}

std::string AppDetails::deviceToken() {
    std::lock_guard lock(gMutex);
    return gDeviceToken;
}

void AppDetails::setDeviceToken(std::string token) {
    std::lock_guard lock(gMutex);
    gDeviceToken = std::move(token);
}

void AppDetails::setBundleInfoForTesting(std::optional<BundleInfo> info) {
    std::lock_guard lock(gMutex);
    gTestingInfo = std::move(info);
}

}  // namespace tickora
