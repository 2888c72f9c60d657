// The rules of the conversation between the desktop's embedded player and its
// web page. Plain C++, so that they are tested without a browser engine.
//
// The page is our own and fixed: no value is ever spliced into its HTML or
// into script text. Values travel only as JSON messages over the web channel:
// commands from here to the page, events from the page to here. So:
//  - a video id goes out only when it has the site's id form (11 of
//    [A-Za-z0-9_-]); anything else produces no command at all;
//  - numbers going out are finite and within their range;
//  - an event coming back is read strictly: a known kind, and numbers that are
//    finite and in range (a time within 0 to kMaximumSeconds, a duration above 0);
//    anything else is dropped.
// Navigation: the page itself, and frames on the embed origin, are the only
// places the view may go; any other address is opened in the user's browser
// (http and https only) or refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/webvideo/EmbeddedVideoPlayer.h"

namespace tickora {

class EmbeddedPlayerBridge {
  public:
    // Where the site's player lives; the page's own address is on this origin too.
    static constexpr const char* kEmbedOrigin = "https://www.youtube-nocookie.com";
    static constexpr double kMaximumSeconds = 7 * 24 * 3600.0;
    static constexpr std::size_t kMaximumTitleBytes = 1000;

    // Commands, as JSON texts; none when a value may not go out.
    static std::optional<std::string> loadCommand(const EmbeddedPlayerSource& source,
                                                  const EmbeddedPlayerConfiguration& configuration);
    static std::optional<std::string> seekCommand(double seconds, bool allowSeekAhead,
                                                  std::int64_t requestId);
    static std::optional<std::string> rateCommand(double rate);
    static std::string playCommand();
    static std::string pauseCommand();
    static std::string durationCommand(std::int64_t requestId);
    static std::string titleCommand(std::int64_t requestId);

    struct Ready {};
    struct PlayerError {
        std::int64_t code;
    };
    struct PlaybackStateChanged {
        EmbeddedPlaybackState state;
    };
    struct Time {
        double seconds;
    };
    // The answer to a request: a duration, a title, or that a seek was carried out.
    struct Reply {
        std::int64_t requestId;
        std::variant<std::monostate, double, std::string> value;
        bool failed = false;
    };
    using Event = std::variant<Ready, PlayerError, PlaybackStateChanged, Time, Reply>;

    // The event in a message from the page, or none for anything malformed.
    static std::optional<Event> parseEvent(const std::string& json);

    enum class Navigation { allow, openOutside, refuse };
    // What the view does with a navigation to `url`: the page's own address and
    // frames on the embed origin stay; a main-frame http(s) address opens in
    // the browser; everything else is refused.
    static Navigation navigationFor(const std::string& url, bool isMainFrame);
};

}  // namespace tickora
