// Texts with symbol images as a label shows them: the order of symbols, blanks
// and text, the tint fixed in the images, the size of a symbol against the font,
// and the HTML document of such a text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>

#include "platform/ui/testing/UITesting.h"
#include "ui/helpers/views/HTMLForAttributedString.h"
#include "ui/helpers/views/StringUtilities.h"

namespace tickora {
namespace {

const QString kImage = QString(QChar(0xFFFC));

QFont font16() {
    QFont font = QApplication::font();
    font.setPointSizeF(16);
    return font;
}

// The bounding box of the pixels close to `color` in `image`.
QRect areaOf(const QImage& image, const QColor& color) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) <
                60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

class StringUtilitiesTest : public ::testing::Test {
  protected:
    void SetUp() override { uitest::ensureApplication(); }
};

TEST_F(StringUtilitiesTest, SymbolsBlanksAndTextInOrder) {
    const QColor red(Qt::red);
    struct Case {
        std::string text;
        StringUtilities::SymbolName prefix, suffix;
        QString characters;
    } cases[] = {
        {"Song", "doc.fill", std::nullopt, kImage + " Song"},
        {"GOAL: 1h", "chevron.down", "pencil", kImage + " GOAL: 1h " + kImage},
        {"Master", std::nullopt, std::nullopt, "Master"},
        {"Song", "no.such.symbol", std::nullopt, " Song"},             // no image, the blank stays
        {"<b>A & B</b>", std::nullopt, std::nullopt, "<b>A & B</b>"},  // markup stays text
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtilities::attributedText(c.text, red, c.prefix, c.suffix, font16()).string(),
                  c.characters)
            << c.text;
    EXPECT_EQ(StringUtilities::attributedTextWithSymbols("xmark", "checkmark", font16(), red).string(),
              kImage + "  " + kImage);
    EXPECT_EQ(StringUtilities::attributedTextWithSymbol("xmark", font16(), red).string(), kImage + " ");
}

TEST_F(StringUtilitiesTest, SymbolsKeepTheirTintAndTheHeightOfTheFont) {
    const QColor symbolColor(220, 20, 20);
    QLabel label;
    label.setTextFormat(Qt::RichText);
    label.setStyleSheet("background:white; color:#1414dc;");  // the label's own colour is blue
    label.setText(StringUtilities::attributedText("Tempo", symbolColor, "doc.fill", "folder.fill", font16())
                      .richText());
    label.adjustSize();
    const std::string path = uitest::screenshotPath("ui_helpers_views_symbol_text.png");
    ASSERT_TRUE(uitest::saveScreenshot(&label, path));
    const QImage image = label.grab().toImage();

    // The symbols and the text are all red: the text takes the colour given, and
    // the images were tinted when made, whatever colour the label sets later.
    const QRect red = areaOf(image, symbolColor);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_TRUE(areaOf(image, QColor(0x14, 0x14, 0xdc)).isEmpty());
    // Prefix at the left edge, suffix at the right (inside the document's own
    // margin), both about the font's ascent high.
    const int ascent = QFontMetrics(font16()).ascent();
    const int margin = 8;
    EXPECT_LE(red.left(), margin);
    EXPECT_GE(red.right(), image.width() - margin);
    const QRect firstSymbol = areaOf(image.copy(0, 0, red.left() + ascent, image.height()), symbolColor);
    EXPECT_NEAR(firstSymbol.height(), ascent, ascent / 4 + 1);
    EXPECT_TRUE(image.rect().contains(red));
}

TEST_F(StringUtilitiesTest, HtmlDocumentOfAnAttributedText) {
    const auto text =
        StringUtilities::attributedText("Café ⚡️", Qt::darkGreen, "doc.fill", std::nullopt, font16());
    const std::string html = htmlForAttributedString(text);
    EXPECT_EQ(html.rfind("<!DOCTYPE HTML", 0), 0u);
    EXPECT_NE(html.find("Café ⚡️"), std::string::npos);  // UTF-8, not entities
    EXPECT_NE(html.find("data:image/png;base64,"), std::string::npos);
    EXPECT_NE(html.find("16pt"), std::string::npos);
    EXPECT_EQ(
        htmlForAttributedString(AttributedString::plain("a  < b")).find("a  &lt; b") != std::string::npos,
        true);
}

// Ranges and images keep their places when texts are joined, and the rich text
// writes each piece with the attributes in force over it.
TEST_F(StringUtilitiesTest, RangesAndImagesFollowTheirCharactersWhenJoined) {
    AttributedString head("a=1");
    head.addAttributes(TextAttributes{QColor(Qt::red), std::nullopt, false, std::nullopt}, 2, 1);
    AttributedString tail =
        AttributedString::attachment(QImage(4, 4, QImage::Format_ARGB32), 12) + AttributedString("<x>");
    tail.addAttributes(TextAttributes{std::nullopt, std::nullopt, true, std::nullopt}, 1, 3);
    const AttributedString joined = head + tail;

    EXPECT_EQ(joined.string(), "a=1" + kImage + "<x>");
    EXPECT_EQ(joined.attributesAt(2).foregroundColor, QColor(Qt::red));
    EXPECT_FALSE(joined.attributesAt(3).underline);
    EXPECT_TRUE(joined.attributesAt(4).underline);
    ASSERT_EQ(joined.formats().size(), 2);
    EXPECT_EQ(joined.formats()[1].start, 4);

    const QString html = joined.richText();
    EXPECT_TRUE(html.contains("a=<span style=\"color:#ffff0000;\">1</span>")) << html.toStdString();
    EXPECT_TRUE(html.contains("width=\"12\" height=\"12\">")) << html.toStdString();
    EXPECT_TRUE(html.contains("<span style=\"text-decoration:underline;\">&lt;x&gt;</span>"))
        << html.toStdString();
}

// Pictures are encoded once and remembered; each data address still decodes
// to its own picture, whatever was written before it.
TEST_F(StringUtilitiesTest, EachPictureOfARichTextDecodesToItself) {
    auto filled = [](QColor colour, int side) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    };
    const QImage red = filled(Qt::red, 6), blue = filled(Qt::blue, 6), bigRed = filled(Qt::red, 8);
    auto picturesOf = [](const QString& html) {
        std::vector<QImage> pictures;
        const QString marker = "base64,";
        for (qsizetype at = html.indexOf(marker); at >= 0; at = html.indexOf(marker, at + 1)) {
            const qsizetype start = at + marker.size();
            const QByteArray data = QByteArray::fromBase64(html.mid(start, html.indexOf('"', start) - start).toLatin1());
            pictures.push_back(QImage::fromData(data, "PNG").convertToFormat(QImage::Format_ARGB32));
        }
        return pictures;
    };
    for (int round = 0; round < 2; ++round) {
        const AttributedString text = AttributedString::attachment(red, 12) + AttributedString::attachment(blue, 12) +
                                      AttributedString::attachment(bigRed, 12) + AttributedString::attachment(red, 14);
        const QString html = text.richText();
        const auto pictures = picturesOf(html);
        ASSERT_EQ(pictures.size(), 4u) << html.toStdString();
        EXPECT_EQ(pictures[0], red);
        EXPECT_EQ(pictures[1], blue);
        EXPECT_EQ(pictures[2], bigRed);
        EXPECT_EQ(pictures[3], red);
        EXPECT_TRUE(html.contains("width=\"14\" height=\"14\">")) << "the side is the tag's own";
    }
}

}  // namespace
}  // namespace tickora
