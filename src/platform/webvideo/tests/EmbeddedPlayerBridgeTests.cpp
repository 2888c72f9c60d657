// What may pass between the embedded player and its page: hostile ids and
// numbers never become commands, malformed events are dropped, and navigation
// stays on the embed origin.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/webvideo/EmbeddedPlayerBridge.h"

namespace tickora {
namespace {

using Bridge = EmbeddedPlayerBridge;

TEST(EmbeddedPlayerBridgeTest, HostileIdsAndNumbersNeverBecomeCommands) {
    const EmbeddedPlayerConfiguration settings;
    // Each id breaks the 11-character form: a wrong character, a trailing newline that makes 12
    // bytes, or an empty id.
    for (const char* id : {"abc\"+alert(1)+\"", "</script><s", "dQw4w9WgXc'", "dQw4w9WgXcQ\n", ""})
        EXPECT_FALSE(Bridge::loadCommand({id, {}, {}}, settings)) << id;
    const double nan = std::nan("");
    // -1 is below 0, NaN and HUGE_VAL are not finite, and 1e12 is above kMaximumSeconds.
    for (double seconds : {-1.0, nan, HUGE_VAL, 1e12}) EXPECT_FALSE(Bridge::seekCommand(seconds, true, 1));
    // 0 and 3 fall outside 0.25 to 2.0, and NaN is not finite.
    for (double rate : {0.0, 3.0, nan}) EXPECT_FALSE(Bridge::rateCommand(rate));

    // With default settings everything is off except useSystemFullscreen, so disablekb is 1 and
    // playsinline is 0, and the 90-second start goes out as the integer 90.
    const auto load = Bridge::loadCommand({"dQw4w9WgXcQ", 90.0, {}}, settings);
    ASSERT_TRUE(load);
    const auto json = nlohmann::json::parse(*load);
    EXPECT_EQ(json["videoId"], "dQw4w9WgXcQ");
    EXPECT_EQ(json["playerVars"], (nlohmann::json{{"autoplay", 0},
                                                  {"controls", 0},
                                                  {"disablekb", 1},
                                                  {"fs", 0},
                                                  {"cc_load_policy", 0},
                                                  {"rel", 0},
                                                  {"playsinline", 0},
                                                  {"start", 90}}));
}

TEST(EmbeddedPlayerBridgeTest, EventsAreReadStrictly) {
    using Event = Bridge::Event;
    // Maps a text to the index of its Event alternative, or to -1 when parseEvent drops it.
    auto kind = [](const std::string& text) -> int {
        const auto event = Bridge::parseEvent(text);
        return event ? static_cast<int>(event->index()) : -1;
    };
    struct Case {
        const char* text;
        int kind;  // index in Event, -1 when dropped
    };
    // Each dropped case trips one check: state 4 has no mapping, "1" and "12" are strings, -3 and
    // 1e308 are out of range, a duration of 0 is not above 0, title 7 is not a string, one reply
    // lacks requestId, "navigate" is an unknown kind, and the last two are not JSON objects.
    const Case cases[] = {
        {R"({"event":"ready"})", 0},
        {R"({"event":"error","code":150})", 1},
        {R"({"event":"state","state":1})", 2},
        {R"({"event":"state","state":4})", -1},
        {R"({"event":"state","state":"1"})", -1},
        {R"({"event":"time","seconds":12.5})", 3},
        {R"({"event":"time","seconds":-3})", -1},
        {R"({"event":"time","seconds":1e308})", -1},
        {R"({"event":"time","seconds":"12"})", -1},
        {R"({"event":"reply","requestId":4,"duration":212.5})", 4},
        {R"({"event":"reply","requestId":4,"duration":0})", -1},
        {R"({"event":"reply","requestId":4,"title":7})", -1},
        {R"({"event":"reply","duration":3})", -1},
        {R"({"event":"navigate","url":"https://evil.example"})", -1},
        {"not json", -1},
        {"[1,2]", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(kind(c.text), c.kind) << c.text;
    const auto state = Bridge::parseEvent(R"({"event":"state","state":5})");
    EXPECT_EQ(std::get<Bridge::PlaybackStateChanged>(*state).state, EmbeddedPlaybackState::cued);
    // parseEvent checks a title's type and length but not its content, so markup comes back
    // unchanged.
    const auto title = Bridge::parseEvent(R"({"event":"reply","requestId":9,"title":"</script>"})");
    EXPECT_EQ(std::get<std::string>(std::get<Bridge::Reply>(*title).value), "</script>");
    // Ties the indices used above to exactly five alternatives.
    static_assert(std::variant_size_v<Event> == 5);
}

TEST(EmbeddedPlayerBridgeTest, NavigationStaysOnTheEmbedOrigin) {
    using N = Bridge::Navigation;
    struct Case {
        const char* url;
        bool mainFrame;
        N expected;
    };
    // The nocookie root is the only main-frame address allowed and the watch page goes to the
    // browser; a port, plain http or another host keeps a frame out, and file and javascript
    // addresses are refused outright.
    const Case cases[] = {
        {"https://www.youtube-nocookie.com/", true, N::allow},
        {"https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ?enablejsapi=1", false, N::allow},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ", false, N::allow},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true, N::openOutside},
        {"https://evil.example/embed/x", false, N::refuse},
        {"https://www.youtube.com:8443/embed/x", false, N::refuse},
        {"http://www.youtube.com/embed/x", false, N::refuse},
        {"file:///etc/passwd", true, N::refuse},
        {"javascript:alert(1)", true, N::refuse},
        {"https://accounts.example/login", true, N::openOutside},
    };
    for (const auto& c : cases) EXPECT_EQ(Bridge::navigationFor(c.url, c.mainFrame), c.expected) << c.url;
}

}  // namespace
}  // namespace tickora
