/*
 * Screens each incoming link before acting on it. refusalOf rejects oversized, unparsable,
 * foreign-scheme or control-character links; getDeepLinkTypeFor then tries the host against pages,
 * remote actions, tips and link types in that order, and the first match wins. Page, tip and
 * polyrhythm links first close presented screens and hold off launch alerts, then act on the main
 * queue after kActionDelay, while remote actions run at once. Everything above the shell is
 * reached through the installed DeepLinkServices, and a missing entry is logged or skipped. Custom
 * remote actions share one guard flag, and a delayed main-queue reset tagged by a request counter
 * clears it.
 */
#include "app/shell/DeepLinkHandler.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/shell/AdminMenu.h"
#include "app/shell/ExecuteActionWrapper.h"
#include "app/shell/LaunchAlertHoldOff.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ServiceCensus.h"
#include "platform/URLComponents.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "sounds/SampleCatalogue.h"
#include "store/CoreDataManager.h"

namespace tickora {

namespace {

// A function-local static, empty until install is called.
DeepLinkServices& installed() {
    static DeepLinkServices services;
    return services;
}
TICKORA_SERVICE_SLOTS(DeepLinkServices, installed());

// Custom actions run from links stay closed to further custom links until this
// request's guard ends.
bool gCustomLinkGuard = false;
// A pending reset clears the flag only when neither a later request nor resetForTesting has
// increased this counter since that reset was scheduled.
std::uint64_t gCustomLinkGuardRequest = 0;

// Lowercases ASCII letters only. Other bytes are unchanged, so non-ASCII letters must match
// exactly.
std::string folded(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    // The size test is a shortcut: folding never changes the length.
    return a.size() == b.size() && folded(a) == folded(b);
}

// Strips leading and trailing slashes only; an empty or all-slash path gives an empty string. For
// example, "//play/" gives "play": first is 2, last is 5, and the length is 5 - 2 + 1 = 4.
std::string trimmedSlashes(const std::string& path) {
    const auto first = path.find_first_not_of('/');
    if (first == std::string::npos) return {};
    return path.substr(first, path.find_last_not_of('/') - first + 1);
}

bool hasControlCharacter(const std::string& text) {
    // Bytes below 0x20 and DEL count as control characters. Reading bytes as unsigned lets bytes
    // from 0x80 up pass.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

bool hasControlCharacter(const URLComponents& link) {
    // Checks the host, the path and every query name and value. The scheme is compared separately
    // in refusalOf.
    if (hasControlCharacter(link.host) || hasControlCharacter(link.path)) return true;
    if (link.queryItems) {
        for (const auto& item : *link.queryItems)
            if (hasControlCharacter(item.name) || hasControlCharacter(item.value.value_or(""))) return true;
    }
    return false;
}

// A path to a library file: it ends in ".zef" (any letter case) and never
// steps out of its folder.
bool isLibraryFilePath(const std::string& path) {
    static constexpr std::string_view kExtension = ".zef";
    // The path must be absolute and longer than the extension alone.
    if (path.size() <= kExtension.size() || path.front() != '/') return false;
    // The extension is compared after folding, so "/a/B.ZEF" is accepted.
    if (folded(path.substr(path.size() - kExtension.size())) != kExtension) return false;
    std::size_t start = 1;
    // Walks each slash-separated segment up to the end of the path; empty segments from doubled or
    // trailing slashes are allowed. For example, "/a/../b.zef" is rejected at its ".." segment.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string describe(const DeepLinkParameters& parameters) {
    // Used only for log lines. Names and values are inserted without escaping.
    std::string text = "[";
    for (const auto& [name, value] : parameters) {
        if (text.size() > 1) text += ", ";
        text += "\"" + name + "\": \"" + value + "\"";
    }
    return text + "]";
}

std::optional<TickoraPage> matchPage(const std::string& host) {
    for (TickoraPage page : pages::allCases())
        if (equalsIgnoringCase(host, pages::deepLinkPath(page))) return page;
    return std::nullopt;
}

std::optional<RemoteDeviceAction> matchAction(const std::string& host, const std::string& path) {
    // Only the transport host matches. The path is compared after trimming slashes and folding
    // case, so "/Start/" compares as "start".
    if (!equalsIgnoringCase(host, kTransportHost)) return std::nullopt;
    const std::string trimmed = folded(trimmedSlashes(path));
    // An unset custom link has an empty path: a bare transport link must not run it.
    if (trimmed.empty()) return std::nullopt;
    for (RemoteDeviceAction action : remoteactions::allCases())
        if (trimmed == folded(remoteactions::deepLinkPath(action))) return action;
    return std::nullopt;
}

std::optional<TickoraTip> matchTip(const std::string& host) {
    for (TickoraTip tip : deeplinks::kAllTips)
        if (equalsIgnoringCase(host, deeplinks::deepLinkPath(tip))) return tip;
    return std::nullopt;
}

std::optional<DeepLinkType> matchLinkType(const std::string& host) {
    for (DeepLinkType type : deeplinks::kAllLinkTypes)
        if (equalsIgnoringCase(host, deeplinks::deepLinkPath(type))) return type;
    return std::nullopt;
}

// Every screen over the main navigation closes, and launch alerts keep away
// from the page the link is about to show.
void dismissAndHoldOffAlerts() {
    // The dismiss entry is optional, but launch alerts are held off even when it is missing.
    if (installed().dismissPresentedScreens) installed().dismissPresentedScreens();
    LaunchAlertHoldOff::temporarilyDisableShowingOfLaunchAlerts();
}

void later(std::function<void()> action) {
    // The action runs after kActionDelay on the main queue, behind the dismissals already started.
    DispatchQueue::main().asyncAfter(DeepLinkHandler::kActionDelay, std::move(action));
}

void openPage(TickoraPage page, const DeepLinkParameters& parameters) {
    if (installed().openPage)
        installed().openPage(page, parameters);
    else
        devlog("No coordinator to open %s", pages::deepLinkPath(page).c_str());
}

void runTip(TickoraTip tip) {
    // The processing tip is recorded before any page opens, when that entry is installed.
    if (installed().setProcessingTip) installed().setProcessingTip(tip);
    switch (tip) {
        case TickoraTip::SongLookupTip:
        case TickoraTip::AudioFileTip:
            openPage(TickoraPage::Library, {});
            break;
        case TickoraTip::PlaylistManagerTip:
            openPage(TickoraPage::Playlist, {});
            break;
        // These two tips open nothing and only log.
        case TickoraTip::NoTip:
        case TickoraTip::CreateNewPlaylistTip:
            devlog("!No tip - should't be here");
            break;
    }
}

void runPolyrhythm(const DeepLinkParameters& parameters) {
    devlog("Polyrhythm received with params: %s", describe(parameters).c_str());
    // The catalogue size bounds the sound indices the link may pick.
    const auto settings =
        PolyrhythmLinkSettings::fromParameters(parameters, static_cast<std::int64_t>(sounds::kCatalogueSize));
    PolyrhythmHelpers::createPolyrhythm(settings.tempo, settings.rateA, settings.rateB, settings.grid,
                                        settings.aSound, settings.bSound, [] {
                                            // Once the polyrhythm is created, this returns to the
                                            // main screen, when installed, and then asks the main
                                            // screen by name to show the sequencer.
                                            if (installed().returnToMainScreen)
                                                installed().returnToMainScreen();
                                            AdminMenu::triggerMethodWithName("showSequencerIfNotVisible");
                                        });
}

// A custom action whose address leads back here would run again and again.
bool runAction(RemoteDeviceAction action) {
    // A nonzero custom link number marks an action as custom. Other actions ignore the guard and
    // never set it.
    const bool custom = remoteactions::customDeepLinkNumber(action) != 0;
    if (custom && gCustomLinkGuard) {
        devlog("Ignored custom link %lld: a custom link ran less than %.1f s ago",
               static_cast<long long>(remoteactions::rawValue(action)),
               DeepLinkHandler::kCustomLinkGuardSeconds);
        return false;
    }
    if (custom) {
        // The guard is set before the action runs, so a custom action whose address produces
        // another custom link is refused.
        gCustomLinkGuard = true;
        const std::uint64_t request = ++gCustomLinkGuardRequest;
        // The reset is scheduled kCustomLinkGuardSeconds ahead, tagged with this request's counter
        // value.
        DispatchQueue::main().asyncAfter(DeepLinkHandler::kCustomLinkGuardSeconds, [request] {
            if (request == gCustomLinkGuardRequest) gCustomLinkGuard = false;
        });
    }
    ExecuteActionWrapper::execute(action);
    return true;
}

// Logs the reason and its detail when a reason is given, then always logs the generic line and
// returns the unhandled value.
std::int64_t unhandled(const char* reason, const std::string& detail = {}) {
    if (reason) devlog("%s%s", reason, detail.c_str());
    devlog("No matching enum found for the URL");
    return static_cast<std::int64_t>(DeepLinkType::unhandled);
}

constexpr std::int64_t kHandled = static_cast<std::int64_t>(DeepLinkType::handled);

}  // namespace

// Query items are read in order. A later value for the same name overwrites an earlier one, and an
// item with no value removes the name. For example, "?a=1&a=2" gives a=2, while "?a=1&a" gives no
// a.
DeepLinkParameters DeepLinkHandler::parametersOf(const URLComponents& components) {
    DeepLinkParameters parameters;
    if (!components.queryItems) return parameters;
    for (const auto& item : *components.queryItems) {
        if (item.value)
            parameters[item.name] = *item.value;
        else
            parameters.erase(item.name);
    }
    return parameters;
}

std::optional<std::string> DeepLinkHandler::refusalOf(const std::string& url) {
    // The length is checked before parsing, so overlong text is never parsed.
    if (url.size() > kMaxLinkBytes) return "Refused a link of " + std::to_string(url.size()) + " bytes";
    const auto link = URLComponents::parse(url);
    if (!link) return "Not a readable link";
    // The scheme must equal kTickoraScheme exactly; only the log message cuts it to 32 characters.
    if (link->scheme != kTickoraScheme) return "Not a link of our scheme: " + link->scheme.substr(0, 32);
    if (hasControlCharacter(*link)) return "Refused a link with a control character";
    return std::nullopt;
}

bool DeepLinkHandler::isLibraryFileURL(const std::string& url) {
    // Accepts only the file scheme, with an empty or "localhost" host.
    if (url.size() > kMaxLinkBytes) return false;
    const auto link = URLComponents::parse(url);
    return link && link->scheme == "file" && (link->host.empty() || link->host == "localhost") &&
           !hasControlCharacter(*link) && isLibraryFilePath(link->path);
}

std::int64_t DeepLinkHandler::getDeepLinkTypeFor(const std::string& url) {
    if (const auto refusal = refusalOf(url)) return unhandled(refusal->c_str());
    // refusalOf returns no refusal only after it has parsed this same text, so dereferencing the
    // result below relies on that parse succeeding.
    const auto link = URLComponents::parse(url);
    const DeepLinkParameters parameters = parametersOf(*link);

    if (const auto page = matchPage(link->host)) {
        devlog("Matched TickoraPage: %s, Params: %s", pages::deepLinkPath(*page).c_str(),
               describe(parameters).c_str());
        dismissAndHoldOffAlerts();
        later([page = *page, parameters] { openPage(page, parameters); });
        return kHandled;
    }
    if (const auto action = matchAction(link->host, link->path)) {
        devlog("Matched RemoteDeviceAction: %s, Params: %s", remoteactions::displayName(*action).c_str(),
               describe(parameters).c_str());
        // The result of runAction is not used, so a custom action refused by the guard still
        // reports handled.
        runAction(*action);
        return kHandled;
    }
    if (const auto tip = matchTip(link->host)) {
        devlog("Matched Tip: %s, Params: %s", deeplinks::deepLinkPath(*tip).c_str(),
               describe(parameters).c_str());
        dismissAndHoldOffAlerts();
        later([tip = *tip] { runTip(tip); });
        return kHandled;
    }
    const auto type = matchLinkType(link->host);
    // No matching type logs only the generic line; a matched unhandled entry returns below without
    // logging.
    if (!type) return unhandled(nullptr);
    if (*type == DeepLinkType::unhandled) return static_cast<std::int64_t>(DeepLinkType::unhandled);
    devlog("Matched DeepLinkType: %s, Params: %s", deeplinks::deepLinkPath(*type).c_str(),
           describe(parameters).c_str());
    dismissAndHoldOffAlerts();
    // Only polyrhythm schedules an action. Any other matched type still dismisses screens and
    // holds off alerts, then reports handled with nothing run.
    if (*type == DeepLinkType::polyrhythm) later([parameters] { runPolyrhythm(parameters); });
    return kHandled;
}

PolyrhythmLinkSettings PolyrhythmLinkSettings::fromParameters(const DeepLinkParameters& parameters,
                                                              std::int64_t soundCount) {
    // A missing name gives nullopt, while a present but empty value gives an empty string.
    const auto text = [&](const char* name) -> std::optional<std::string> {
        const auto found = parameters.find(name);
        if (found == parameters.end()) return std::nullopt;
        return found->second;
    };
    // A number within [low, high], else the fallback, saying why.
    const auto bounded = [&](const char* name, std::int64_t low, std::int64_t high, std::int64_t fallback) {
        const auto given = text(name);
        if (!given) return fallback;
        // A missing name returns the fallback without logging. Unparsable or out-of-range text is
        // logged and also falls back; for example, tempo="abc" gives kDefaultTempo.
        const auto value = PolyrhythmHelpers::integerFromText(given);
        if (!value || *value < low || *value > high) {
            devlog("Polyrhythm %s \"%s\" is not a number from %lld to %lld: %lld instead", name,
                   given->c_str(), static_cast<long long>(low), static_cast<long long>(high),
                   static_cast<long long>(fallback));
            return fallback;
        }
        return *value;
    };
    const auto sound = [&](const char* name) -> std::optional<std::int64_t> {
        // For example, with soundCount 10, a value of 9 is kept, while 10 or -1 is logged and
        // gives nullopt.
        const auto value = PolyrhythmHelpers::integerFromText(text(name));
        // 0 or absent is the link's way to keep the line's sound; anything else
        // outside the catalogue is a fault of the link, said as such.
        if (!value || *value == 0) return std::nullopt;
        if (*value < 0 || *value >= soundCount) {
            devlog("Polyrhythm %s %lld is not in the sound catalogue: the line keeps its sound", name,
                   static_cast<long long>(*value));
            return std::nullopt;
        }
        return value;
    };

    PolyrhythmLinkSettings settings;
    settings.tempo = bounded("tempo", kMinTempo, kMaxTempo, kDefaultTempo);
    settings.rateA = bounded("rateA", 1, kMaxRate, kDefaultRateA);
    settings.rateB = bounded("rateB", 1, kMaxRate, kDefaultRateB);
    // Grid is on for any integer of 1 or more. An absent or unparsable value counts as 0, which
    // leaves it off.
    settings.grid = PolyrhythmHelpers::integerFromText(text("grid")).value_or(0) >= 1;
    settings.aSound = sound("aSound");
    settings.bSound = sound("bSound");
    return settings;
}

void DeepLinkHandler::install(DeepLinkServices services) {
    installed() = std::move(services);
}

void DeepLinkHandler::resetForTesting() {
    installed() = {};
    gCustomLinkGuard = false;
    // Increasing the counter voids any reset scheduled before this call, so it cannot act on the
    // next test's guard.
    ++gCustomLinkGuardRequest;
}

}  // namespace tickora
