// The icon catalogue: the shared fallback, the configured images, and every
// listed symbol drawn by an icon of ours.
#include <gtest/gtest.h>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/controls/TKLabel.h"

namespace tickora {
namespace {

// errorImage returns one shared pointer, and unknown names, alone, with a point size, or with a
// colour and a size, return that very pointer.
TEST(IconFactoryTest, UnknownNamesGetTheOneSharedFallback) {
    uitest::ensureApplication();
    const SymbolImagePtr fallback = TKIconFactory::errorImage();
    EXPECT_EQ(TKIconFactory::errorImage(), fallback);
    EXPECT_EQ(fallback->name, "exclamationmark.triangle.fill");
    EXPECT_EQ(TKIconFactory::systemImageNamed("no.such.symbol"), fallback);
    EXPECT_EQ(TKIconFactory::systemImageNamed("no.such.symbol", 30.0), fallback);
    EXPECT_EQ(TKIconFactory::systemImageNamed("no.such.symbol", QColor(Qt::red), 30.0), fallback);
    // The colour-only overload is checked by content rather than identity: it keeps the fallback's
    // name, carries the fixed red colour and still renders at 24.
    const SymbolImagePtr red = TKIconFactory::systemImageNamed("no.such.symbol", QColor(Qt::red));
    EXPECT_EQ(red->name, "exclamationmark.triangle.fill");
    EXPECT_EQ(red->fixedColor, QColor(Qt::red));
    EXPECT_FALSE(red->pixmap(24).isNull());
}

TEST(IconFactoryTest, ConfiguredImagesCarryTheirSizeWeightAndColour) {
    uitest::ensureApplication();
    // The playing state shows pause.fill and the stopped state shows play.fill, both at 50 points,
    // light weight, in the main colour.
    auto playing = TKIconFactory::playPauseButtonWithIsPlaying(true);
    auto stopped = TKIconFactory::playPauseButtonWithIsPlaying(false);
    EXPECT_EQ(playing->name, "pause.fill");
    EXPECT_EQ(stopped->name, "play.fill");
    EXPECT_EQ(playing->pointSize, 50.0);
    EXPECT_EQ(playing->weight, SymbolWeight::Light);
    EXPECT_EQ(playing->fixedColor, ControlColors::main());
    EXPECT_EQ(TKIconFactory::searchImage()->pointSize, 23.0);
    EXPECT_EQ(TKIconFactory::chevronDisclosureIcon()->pointSize, 18.0);

    auto back = TKIconFactory::backChevronImageWithMainColor(Qt::red, 22);
    auto backAgain = TKIconFactory::backChevronImageWithMainColor(Qt::blue, 22);
    // The back chevron gives the same colour for red and blue, and that colour is invalid, so the
    // colour argument does not show in the image.
    EXPECT_EQ(back->fixedColor, backAgain->fixedColor);
    EXPECT_FALSE(back->fixedColor.isValid());

    // The disk image shares its symbol with the plus-in-circle image, and both close images use
    // xmark.
    EXPECT_EQ(TKIconFactory::diskImage()->name, TKIconFactory::plusInCircleImage()->name);
    EXPECT_EQ(TKIconFactory::closeImage()->name, "xmark");
    EXPECT_EQ(TKIconFactory::closeQuickAccessImage()->name, "xmark");
    for (const auto& image : {TKIconFactory::repeatSectionImage(), TKIconFactory::repeatStartImage(),
                              TKIconFactory::repeatEndImage()})
        EXPECT_EQ(image->name, "repeat");
}

// Three palette colours, white first; the third lightens the bar colour, red 0.95 to 1.0 and green
// 0.2 to 0.3, and an invalid colour falls back to systemPurple.
TEST(IconFactoryTest, PresetNameDropDownLightensTheBarColourOrFallsBackToPurple) {
    uitest::ensureApplication();
    auto lit = TKIconFactory::downIconForPresetNameWithNavBarColor(QColor::fromRgbF(0.95f, 0.2f, 0.5f));
    ASSERT_EQ(lit->paletteColors.size(), 3u);
    EXPECT_EQ(lit->paletteColors[0], QColor(Qt::white));
    EXPECT_FLOAT_EQ(lit->paletteColors[2].redF(), 1.0f);
    EXPECT_NEAR(lit->paletteColors[2].greenF(), 0.3, 0.001);
    auto purple = TKIconFactory::downIconForPresetNameWithNavBarColor(QColor());
    EXPECT_EQ(purple->paletteColors[2], Color::named("systemPurple"));
}

TEST(IconFactoryTest, EveryListedSymbolIsAnIconOfOurs) {
    uitest::ensureApplication();
    std::vector<std::string> missing;
// TICKORA_PLAIN_SYMBOL_IMAGES expands this check once per operation and symbol pair, noting the
// operation's name when the symbol is unknown or the factory hands back the fallback.
#define TICKORA_CHECK_PLAIN_IMAGE(operation, symbol)                                                \
    if (!Image::hasSystemName(symbol) || TKIconFactory::operation() == TKIconFactory::errorImage()) \
        missing.push_back(#operation);
    TICKORA_PLAIN_SYMBOL_IMAGES(TICKORA_CHECK_PLAIN_IMAGE)
#undef TICKORA_CHECK_PLAIN_IMAGE
    for (const auto& name : {"keyboard.chevron.compact.down", "square.and.pencil", "line.3.horizontal",
                             "chevron.down.circle.fill", "forward.end.alt.fill", "backward.end.alt.fill",
                             "ellipsis.circle", "checkmark.circle", "magnifyingglass", "plus"}) {
        // These names have no factory operation of their own, so only their presence as system
        // symbols is checked.
        if (!Image::hasSystemName(name)) missing.push_back(name);
    }
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when the list is non-empty.
    EXPECT_TRUE(missing.empty()) << missing.front();
    // The alternate-ending image uses 2.square.
    EXPECT_EQ(TKIconFactory::altEndingImage()->name, "2.square");
}

// How many pixels of two same-sized images differ in coverage.
int differingPixels(const QImage& a, const QImage& b) {
    // Counts pixels whose alpha differs by more than 128; the caller has already checked that both
    // images are the same size.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(a.pixelColor(x, y).alpha() - b.pixelColor(x, y).alpha()) > 128 ? 1 : 0;
    return count;
}

// The lock button's two looks at its 17-point size: the open lock's shackle
// stands clear of its body, so the two differ over a good part of the icon,
// not by a pixel or two.
TEST(IconFactoryTest, TheOpenAndClosedLocksAreToldApartAtSeventeenPoints) {
    uitest::ensureApplication();
    const QImage closed = TKIconFactory::systemImageNamed("lock.fill")->pixmap(17, Qt::black).toImage();
    const QImage open = TKIconFactory::systemImageNamed("lock.open.fill")->pixmap(17, Qt::black).toImage();
    ASSERT_EQ(closed.size(), open.size());
    // At least 40 of the 289 pixels in the 17-point rendering must differ between the closed and
    // open locks.
    EXPECT_GE(differingPixels(closed, open), 40) << "of " << 17 * 17;
}

// The menu page's rows ask for the symbols in their own colours. Ours are one
// colour (white details are cut-outs), so "Inbox" and "Preferences" are tinted
// in the row's colour instead of drawn as label-coloured shapes; the symbol is
// drawn in that tint.
TEST(IconFactoryTest, SingleColourSymbolsShownInTheirOwnColoursTakeTheTint) {
    // Each symbol is shown in a label with a red foreground and its own colours requested; both
    // the reported symbol colour and the grabbed pixels must be red.
    uitest::ensureApplication();
    for (const char* name : {"envelope.fill", "gearshape.fill", "archivebox.fill"}) {
        TKLabelContent content;
        content.labelText = name;
        content.systemImage = name;
        content.foregroundColor = QColor(Qt::red);
        content.renderOriginal = true;
        TKLabel label(content);
        label.resize(label.sizeHint());
        EXPECT_EQ(label.symbolColor(), QColor(Qt::red)) << name;
        const QImage shot = label.grab().toImage();
        int tinted = 0;
        const QRect symbol = label.symbolRect();
        // QRect's bottom() and right() are inclusive, so the loop covers every pixel of the symbol
        // rectangle.
        for (int y = symbol.top(); y <= symbol.bottom(); ++y)
            for (int x = symbol.left(); x <= symbol.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Only strongly red pixels count, so faint or blended edge pixels are left out.
                tinted += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        EXPECT_GT(tinted, 40) << name;
    }
}

}  // namespace
}  // namespace tickora
