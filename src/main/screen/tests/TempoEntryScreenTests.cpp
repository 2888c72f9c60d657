// The tempo keypad page under the offscreen platform: its screenshots in the
// tall and the wide layout with the keys' geometry checked, keys and the
// keyboard driving the model, the classical strip following the value, and the
// pendulum and progress bar widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <memory>

#include "engine/EngineState.h"
#include "main/screen/PendulumAndProgressViews.h"
#include "main/screen/TempoEntryViewController.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Each test builds the keypad in a navigation controller over a temporary storage root and a
// manually driven main queue.
class TempoEntryScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
    }
    void TearDown() override {
        // The page and controller are released first, then the queue runs whatever is still
        // pending, before defaults and the storage root are reset.
        page.reset();
        navigation.reset();
        queue->runPending();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }

    // The keypad as the main screen opens it, in a navigation controller of `size`.
    void open(QSize size, std::int64_t tempo = 120) {
        // The main screen's tempo keypad: decimals allowed, a note value button, a lockable page
        // and a Done key that plays.
        model = std::make_shared<TempoEntryModel>();
        model->tempoValue = tempo;
        model->title = "Tempo";
        model->showNoteValueUI = true;
        model->decimalTempoEnabled = true;
        model->settingTempoCanLockPage = true;
        model->turnDoneButtonIntoPlayButton = true;
        show(size);
    }
    // The keypad as the repeats control opens it: a number picker with a Loop key.
    void openRepeatsPicker(QSize size) {
        model = std::make_shared<TempoEntryModel>();
        model->tempoValue = 4;
        model->title = "Repeats";
        model->calledBy = 20000;
        model->showLoopForeverButton = true;
        model->loopForeverButtonTitle = "Loop";
        show(size);
    }
    void show(QSize size) {
        // Every completion is kept, so a test can check how many results came back and what each
        // holds.
        model->completionBlock = [this](const TempoEntryResult& r) { results.push_back(r); };
        page = std::make_shared<TempoEntryViewController>(model);
        navigation = std::make_shared<NavigationController>(page);
        QWidget* window = navigation->view();
        window->resize(size);
        window->show();
        // Beginning and ending the appearance transition stands for the controller being
        // presented; processEvents then lets the layout settle.
        navigation->beginAppearanceTransition(true, false);
        navigation->endAppearanceTransition();
        QApplication::processEvents();
        queue->advance(0.02);  // the classical strip scrolls a moment after a value is set
    }
    void press(int key, const QString& text = {}) {
        // The text matters for digit keys; keys like Backspace, Up and Escape pass none.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Sent straight to the page's view, so no keyboard focus is needed.
        QApplication::sendEvent(page->view(), &event);
    }
    // Every part's frame in the page's coordinates, named.
    std::vector<std::pair<std::string, QRect>> parts() const {
        std::vector<std::pair<std::string, QRect>> all = {
            {"multiplier", page->noteTypeButton()->geometry()},
            {"display", page->tempoDisplay()->geometry()},
            {"milliseconds", page->milliseconds()->geometry()},
            {"minus", page->nudgeDownButton()->geometry()},
            {"strip", page->classicalTempoLabels()->geometry()},
            {"plus", page->nudgeUpButton()->geometry()},
            {"tap", page->tapTempoButton()->geometry()},
            {"dot", page->dotButton()->geometry()},
            {"backspace", page->buttonBackSpace()->geometry()},
            {"done", page->buttonDone()->geometry()},
        };
        // Digit keys are tagged 100 to 109; the tag minus 100 is the digit.
        for (std::int64_t tag = 100; tag <= 109; ++tag)
            all.push_back({"digit " + std::to_string(tag - 100), page->digitKey(tag)->geometry()});
        return all;
    }

    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<TempoEntryModel> model;
    std::shared_ptr<TempoEntryViewController> page;
    std::shared_ptr<NavigationController> navigation;
    std::vector<TempoEntryResult> results;
};

TEST_F(TempoEntryScreenTest, ScreenshotsOfTheTallAndWideLayoutsWithTheKeysInEqualCellsFivePointsApart) {
    struct Case {
        QSize size;
        bool wide;
        const char* file;
    };
    for (const Case& c : {Case{{390, 700}, false, "main_screen_tempo_keypad_390x700.png"},
                          Case{{900, 400}, true, "main_screen_tempo_keypad_900x400.png"}}) {
        open(c.size);
        ASSERT_EQ(page->layout().wide, c.wide) << c.file;
        ASSERT_TRUE(uitest::saveScreenshot(navigation->view(), uitest::screenshotPath(c.file)));

        const QRect bounds = page->view()->rect();
        const auto all = parts();
        // Each pair is compared once (j > i), so no two parts may overlap.
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_TRUE(bounds.contains(all[i].second)) << c.file << " " << all[i].first;
            EXPECT_GT(all[i].second.height(), 10) << c.file << " " << all[i].first;
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(all[i].second.intersects(all[j].second))
                    << c.file << " " << all[i].first << " overlaps " << all[j].first;
        }
        // [1 2 3] [4 5 6] [7 8 9] [⌫ 0 Done]: equal cells, five points apart.
        const QRect one = page->digitKey(101)->geometry(), two = page->digitKey(102)->geometry();
        const QRect four = page->digitKey(104)->geometry(), zero = page->digitKey(100)->geometry();
        // QRect::right() is left + width − 1, hence the extra −1: a key at 0..79 and the next at
        // 85 gives 85 − 79 − 1 = 5 points apart.
        EXPECT_NEAR(two.left() - one.right() - 1, 5, 1) << c.file;
        EXPECT_NEAR(four.top() - one.bottom() - 1, 5, 1) << c.file;
        // Zero sits in the middle column, under 2, with backspace beside it on the same row.
        EXPECT_EQ(zero.left(), two.left()) << c.file;
        EXPECT_EQ(page->buttonBackSpace()->geometry().top(), zero.top()) << c.file;
        EXPECT_LT(page->buttonDone()->geometry().left() - zero.right(), 8) << c.file;
        for (std::int64_t tag = 100; tag <= 109; ++tag) {
            EXPECT_NEAR(page->digitKey(tag)->width(), one.width(), 1) << tag;
            EXPECT_NEAR(page->digitKey(tag)->height(), one.height(), 1) << tag;
        }
        // Tall: the keys under the display; wide: beside it.
        if (c.wide)
            EXPECT_GT(one.left(), page->tempoDisplay()->geometry().right()) << c.file;
        else
            EXPECT_GT(one.top(), page->tempoDisplay()->geometry().bottom()) << c.file;
        EXPECT_EQ(page->tempoDisplay()->text(), "120");
        EXPECT_EQ(page->noteTypeButton()->title(), "q=");
        // 120 beats a minute is 60000 / 120 = 500 ms per beat.
        EXPECT_EQ(page->milliseconds()->text(), "500ms");
    }
}

// The repeats picker has one Done: its keypad's key. The bar keeps Cancel only.
TEST_F(TempoEntryScreenTest, TheRepeatsPickerHasOneDone) {
    openRepeatsPicker({390, 700});
    ASSERT_TRUE(uitest::saveScreenshot(navigation->view(), uitest::screenshotPath("main_screen_repeats_keypad.png")));
    EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
    int dones = 0;
    // Every visible button in the window is counted, the bar's included, matching "done" in any
    // case.
    for (QAbstractButton* button : navigation->view()->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().compare("done", Qt::CaseInsensitive) == 0) ++dones;
    EXPECT_EQ(dones, 1);
    EXPECT_TRUE(page->buttonDone()->isVisible());
    EXPECT_TRUE(navigation->view()->rect().contains(
        QRect(page->buttonDone()->mapTo(navigation->view(), QPoint()), page->buttonDone()->size())));
    ASSERT_TRUE(uitest::tap(page->buttonDone()));
    ASSERT_EQ(results.size(), 1u);
    // The repeats Done closes with the value 4 and does not toggle playing.
    EXPECT_TRUE(results[0].closeTempoWindow);
    EXPECT_FALSE(results[0].shouldTogglePlayState);
    EXPECT_EQ(results[0].tempo, 4);

    // The tempo keypad, whose key plays, keeps the bar's Done to close it.
    open({390, 700});
    EXPECT_FALSE(page->navigationItem().rightBarButtonItems().empty());
}

TEST_F(TempoEntryScreenTest, KeysAndTheKeyboardDriveTheModelAndTheStripFollowsTheValue) {
    open({390, 700});
    const auto& words = page->classicalTempoLabels()->items();
    // 120 falls in the strip's Allegro word.
    EXPECT_EQ(words[std::size_t(page->classicalTempoLabels()->currentIndex())], "Allegro");

    // Typing 9 then 6 replaces the shown 120 rather than appending to it.
    ASSERT_TRUE(uitest::tap(page->digitKey(109)));
    ASSERT_TRUE(uitest::tap(page->digitKey(106)));
    EXPECT_EQ(page->tempoDisplay()->text(), "96");
    EXPECT_TRUE(page->highlighted());
    // Backspace drops the 6 and the keyboard's 0 is appended, giving 90; Up nudges by one to 91,
    // which already reaches the completion.
    press(Qt::Key_Backspace);
    press(Qt::Key_0, "0");
    EXPECT_EQ(page->tempoDisplay()->text(), "90");
    press(Qt::Key_Up);
    EXPECT_EQ(page->tempoDisplay()->text(), "91");
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back().tempo, 91);

    // An empty value: the strip shows the word of no tempo.
    model->tempoDigitClicked(100);
    // The strip scrolls a moment after a value changes, so the queue is advanced before reading
    // its index.
    queue->advance(0.02);
    EXPECT_EQ(page->tempoDisplay()->text(), "");
    EXPECT_EQ(words[std::size_t(page->classicalTempoLabels()->currentIndex())], "Moderato");

    // Done toggles playing (the key shows play while stopped) and closes.
    EXPECT_TRUE(page->doneKeyIsPlayKey());
    EXPECT_EQ(page->buttonDone()->imageName(), "play.fill");
    // Into the empty value, 9 gives 9; Space acts as the Done key, which here toggles playing and
    // closes.
    press(Qt::Key_9, "9");
    press(Qt::Key_Space, " ");
    EXPECT_EQ(results.back().tempo, 9);
    EXPECT_TRUE(results.back().shouldTogglePlayState);
    EXPECT_TRUE(results.back().closeTempoWindow);
}

TEST_F(TempoEntryScreenTest, PinningTurnsDoneIntoAPlayKeyAndEscapeCancels) {
    open({390, 700});
    // With the play flag off, running viewDidLoad again rebuilds Done as the text key.
    model->turnDoneButtonIntoPlayButton = false;
    model->viewDidLoad();
    EXPECT_EQ(page->buttonDone()->title(), "DONE");
    // Locking the page turns Done into the play key and leaves three items on the bar's right.
    model->toggleLock();
    EXPECT_EQ(page->buttonDone()->imageName(), "play.fill");
    const auto right = page->navigationItem().rightBarButtonItems();
    ASSERT_EQ(right.size(), 3u);
    // Escape cancels with a single result marked cancelled.
    press(Qt::Key_Escape);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].cancelled);
}

TEST_F(TempoEntryScreenTest, ThePendulumCrossesItsAnchorAndTheProgressBarRedrawsOnlyOnChange) {
    QWidget screen;
    screen.resize(400, 200);
    auto* anchor = new QWidget(&screen);
    // The anchor spans the screen's width from y 40 to 160; the progress bar sits right under it.
    anchor->setGeometry(0, 40, 400, 120);
    anchor->setAutoFillBackground(true);
    QPalette palette = anchor->palette();
    palette.setColor(QPalette::Window, QColor("#16181b"));
    anchor->setPalette(palette);
    auto* bar = new PendulumBar(&screen, anchor);
    auto* progressBar = new PresetProgressBar(&screen);
    progressBar->setGeometry(0, 160, 400, PresetProgressBar::kHeight);
    screen.show();

    engine::EngineState st;
    st.isPlaying = true;
    st.secondsPerPulse[0] = 0.5f;
    Pendulum pendulum(st);
    pendulum.setView(bar);
    pendulum.setupPendulum();
    // setupPendulum leaves the strip hidden until playback starts.
    EXPECT_FALSE(bar->isVisible());
    // The strip's top follows this origin: y 50 in the expected geometry.
    pendulum.mPendulumYOrigin = 50;
    pendulum.playbackStarted();
    pendulum.movePendulum(1);  // animations are off in tests: the glide ends at once
    EXPECT_TRUE(bar->isVisible());
    // The strip spans the anchor's width at the bar's height, the bar at its end.
    EXPECT_EQ(bar->geometry(), QRect(0, 50, 400, 63));
    // The bar is 2 points wide at the strip's far end: 400 − 2 = 398.
    EXPECT_EQ(bar->barRect(), QRect(398, 0, 2, 63));

    PresetProgress progress(st);
    progress.setView(progressBar);
    progress.moveProgressBarToPercentComplete(0.25f);
    // A quarter complete gives 0.75, that is 1 − 0.25.
    EXPECT_FLOAT_EQ(progressBar->progress(), 0.75f);
    QApplication::processEvents();
    ASSERT_TRUE(
        uitest::saveScreenshot(&screen, uitest::screenshotPath("main_screen_pendulum_and_progress.png")));
    const int repaints = progressBar->repaintCount();
    // Fifty polls at an unchanged value must not raise the repaint count.
    for (int poll = 0; poll < 50; ++poll) progress.moveProgressBarToPercentComplete(0.25f);
    QApplication::processEvents();
    EXPECT_EQ(progressBar->repaintCount(), repaints);
    EXPECT_TRUE(screen.rect().contains(bar->geometry()));
    EXPECT_TRUE(screen.rect().contains(progressBar->geometry()));
}

}  // namespace
}  // namespace tickora
