// The life-cycle order, the command-line items handed to the application, the
// outgoing-link allow-list, named colours and symbols.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/LifeCycle.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

using S = ApplicationState;
using H = LifeCycleHook;

// Each case maps a state change to the hooks it must fire, in order. Leaving Active for Background
// resigns first, and coming back from Background enters the foreground before becoming active. An
// unchanged state fires none.
TEST(LifeCycleTest, HooksRunInThePlatformsOrder) {
    const struct {
        S from, to;
        std::vector<H> hooks;
    } cases[] = {
        {S::Inactive, S::Active, {H::DidBecomeActive}},
        {S::Active, S::Inactive, {H::WillResignActive}},
        {S::Active, S::Background, {H::WillResignActive, H::DidEnterBackground}},
        {S::Inactive, S::Background, {H::DidEnterBackground}},
        {S::Background, S::Active, {H::WillEnterForeground, H::DidBecomeActive}},
        {S::Background, S::Inactive, {H::WillEnterForeground}},
        {S::Active, S::Active, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(hooksForTransition(c.from, c.to), c.hooks);
}

// "/work" is the folder that relative file names resolve against: "Set list.zef" becomes a file
// URL under /work with the space encoded as %20. Web links are kept only for the application's own
// host. A shortcut option turns into a tickora-shortcut item unless its name is empty or
// path-like. An argument holding a line break gives nothing.
TEST(SingleInstanceItemsTest, LinksStayFilesBecomeAbsoluteUrlsAndTheRestIsDropped) {
    const struct {
        std::string argument, item;
    } cases[] = {
        {"tickora://PracticeLog", "tickora://PracticeLog"},
        {"TICKORA://YearWrap/2024", "TICKORA://YearWrap/2024"},  // the link rules keep the case
        {"file:///home/me/a.zef", "file:///home/me/a.zef"},
        {"Set list.zef", "file:///work/Set%20list.zef"},
        {"/tmp/b.zef", "file:///tmp/b.zef"},
        {"https://example.com/x", ""},
        {"https://tickora.example/open?f=https://tickora.example/a.zef",
         "https://tickora.example/open?f=https://tickora.example/a.zef"},
        {"--shortcut=Goals", "tickora-shortcut:Goals"},
        {"--shortcut=../../x", ""},
        {"--shortcut=", ""},
        {"--verbose", ""},
        {"", ""},
        {"tickora://a\nfile:///etc/passwd", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleInstance::itemForArgument(c.argument, "/work"), c.item) << c.argument;
}

// Web, mail and the application's own scheme may be opened. File, script and share schemes are
// refused, as is a string with no scheme.
TEST(OpenURLTest, OnlyAllowedSchemesLeaveTheApplication) {
    for (const char* url :
         {"https://tickora.example/help", "http://x", "mailto:help@example.com", "tickora://Menu"})
        EXPECT_TRUE(Application::canOpenURL(url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "no-scheme"})
        EXPECT_FALSE(Application::canOpenURL(url)) << url;
}

TEST(ColorTest, NamedColoursFollowTheAppearance) {
    Color::setAppearance(Color::Appearance::Light);
    EXPECT_EQ(Color::label(), QColor(0, 0, 0));
    Color::setAppearance(Color::Appearance::Dark);
    EXPECT_EQ(Color::label(), QColor(255, 255, 255));
    // While Dark is set, the second colour is returned. fromHex accepts both six digits and eight
    // with alpha.
    Color::registerNamed("buttonPrimaryColor", Color::fromHex("#FF9500"), Color::fromHex("#FFD60AFF"));
    EXPECT_EQ(Color::named("buttonPrimaryColor"), QColor(255, 214, 10));
    Color::setAppearance(Color::Appearance::Light);
    EXPECT_EQ(Color::named("buttonPrimaryColor"), QColor(255, 149, 0));
    // An unknown name gives magenta. A hex code with five digits or without '#' gives an invalid
    // colour.
    EXPECT_EQ(Color::named("noSuchColour"), QColor(255, 0, 255));
    EXPECT_FALSE(Color::fromHex("#12345").isValid());
    EXPECT_FALSE(Color::fromHex("123456").isValid());
}

TEST(ImageTest, SymbolsComeFromTheIconSetInTheirTint) {
    uitest::ensureApplication();
    EXPECT_TRUE(Image::hasSystemName("metronome"));
    EXPECT_FALSE(Image::hasSystemName("no.such.symbol"));
    // An unknown name still yields a non-null image, the fallback.
    EXPECT_FALSE(Image::systemName("no.such.symbol").isNull()) << "the fallback triangle";
    const QImage tinted = Image::systemPixmap("stop.fill", 24, QColor(Qt::red)).toImage();
    bool sawRed = false;
    // Only pixels with alpha above 200 are checked, so the transparent background cannot count as
    // drawn.
    for (int y = 0; y < tinted.height(); ++y)
        for (int x = 0; x < tinted.width(); ++x)
            if (tinted.pixelColor(x, y).alpha() > 200) sawRed = sawRed || tinted.pixelColor(x, y).red() > 200;
    EXPECT_TRUE(sawRed);
}

}  // namespace
}  // namespace tickora
