// The attachment preview in a panel and full screen, on real documents: the
// placeholders, the 3-second wait for a missing file, the buttons, closing,
// the keyboard hand-back, and a screenshot of a PDF in the main screen's panel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPushButton>

#include <fstream>

#include "exchange/attachments/views/PDFHelpers.h"
#include "exchange/attachments/views/QuickLookPreview.h"
#include "exchange/files/CloudDrive.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;
using Shown = CustomQuickLookPreviewController::Shown;

// Each page is 850×1100, off-white, with a title and eight staves of five black lines. The lines
// are 12 px apart and the staves 110 px apart, so the last line sits at y = 160 + 7·110 + 4·12 =
// 978, inside the page. The screenshot test looks for their dark pixels.
void writePdf(const fs::path& file, int pages) {
    std::vector<QImage> images;
    for (int i = 0; i < pages; ++i) {
        // A chart-like page: a title and five-line staves.
        QImage page(850, 1100, QImage::Format_RGB32);
        page.fill(QColor(255, 252, 240));
        QPainter painter(&page);
        QFont font = painter.font();
        font.setPixelSize(40);
        painter.setFont(font);
        painter.drawText(QRect(0, 40, 850, 60), Qt::AlignCenter, QString("Chart, page %1").arg(i + 1));
        painter.setPen(QPen(Qt::black, 2));
        for (int staff = 0; staff < 8; ++staff)
            for (int line = 0; line < 5; ++line) {
                const int y = 160 + staff * 110 + line * 12;
                painter.drawLine(60, y, 790, y);
            }
        painter.end();
        images.push_back(page);
    }
    // The pages become the PDF bytes through createPDFWithImages, then are written to the given
    // path.
    QFile out(QString::fromStdString(file.string()));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(PDFHelpers::createPDFWithImages(images));
}

// The cloud drive is off. A 420×540 panel at (20, 20) inside the screen's view hosts the embedded
// previews. The panel is parented to that view, which owns it.
class QuickLookPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        Paths::setRootForTesting(root.path());
        queue = ManualMainQueue::install();
        drive = std::make_shared<ScriptedCloudDrive>(root.path() / "cloud");
        drive->setAvailable(false);
        CloudDrive::setBackend(drive);
        screen = std::make_shared<ViewController>();
        window_ = std::make_unique<Window>();
        window_->resize(700, 600);
        window_->setRootViewController(screen);
        window_->makeKeyAndVisible();
        panel = new QWidget(screen->view());
        panel->setGeometry(20, 20, 420, 540);
        panel->show();
    }
    void TearDown() override {
        CloudDrive::setBackend(nullptr);
        Paths::setRootForTesting({});
    }
    // Builds a preview inside the panel. The false here is in contrast to the true passed by the
    // full-screen test, which goes through the overload without a panel.
    std::shared_ptr<QuickLookPreview> embedded(std::optional<fs::path> file, std::function<void()> close = {},
                                               std::function<void()> keys = {}) {
        return QuickLookPreview::make(std::move(file), screen, panel, std::move(close), false, std::move(keys));
    }

    TemporaryDirectory root;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ScriptedCloudDrive> drive;
    std::shared_ptr<ViewController> screen;
    std::unique_ptr<Window> window_;
    QWidget* panel = nullptr;
};

// No file shows the "fileNotFound.pdf" placeholder with the reload button hidden. A path that does
// not exist yet shows "fileNotDownloaded.pdf" with the button visible, and is checked again every
// 3 seconds until the file appears.
TEST_F(QuickLookPreviewTest, NoFileShowsFileNotFoundAndAMissingOneWaitsForItsArrival) {
    auto none = embedded(std::nullopt);
    EXPECT_EQ(none->previewController().shownFile().filename(), "fileNotFound.pdf");
    EXPECT_EQ(none->previewController().shown(), Shown::pdf);
    EXPECT_TRUE(none->refreshButton()->isHidden());
    none.reset();

    const fs::path file = root.path() / "z_Song_1.pdf";
    auto preview = embedded(file);
    EXPECT_EQ(preview->previewController().shownFile().filename(), "fileNotDownloaded.pdf");
    EXPECT_FALSE(preview->refreshButton()->isHidden());
    // The 3-second wait passes with the file still absent, so the placeholder stays.
    queue->advance(3.0);  // asked again: still missing
    EXPECT_EQ(preview->previewController().shownFile().filename(), "fileNotDownloaded.pdf");

    writePdf(file, 2);
    queue->advance(3.0);
    EXPECT_EQ(preview->previewController().shownFile(), file);
    EXPECT_EQ(preview->previewController().pdfPageCount(), 2);
    EXPECT_TRUE(preview->refreshButton()->isHidden());
    EXPECT_EQ(queue->pendingCount(), 0u);  // no more asking once it is there
}

// The reload button checks at once instead of waiting for the 3-second timer.
TEST_F(QuickLookPreviewTest, TheReloadButtonAsksAtOnceAndTheSameFileIsNotReloaded) {
    const fs::path file = root.path() / "z_Pic_1.png";
    auto preview = embedded(file);
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
    preview->refreshButton()->click();
    EXPECT_EQ(preview->previewController().shown(), Shown::image);

    // The same address again changes nothing; another one is shown.
    const fs::path other = root.path() / "z_Notes_1.docx";
    std::ofstream(other) << "not a picture";
    // The file is deleted before showFile is called with the same path. The preview still shows an
    // image, which proves the same path is not loaded again.
    fs::remove(file);
    preview->showFile(file);
    EXPECT_EQ(preview->previewController().shown(), Shown::image);
    preview->showFile(other);
    // A document that is neither a PDF nor an image is shown as "other", with an "Open" control in
    // the panel.
    EXPECT_EQ(preview->previewController().shown(), Shown::other);
    EXPECT_TRUE(uitest::findControl(panel, "Open"));
}

// The handler sees the document view already hidden. It drops the last reference to the preview,
// and the close button is deleted later through deferred deletion.
TEST_F(QuickLookPreviewTest, ClosingHidesTheDocumentThenCallsTheHandlerWhichMayDropThePreview) {
    std::shared_ptr<QuickLookPreview> preview;
    bool viewHiddenFirst = false;
    preview = embedded(std::nullopt, [&] {
        viewHiddenFirst = preview->previewController().view()->isHidden();
        preview.reset();
    });
    QPointer<QWidget> closeButton = preview->closeButton();
    ASSERT_TRUE(closeButton);
    EXPECT_TRUE(uitest::tap(closeButton));
    EXPECT_TRUE(viewHiddenFirst);
    EXPECT_EQ(preview, nullptr);
    // Runs the pending deferred deletions now, so the QPointer can show that the button is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closeButton);

    // Without a handler the button does nothing.
    auto stays = embedded(std::nullopt);
    // With no close handler, the call leaves the document view visible.
    stays->performCloseHandler();
    EXPECT_FALSE(stays->previewController().view()->isHidden());
}

// keyCommands returns no commands, but each call schedules the keyboard hand-back 0.2 s later. Two
// calls give nothing at 0.19 s and two requests by 0.21 s.
TEST_F(QuickLookPreviewTest, EachRequestForKeyCommandsHandsTheKeyboardBackAFifthOfASecondLater) {
    int requests = 0;
    auto preview = embedded(std::nullopt, {}, [&] { ++requests; });
    EXPECT_TRUE(preview->previewController().keyCommands().empty());
    preview->previewController().keyCommands();
    queue->advance(0.19);
    EXPECT_EQ(requests, 0);
    queue->advance(0.02);
    EXPECT_EQ(requests, 2);
    // Without a handler: nothing scheduled.
    auto quiet = embedded(std::nullopt);
    // With no handler, asking for key commands schedules nothing.
    EXPECT_TRUE(quiet->previewController().keyCommands().empty());
    EXPECT_EQ(queue->pendingCount(), 0u);
}

// In full-screen form the preview controller is presented over the screen. Closing it dismisses
// the controller once a second has passed, and calls the handler exactly once.
TEST_F(QuickLookPreviewTest, FullScreenPresentsOverTheScreenAndClosingItCallsTheHandler) {
    const fs::path file = root.path() / "z_Song_1.pdf";
    writePdf(file, 1);
    int closed = 0;
    auto preview = QuickLookPreview::make(file, screen, [&] { ++closed; }, true, {});
    queue->runPending();
    EXPECT_EQ(screen->presentedViewController().get(), &preview->previewController());
    EXPECT_EQ(preview->previewController().shown(), Shown::pdf);
    EXPECT_TRUE(uitest::tap(preview->closeButton()));
    queue->advance(1);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(QuickLookPreviewTest, ScreenshotOfAPdfInThePanel) {
    uitest::ApplicationLook look;
    const fs::path file = root.path() / "z_Chart_1.pdf";
    writePdf(file, 3);
    auto preview = embedded(file);
    queue->runPending();
    const QRect area = panel->rect();
    // Both buttons must lie inside the panel without overlapping. The full-screen button is 40×40
    // and centred horizontally within 2 px, and the document view fills the panel.
    QWidget* buttons[] = {preview->closeButton(), preview->fullScreenButton()};
    for (QWidget* button : buttons) {
        ASSERT_TRUE(button->isVisible());
        EXPECT_TRUE(area.contains(button->geometry())) << button->objectName().toStdString();
    }
    EXPECT_FALSE(buttons[0]->geometry().intersects(buttons[1]->geometry()));
    EXPECT_EQ(preview->fullScreenButton()->size(), QSize(40, 40));
    EXPECT_NEAR(preview->fullScreenButton()->geometry().center().x(), area.center().x(), 2);
    EXPECT_EQ(preview->previewController().view()->geometry(), area);
    // The PDF view renders its pages on a thread of its own: wait (boundedly) for the ink.
    auto inked = [&] {
        const QImage shot = panel->grab().toImage();
        for (int y = 100; y < shot.height(); y += 3)
            if (qGray(shot.pixel(shot.width() / 2, y)) < 80) return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!inked() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(inked());
    EXPECT_TRUE(uitest::saveScreenshot(panel, uitest::screenshotPath("quick_look_pdf.png")));
}

}  // namespace
}  // namespace tickora
