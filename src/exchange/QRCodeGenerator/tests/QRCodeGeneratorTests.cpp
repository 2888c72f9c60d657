// The QR code pictures: their sizes, that a real reader decodes them, the texts
// that give none, and where the logo, blur and caption land.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>

#include <cstdlib>
#include <set>
#include <vector>

#include "exchange/QRCodeGenerator/QRCodeGenerator.h"
#include "exchange/QRCodeGenerator/testing/QRCodeReading.h"

namespace tickora {
namespace {

const std::string kLink = "https://tickora.example/d/index.php?e=1&t=My%20Song&f=https://tickora.example/x.zef";

class QRCodeGeneratorTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::instance()) return;
        static int argc = 1;
        static char name[] = "qr-tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);  // kept for the process: fonts need it
    }
};

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST_F(QRCodeGeneratorTest, CodeReadsBackAtItsSizeWithAndWithoutCaption) {
    const QImage logo = solid(QSize(64, 64), Qt::red);
    const auto plain = QRCodeGenerator(logo, kLink, false, "", Qt::black).generate();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), QSize(1000, 1000));
    EXPECT_EQ(test::readQRCode(*plain), kLink);

    const auto captioned = QRCodeGenerator(logo, kLink, false, "My Song", Qt::black).generate();
    ASSERT_TRUE(captioned);
    EXPECT_EQ(captioned->size(), QSize(1000, 1080));
    EXPECT_EQ(test::readQRCode(*captioned), kLink);
    const char* folder = std::getenv("TICKORA_SCREENSHOT_DIR");
    captioned->save(QString::fromStdString(std::string(folder ? folder : ".") + "/qr_code_captioned.png"));
    // The code keeps the upper 1000 rows: they equal the picture without caption.
    EXPECT_EQ(captioned->copy(0, 0, 1000, 1000).convertToFormat(QImage::Format_RGB32),
              plain->convertToFormat(QImage::Format_RGB32));
    // The band is white where the caption is not, and the caption is drawn in black.
    EXPECT_EQ(captioned->pixelColor(5, 1075), QColor(Qt::white));
    bool dark = false;
    for (int x = 300; x < 700 && !dark; ++x)
        for (int y = 1000; y < 1080 && !dark; ++y) dark = qGray(captioned->pixel(x, y)) < 64;
    EXPECT_TRUE(dark);
}

TEST_F(QRCodeGeneratorTest, TextsThatGiveNoPicture) {
    for (const std::string& text : std::vector<std::string>{"caf\xC3\xA9", "\xF0\x9F\x8E\xB5 song", "",
                                                            std::string(8000, 'a')})
        EXPECT_FALSE(QRCodeGenerator(std::nullopt, text, false, "", Qt::black).generate()) << text.size();
}

TEST_F(QRCodeGeneratorTest, GeneratingTwiceGivesEqualPictures) {
    const QRCodeGenerator generator(solid(QSize(30, 10), Qt::blue), kLink, true, "Twice", Qt::black);
    EXPECT_EQ(generator.generate(), generator.generate());
}

TEST_F(QRCodeGeneratorTest, LogoIsAQuarterWideKeepsItsRatioAndIsCentred) {
    // A wide logo: 200 x 50 becomes 250 x 62.5, centred on (500, 500).
    const auto image = QRCodeGenerator(solid(QSize(200, 50), Qt::red), kLink, false, "", Qt::black).generate();
    ASSERT_TRUE(image);
    auto isRed = [&](int x, int y) { return image->pixelColor(x, y) == QColor(Qt::red); };
    EXPECT_TRUE(isRed(500, 500));
    EXPECT_TRUE(isRed(377, 471) && isRed(622, 528));
    EXPECT_FALSE(isRed(372, 500) || isRed(628, 500) || isRed(500, 465) || isRed(500, 535));
    // A logo without pixels is left out.
    const auto without = QRCodeGenerator(QImage(), kLink, false, "", Qt::black).generate();
    const auto none = QRCodeGenerator(std::nullopt, kLink, false, "", Qt::black).generate();
    ASSERT_TRUE(without && none);
    EXPECT_EQ(*without, *none);
}

TEST_F(QRCodeGeneratorTest, ColoursAndBlur) {
    const auto coloured = QRCodeGenerator(std::nullopt, kLink, QColor(Qt::yellow), QColor(Qt::darkGreen),
                                          QSizeF(400, 400), false, "")
                              .generate();
    ASSERT_TRUE(coloured);
    EXPECT_EQ(coloured->size(), QSize(400, 400));
    EXPECT_EQ(coloured->pixelColor(2, 2), QColor(Qt::yellow));  // the quiet zone
    // Without blur only the two colours appear.
    std::set<QRgb> colours;
    for (int y = 0; y < 400; y += 3)
        for (int x = 0; x < 400; x += 3) colours.insert(coloured->pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{QColor(Qt::yellow).rgba(), QColor(Qt::darkGreen).rgba()}));

    const auto soft = QRCodeGenerator(std::nullopt, kLink, true, "Blurred", Qt::black).generate();
    ASSERT_TRUE(soft);
    EXPECT_GT(soft->width(), 1000);
    EXPECT_EQ(soft->height(), soft->width() + 80);
    EXPECT_EQ(test::readQRCode(*soft), kLink);
    // The band starts at the left edge and spans the grown picture.
    EXPECT_EQ(soft->pixelColor(0, soft->height() - 2), QColor(Qt::white));
    EXPECT_EQ(soft->pixelColor(soft->width() - 1, soft->height() - 2), QColor(Qt::white));
}

TEST_F(QRCodeGeneratorTest, CaptionWiderThanThePictureGrowsItSideways) {
    const std::string longCaption(120, 'W');
    const auto image = QRCodeGenerator(std::nullopt, kLink, false, longCaption, Qt::black).generate();
    ASSERT_TRUE(image);
    EXPECT_GT(image->width(), 1000);
    EXPECT_EQ(image->height(), 1080);
    // Beyond the band the grown part is transparent.
    EXPECT_EQ(qAlpha(image->pixel(0, 10)), 0);
    EXPECT_EQ(test::readQRCode(*image), kLink);
}

}  // namespace
}  // namespace tickora
