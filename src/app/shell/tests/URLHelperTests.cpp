// How links are classified and rewritten, and which settings may steer it.
#include "ShellFixture.h"
#include "app/shell/HelpPages.h"
#include "app/shell/MakerWebsite.h"
#include "app/shell/URLHelper.h"

namespace tickora::testing {
namespace {

using URLHelperTest = ShellFixture;

// Each case gives the id youtubeIDWithUrlString should return, or nullopt. The accepted ids have
// 11 characters, while "short" is refused.
TEST_F(URLHelperTest, VideoIdsOfEveryLinkShape) {
    const struct {
        std::string link;
        std::optional<std::string> id;
    } cases[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42", "dQw4w9WgXcQ"},
        {"https://youtu.be/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/shorts/abcdefghijk", "abcdefghijk"},
        {"https://www.youtube-nocookie.com/embed/abcdefghijk?rel=0", "abcdefghijk"},
        {"https://www.youtube.com/v/abcdefghijk", "abcdefghijk"},
        {"https://www.youtube.com/watch?v=short", std::nullopt},
        {"I like youtube.com a lot", std::nullopt},
        {"https://example.com/watch?v=dQw4w9WgXcQ", std::nullopt},
        {"https://www.YOUTUBE.com/watch?v=dQw4w9WgXcQ", std::nullopt},  // case-sensitive
        // Too long to search: the pattern's ".*" would backtrack through it.
        {"https://www.youtube.com/watch?" + std::string(3000, 'a') + "&v=dQw4w9WgXcQ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(URLHelper::youtubeIDWithUrlString(c.link), c.id) << c.link;
    // Where youtubeIDWithUrlString gives nullopt, extractVideoCodeFrom returns an empty string.
    EXPECT_EQ(URLHelper::extractVideoCodeFrom("https://www.youtube.com/watch?v=short"), "");
    EXPECT_EQ(URLHelper::extractVideoCodeFrom(""), "");
}

TEST_F(URLHelperTest, LinkKindsAndSchemesAreExact) {
    // The second argument changes the wording: with none, an https link reads " web page", and
    // with "Open" a forscore link reads "Open forScore chart". Upper-case "HTTP" falls to
    // "external link".
    EXPECT_EQ(URLHelper::externalLinkTypeWithUrlString("https://a.example", std::nullopt), " web page");
    EXPECT_EQ(URLHelper::externalLinkTypeWithUrlString("forscore://open?x", "Open"), "Open forScore chart");
    EXPECT_EQ(URLHelper::externalLinkTypeWithUrlString("HTTP://a.example"), "external link");
    EXPECT_EQ(URLHelper::externalLinkTypeWithUrlString("not a link"), "web page");
    EXPECT_EQ(URLHelper::convertToTickoraSchemeFrom("https://a.example/x.zef"), "tickora://a.example/x.zef");
    EXPECT_EQ(URLHelper::convertToTickoraSchemeFrom("HTTP://a.example/x.zef"), std::nullopt);
    EXPECT_EQ(URLHelper::convertToTickoraSchemeFrom("file:///x.zef"), std::nullopt);
    // isValidURL accepts a single word but refuses a blank or a bad percent escape; a single word
    // still has no domain.
    EXPECT_TRUE(URLHelper::isValidURL("hello"));
    EXPECT_FALSE(URLHelper::isURLwithDomain("hello"));
    EXPECT_FALSE(URLHelper::isValidURL("two words"));
    EXPECT_FALSE(URLHelper::isValidURL("bad%zzescape"));
    EXPECT_TRUE(URLHelper::isDeepLinkKnownScheme("forscore://x"));
    EXPECT_TRUE(URLHelper::isOpenInSafariURL("instagram://user"));
    EXPECT_TRUE(URLHelper::shouldOpenInSafari("https://www.instagram.com/tickora"));
    EXPECT_FALSE(URLHelper::isOpenInSafariURL("https://a.example"));
}

TEST_F(URLHelperTest, HelpPagesAndRemoteSettingsTakeHttpsValuesOnly) {
    // Built-in help addresses are built on the site root, so the test fixes the root here and
    // resets it afterwards.
    MakerWebsite::setSiteRootForTesting("https://site.example");
    auto& defaults = UserDefaults::standardUserDefaults();
    EXPECT_EQ(URLHelper::getUrlFrom(HelpPages::kWhatsNew), HelpPages::builtInUrlString(HelpPages::kWhatsNew));
    EXPECT_EQ(URLHelper::getUrlFrom("justaword"), std::nullopt);
    EXPECT_TRUE(logged("Couldn't get valid url from justaword"));

    // Remote values replace built-in pages only when they are https. The javascript: value falls
    // back to the built-in page, and the file: support value falls back to an address on the site
    // root's host.
    defaults.setObject(Value(Dictionary{{HelpPages::kWhatsNew, Value("https://new.example/news")},
                                        {HelpPages::kGettingStarted, Value("javascript:alert(1)")},
                                        {HelpPages::kSupportEmail, Value("file:///etc/passwd")}}),
                       kHelpUrlsKey);
    EXPECT_EQ(HelpPages::urlString(HelpPages::kWhatsNew), "https://new.example/news");
    EXPECT_EQ(HelpPages::urlString(HelpPages::kGettingStarted),
              HelpPages::builtInUrlString(HelpPages::kGettingStarted));
    EXPECT_EQ(HelpPages::urlString(HelpPages::kSupportEmail), "support@site.example");
    MakerWebsite::resetSiteRootForTesting();

    // A document on the built-in craft domain moves to the remote root only when that root is
    // https; the file: root leaves the document unchanged.
    const std::string doc = std::string(URLHelper::kBuiltInCraftRootDomain) + "/a";
    defaults.setObject(Value("file:///home"), kCraftRootDomainKey);
    EXPECT_EQ(URLHelper::convertToNewCraftDomain(doc), doc);
    defaults.setObject(Value("https://docs2.example"), kCraftRootDomainKey);
    EXPECT_EQ(URLHelper::getUrlFrom(doc), "https://docs2.example/a");

    // The same https-only rule holds for the links opened in the browser: entry "b", a file: link,
    // is ignored.
    defaults.setObject(Value(Dictionary{{"a", Value("https://open.example/x")}, {"b", Value("file:///x")}}),
                       kUrlsToOpenInSafariKey);
    EXPECT_TRUE(URLHelper::isOpenInSafariURL("https://open.example/x"));
    EXPECT_FALSE(URLHelper::isOpenInSafariURL("file:///x"));
}

TEST_F(URLHelperTest, TheMainScreensHelpPagesHaveHttpsAddressesThatSettingsMoveOnlyToHttps) {
    // The built-in pages live on the maker's website, which a build names.
    MakerWebsite::setSiteRootForTesting("https://site.example");
    // These four keys are main-screen help pages, and each built-in address starts with https.
    for (const char* key :
         {"URL_HelpActivePreset", "URL_HelpAudioFile", "URL_HelpStrokeGuide", "URL_Help_CopyPaste"}) {
        EXPECT_TRUE(HelpPages::isHelpPage(key)) << key;
        EXPECT_EQ(HelpPages::builtInUrlString(key).rfind("https://", 0), 0u) << key;
    }
    UserDefaults::standardUserDefaults().setObject(
        Value(Dictionary{{"URL_HelpAudioFile", Value("http://plain.example/audio")},
                         {"URL_HelpActivePreset", Value("https://moved.example/preset")}}),
        kHelpUrlsKey);
    // The http replacement is refused and the built-in page kept, while the https one is taken.
    EXPECT_EQ(HelpPages::urlString("URL_HelpAudioFile"), HelpPages::builtInUrlString("URL_HelpAudioFile"));
    EXPECT_EQ(HelpPages::urlString("URL_HelpActivePreset"), "https://moved.example/preset");
    MakerWebsite::resetSiteRootForTesting();
}

}  // namespace
}  // namespace tickora::testing
