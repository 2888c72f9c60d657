#include <gtest/gtest.h>

#include "platform/URLComponents.h"

using namespace tickora;

// Scheme and host keep the case they were written in; repeated query names keep their order in
// values().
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

// A plus stays a plus while %20 decodes to a space. "flag" without '=' has no value (nullopt),
// "empty=" has an empty string, and both still count among the three items.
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
    // The builder encodes the path's space as %20, and the value's '&' and '+' as %26 and %2B so a
    // reader does not split or decode them; the '=' inside the value is left as it is.
    EXPECT_EQ(text, "https://example.org:8443/a%20b?q=a%26b=c%2Bd&flag");
    auto back = URLComponents::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, "/a b");
    EXPECT_EQ(back->value("q"), "a&b=c+d");
    EXPECT_EQ(back->port, 8443);
}

// A link read and built again reads as the same link: a colon or bracket in a
// host that is no IPv6 literal would start a port, and a path beginning with
// "//" without an authority would read as one.
TEST(URLComponents, ALinkBuiltAgainReadsTheSame) {
    // Each text is parsed, built again and parsed once more; host, port, path and authority must
    // match between the two parses.
    for (const char* text : {"ra://Pti:o[ckti=c~Lear=://P1r0a", "tickora://a%3Ab/x", "x:%2F%2Fhost/y",
                             "https://[::1]:8080/p", "tickora://transport/start?x=1#f", "mailto:a@b.org"}) {
        const auto link = URLComponents::parse(text);
        ASSERT_TRUE(link) << text;
        const std::string rebuilt = link->string();
        const auto again = URLComponents::parse(rebuilt);
        ASSERT_TRUE(again) << text << " -> " << rebuilt;
        EXPECT_EQ(again->host, link->host) << rebuilt;
        EXPECT_EQ(again->port, link->port) << rebuilt;
        EXPECT_EQ(again->path, link->path) << rebuilt;
        EXPECT_EQ(again->hasAuthority, link->hasAuthority) << rebuilt;
    }
    // An IPv6 literal keeps its brackets, so its colons are not read as a port.
    EXPECT_EQ(URLComponents::parse("https://[::1]:8080/p")->string(), "https://[::1]:8080/p");
}

TEST(URLComponents, RefusesWhatIsNotALink) {
    // Refused: empty text, no scheme, an empty scheme, a scheme starting with a digit, a port
    // beyond 65535, a bad percent escape and a space before the colon.
    for (const char* bad : {"", "no scheme", "://x", "1abc://x", "https://x:99999/", "https://x/%zz", "a b:c"})
        EXPECT_FALSE(URLComponents::parse(bad)) << bad;
}
