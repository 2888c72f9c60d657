/*
 * Turns player requests into JSON command texts for the page, and reads the page's JSON messages
 * back into typed events, range-checking every number in both directions. Each command builder
 * checks its input first and gives no text when a value is out of range, so callers can pass the
 * optional straight on. parseEvent checks size, JSON shape, event kind, and each field's type and
 * range before building an Event, and drops the message on any mismatch. navigationFor sorts
 * addresses into allow, open outside or refuse, using the same embed hosts. No state is kept
 * between calls.
 */
#include "platform/webvideo/EmbeddedPlayerBridge.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/URLComponents.h"

namespace tickora {

namespace {

using nlohmann::json;

// Inclusive at both ends: finiteIn(2.0, 0.25, 2.0) is true, while NaN and both infinities are
// false.
bool finiteIn(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// The site's player reports -1 unstarted, 0 ended, 1 playing, 2 paused,
// 3 buffering and 5 cued.
std::optional<EmbeddedPlaybackState> stateForCode(std::int64_t code) {
    // A code not listed, such as 4, gives no state, and parseEvent then drops the whole message.
    switch (code) {
        case -1:
            return EmbeddedPlaybackState::unstarted;
        case 0:
            return EmbeddedPlaybackState::ended;
        case 1:
            return EmbeddedPlaybackState::playing;
        case 2:
            return EmbeddedPlaybackState::paused;
        case 3:
            return EmbeddedPlaybackState::buffering;
        case 5:
            return EmbeddedPlaybackState::cued;
        default:
            return std::nullopt;
    }
}

// Integer and floating JSON numbers both pass, but a number written as a string, such as "12",
// gives none.
std::optional<double> number(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

// Only JSON integers pass, so 1.0 or "1" gives none, and so does a missing key.
std::optional<std::int64_t> integer(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

// Scheme and host must match exactly and case-sensitively, and any explicit port, even 443, fails.
bool isEmbedOrigin(const URLComponents& url) {
    return url.scheme == "https" && !url.port &&
           (url.host == "www.youtube-nocookie.com" || url.host == "www.youtube.com");
}

}  // namespace

std::optional<std::string> EmbeddedPlayerBridge::loadCommand(
    const EmbeddedPlayerSource& source, const EmbeddedPlayerConfiguration& configuration) {
    // The id check comes first, so an id of the wrong form yields no command even when every other
    // value is fine.
    if (!EmbeddedVideoPlayer::isValidVideoId(source.videoId)) return std::nullopt;
    // Two flags are inverted on the way out: keyboard controls on sends disablekb 0, and
    // useSystemFullscreen on sends playsinline 0.
    json vars = {{"autoplay", configuration.autoPlay ? 1 : 0},
                 {"controls", configuration.showControls ? 1 : 0},
                 {"disablekb", configuration.enableKeyboardControls ? 0 : 1},
                 {"fs", configuration.showFullscreenButton ? 1 : 0},
                 {"cc_load_policy", configuration.showCaptions ? 1 : 0},
                 {"rel", configuration.showRelatedVideos ? 1 : 0},
                 {"playsinline", configuration.useSystemFullscreen ? 0 : 1}};
    // An out-of-range or non-finite start or end is left out rather than failing the load, and the
    // cast truncates, so 90.7 goes out as 90.
    if (source.startSeconds && finiteIn(*source.startSeconds, 0, kMaximumSeconds))
        vars["start"] = static_cast<std::int64_t>(*source.startSeconds);
    if (source.endSeconds && finiteIn(*source.endSeconds, 0, kMaximumSeconds))
        vars["end"] = static_cast<std::int64_t>(*source.endSeconds);
    return json{{"command", "load"}, {"videoId", source.videoId}, {"playerVars", vars}}.dump();
}

std::optional<std::string> EmbeddedPlayerBridge::seekCommand(double seconds, bool allowSeekAhead,
                                                             std::int64_t requestId) {
    // Unlike load, a bad time refuses the whole command, and the seconds keep their fraction.
    if (!finiteIn(seconds, 0, kMaximumSeconds)) return std::nullopt;
    return json{{"command", "seek"},
                {"seconds", seconds},
                {"allowSeekAhead", allowSeekAhead},
                {"requestId", requestId}}
        .dump();
}

std::optional<std::string> EmbeddedPlayerBridge::rateCommand(double rate) {
    // The rate must be between 0.25 and 2.0 inclusive, so 0, 3 or NaN gives no command.
    if (!finiteIn(rate, 0.25, 2.0)) return std::nullopt;
    return json{{"command", "rate"}, {"rate", rate}}.dump();
}

std::string EmbeddedPlayerBridge::playCommand() {
    return json{{"command", "play"}}.dump();
}
std::string EmbeddedPlayerBridge::pauseCommand() {
    return json{{"command", "pause"}}.dump();
}

// The page returns requestId in its reply, which lets the caller match the answer to its question.
std::string EmbeddedPlayerBridge::durationCommand(std::int64_t requestId) {
    return json{{"command", "duration"}, {"requestId", requestId}}.dump();
}

std::string EmbeddedPlayerBridge::titleCommand(std::int64_t requestId) {
    return json{{"command", "title"}, {"requestId", requestId}}.dump();
}

std::optional<EmbeddedPlayerBridge::Event> EmbeddedPlayerBridge::parseEvent(const std::string& text) {
    // A text above 16 KiB is dropped before any parsing.
    if (text.size() > 16 * 1024) return std::nullopt;
    // With exceptions off, bad JSON parses to a discarded value, which is not an object, so the
    // next test drops it.
    const json message = json::parse(text, nullptr, false);
    if (!message.is_object() || !message.contains("event") || !message["event"].is_string())
        return std::nullopt;
    const std::string kind = message["event"];
    if (kind == "ready") return Ready{};
    if (kind == "error") {
        const auto code = integer(message, "code");
        // An error without an integer code still counts as an error, with code -1.
        return PlayerError{code.value_or(-1)};
    }
    if (kind == "state") {
        const auto code = integer(message, "state");
        if (!code) return std::nullopt;
        if (const auto state = stateForCode(*code)) return PlaybackStateChanged{*state};
        return std::nullopt;
    }
    if (kind == "time") {
        const auto seconds = number(message, "seconds");
        // A time from 0 to kMaximumSeconds (604800) passes, while -3 or 1e308 is dropped.
        if (!seconds || !finiteIn(*seconds, 0, kMaximumSeconds)) return std::nullopt;
        return Time{*seconds};
    }
    if (kind == "reply") {
        const auto requestId = integer(message, "requestId");
        if (!requestId) return std::nullopt;
        // The reply starts with no value, so a reply carrying neither duration nor title reads as
        // a bare acknowledgement, as for a seek.
        Reply reply{*requestId, std::monostate(), false};
        // Only a JSON boolean sets failed; a value of any other type leaves it false.
        if (message.contains("failed") && message["failed"].is_boolean()) reply.failed = message["failed"];
        // A failed reply returns at once with no value, even when it also carries a duration or
        // title.
        if (reply.failed) return reply;
        // Duration is checked before title, so a message with both yields the duration; a duration
        // of 0 drops the message because it must be above 0.
        if (message.contains("duration")) {
            const auto duration = number(message, "duration");
            if (!duration || !finiteIn(*duration, 0, kMaximumSeconds) || *duration <= 0) return std::nullopt;
            reply.value = *duration;
        } else if (message.contains("title")) {
            if (!message["title"].is_string()) return std::nullopt;
            std::string title = message["title"];
            // A title over 1000 bytes drops the message; otherwise its text passes through
            // unchanged.
            if (title.size() > kMaximumTitleBytes) return std::nullopt;
            reply.value = std::move(title);
        }
        return reply;
    }
    return std::nullopt;
}

EmbeddedPlayerBridge::Navigation EmbeddedPlayerBridge::navigationFor(const std::string& url,
                                                                     bool isMainFrame) {
    // about:blank passes in any frame.
    if (url == "about:blank") return Navigation::allow;
    const auto parsed = URLComponents::parse(url);
    // Text that does not parse as a URL is refused in any frame.
    if (!parsed) return Navigation::refuse;
    if (isMainFrame) {
        // Only our page, which is given the embed origin's root as its address.
        if (isEmbedOrigin(*parsed) && (parsed->path.empty() || parsed->path == "/") &&
            parsed->host == "www.youtube-nocookie.com")
            return Navigation::allow;
        // Any other http or https address goes to the browser, while file:, javascript: and every
        // other scheme are refused.
        if (parsed->scheme == "https" || parsed->scheme == "http") return Navigation::openOutside;
        return Navigation::refuse;
    }
    // A subframe stays only on /embed/ paths of either embed host; the query is not checked, so
    // ?enablejsapi=1 passes.
    if (isEmbedOrigin(*parsed) && parsed->path.rfind("/embed/", 0) == 0) return Navigation::allow;
    return Navigation::refuse;
}

}  // namespace tickora
