// The video view in a window under the offscreen platform: its place, that
// taps go through it to what lies below, and a picture of it (mpv's frame,
// through OpenGL where a hardware driver can be had, else drawn in software, as
// on the offscreen platform). The OpenGL view's module is loaded only when such
// a view is made, and without it the picture is drawn in software.
#include "platform/media/views/MpvVideoView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "platform/media/testing/MediaFixtures.h"
#include "platform/media/views/GlVideoModule.h"
#include "platform/media/views/MpvSoftwareVideoView.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

TEST(MpvVideoViewTest, TheOpenGLViewLoadsItsModuleOnFirstUseAndWithoutItTheSoftwareViewDraws) {
    uitest::ensureApplication();
    auto made = MediaPlayer::make(mediatest::headless());
    ASSERT_TRUE(made.ok()) << made.error().localizedDescription;
    auto player = made.value();
    QWidget host;
    EXPECT_FALSE(uitest::mapsFileHolding("libQt6OpenGL"))
        << "nothing of Qt's OpenGL libraries before the first use";

    QTemporaryDir dir;
    GlVideoModule::setModuleFileForTesting(dir.filePath("libtickora_gl_video.so").toStdString());
    QWidget* fallback = MpvVideoView::makeFor(true, player, &host);
    EXPECT_NE(dynamic_cast<MpvSoftwareVideoView*>(fallback), nullptr);
    const auto missing = GlVideoModule::load();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().localizedDescription,
              "The video picture cannot be drawn with OpenGL: libtickora_gl_video.so is not installed");
    EXPECT_FALSE(GlVideoModule::isLoaded());
    EXPECT_FALSE(uitest::mapsFileHolding("libQt6OpenGL"));

    GlVideoModule::setModuleFileForTesting("");
    QWidget* glView = MpvVideoView::makeFor(true, player, &host);
    EXPECT_TRUE(GlVideoModule::isLoaded());
    EXPECT_TRUE(uitest::mapsFileHolding("libQt6OpenGLWidgets"));
    ASSERT_NE(glView, nullptr);
    EXPECT_EQ(dynamic_cast<MpvSoftwareVideoView*>(glView), nullptr);
    EXPECT_TRUE(glView->inherits("QOpenGLWidget"));
    EXPECT_TRUE(glView->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(glView->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(glView->parentWidget(), &host);
    // Never shown here (the offscreen platform has no OpenGL to paint with):
    // it goes with its parent, before the player.
    delete glView;
    delete fallback;
}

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
    auto* softwareView = dynamic_cast<MpvSoftwareVideoView*>(view);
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
    while (!softwareView && waited.elapsed() < 2000) {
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
