// Which texts are the site's video ids and links, and what a link yields.
#include <gtest/gtest.h>

#include "platform/webvideo/EmbeddedVideoPlayer.h"

namespace tickora {
namespace {

TEST(EmbeddedVideoPlayerTest, OnlyElevenCharactersOfTheIdAlphabetAreIds) {
    // Each of these is 11 characters drawn from letters, digits, '_' and '-'.
    for (const char* id : {"dQw4w9WgXcQ", "a-b_c-d_e-f", "01234567890"})
        EXPECT_TRUE(EmbeddedVideoPlayer::isValidVideoId(id)) << id;
    // These fail on length (0, 10 or 12) or on a character outside the alphabet, including a
    // quote, a space and a non-ASCII letter.
    for (const char* id : {"", "dQw4w9WgXc", "dQw4w9WgXcQQ", "dQw4w9WgXc'", "</script>ab", "dQw4w9WgX\"Q",
                           "dQw4w9 WgXc", "dQw4w9WgXé"})
        EXPECT_FALSE(EmbeddedVideoPlayer::isValidVideoId(id)) << id;
}

TEST(EmbeddedVideoPlayerTest, LinksOfTheSiteYieldTheirVideoAndStart) {
    struct Case {
        const char* link;
        std::optional<EmbeddedPlayerSource> source;
    };
    // t=1m30s reads as 90 seconds and t=42 as 42, and start=7 is used because there is no t. The
    // escaped ids fail the id check whether decoded or not, the unknown host and the javascript
    // scheme give none, and so does text that is not a link.
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", EmbeddedPlayerSource{"dQw4w9WgXcQ", {}, {}}},
        {"https://youtu.be/dQw4w9WgXcQ?t=1m30s", EmbeddedPlayerSource{"dQw4w9WgXcQ", 90.0, {}}},
        {"https://m.youtube.com/watch?v=dQw4w9WgXcQ&t=42", EmbeddedPlayerSource{"dQw4w9WgXcQ", 42.0, {}}},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ?start=7", EmbeddedPlayerSource{"dQw4w9WgXcQ", 7.0, {}}},
        {"https://www.youtube.com/shorts/dQw4w9WgXcQ", EmbeddedPlayerSource{"dQw4w9WgXcQ", {}, {}}},
        {"https://www.youtube.com/watch?v=dQw4w9WgXc%27", std::nullopt},
        {"https://www.youtube.com/watch?v=%3C/script%3E", std::nullopt},
        {"https://evil.example/watch?v=dQw4w9WgXcQ", std::nullopt},
        {"javascript:alert(1)//youtube.com/watch?v=dQw4w9WgXcQ", std::nullopt},
        {"not a link", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(EmbeddedVideoPlayer::sourceFromLink(c.link), c.source) << c.link;
}

}  // namespace
}  // namespace tickora
