// The fetch runs through the shared HTTP client (HTTPS with verification, the
// body capped) and ends on the main queue, where the merge reads and the
// registration writes the user defaults; the gate below is touched only there.
#include "settings/remote/RemoteDefaultsUpdater.h"

#include <array>
#include <optional>
#include <string_view>

#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/HelpPages.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/URLHelper.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/MonotonicClock.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefaults.h"
#include "platform/net/HttpClient.h"

namespace tickora {
namespace {

// Merged in this order, each with what is registered already.
constexpr std::array<const char*, 2> kMergeKeys = {kHelpUrlsKey, kUrlsToOpenInSafariKey};
// Credentials and admin state: a published list must never reach them.
constexpr std::array<std::string_view, 4> kForbiddenKeys = {"accessToken", "keyExpiry", "tickoraStats",
                                                            "TK_UID"};

// A settings list is small and shallow; anything beyond this is not one.
PropertyListLimits listLimits() {
    PropertyListLimits limits;
    limits.maxBytes = RemoteDefaultsUpdater::kMaximumBodyBytes;
    limits.maxDepth = 16;
    limits.maxObjects = 20'000;
    limits.maxExpandedBytes = 8u << 20;
    return limits;
}

// One update at a time, and not again within the minimum interval of the last start.
struct UpdateGate {
    bool inFlight = false;
    std::optional<double> lastStart;
};
UpdateGate& gate() {
    static UpdateGate shared;
    return shared;
}

Error updaterError(int code, const char* description) {
    return Error(RemoteDefaultsUpdater::kErrorDomain, code, description);
}

// The dictionary when every value in it is text; otherwise none.
std::optional<Dictionary> textDictionary(const Value& value) {
    const Dictionary* dictionary = value.asDictionary();
    if (!dictionary) return std::nullopt;
    for (const auto& [key, entry] : *dictionary)
        if (!entry.isString()) return std::nullopt;
    return *dictionary;
}

Dictionary mergedDictionary(const Value& local, const Value* remote) {
    Dictionary merged = textDictionary(local).value_or(Dictionary{});
    if (!remote) return merged;
    const auto remoteEntries = textDictionary(*remote);
    if (!remoteEntries) return merged;
    for (const auto& [key, address] : *remoteEntries) {
        // Addresses the application may open: only plain https ones are taken.
        if (HelpPages::isPlainHttpsAddress(*address.asString())) merged[key] = address;
    }
    return merged;
}

void logFailure(const Error& error) {
    DevLog::write(std::string(RemoteDefaultsUpdater::kLogPrefix) + error.localizedDescription);
}

}  // namespace

bool RemoteDefaultsUpdater::isForbiddenKey(const std::string& key) {
    for (std::string_view forbidden : kForbiddenKeys)
        if (key == forbidden) return true;
    return false;
}

Status RemoteDefaultsUpdater::registerRemoteDefaults(const Data& body, UserDefaults& defaults) {
    if (body.size() > kMaximumBodyBytes) return updaterError(kInvalidResponseCode, kInvalidResponse);
    Result<Value> parsed = PropertyList::parse(body, listLimits());
    if (!parsed) return parsed.error();
    const Dictionary* list = parsed->asDictionary();
    if (!list) return updaterError(kInvalidPlistFormatCode, kInvalidPlistFormat);

    Dictionary toRegister;
    for (const auto& [key, value] : *list) {
        if (isForbiddenKey(key)) continue;
        toRegister[key] = value;
    }
    for (const char* mergeKey : kMergeKeys) {
        auto remote = list->find(mergeKey);
        toRegister[mergeKey] = Value(mergedDictionary(defaults.objectForKey(mergeKey),
                                                      remote == list->end() ? nullptr : &remote->second));
    }
    defaults.registerDefaults(toRegister);
    return {};
}

void RemoteDefaultsUpdater::updateFromRemoteDefaults() {
    UpdateGate& state = gate();
    const double now = MonotonicClock::now();
    if (state.inFlight || (state.lastStart && now - *state.lastStart < kMinimumIntervalSeconds)) return;
    performUpdateFromRemoteDefaultsWithCompletionHandler(nullptr);
}

void RemoteDefaultsUpdater::performUpdateFromRemoteDefaultsWithCompletionHandler(
    std::function<void()> completion) {
    auto finish = [completion = std::move(completion)](const std::optional<Error>& error) {
        gate().inFlight = false;
        if (error) logFailure(*error);
        if (completion) completion();
    };
    const auto url = MakerWebsite::urlForPath(kListPath);
    if (!url) {
        // A build without a website has no list to fetch; nothing to log.
        DispatchQueue::main().async([finish] { finish(std::nullopt); });
        return;
    }
    gate().inFlight = true;
    gate().lastStart = MonotonicClock::now();

    HttpRequest request = HttpRequest::get(*url);
    request.timeoutInterval = kTimeoutSeconds;
    request.maximumResponseBytes = kMaximumBodyBytes;
    // Always from the network: no proxy or intermediate cache may answer for it.
    request.setValue("no-cache", "Cache-Control");
    request.setValue("no-cache", "Pragma");
    HttpClient::shared().send(std::move(request), [finish](Result<HttpResponse> result) {
        if (!result) return finish(result.error());
        if (result->statusCode != 200) return finish(updaterError(kInvalidResponseCode, kInvalidResponse));
        Status status = registerRemoteDefaults(result->bodyData(), UserDefaults::standardUserDefaults());
        finish(status ? std::nullopt : std::optional<Error>(status.error()));
    });
}

void RemoteDefaultsUpdater::install() {
    ApplicationDelegateServices services = ApplicationDelegateServices::installed();
    // A step installed before the launch (a test's) is kept.
    if (services.updateFromRemoteDefaults) return;
    services.updateFromRemoteDefaults = [] { RemoteDefaultsUpdater().updateFromRemoteDefaults(); };
    ApplicationDelegateServices::install(std::move(services));
}

void RemoteDefaultsUpdater::resetForTesting() {
    gate() = UpdateGate{};
}

}  // namespace tickora
