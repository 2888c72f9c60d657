// PDFs made from pictures, read back with Qt's PDF reader: pages, and where a
// picture lands on its page; pictures saved to the pictures folder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfDocument>

#include "exchange/attachments/views/ImageSaver.h"
#include "exchange/attachments/views/PDFHelpers.h"
#include "platform/Paths.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

QImage solid(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 0, 0));
    return image;
}

// The box of the page's reddish pixels, rendered at one pixel per point.
QRect redBox(QPdfDocument& pdf, int page) {
    const QImage rendered = pdf.render(page, QSize(612, 792));
    QRect box;
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x) {
            const QColor c = rendered.pixelColor(x, y);
            if (c.red() > 120 && c.green() < 80) box |= QRect(x, y, 1, 1);
        }
    return box;
}

TEST(PDFHelpers, EachPictureFillsItsPageWidthOrHeightCentred) {
    uitest::ensureApplication();
    QByteArray data = PDFHelpers::createPDFWithImages({solid(3000, 4000), solid(4000, 3000), solid(612, 792)});
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    ASSERT_EQ(pdf.status(), QPdfDocument::Status::Ready);
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(pdf.pagePointSize(0), QSizeF(612, 792));

    struct Case {
        int page;
        QRectF expected;  // in points
    } cases[] = {
        {0, {9, 0, 594, 792}},        // tall: full height, 9 points in from the left
        {1, {0, 166.5, 612, 459}},    // wide: full width, 166.5 points down
        {2, {0, 0, 612, 792}},        // the page's own shape fills it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const QRect box = redBox(pdf, c.page);
        EXPECT_NEAR(box.left(), c.expected.left(), 1.0);
        EXPECT_NEAR(box.top(), c.expected.top(), 1.0);
        EXPECT_NEAR(box.width(), c.expected.width(), 1.5);
        EXPECT_NEAR(box.height(), c.expected.height(), 1.5);
    }
    EXPECT_EQ(PDFHelpers::pageRectForImageSize(3000, 4000), QRectF(9, 0, 594, 792));
    EXPECT_EQ(PDFHelpers::pageRectForImageSize(4000, 3000), QRectF(0, 166.5, 612, 459));
}

TEST(PDFHelpers, APictureThatCannotBeEncodedLeavesItsPageBlankAndNoPicturesNoDocument) {
    uitest::ensureApplication();
    QByteArray data = PDFHelpers::createPDFWithImages({QImage(), solid(10, 10)});
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(redBox(pdf, 0).isEmpty());
    EXPECT_FALSE(redBox(pdf, 1).isEmpty());
    EXPECT_TRUE(PDFHelpers::createPDFWithImages({}).isEmpty());
}

TEST(ImageSaver, EachSaveIsANewPngInThePicturesFolder) {
    uitest::ensureApplication();
    TemporaryDirectory folder;
    ImageSaver::setPicturesFolderForTesting(QString::fromStdString((folder.path() / "Pictures").string()));
    ImageSaver saver;
    const auto first = saver.saveImage(solid(20, 10));
    const auto second = saver.saveImage(solid(20, 10));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(QImage(*second).size(), QSize(20, 10));
    EXPECT_FALSE(saver.saveImage(QImage()));
    ImageSaver::setPicturesFolderForTesting({});
}

}  // namespace
}  // namespace tickora
