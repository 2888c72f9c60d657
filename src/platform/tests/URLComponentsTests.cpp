#include <gtest/gtest.h>

#include "platform/URLComponents.h"

using namespace tickora;

TEST(URLComponents, ReadsRepeatedItemsInOrderAndKeepsCase) {
    auto url = URLComponents::parse("tickora://Presets?tag=a&tag=b");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "tickora");
    EXPECT_EQ(url->host, "Presets");
    ASSERT_TRUE(url->queryItems);
    ASSERT_EQ(url->queryItems->size(), 2u);
    EXPECT_EQ(url->values("tag"), (std::vector<std::string>{"a", "b"}));

    auto upper = URLComponents::parse("Tickora://HTTP/x");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->scheme, "Tickora");
    EXPECT_EQ(upper->host, "HTTP");
    EXPECT_EQ(upper->path, "/x");
}

TEST(URLComponents, DecodesPercentButKeepsPlus) {
    auto url = URLComponents::parse("https://example.org/d?n=a+b%20c&flag&empty=");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->value("n"), "a+b c");
    EXPECT_EQ(url->value("flag"), std::nullopt);
    EXPECT_EQ(url->value("empty"), "");
    EXPECT_EQ(url->queryItems->size(), 3u);
}

TEST(URLComponents, RoundTripsThroughBuilder) {
    URLComponents url;
    url.scheme = "https";
    url.host = "example.org";
    url.port = 8443;
    url.path = "/a b";
    url.queryItems = std::vector<URLQueryItem>{{"q", "a&b=c+d"}, {"flag", std::nullopt}};
    const std::string text = url.string();
    EXPECT_EQ(text, "https://example.org:8443/a%20b?q=a%26b=c%2Bd&flag");
    auto back = URLComponents::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, "/a b");
    EXPECT_EQ(back->value("q"), "a&b=c+d");
    EXPECT_EQ(back->port, 8443);
}

TEST(URLComponents, RefusesWhatIsNotALink) {
    for (const char* bad : {"", "no scheme", "://x", "1abc://x", "https://x:99999/", "https://x/%zz", "a b:c"})
        EXPECT_FALSE(URLComponents::parse(bad)) << bad;
}
