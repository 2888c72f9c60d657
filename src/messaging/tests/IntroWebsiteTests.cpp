/*
 * Tests when a preset tutorial address opens without being asked for. The installed opener only
 * records each address, and resetting UserDefaults stands for a later launch. An https address
 * opens once and stays refused after that reset, while a second address still gets its own single
 * opening.
 */
#include <vector>

#include "MessagingFixture.h"
#include "messaging/IntroWebsiteManager.h"

namespace tickora::testing {
namespace {

class IntroWebsiteTest : public MessagingFixture {
  protected:
    void SetUp() override {
        MessagingFixture::SetUp();
        IntroWebsiteManager::install({[this](const std::string& url, std::function<void()>) { opened.push_back(url); }});
    }
    void TearDown() override {
        IntroWebsiteManager::resetForTesting();
        MessagingFixture::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(IntroWebsiteTest, AnHttpsAddressOpensByItselfOnceOnly) {
    EXPECT_TRUE(IntroWebsiteManager::showPresetTutorialWebsite("https://tickora.example/lesson-1"));
    EXPECT_FALSE(IntroWebsiteManager::showPresetTutorialWebsite("https://tickora.example/lesson-1"));
    UserDefaults::resetForTesting();  // as the next launch finds it
    EXPECT_FALSE(IntroWebsiteManager::showPresetTutorialWebsite("https://tickora.example/lesson-1"));
    EXPECT_TRUE(IntroWebsiteManager::showPresetTutorialWebsite("https://tickora.example/lesson-2"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://tickora.example/lesson-1", "https://tickora.example/lesson-2"}));
}

// Empty strings, schemes other than https, an https with no host and an address holding a quote
// are all refused, and the opener is never reached.
TEST_F(IntroWebsiteTest, OtherAddressesNeverOpenByThemselves) {
    for (const char* url : {"", "http://tickora.example/x", "javascript:alert(1)", "file:///etc/passwd",
                            "tickora://Library", "https://", "https://a.example/\"onload"})
        EXPECT_FALSE(IntroWebsiteManager::showPresetTutorialWebsite(url)) << url;
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace tickora::testing
