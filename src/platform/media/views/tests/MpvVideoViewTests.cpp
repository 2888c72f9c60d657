// The video view in a window under the offscreen platform: its place, that
// taps go through it to what lies below, and a picture of it (mpv's frame,
// through OpenGL where a hardware driver can be had, else drawn in software, as
// on the offscreen platform).
#include "platform/media/views/MpvVideoView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "platform/media/testing/MediaFixtures.h"
#include "platform/media/views/MpvSoftwareVideoView.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

TEST(MpvVideoViewTest, SitsInItsWindowLetsTapsThroughAndShowsTheFrame) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    TemporaryDirectory folder;
    auto made = MediaPlayer::make(mediatest::headless());
    ASSERT_TRUE(made.ok()) << made.error().localizedDescription;
    auto player = made.value();
    const bool movie = mediatest::hasFfmpeg() && mediatest::makeVideoFile(folder.path() / "clip.mp4");
    const fs::path file = movie ? folder.path() / "clip.mp4" : folder.path() / "tone.wav";
    if (!movie) {
        ASSERT_TRUE(mediatest::writeSineWav(file, 1.0));
    }

    QWidget window;
    window.resize(320, 240);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* view = MpvVideoView::make(player, &window);
    auto* glView = dynamic_cast<MpvVideoView*>(view);
    auto* softwareView = dynamic_cast<MpvSoftwareVideoView*>(view);
    EXPECT_EQ(glView != nullptr, MpvVideoView::isSupported());
    EXPECT_EQ(softwareView != nullptr, !MpvVideoView::isSupported());
    auto* caption = new QLabel("Clip", &window);
    layout->addWidget(view, 1);
    layout->addWidget(caption);
    window.show();
    QApplication::processEvents();

    ASSERT_TRUE(player->open(file).ok());
    ASSERT_TRUE(mediatest::pumpUntil(*queue, *player,
                                     [&] { return player->status() == MediaPlayer::Status::readyToPlay; }));
    if (movie) {
        EXPECT_TRUE(player->hasVideoTrack());
    }
    // Let a frame arrive; mpv's threads post the repaint.
    if (movie) {
        player->play();
    }
    QElapsedTimer waited;
    waited.start();
    while (glView && glView->isRendering() && waited.elapsed() < 2000) {
        queue->runPending();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    while (movie && softwareView && softwareView->framesDrawn() < 3 && waited.elapsed() < 10000) {
        queue->runPending();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    player->pause();

    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(uitest::screenshotPath("mpv_video_view.png"))));
    EXPECT_TRUE(window.rect().contains(view->geometry()));
    EXPECT_FALSE(view->geometry().intersects(caption->geometry()));
    EXPECT_GE(view->height(), 180);
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(window.childAt(view->geometry().center()), nullptr);  // the window itself takes the tap
    if (glView) {
        EXPECT_EQ(glView->player(), player);
    }
    if (softwareView) {
        ASSERT_TRUE(softwareView->isRendering());
        EXPECT_EQ(softwareView->player(), player);
        // The test pattern is colourful where the picture is drawn: not black.
        if (movie) {
            EXPECT_GE(softwareView->framesDrawn(), 1);
            EXPECT_NE(shot.pixelColor(view->geometry().center()), QColor(Qt::black)) << "a frame shows";
        }
    }
}

}  // namespace
}  // namespace tickora
