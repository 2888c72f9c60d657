// The summary document viewer: a real file, the fallback for a missing or
// unreadable one, and a screenshot of the fallback.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "platform/ui/testing/UITesting.h"
#include "transcribe/screen/PDFWrapper.h"
#include "transcribe/screen/views/PDFKitView.h"

namespace tickora::testing {
namespace {

// A PDF is written on the fly with one A3 page, larger than the view, so the viewer has to scale
// it down.
TEST(PDFKitViewTest, ShowsTheFileFittedOrTheFallbackAndNeverFails) {
    uitest::ensureApplication();
    QTemporaryDir dir;
    const std::filesystem::path summary = dir.filePath("summary.pdf").toStdString();
    {
        QPdfWriter writer(QString::fromStdString(summary.string()));
        writer.setPageSize(QPageSize(QPageSize::A3));
        QPainter painter(&writer);
        painter.drawText(100, 100, "Summary");
    }
    PDFKitView shown(summary);
    EXPECT_EQ(shown.shownFile(), summary);
    EXPECT_FALSE(shown.showsFallback());
    ASSERT_NE(shown.pages(), nullptr);
    EXPECT_EQ(shown.pages()->fit(), PdfPagesView::Fit::inView) << "a large page is scaled to fit";

    const std::filesystem::path garbage = dir.filePath("garbage.pdf").toStdString();
    // Three inputs each show the one-page fallback: a file with a PDF name but no PDF content, no
    // path at all, and a path to nothing.
    std::ofstream(garbage) << "not a PDF at all";
    for (const auto& url : {std::optional<std::filesystem::path>(), std::optional(garbage),
                            std::optional<std::filesystem::path>(dir.filePath("missing.pdf").toStdString())}) {
        PDFKitView fallback(url);
        EXPECT_TRUE(fallback.showsFallback());
        EXPECT_EQ(fallback.shownFile().filename(), "summaryMissingURL.pdf");
        EXPECT_EQ(fallback.pages()->pageCount(), 1);
    }

    // Updating an existing view re-reads the new path, so a view that showed a good file switches
    // to the fallback.
    shown.updateDocument(garbage);
    EXPECT_TRUE(shown.showsFallback()) << "reading anew takes the new file's fate";
}

TEST(PDFKitViewTest, EveryPresentationIsItsOwnItem) {
    // Two wrappers share a path but each has its own id: they differ as items while their URLs are
    // equal.
    const PDFWrapper first{notation::UUID(), "/tmp/summary.pdf"}, second{notation::UUID(), "/tmp/summary.pdf"};
    EXPECT_NE(first, second);
    EXPECT_EQ(first.url, second.url);
}

TEST(PDFKitViewTest, ScreenshotOfTheFallback) {
    uitest::ensureApplication();
    uitest::ApplicationLook look;
    PDFKitView view(std::nullopt);
    view.resize(360, 480);
    view.show();
    // The PDF view renders its pages on a thread of its own: wait (bounded) until
    // the page shows more than white before taking the picture.
    auto pageDrawn = [&] {
        const QImage image = view.grab().toImage();
        // The scan samples every fourth pixel inside a 40-pixel margin. The page counts as drawn
        // at the first pixel with little red that is not the one excluded grey.
        for (int y = 40; y < image.height() - 40; y += 4) {
            for (int x = 40; x < image.width() - 40; x += 4) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < 200 && c != QColor(160, 160, 160)) return true;
            }
        }
        return false;
    };
    // The grab is polled for up to 5000 ms before the layout is checked and the picture saved.
    EXPECT_TRUE(QTest::qWaitFor(pageDrawn, 5000));
    EXPECT_TRUE(view.rect().contains(view.pages()->widget()->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&view, uitest::screenshotPath("transcribe_pdf_viewer_fallback.png")));
}

}  // namespace
}  // namespace tickora::testing
