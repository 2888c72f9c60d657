// The mixer panel and the giant fader as drawn: what the host hears from a
// fader and the buttons, the menu over hidden faders, the groups' places, and
// the giant fader's volume buttons, walk and lock; with a screenshot of each.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>

#include "SoundViewsFixture.h"
#include "platform/ui/Window.h"
#include "sounds/views/GiantFaderViewController.h"
#include "sounds/views/VolumeMixerView.h"
#include "ui/controls/CustomSwitchButton.h"

namespace tickora::sounds::testing {
namespace {

struct MixerHost : VolumeMixerViewDelegate {
    std::vector<std::pair<int, std::uint32_t>> changed, finished;
    std::vector<std::string> messages;
    FaderVolumeControl* giant = nullptr;
    void volumeValueChangedTo(int v, std::uint32_t c) override { changed.push_back({v, c}); }
    void volumeValueFinishedAt(int v, std::uint32_t c) override { finished.push_back({v, c}); }
    void showGiantFaderForFader(FaderVolumeControl& f) override { giant = &f; }
    void changeSoundsForMet(int met) override { messages.push_back("sounds" + std::to_string(met)); }
    void swingLinkButtonIsOn(bool on) override { messages.push_back(on ? "swingOn" : "swingOff"); }
    void delayAmountButtonTouched() override { messages.push_back("delay"); }
    void volumeWillChangeForFaderLabel(const std::string& title, std::uint32_t, const QFont&) override {
        labels.push_back(title);
    }
    void overlaySoundsButtonTouched() override { messages.push_back("overlay"); }
    void markerPositionButtonTouched() override { messages.push_back("marker"); }
    void bigNumberModeButtonTouched() override { messages.push_back("bigNumbers"); }
    void delayLinkButtonIsOn(bool on) override { messages.push_back(on ? "delayLinkOn" : "delayLinkOff"); }
    void updateChangeableThings() override { messages.push_back("changeable"); }
    std::vector<std::string> labels;
};

class VolumeMixerScreenTest : public SoundViewsFixture {
  protected:
    void SetUp() override {
        SoundViewsFixture::SetUp();
        mixer = new VolumeMixerView();
        mixer->setDelegate(&host);
        mixer->resize(900, 300);
        mixer->show();
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override {
        delete mixer;
        SoundViewsFixture::TearDown();
    }
    MixerHost host;
    VolumeMixerView* mixer = nullptr;
};

TEST_F(VolumeMixerScreenTest, GroupsSitSideBySideAndTheScreenshot) {
    std::vector<int> volumes(37);
    for (int p = 0; p < 37; ++p) volumes[std::size_t(p)] = (p * 17) % 101;
    mixer->setFaderVolumes(volumes);
    mixer->setMasterVolume(0.999f);
    EXPECT_EQ(mixer->volumeForFaderWithTag(0), 99);
    settleMain();

    // Every group in order, none overlapping, each fader 40 wide within its group.
    int right = 0;
    for (int s = 0; s < kMixerStackCount; ++s) {
        const QRect r = mixer->stackRect(static_cast<MixerStack>(s));
        ASSERT_FALSE(r.isEmpty()) << s;
        EXPECT_GE(r.left(), right) << s;
        right = r.right();
    }
    for (int p : {0, 4, 31, 36}) {
        FaderVolumeControl* fader = mixer->faderForIndex(p);
        EXPECT_EQ(fader->width(), 40);
        EXPECT_EQ(fader->y(), VolumeMixerView::kTitleAreaTop + VolumeMixerModel::kFaderTopLabelHeight + 5);
        EXPECT_EQ(fader->geometry().bottom(), mixer->dataScrollView()->viewport()->height() - 1);
    }
    EXPECT_EQ(mixer->faderForIndex(8)->faderSection(), "Rhy 1");
    EXPECT_EQ(mixer->labelForFaderWithTag(7)->text(), "L");
    EXPECT_EQ(mixer->faderForTag(123), mixer->faderForIndex(21));
    EXPECT_EQ(mixer->faderForIndex(37), nullptr);
    // The "⚙️" button sits in the bottom row under the big-numbers fader.
    const QRect gear = mixer->button(MixerButton::bigNumberMode)->geometry();
    EXPECT_GT(gear.top(), mixer->faderForIndex(31)->geometry().center().y());
    EXPECT_TRUE(mixer->faderForIndex(31)->geometry().contains(gear.center()));
    mixer->resize(1620, 300);  // every group in sight for the picture
    settleMain();
    // Each title fits over its own fader with a gap to its neighbours' and lies
    // below its group's line and ticks; no two buttons of a row overlap.
    const int groupLine = VolumeMixerView::kTitleAreaTop + VolumeMixerModel::kFaderTopLabelHeight;
    for (int p = 0; p < 37; ++p) {
        const QLabel* title = mixer->labelForFaderWithTag(p);
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), 40 - 6) << title->text().toStdString();
        EXPECT_GE(title->mapTo(mixer->faderForIndex(p)->parentWidget(), QPoint()).y(), groupLine + 5) << p;
    }
    for (int p : {0, 1, 2}) {  // "Master", "Line 1", "Line 2": readable, not shrunk to nothing
        EXPECT_GE(QFontInfo(mixer->labelForFaderWithTag(p)->font()).pixelSize(), 9) << p;
    }
    for (int a = 0; a < kMixerButtonCount; ++a)
        for (int b = a + 1; b < kMixerButtonCount; ++b) {
            const QPushButton* first = mixer->button(static_cast<MixerButton>(a));
            const QPushButton* second = mixer->button(static_cast<MixerButton>(b));
            if (!first->isVisibleTo(mixer) || !second->isVisibleTo(mixer)) continue;
            EXPECT_FALSE(first->geometry().intersects(second->geometry())) << a << " and " << b;
        }
    EXPECT_TRUE(uitest::saveScreenshot(mixer, uitest::screenshotPath("volume-mixer.png")));

    // The volumes under the faders, at full volume and in a short mixer with its
    // scroll bar showing: "100%" fits its own fader with room between
    // neighbours, and whole above the scroll bar.
    mixer->setFaderVolumes(std::vector<int>(37, 100));
    mixer->resize(700, 180);
    settleMain();
    ASSERT_TRUE(mixer->dataScrollView()->horizontalScrollBar()->isVisible());
    const QWidget* viewport = mixer->dataScrollView()->viewport();
    for (int p : {0, 1, 2, 4}) {
        const QLabel* volume = mixer->faderForIndex(p)->findChild<QLabel*>("volLabelBottom");
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->text(), "100%") << p;
        const QRectF ink = QFontMetricsF(volume->font()).boundingRect(volume->text());
        EXPECT_LE(ink.width(), volume->width() - 2) << p;
        EXPECT_LE(ink.height(), volume->height()) << p;
        const QRect inViewport(volume->mapTo(viewport, QPoint()), volume->size());
        EXPECT_TRUE(viewport->rect().contains(inViewport)) << p;
    }
    EXPECT_TRUE(uitest::saveScreenshot(mixer, uitest::screenshotPath("volume-mixer-full.png")));
}

TEST_F(VolumeMixerScreenTest, HidingRhythm2DisablesItsMenuAndHandsCaptionTheGuide) {
    mixer->updateMixerHidingFadersInArray({12, 13}, {{1, "HANDS"}});
    EXPECT_FALSE(mixer->menuButton(VolumeMixerModel::kMenuRhy2)->isEnabled());
    EXPECT_TRUE(mixer->stackRect(MixerStack::met1Lines).isEmpty());
    EXPECT_FALSE(mixer->faderForIndex(12)->isVisibleTo(mixer));
    EXPECT_EQ(mixer->met1GroupTitleLabel()->text(), "Guide");

    ASSERT_TRUE(uitest::tap(mixer->menuButton(VolumeMixerModel::kMenuMet)));
    EXPECT_FALSE(mixer->stackRect(MixerStack::overlay).isEmpty());
    EXPECT_TRUE(mixer->stackRect(MixerStack::master).isEmpty());
    EXPECT_TRUE(mixer->button(MixerButton::overlaySounds)->isVisibleTo(mixer));
    EXPECT_FALSE(mixer->button(MixerButton::delay)->isVisibleTo(mixer));
    ASSERT_TRUE(uitest::tap(mixer->menuButton(VolumeMixerModel::kMenuMet)));  // again: every group
    EXPECT_FALSE(mixer->stackRect(MixerStack::master).isEmpty());
}

TEST_F(VolumeMixerScreenTest, TheHostHearsValuesByChannelAndTheButtons) {
    FaderVolumeControl* kick = mixer->faderForIndex(11);  // rhythm 1, letter 4
    ASSERT_EQ(kick->stickingTag(), 111u);
    // A tap below the knob moves the fader down one step: the host hears it by channel.
    kick->moveFaderTo(50);
    const QPoint below(kick->width() / 2, kick->height() - 20);
    QTest::mouseClick(kick, Qt::LeftButton, {}, below);
    ASSERT_FALSE(host.finished.empty());
    EXPECT_EQ(host.finished.back(), (std::pair<int, std::uint32_t>{49, 111}));
    EXPECT_EQ(host.changed.back(), host.finished.back());

    ASSERT_TRUE(uitest::tap(mixer->button(MixerButton::changeMet1Sounds)));
    ASSERT_TRUE(uitest::tap(mixer->button(MixerButton::swingLink)));
    EXPECT_TRUE(mixer->button(MixerButton::swingLink)->isChecked());
    EXPECT_EQ(mixer->button(MixerButton::swingLink)->text(), "\U0001F517 On");
    ASSERT_TRUE(uitest::tap(mixer->button(MixerButton::delay)));
    EXPECT_EQ(host.messages, (std::vector<std::string>{"sounds1", "swingOn", "delay"}));

    // The line link is kept in the settings, and the host is not told.
    ASSERT_TRUE(uitest::tap(mixer->button(MixerButton::lineLinkMet0)));
    EXPECT_EQ(defaults->objectForKey(VolumeMixerModel::kLineLinkMet0Key), Value(true));
    EXPECT_EQ(mixer->button(MixerButton::lineLinkMet0)->text(), "\U0001F517 On ");
    EXPECT_EQ(host.messages.size(), 3u);

    mixer->updateMixerHidingFadersInArray({35, 36}, {});
    EXPECT_EQ(mixer->adjacentFaderTo(34, false), mixer->faderForIndex(34));
    EXPECT_EQ(mixer->adjacentFaderTo(34, true), mixer->faderForIndex(33));
}

// The main screen as the giant fader's host, over a real mixer.
struct GiantHost : GiantFaderViewControllerDelegate {
    VolumeMixerView* mixer = nullptr;
    bool lock = false;
    int finishedCalls = 0, closes = 0;
    std::vector<std::pair<int, std::uint32_t>> finished;
    void giantFaderDidFinish() override { ++closes; }
    bool isMixerLockOn() override { return lock; }
    void setMixerLock(bool on) override { lock = on; }
    FaderVolumeControl* nextFaderFromFaderTag(std::uint32_t p) override {
        return mixer->adjacentFaderTo(int(p), false);
    }
    FaderVolumeControl* previousFaderFromFaderTag(std::uint32_t p) override {
        return mixer->adjacentFaderTo(int(p), true);
    }
    void volumeValueChangedTo(int, std::uint32_t) override {}
    void volumeValueFinishedAt(int v, std::uint32_t tag) override { finished.push_back({v, tag}); }
};

TEST_F(VolumeMixerScreenTest, GiantFaderSetsWalksAndLocks) {
    auto host = std::make_shared<GiantHost>();
    host->mixer = mixer;
    mixer->setFaderVolume(80, 35);
    auto giant = GiantFaderViewController::instantiateFromStoryboard();
    giant->delegate = host;
    giant->miniFader = mixer->faderForIndex(35);
    giant->showMixerLock = true;
    Window window;
    window.resize(600, 700);
    window.setRootViewController(giant);
    window.makeKeyAndVisible();
    settleMain();
    EXPECT_EQ(giant->titleLabel()->text(), "dly1: 80%");
    EXPECT_EQ(giant->seqLabel()->text(), "Delay");
    EXPECT_EQ(giant->giantFader()->currentVol(), 80);
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("giant-fader.png")));

    ASSERT_TRUE(uitest::tapControl(giant->faderVolButtonsStackView(), "0"));
    settleMain();
    EXPECT_EQ(giant->titleLabel()->text(), "dly1: 0%");
    EXPECT_EQ(mixer->volumeForFaderWithTag(35), 0);  // the mixer fader follows
    EXPECT_EQ(host->finished.back(), (std::pair<int, std::uint32_t>{0, 351}));

    // Next to the last fader, again at the end: the same fader and still enabled.
    ASSERT_TRUE(uitest::tap(giant->nextButton()));
    EXPECT_EQ(giant->titleLabel()->text().toStdString().rfind("dly2: ", 0), 0u);
    ASSERT_TRUE(uitest::tap(giant->nextButton()));
    EXPECT_TRUE(giant->nextButton()->isEnabled());
    host->mixer = nullptr;
    struct NoMore : GiantHost {
        FaderVolumeControl* nextFaderFromFaderTag(std::uint32_t) override { return nullptr; }
    };
    auto none = std::make_shared<NoMore>();
    giant->delegate = none;
    ASSERT_TRUE(uitest::tap(giant->nextButton()));
    EXPECT_FALSE(giant->nextButton()->isEnabled());

    // Switching the lock on shows the notice until "Don't Tell Me Again".
    giant->delegate = host;
    ASSERT_TRUE(uitest::tap(giant->mixerLockButton()));
    EXPECT_TRUE(host->lock);
    settleMain();  // the alert presenter shows it on the next turn of the main queue
    EXPECT_EQ(uitest::alertButtonTitles(&window), (std::vector<std::string>{"OK", "Don't Tell Me Again"}));
    ASSERT_TRUE(uitest::tapAlertAction("Don't Tell Me Again", &window));
    ASSERT_TRUE(uitest::tap(giant->mixerLockButton()));
    ASSERT_TRUE(uitest::tap(giant->mixerLockButton()));
    settleMain();
    EXPECT_FALSE(uitest::topAlert(&window));

    ASSERT_TRUE(uitest::tapControl(window.rootViewController()->view(), "Close"));
    EXPECT_EQ(host->closes, 1);
}

// The buttons beside the giant fader are its scale: at 0, 50 and 100 the knob
// sits level with the button of its volume, 100 at the top end of the travel
// and 0 at the bottom, in tall and in short windows.
TEST_F(VolumeMixerScreenTest, TheGiantFadersScaleMatchesItsKnobAtBothEnds) {
    auto host = std::make_shared<GiantHost>();
    host->mixer = mixer;
    auto giant = GiantFaderViewController::instantiateFromStoryboard();
    giant->delegate = host;
    giant->miniFader = mixer->faderForIndex(35);
    Window window;
    window.setRootViewController(giant);
    for (QSize size : {QSize(600, 700), QSize(900, 420)}) {
        window.resize(size);
        window.makeKeyAndVisible();
        settleMain();
        for (int volume : {0, 50, 80, 100}) {
            const std::string shot = "giant-fader-" + std::to_string(volume) + "-" + std::to_string(size.height()) + ".png";
            SCOPED_TRACE(shot);
            giant->volLabelTapped(volume);
            settleMain();
            ASSERT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath(shot)));
            FaderVolumeControl* fader = giant->giantFader();
            const QPoint knob = fader->mapTo(&window, fader->knobRect().center().toPoint());
            auto* button = giant->faderVolButtonsStackView()->findChild<QPushButton*>(
                QString("volume%1").arg(volume));
            ASSERT_NE(button, nullptr);
            const QRect mark(button->mapTo(&window, QPoint()), button->size());
            EXPECT_NEAR(mark.center().y(), knob.y(), 2);
            EXPECT_TRUE(window.rect().contains(mark));
        }
        // The ends of the scale are the ends of the travel, and no two marks overlap.
        const auto markOf = [&](int v) {
            auto* b = giant->faderVolButtonsStackView()->findChild<QPushButton*>(QString("volume%1").arg(v));
            return QRect(b->mapTo(&window, QPoint()), b->size());
        };
        FaderVolumeControl* fader = giant->giantFader();
        EXPECT_NEAR(markOf(100).center().y(), fader->mapTo(&window, QPoint(0, int(fader->knobCentreYForVolume(100)))).y(), 2);
        EXPECT_NEAR(markOf(0).center().y(), fader->mapTo(&window, QPoint(0, int(fader->knobCentreYForVolume(0)))).y(), 2);
        for (int v = 0; v < 100; v += 10) EXPECT_FALSE(markOf(v).intersects(markOf(v + 10))) << v;
    }
}

}  // namespace
}  // namespace tickora::sounds::testing
