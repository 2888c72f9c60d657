// The quick-share QR screen's rules: the typed-address link and what it
// refuses, the cleaning of typed text, the generator's states, the copies and
// their alerts, and the circled numbers the screen lends to other menus.
#include <gtest/gtest.h>

#include "app/shell/MakerWebsite.h"
#include "exchange/share/QuickShareQRViewModel.h"
#include "platform/Pasteboard.h"
#include "platform/URLComponents.h"

namespace tickora {
namespace {

using Model = QuickShareQRViewModel;

// Records each code the model asks for as a (link, caption) pair and answers with succeeds, so a
// test can make generation fail; saves are counted and fail with saveFailure's text when it is
// set, otherwise they return a fixed picture path.
struct FakePort : QuickShareQRPort {
    bool succeeds = true;
    std::vector<std::pair<std::string, std::string>> codes;
    int saves = 0;
    std::optional<std::string> saveFailure;
    bool generateCode(const std::string& link, const std::string& caption) override {
        codes.emplace_back(link, caption);
        return succeeds;
    }
    Result<std::string> saveCodeImage() override {
        ++saves;
        if (saveFailure) return Error("test", 1, *saveFailure);
        return std::string("/home/u/Pictures/Tickora QR Code.png");
    }
    void endEditingEverywhere() override { ++editingEnded; }
    int editingEnded = 0;
};

class QuickShareQRModelTest : public ::testing::Test {
  protected:
    void SetUp() override { MakerWebsite::setSiteRootForTesting("https://site.example"); }
    void TearDown() override { MakerWebsite::resetSiteRootForTesting(); }
};

TEST_F(QuickShareQRModelTest, TypedAddressPageLinks) {
    const struct {
        std::string typed;
        std::optional<std::string> link;
    } cases[] = {
        {"https://my.example/x.ZEF", "https://site.example/d/?e=0&f=https://my.example/x.ZEF&t=&yt="},
        {"http://my.example/x.zef", "https://site.example/d/?e=0&f=http://my.example/x.zef&t=&yt="},
        {"https://my.example/x.html", "https://site.example/d/?e=0&w=https://my.example/x.html&t=&yt="},
        {"https://my.example/", "https://site.example/d/?e=0&w=https://my.example/&t=&yt="},
        {"https://my.example/a.zef?x=1&f=https://evil/x.zef",
         "https://site.example/d/?e=0&f=https://my.example/a.zef?x=1%26f=https://evil/x.zef&t=&yt="},
        {"x.zef", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"file:///etc/x.zef", std::nullopt},
        {"tickora://x.zef", std::nullopt},
    };
    // A .zef address in either letter case, over http or https, goes into f=; any other web
    // address goes into w=. Whatever follows the address stays inside that one value, so the &f=
    // in the fifth case arrives as %26f= and adds no parameter. Relative text and the javascript,
    // file and tickora schemes give no link.
    for (const auto& c : cases) EXPECT_EQ(Model::typedAddressPageLink(c.typed, std::nullopt, std::nullopt), c.link) << c.typed;

    // Title and video id are one value each, whatever they hold.
    const auto link = URLComponents::parse(
        *Model::typedAddressPageLink("https://my.example/x.zef", "A&f=https://evil/x.zef", "v&w=evil"));
    // Parsed back, the link holds exactly one f value and no w, and the title and video id come
    // back whole, ampersands included.
    EXPECT_EQ(link->values("f"), std::vector<std::string>{"https://my.example/x.zef"});
    EXPECT_EQ(link->value("t"), "A&f=https://evil/x.zef");
    EXPECT_EQ(link->value("yt"), "v&w=evil");
    EXPECT_FALSE(link->value("w"));

    // With no site root there is nowhere to point the page link, so even a good address gives
    // nothing.
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    EXPECT_FALSE(Model::typedAddressPageLink("https://my.example/x.zef", std::nullopt, std::nullopt));
}

TEST_F(QuickShareQRModelTest, GeneratorModeFromTypingToAnotherCode) {
    FakePort port;
    // An empty link and short link with the true flag open the screen as the generator: no code
    // shown and no button until something is typed.
    Model model("", "", true, "", "");
    model.setPort(&port);
    model.onAppear();
    EXPECT_FALSE(model.isCodeShown());
    EXPECT_EQ(model.navigationTitle(), "QR Generator");
    EXPECT_EQ(model.generatorButtonTitle(), std::nullopt);

    model.beginEditing();
    model.url = std::string("https://my.example/my file#top.zef");
    EXPECT_EQ(model.cleanedLink(), "https://my.example/my%20filetop.zef") << "a blank is encoded, # dropped";
    EXPECT_EQ(model.generatorButtonTitle(), "Generate QR Code & Link");
    model.generatorButtonTapped("Generate QR Code & Link");
    // Pressing the button swaps the typed text for the site's page link around the cleaned
    // address, hands that link to the port with an empty caption and switches the button to Create
    // another.
    EXPECT_EQ(model.url.get(), "https://site.example/d/?e=0&f=https://my.example/my%20filetop.zef&t=&yt=");
    EXPECT_TRUE(model.isCodeShown());
    EXPECT_EQ(port.codes.back(), (std::pair<std::string, std::string>{model.url.get(), ""}));
    EXPECT_EQ(model.generatorButtonTitle(), "Create another");
    // The field's loss of focus made the code before the press arrived: nothing more.
    const std::string made = model.url.get();
    model.generatorButtonTapped("Generate QR Code & Link");
    EXPECT_EQ(model.url.get(), made);

    // Create another empties the field and hides the code, which is the state before anything was
    // typed.
    model.generatorButtonTapped("Create another");
    EXPECT_EQ(model.url.get(), "");
    EXPECT_FALSE(model.isCodeShown());

    // An address that gives no link keeps what was typed and shows the last picture.
    model.beginEditing();
    model.url = std::string("not a link");
    model.endEditing();
    EXPECT_EQ(model.url.get(), "not a link");
    EXPECT_TRUE(model.isCodeShown());
    // Copying still percent-encodes what was typed, so each blank reaches the pasteboard as %20.
    model.copyLink();
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "not%20a%20link");
}

TEST_F(QuickShareQRModelTest, ShareModeCopiesSavesAndShares) {
    FakePort port;
    // The false flag with a link, short link, message and title opens the share screen: no
    // navigation title, and the code is made at once from the link with the title as its caption.
    Model model("https://site.example/d/index.php?e=1", "https://s.example/q", false, "Download soon", "My Song");
    model.setPort(&port);
    model.onAppear();
    EXPECT_EQ(model.navigationTitle(), std::nullopt);
    EXPECT_TRUE(model.isCodeShown());
    EXPECT_EQ(port.codes.back(), (std::pair<std::string, std::string>{"https://site.example/d/index.php?e=1", "My Song"}));

    // Copying the short link puts exactly that link on the pasteboard and raises an alert with a
    // single Ok button.
    model.copyShortLink();
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "https://s.example/q");
    ASSERT_TRUE(model.alertItem.get());
    EXPECT_EQ(model.alertItem.get()->title, "✅ Copied");
    EXPECT_EQ(model.alertItem.get()->message, "URL was copied to your clipboard");
    EXPECT_EQ(model.alertItem.get()->buttonTitle, "Ok");
    model.copyLink();
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "https://site.example/d/index.php?e=1");

    // A save says where the file went only once it is there, and why not otherwise.
    model.saveToPhotos();
    EXPECT_EQ(port.saves, 1);
    EXPECT_EQ(model.alertItem.get()->title, "✅ Saved");
    EXPECT_EQ(model.alertItem.get()->message, "QR Code was saved to your Pictures folder");
    // Setting saveFailure makes the port's next save fail, and the failure's text is appended to
    // the Not Saved message.
    port.saveFailure = "No space left on device";
    model.saveToPhotos();
    EXPECT_EQ(model.alertItem.get()->title, "Not Saved");
    EXPECT_EQ(model.alertItem.get()->message, "The QR Code could not be saved: No space left on device");
    // Generation fails from here on, so the generateQRCode call below has no picture to show.
    port.succeeds = false;

    // share records which link is to be shared and raises isShare; shareFinished lowers it again.
    model.share(Model::ShareTarget::shortLink);
    EXPECT_TRUE(model.isShare.get());
    EXPECT_EQ(model.shareTarget, Model::ShareTarget::shortLink);
    model.shareFinished();
    EXPECT_FALSE(model.isShare.get());

    // No picture: an empty one, the block still shown.
    model.generateQRCode();
    EXPECT_FALSE(model.hasCodeImage.get());
    EXPECT_TRUE(model.isCodeShown());
}

// Four values from separate runs of code points, then three outside 1 to 50, which give no text.
TEST(CircledNumberText, RangesAndOutside) {
    EXPECT_EQ(circledNumberText(1), "\u2460");
    EXPECT_EQ(circledNumberText(21), "\u3251");
    EXPECT_EQ(circledNumberText(36), "\u32B1");
    EXPECT_EQ(circledNumberText(50), "\u32BF");
    for (int outside : {0, 51, -3}) EXPECT_EQ(circledNumberText(outside), std::nullopt) << outside;
}

}  // namespace
}  // namespace tickora
