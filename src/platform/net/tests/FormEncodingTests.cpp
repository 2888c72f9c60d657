#include "platform/net/FormEncoding.h"

#include <gtest/gtest.h>

namespace tickora {
namespace {

TEST(FormEncodingTest, OnlyUnreservedCharactersStayAsTheyAre) {
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a&b=c", "a%26b%3Dc"},
        {"x y+z", "x%20y%2Bz"},
        {"%20", "%2520"},
        {":#[]@!$&'()*+,;=/?", "%3A%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%2F%3F"},
        {"Tempo ♩", "Tempo%20%E2%99%A9"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(percentEncodeFormValue(text), encoded) << text;
    EXPECT_EQ(formURLEncodedBody({{"fileURL", "https://x/a b"}, {"title", ""}}),
              "fileURL=https%3A%2F%2Fx%2Fa%20b&title=");
    EXPECT_EQ(formURLEncodedBody({}), "");
}

TEST(FormEncodingTest, Base64FollowsTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe", "//4="},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(base64Encode(text), encoded) << text;
}

}  // namespace
}  // namespace tickora
