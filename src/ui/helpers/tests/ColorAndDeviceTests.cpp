/*
 * Checks the colour and device helpers. Hex texts are parsed and written back, darkness follows
 * the luminance limit, and orientation and idiom follow whatever screen reader or idiom is
 * installed. The device test changes process-wide settings and puts them back at its end, so later
 * tests see the defaults again.
 */
#include <gtest/gtest.h>

#include "platform/DevLog.h"
#include "ui/helpers/DeviceInfo.h"
#include "ui/helpers/UIColor.h"

using namespace tickora;

TEST(UIColor, HexTextsRoundTripAndParse) {
    DevLogCapture log;
    const UIColor blue = UIColor::fromHexString("#3A7BD5");
    // Exact double equality holds only because the parser divides each byte by 255.0, just as this
    // expected value does.
    EXPECT_EQ(blue, (UIColor{0x3A / 255.0, 0x7B / 255.0, 0xD5 / 255.0, 1.0}));
    EXPECT_EQ(blue.hexString(), "#3A7BD5");
    EXPECT_TRUE(log.contains("#3A7BD5"));

    const UIColor orange{1.0, 128.0 / 255.0, 0.0, 1.0};
    struct Case {
        const char* text;
        UIColor expected;
    } cases[] = {
        {"#FF8000", orange},
        {"  ff8000\n", orange},
        {"#FFF", UIColor::systemGray()},
        {"", UIColor::systemGray()},
        {"#FF80000", UIColor::systemGray()},
        {"12zz00", UIColor{0.0, 0.0, 0x12 / 255.0, 1.0}},  // reading stops at "z": 0x12
        {"zz0000", UIColor{0.0, 0.0, 0.0, 1.0}},
    };
    // "12zz00" is read as hex only up to the first "z", so 0x12 (18) is the whole 24-bit value. It
    // lands in the lowest byte, which is blue: 18/255, with red and green 0.
    for (const auto& c : cases) EXPECT_EQ(UIColor::fromHexString(c.text), c.expected) << c.text;

    struct Text {
        UIColor colour;
        const char* hex;
    } texts[] = {
        {UIColor{0.5, 0.5, 0.5, 1.0}, "#808080"},  // 127.5 rounds half away from zero
        {UIColor::fromWhite(1.0, 0.3), "#FFFFFF"},
        {UIColor{1.2, -0.1, 0.0, 1.0}, "#FF0000"},
        {UIColor::systemGray(), "#8E8E93"},
    };
    // 0.5 × 255 = 127.5 rounds up to 128 (0x80). Alpha never reaches the text. 1.2 clamps to 255
    // and −0.1 clamps to 0.
    for (const auto& t : texts) EXPECT_EQ(t.colour.hexString(), t.hex);
}

TEST(UIColor, DarkColours) {
    struct Case {
        UIColor colour;
        bool dark;
    } cases[] = {
        {{0, 0, 1, 1}, true},  {{1, 0, 0, 1}, true}, {{0, 1, 0, 1}, false},
        {{1, 1, 1, 1}, false}, {{0, 0, 0, 1}, true}, {UIColor::fromWhite(0.6), false},
    };
    // Grey 0.6 sits on the limit and is expected to be light, because only values strictly below
    // 0.6 count as dark.
    for (const auto& c : cases) EXPECT_EQ(c.colour.isDark(), c.dark) << c.colour.hexString();
}

TEST(DeviceInfo, OrientationAndIdiom) {
    EXPECT_FALSE(DeviceInfo::isPortrait());  // no screen known yet
    struct Case {
        double width, height;
        bool portrait;
    } cases[] = {{768, 1024, true}, {1024, 768, false}, {800, 800, false}};
    for (const auto& c : cases) {
        // The reader captures the loop's case by reference. That is safe only because it is
        // replaced on the next pass and cleared after the loop. A square screen of 800 × 800 is
        // not portrait.
        DeviceInfo::setScreenSizeReader([&] { return DeviceInfo::Size{c.width, c.height}; });
        EXPECT_EQ(DeviceInfo::isPortrait(), c.portrait) << c.width << "x" << c.height;
    }
    // Clearing the reader brings back the "no screen known" state for the tests that follow.
    DeviceInfo::setScreenSizeReader(nullptr);

    EXPECT_TRUE(DeviceInfo::isIpad());  // a desktop is a tablet
    EXPECT_FALSE(DeviceInfo::isIphone());
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    EXPECT_TRUE(DeviceInfo::isIphone());
    EXPECT_FALSE(DeviceInfo::isIpad());
    // The idiom is process-wide, so the tablet default is put back for the tests that follow.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
}
