// The share hand-off: a stored link is handed out once, and links of our scheme
// turn into the web address they stand for.
#include <gtest/gtest.h>

#include "exchange/import/ShareExtensionHelper.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

class ShareExtensionHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
    }
    void TearDown() override {
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    TemporaryDirectory dir;
};

TEST_F(ShareExtensionHelperTest, TheBareAddressHandsOutTheStoredLinkOnce) {
    EXPECT_EQ(ShareExtensionHelper::saveURLString("https://tickora.example/f/a.zef"),
              "Saved https://tickora.example/f/a.zef");
    EXPECT_EQ(ShareExtensionHelper::processIncomingURL("tickora://"), "https://tickora.example/f/a.zef");
    EXPECT_EQ(ShareExtensionHelper::processIncomingURL("tickora://"), std::nullopt);
    // A newer link replaces one still waiting.
    ShareExtensionHelper::saveURLString("https://a.example/1.zef");
    ShareExtensionHelper::saveURLString("https://a.example/2.zef");
    EXPECT_EQ(ShareExtensionHelper::getUrl(), "https://a.example/2.zef");
    EXPECT_EQ(ShareExtensionHelper::getUrl(), std::nullopt);
}

TEST_F(ShareExtensionHelperTest, OnlyTheLeadingSchemeTurnsIntoHttps) {
    const std::pair<const char*, const char*> cases[] = {
        {"tickora://h/p?u=tickora://x", "https://h/p?u=tickora://x"},
        {"tickora://tickora.example/files/a.zef", "https://tickora.example/files/a.zef"},
        {"tickora:///", "https:///"},  // one more slash is not the bare address
        {"file:///home/me/a.zef", "file:///home/me/a.zef"},
        {"https://x.example/tickora://", "https://x.example/tickora://"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ShareExtensionHelper::processIncomingURL(in), out) << in;
}

}  // namespace
}  // namespace tickora
