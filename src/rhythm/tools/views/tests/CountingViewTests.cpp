// The counting panel on screen: its buttons placed a tenth of a second after a
// layout pass (two rings, or three circles when small), taps and the
// auto-counting question reaching the delegate, and screenshots of both layouts.
#include "platform/ui/Window.h"
#include "rhythm/tools/tests/CountingDelegateRecorder.h"
#include "rhythm/tools/views/CountingViewController.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"

namespace tickora {
namespace {

// Builds twenty sound entries named count0 to count19, whose syllables cycle through the eighteen
// names, so count18 gets "1" again and count19 gets "e". Playing a sound only appends its name to
// played, which the tap test reads back.
CountingPanelModel::Sounds eighteenSyllables(std::vector<std::string>* played) {
    static const char* const names[] = {"1", "e", "+", "a", "2", "e", "+", "a", "3",
                                        "e", "+", "a", "4", "e", "+", "a", "la", "li"};
    CountingPanelModel::Sounds sounds;
    for (int i = 0; i < 20; ++i) sounds.table.push_back({"count" + std::to_string(i), names[i % 18]});
    sounds.playSoundWithName = [played](const std::string& name) { played->push_back(name); };
    return sounds;
}

class CountingViewTest : public testing::PanelViewsFixture {
  protected:
    QPoint centreOf(const QWidget* w) const { return w->geometry().center(); }
};

TEST_F(CountingViewTest, ButtonsTakeTheirPlacesATenthOfASecondAfterLayout) {
    struct Case {
        QSize size;
        bool twoRings;
        const char* screenshot;
    };
    // The 400 by 300 panel is expected to lay out two rings and the 300 by 200 panel three
    // circles; each case saves its own screenshot.
    for (const Case& c : std::vector<Case>{{{400, 300}, true, "counting-panel-rings.png"},
                                           {{300, 200}, false, "counting-panel-circles.png"}}) {
        std::vector<std::string> played;
        auto panel = std::make_shared<CountingViewController>(eighteenSyllables(&played));
        QWidget* root = panel->view();
        root->resize(c.size);
        root->show();
        panel->doHeavyLoading();
        // A second call must not add buttons: the count stays at eighteen.
        panel->doHeavyLoading();  // once only
        ASSERT_EQ(panel->allButtons().size(), 18u);
        // Draining posted events and due queue work is not enough; the layout waits for 0.1
        // seconds of virtual time on the manual queue.
        settle();
        EXPECT_FALSE(panel->currentLayout().has_value());  // not yet: a tenth of a second later
        advance(0.1);
        ASSERT_TRUE(panel->currentLayout().has_value());
        EXPECT_EQ(panel->currentLayout()->twoRings, c.twoRings);

        const QPoint centre = panel->circleContainerView()->rect().center();
        // Positions are compared within a Manhattan distance of 2 pixels to absorb rounding.
        EXPECT_LE((centreOf(panel->autoCountingButton()) - centre).manhattanLength(), 2);
        if (c.twoRings) {
            // In the ring layout button 0 sits 125 pixels above the centre and button 12 sits 70
            // above it.
            EXPECT_LE((centreOf(panel->allButtons()[0]) - (centre - QPoint(0, 125))).manhattanLength(), 2);
            EXPECT_LE((centreOf(panel->allButtons()[12]) - (centre - QPoint(0, 70))).manhattanLength(), 2);
        } else {
            // In the circle layout buttons 0, 12 and 6 share a row 75 pixels above the centre, at
            // 200 to the left, centred, and 200 to the right.
            for (auto [index, dx] : std::vector<std::pair<int, int>>{{0, -200}, {12, 0}, {6, 200}}) {
                EXPECT_LE((centreOf(panel->allButtons()[index]) - (centre + QPoint(dx, -75))).manhattanLength(), 2);
            }
        }
        // Button 4 carries tag 7004 and the fifth syllable, "2", as its title.
        EXPECT_EQ(panel->allButtons()[4]->tag(), 7004);
        EXPECT_EQ(panel->allButtons()[4]->title(), "2");
        EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath(c.screenshot)));
    }
}

TEST_F(CountingViewTest, TapsFlashesAndTheAutoCountingQuestion) {
    std::vector<std::string> played;
    testing::CountingDelegateRecorder recorder;
    auto panel = std::make_shared<CountingViewController>(eighteenSyllables(&played));
    panel->setDelegate(&recorder);
    Window window;
    window.resize(420, 320);
    window.setRootViewController(panel);
    window.makeKeyAndVisible();
    panel->doHeavyLoading();
    // 0.2 seconds is past the delayed placement, so the buttons are in place before they are
    // tapped.
    advance(0.2);

    ASSERT_TRUE(uitest::tap(panel->allButtons()[4]));
    // The delegate records the tapped button's tag followed by 1 and 0.
    EXPECT_EQ(recorder.clicks, (std::vector<std::array<std::int64_t, 3>>{{7004, 1, 0}}));

    // (The flash itself is instant with animations off; the model's tests say which button.)
    panel->flashCountingButtonWithSoundNum(7103, true);
    // The sound numbered 7103 plays count3.
    EXPECT_EQ(played, (std::vector<std::string>{"count3"}));

    ASSERT_TRUE(uitest::tap(panel->autoCountingButton()));
    settle();
    EXPECT_EQ(uitest::alertButtonTitles(&window), (std::vector<std::string>{"Cancel", "Do It"}));
    // Cancelling the alert must not reach the delegate; only "Do It" counts an auto-counting
    // request.
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", &window));
    settle();
    EXPECT_EQ(recorder.autoCountings, 0);
    ASSERT_TRUE(uitest::tap(panel->autoCountingButton()));
    settle();
    ASSERT_TRUE(uitest::tapAlertAction("Do It", &window));
    settle();
    EXPECT_EQ(recorder.autoCountings, 1);
}

}  // namespace
}  // namespace tickora
