// The media module is loaded at its first use, not before, and works once
// loaded: a PDF's pages read, counted and shown in a view; a file that is no
// PDF refused. Where the module is missing, the loader says so.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <string>

#include "platform/mediawidgets/MediaWidgetsModule.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

TEST(MediaWidgetsModuleTest, LoadsAtItsFirstUseAndShowsAPdfsPages) {
    uitest::ensureApplication();
    EXPECT_FALSE(MediaWidgetsModule::isLoaded());
    EXPECT_FALSE(uitest::mapsFileHolding("libQt6Pdf")) << "nothing of Qt Pdf before the first use";
    EXPECT_FALSE(uitest::mapsFileHolding("libQt6Multimedia"));

    QTemporaryDir dir;
    const std::string twoPages = dir.filePath("two.pdf").toStdString();
    {
        QPdfWriter writer(QString::fromStdString(twoPages));
        QPainter painter(&writer);
        painter.setFont(QFont("DejaVu Sans", 48));
        painter.drawText(200, 600, "First");
        writer.newPage();
        painter.drawText(200, 600, "Second");
    }
    const std::string notAPdf = dir.filePath("notes.pdf").toStdString();
    std::ofstream(notAPdf) << "not a PDF at all";

    const auto module = MediaWidgetsModule::load();
    ASSERT_TRUE(module.ok()) << module.error().localizedDescription;
    EXPECT_TRUE(MediaWidgetsModule::isLoaded());
    EXPECT_TRUE(uitest::mapsFileHolding("libQt6Pdf"));
    const MediaWidgetCalls& calls = *module.value();
    EXPECT_EQ(calls.pdfPageCount(twoPages.c_str()), 2);
    EXPECT_EQ(calls.pdfPageCount(notAPdf.c_str()), 0);
    EXPECT_EQ(calls.pdfPageCount(dir.filePath("missing.pdf").toUtf8().constData()), 0);

    QWidget host;
    host.resize(400, 520);
    PdfPagesView* pages = calls.makePdfPagesView(&host);
    pages->widget()->setGeometry(host.rect());
    EXPECT_EQ(pages->fit(), PdfPagesView::Fit::toWidth);
    EXPECT_FALSE(pages->load(notAPdf));
    EXPECT_EQ(pages->pageCount(), 0);
    ASSERT_TRUE(pages->load(twoPages));
    EXPECT_EQ(pages->pageCount(), 2);
    pages->setFit(PdfPagesView::Fit::inView);
    EXPECT_EQ(pages->fit(), PdfPagesView::Fit::inView);
    host.show();
    // The pages are drawn on a thread of the view's own: wait (bounded) for ink.
    const auto inked = [&] {
        const QImage shot = pages->pagesArea()->grab().toImage();
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                if (qGray(shot.pixel(x, y)) < 80) return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(inked, 5000));
    EXPECT_TRUE(uitest::saveScreenshot(&host, uitest::screenshotPath("media_module_pdf_pages.png")));
    pages->close();
    EXPECT_EQ(pages->pageCount(), 0);
}

TEST(MediaWidgetsModuleTest, AMissingModuleGivesAClearMessage) {
    QTemporaryDir dir;
    MediaWidgetsModule::setModuleFileForTesting(dir.filePath("libtickora_media_widgets.so").toStdString());
    const auto missing = MediaWidgetsModule::load();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().localizedDescription,
              "PDF pages and the camera cannot be shown: libtickora_media_widgets.so is not installed");
    EXPECT_FALSE(MediaWidgetsModule::isLoaded());

    // A file there that is no module says what it is.
    const std::string broken = dir.filePath("libtickora_media_widgets.so").toStdString();
    std::ofstream(broken) << "not a library";
    MediaWidgetsModule::setModuleFileForTesting(broken);
    const auto unreadable = MediaWidgetsModule::load();
    ASSERT_FALSE(unreadable.ok());
    EXPECT_NE(unreadable.error().localizedDescription.find(broken), std::string::npos)
        << unreadable.error().localizedDescription;

    MediaWidgetsModule::setModuleFileForTesting("");
    EXPECT_TRUE(MediaWidgetsModule::load().ok());
}

}  // namespace
}  // namespace tickora
