// Links of the application's own scheme: "tickora://" and a page, "transport/"
// and an action, a tip, or "Polyrhythm" with its settings. The handler tells the
// caller whether it dealt with a link; links of any other kind (a library file
// handed over as "tickora://host/file.zef", say) come back `unhandled`.
//
//   kind        form                                 effect
//   page        tickora://PracticeLog?year=2023      close presented screens, hold launch
//                                                    alerts 20 s, open the page 0.9 s later
//   transport   tickora://transport/start            run the action at once
//   tip         tickora://SongLookupTip              close, hold, start the tip 0.9 s later
//   polyrhythm  tickora://Polyrhythm?tempo=90&...    close, hold, make and load it 0.9 s later
//
// The scheme must be exactly "tickora"; hosts and transport paths are compared
// without regard to letter case. Query items become the parameters: the last
// item of a name wins and an item without a value deletes the name. Links come
// from other programs, so they are bounded (size, control characters) and every
// refusal is logged with its reason. Main thread; delays run on the main queue.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/shell/DeepLinks.h"

namespace tickora {

class URLComponents;

using DeepLinkParameters = std::map<std::string, std::string>;

// A polyrhythm link's settings, checked: tempo 1 to 2000 (else 60), rates 1 to
// 64 (else 3 and 4), grid on at 1 or more, a sound only when it is in the catalogue.
struct PolyrhythmLinkSettings {
    static constexpr std::int64_t kDefaultTempo = 60;
    static constexpr std::int64_t kMinTempo = 1;
    static constexpr std::int64_t kMaxTempo = 2000;
    static constexpr std::int64_t kDefaultRateA = 3;
    static constexpr std::int64_t kDefaultRateB = 4;
    static constexpr std::int64_t kMaxRate = 64;

    std::int64_t tempo = kDefaultTempo;
    std::int64_t rateA = kDefaultRateA;
    std::int64_t rateB = kDefaultRateB;
    bool grid = false;
    std::optional<std::int64_t> aSound;
    std::optional<std::int64_t> bSound;

    // Reads "tempo", "rateA", "rateB", "grid", "aSound" and "bSound"; values out
    // of range are logged and fall back. Sound indexes run below `soundCount`.
    static PolyrhythmLinkSettings fromParameters(const DeepLinkParameters& parameters,
                                                 std::int64_t soundCount);
    friend bool operator==(const PolyrhythmLinkSettings&, const PolyrhythmLinkSettings&) = default;
};

// What the handler asks of the layers above it, installed at start-up. Each
// entry that is not installed is skipped with a log line.
struct DeepLinkServices {
    // Closes every screen presented over the main navigation.
    std::function<void()> dismissPresentedScreens;
    // The coordinator's openPage with the link's parameters.
    std::function<void(TickoraPage, const DeepLinkParameters&)> openPage;
    // The tip manager's tip being processed.
    std::function<void(TickoraTip)> setProcessingTip;
    // Once a polyrhythm is loaded: closes presented screens and returns the main
    // navigation to its root.
    std::function<void()> returnToMainScreen;
};

class DeepLinkHandler {
  public:
    // Links longer than this are refused before they are read.
    static constexpr std::size_t kMaxLinkBytes = 16 * 1024;
    // Page, tip and polyrhythm links act this long after they arrive.
    static constexpr double kActionDelay = 0.9;
    // A custom action run from a link keeps further custom links out for this
    // long, so a custom link whose address leads back to a custom action cannot loop.
    static constexpr double kCustomLinkGuardSeconds = 1.0;

    // A `DeepLinkType` raw value: 0 unhandled, 1 handled.
    static std::int64_t getDeepLinkTypeFor(const std::string& url);

    // Why a link is refused before it is read (too long, unreadable, another
    // scheme, a control character), or none: the link may be read. A refused
    // link ends there; nothing is offered for it.
    static std::optional<std::string> refusalOf(const std::string& url);
    // A library file opened from the desktop: a local "file:" URL whose path is
    // a ".zef" file (any letter case) with no "." or ".." segment.
    static bool isLibraryFileURL(const std::string& url);

    // The parameters of a link's query items (last one wins, no value deletes).
    static DeepLinkParameters parametersOf(const URLComponents& components);

    static void install(DeepLinkServices services);
    static void resetForTesting();
};

}  // namespace tickora
