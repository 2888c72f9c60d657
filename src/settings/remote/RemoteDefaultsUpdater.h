// Takes the maker's published default settings without a new release: fetches
// "/remoteDefaults.plist.xml" from the maker's website when the application
// becomes active and registers its entries below the user's own choices (the
// registration domain, in memory for this run). "helpUrls" and
// "urlsToOpenInSafari" merge with what is registered already instead of
// replacing it.
//
// The list is outside input, so the update is guarded: HTTPS to the configured
// site only, a small body, a parse with tight nesting and count limits, keys
// that hold credentials or admin state never registered, and only https
// addresses kept in the merged dictionaries. Desktop focus changes activate the
// application often, so one fetch runs at a time and at most one starts per
// fifteen minutes.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

class UserDefaults;

class RemoteDefaultsUpdater {
  public:
    static constexpr const char* kErrorDomain = "RemoteDefaultsUpdater";
    static constexpr const char* kListPath = "/remoteDefaults.plist.xml";
    static constexpr const char* kInvalidResponse = "Invalid response from server";
    static constexpr const char* kInvalidPlistFormat = "Invalid plist format";
    static constexpr const char* kLogPrefix = "Error updating remote defaults: ";
    enum ErrorCode { kInvalidResponseCode = 1, kInvalidPlistFormatCode = 2 };

    static constexpr double kTimeoutSeconds = 60;
    static constexpr std::size_t kMaximumBodyBytes = 256 * 1024;
    static constexpr double kMinimumIntervalSeconds = 15 * 60;

    // Starts an update unless one is in flight or one started less than the
    // minimum interval ago; returns at once.
    void updateFromRemoteDefaults();
    // Fetches and registers whatever the rate limit says; the completion runs on
    // the main queue once the update has ended (failures are logged, never passed on).
    void performUpdateFromRemoteDefaultsWithCompletionHandler(std::function<void()> completion);

    // The registering half, on bytes already fetched: parse, check, merge, register.
    static Status registerRemoteDefaults(const Data& body, UserDefaults& defaults);
    // The keys the list may never set, whatever it holds.
    static bool isForbiddenKey(const std::string& key);

    // Installs the update as the application delegate's activation step,
    // unless a step is installed already.
    static void install();
    static void resetForTesting();
};

}  // namespace tickora
