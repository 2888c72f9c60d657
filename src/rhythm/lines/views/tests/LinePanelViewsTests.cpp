// The line panels' widgets over a stand-in main screen: taps on their real
// controls reach the models and the delegate, the shift lock's direction
// question cannot be escaped, Escape is a panel's Cancel, the paste chooser
// refuses an empty paste, and each panel's body sits inside the window at
// its least size, clear of the holes its cover cuts.
#include <cmath>

#include "main/state/LineActionPorts.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rhythm/lines/views/DisplaceAndShuffleViewController.h"
#include "rhythm/lines/views/PasteAttributesTableViewController.h"
#include "rhythm/lines/views/SwingViewController.h"
#include "rhythm/lines/views/TransposeViewController.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"

namespace tickora {
namespace line_panel_view_tests {

// Records every delegate message as a short line.
struct RecordingDelegate : TransposeViewControllerDelegate,
                           DisplaceAndShuffleViewControllerDelegate,
                           SwingViewControllerDelegate,
                           PasteAttributesTableViewControllerDelegate {
    // Every delegate call is appended in order, so a test can check the latest one with
    // calls.back() or any earlier one with called().
    std::vector<std::string> calls;
    void note(std::string s) { calls.push_back(std::move(s)); }
    // Only the line selection and the amount are recorded: "transpose 0 12" means line index 0 and
    // +12.
    void transposeMet(std::int64_t, std::int64_t lines, std::int64_t amount, bool) override {
        note("transpose " + std::to_string(lines) + " " + std::to_string(amount));
    }
    void swapBassAndKeysForMet(std::int64_t, std::int64_t, bool) override { note("swap"); }
    void transposeViewControllerDidFinishTransposingMet(std::int64_t, std::int64_t, std::int64_t,
                                                        bool) override {
        note("transpose done");
    }
    void transposeViewControllerDidCancel() override { note("transpose cancel"); }
    void displaceForMet(std::int64_t, bool right) override { note(right ? "shift right" : "shift left"); }
    void shuffleRhythmForMet(std::int64_t) override { note("shuffle rhythm"); }
    void shuffleSoundsForMet(std::int64_t) override { note("shuffle sounds"); }
    void shuffleAccentsForMet(std::int64_t) override { note("shuffle accents"); }
    void shuffleAccentGroupsForMet(std::int64_t) override { note("shuffle accent groups"); }
    void invertAccentsForMet(std::int64_t, bool) override { note("invert"); }
    void updateShuffleLockDisplay() override { note("lock display"); }
    void showTipAboutShuffleLockWithText(const std::string& text) override { note("tip " + text); }
    void displaceAndShuffleViewControllerDidFinish() override { note("shift done"); }
    void displaceAndShuffleViewControllerDidCancel() override { note("shift cancel"); }
    // Swing records only the percentage, and type records only the type index.
    void swingSliderChangedToValue(std::int64_t p, std::int64_t) override {
        note("swing " + std::to_string(p));
    }
    void swingTypeChangedToValue(std::int64_t t, std::int64_t) override { note("type " + std::to_string(t)); }
    void swingLinkButtonIsOn(bool) override { note("swing link"); }
    void overlaySwingLinkButtonIsOn(bool) override { note("overlay link"); }
    void swingViewControllerViewControllerDidFinish() override { note("swing done"); }
    void swingViewControllerViewControllerDidCancel() override { note("swing cancel"); }
    void pasteAttributesTableViewControllerDidCancel() override { note("paste cancel"); }
    void pasteAttributesTableViewControllerDidPasteWithAttributeKeys(const std::vector<std::string>&,
                                                                     std::int64_t, std::int64_t) override {
        note("paste");
    }
    // Returns true if that exact line was recorded at any point, not only last.
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

// A rhythm panel of the stand-in screen: rows of 24 at 40, 70, 100 and 130.
struct StandInPanel : MetronomeViewFrames {
    QWidget* widget = nullptr;
    QWidget* view() const override { return widget; }
    QRect rhythmViewFrame() const override { return {0, 70, widget->width(), 24}; }
    QRect accentViewFrame() const override { return {0, 40, widget->width(), 24}; }
    QRect line1ViewFrame() const override { return {0, 100, widget->width(), 24}; }
    QRect line2ViewFrame() const override { return {0, 130, widget->width(), 24}; }
    // The swing label rectangle is fixed and does not depend on the panel's width.
    QRect swingLabelRect() const override { return {10, 10, 100, 20}; }
};

class LinePanelViewsTest : public testing::PanelViewsFixture {
  protected:
    // The root view holds two 700 × 170 rhythm panels at y 20 and 210 and a 200 × 40 strip below
    // them. The strip serves as the main screen's shuffle-lock view, and everything sits inside a
    // 1280 × 800 window.
    void SetUp() override {
        PanelViewsFixture::SetUp();
        root = std::make_shared<ViewController>();
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        met0.widget = new QWidget(root->view());
        met0.widget->setGeometry(20, 20, 700, 170);
        met1.widget = new QWidget(root->view());
        met1.widget->setGeometry(20, 210, 700, 170);
        strip = new QWidget(root->view());
        strip->setGeometry(20, 400, 200, 40);
        settle();
    }
    void TearDown() override {
        // The window is released before the root controller it shows, and settle runs once more
        // before the fixture's own teardown.
        window.reset();
        root.reset();
        settle();
        PanelViewsFixture::TearDown();
    }
    // Both rhythm frames and the strip point into this fixture, so the targets hold only while the
    // fixture lives. Help requests are collected in helpPages instead of being opened.
    LinePanelTargets targets() {
        LinePanelTargets t;
        t.met0 = &met0;
        t.met1 = &met1;
        t.mainScreenShuffleLockView = strip;
        t.openHelpPage = [this](const std::string& key) { helpPages.push_back(key); };
        return t;
    }
    void show(const std::shared_ptr<ViewController>& panel) {
        root->present(panel, false);
        settle();
    }
    // The panel's body lies in the window, at least as large as asked, and clear of every hole.
    void expectPlaced(LinePanelViewController& panel, int minWidth, const char* screenshot) {
        QWidget* body = panel.mainStackView();
        // The frame is the body's top-left corner mapped into window coordinates, with the body's
        // own size. This puts the containment check and the hole checks in one coordinate space.
        const QRect frame(body->mapTo(window.get(), QPoint(0, 0)), body->size());
        EXPECT_TRUE(window->rect().contains(frame)) << screenshot;
        EXPECT_GE(frame.width(), minWidth) << screenshot;
        // Each hole is a rectangle the cover leaves open over a revealed row, and the body must
        // not overlap any of them.
        for (const auto& hole : panel.holedView()->holes())
            EXPECT_FALSE(frame.intersects(hole.rect.toRect())) << screenshot;
        uitest::saveScreenshot(window.get(), uitest::screenshotPath(screenshot));
    }

    RecordingDelegate delegate;
    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
    StandInPanel met0, met1;
    QWidget* strip = nullptr;
    std::vector<std::string> helpPages;
};

TEST_F(LinePanelViewsTest, TheShiftLockAsksForItsDirectionAndEscapeCannotSkipTheQuestion) {
    // The panel writes into these settings, so lock changes can be read here directly.
    ShuffleDisplaceSettings settings;
    DisplaceAndShuffleInputs inputs;
    inputs.alignRight = true;
    inputs.containsSounds = true;
    auto panel = std::make_shared<DisplaceAndShuffleViewController>(delegate, settings, inputs, targets());
    show(panel);
    expectPlaced(*panel, 240, "shift_randomize_panel.png");
    EXPECT_EQ(panel->holedView()->holes().size(), 1u);  // the rhythm of line 1
    // Two taps one way and one tap the other way net a shift of 1.
    ASSERT_TRUE(uitest::tapControl(panel->view(), "\u2192"));
    ASSERT_TRUE(uitest::tapControl(panel->view(), "\u2192"));
    ASSERT_TRUE(uitest::tapControl(panel->view(), "\u2190"));
    EXPECT_EQ(panel->displacementLabel()->text().toStdString(), "Shift: 1");

    // Turning the displace lock on raises an alert that asks for a direction and offers only the
    // two arrow actions.
    ASSERT_TRUE(uitest::tap(panel->lockButton(DisplaceAndShuffleViewController::Lock::displace)));
    settle();
    ASSERT_TRUE(uitest::topAlert(window.get()));
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"\u2190", "\u2192"}));
    // Escape leaves the alert up and the lock off, so the direction question must be answered.
    uitest::pressEscape(window.get());
    settle();
    ASSERT_TRUE(uitest::topAlert(window.get()));
    EXPECT_FALSE(settings.shuffleLockIsOn);
    // Choosing a direction turns the lock on with shiftLeft and sends the tip text to the
    // delegate.
    ASSERT_TRUE(uitest::tapAlertAction("\u2190", window.get()));
    settle();
    EXPECT_TRUE(settings.shuffleLockIsOn);
    EXPECT_EQ(settings.lockButton, DisplaceShuffleAction::shiftLeft);
    EXPECT_TRUE(delegate.called("tip Shift Locked"));
    // The lock strip is revealed while the lock is on.
    EXPECT_EQ(panel->holedView()->holes().size(), 2u);

    // The locks are exclusive: turning shuffle on turns displace off and stores randomize as the
    // locked action.
    ASSERT_TRUE(uitest::tap(panel->lockButton(DisplaceAndShuffleViewController::Lock::shuffle)));
    settle();
    EXPECT_FALSE(panel->lockButton(DisplaceAndShuffleViewController::Lock::displace)->isOn());
    EXPECT_TRUE(panel->lockButton(DisplaceAndShuffleViewController::Lock::shuffle)->isOn());
    EXPECT_EQ(settings.lockButton, DisplaceShuffleAction::randomize);

    // Escape is Cancel.
    uitest::pressEscape(window.get());
    EXPECT_TRUE(delegate.called("shift cancel"));
}

TEST_F(LinePanelViewsTest, TransposeStepsFromItsButtonsAndRevealsTheChosenRows) {
    TransposeRequest request;
    request.alignRight = true;
    auto panel = std::make_shared<TransposeViewController>(delegate, request, targets());
    show(panel);
    expectPlaced(*panel, 240, "transpose_panel.png");
    EXPECT_EQ(panel->holedView()->holes().size(), 2u);  // both sound rows
    // The selector is driven by a press and a release at segment 0's centre, as a real tap would
    // be, so the control's own action path is exercised.
    const QPoint line1 = panel->lineSelector()->rectForSegmentAtIndex(0).center();
    uitest::press(panel->lineSelector(), line1);
    uitest::release(panel->lineSelector(), line1);
    settle();
    EXPECT_EQ(panel->model().selectedSegment(), TransposeModel::kLine1);
    EXPECT_EQ(panel->holedView()->holes().size(), 1u);
    // From zero, +12 puts 12 in the label and sends line index 0 with amount 12 to the delegate at
    // once, before Done.
    ASSERT_TRUE(uitest::tapControl(panel->view(), "+12"));
    EXPECT_EQ(panel->transposeAmountLabel()->text().toStdString(), "Transpose: 12");
    EXPECT_EQ(delegate.calls.back(), "transpose 0 12");
    ASSERT_TRUE(uitest::tapControl(panel->view(), "Done"));
    EXPECT_EQ(delegate.calls.back(), "transpose done");
}

TEST_F(LinePanelViewsTest, SwingArrowsOnTheirButtonsAndTheHelpPage) {
    // The request's 50 applies only when no stored fraction is given, as in the panel built below.
    SwingRequest request;
    request.swingPercentage = 50;
    // The line's stored fraction wins over the request's; one that is not a number opens as 0.
    EXPECT_EQ(SwingViewController::inputsFromRequest(request, 0.29f).swingPercentage, 29.0);
    EXPECT_EQ(SwingModel(delegate, SwingViewController::inputsFromRequest(request, std::nanf("")))
                  .swingPercentage(),
              0);
    auto panel = std::make_shared<SwingViewController>(
        delegate, SwingViewController::inputsFromRequest(request, std::nullopt), targets());
    show(panel);
    expectPlaced(*panel, 240, "swing_panel.png");
    // From 50, one right-arrow tap lands on 66. No step to the right remains, so the right arrow
    // turns disabled, and the slider follows the model to 66.
    ASSERT_TRUE(uitest::tap(panel->rightArrow()));
    EXPECT_EQ(panel->swingPercentageLabel()->text().toStdString(), "66% swing");
    EXPECT_FALSE(panel->rightArrow()->isEnabled());
    EXPECT_EQ(panel->swingSlider()->value(), 66);
    // The help button is found by its object name, and it passes the swing help key to
    // openHelpPage.
    ASSERT_TRUE(uitest::tapControl(panel->view(), "moreInfoButton"));
    EXPECT_EQ(helpPages, (std::vector<std::string>{"URL_HelpSwing"}));
}

TEST_F(LinePanelViewsTest, ThePasteChooserRefusesAnEmptyPaste) {
    // With destination 0, the chooser is expected to preselect rhythm 1 and hide the "both"
    // choice.
    PasteAttributesRequest request;
    request.destinationMetronome = 0;
    // The markup in the name must show as plain text rather than being rendered.
    request.clipboardName = "<b>Clip</b>";
    UserDefaults::standardUserDefaults().setBool(true, PasteAttributesModel::kTipItem);
    auto chooser = std::make_shared<PasteAttributesTableViewController>(
        delegate, PasteAttributesTableViewController::inputsFromRequest(request), nullptr);
    auto host = std::make_shared<NavigationController>(chooser);
    host->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    host->setPreferredContentSize(QSize(320, 480));
    show(host);
    // Lets the form sheet's presentation run on before the screenshot and the checks.
    advance(0.7);
    uitest::saveScreenshot(window.get(), uitest::screenshotPath("paste_attributes_panel.png"));
    EXPECT_TRUE(chooser->instructionLabel()->isVisible());
    // Taller than two text lines less 4 pixels, so the instruction takes at least two lines.
    EXPECT_GT(chooser->instructionLabel()->height(),
              2 * chooser->instructionLabel()->fontMetrics().height() - 4);
    EXPECT_EQ(chooser->clipboardNameLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(chooser->metButton(PasteAttributesModel::dMetBoth)->isVisible());
    EXPECT_TRUE(chooser->metButton(PasteAttributesModel::dMet1)->isSelected());
    // Pasting with no attribute chosen raises the alert and never reaches the delegate.
    chooser->model().pastePressed();
    settle();
    auto alert = uitest::topAlert(window.get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Whoops");
    EXPECT_EQ(alert->message(), std::optional<std::string>("You need to select the attributes to paste"));
    EXPECT_FALSE(delegate.called("paste"));
}

}  // namespace line_panel_view_tests
}  // namespace tickora

namespace tickora {
namespace line_panel_view_tests {

// In the tall layout a panel sits at the bottom, as tall as its controls need.
TEST_F(LinePanelViewsTest, AtTheBottomOfATallWindowThePanelIsAsTallAsItsControls) {
    // A portrait window switches to the tall layout, where the panel is docked at the bottom.
    window->resize(800, 1280);
    settle();
    ShuffleDisplaceSettings settings;
    DisplaceAndShuffleInputs inputs;
    inputs.containsSounds = true;
    inputs.containsAccents = true;
    auto panel = std::make_shared<DisplaceAndShuffleViewController>(delegate, settings, inputs, targets());
    show(panel);
    QWidget* body = panel->mainStackView();
    const QRect frame(body->mapTo(window.get(), QPoint(0, 0)), body->size());
    EXPECT_TRUE(window->rect().contains(frame));
    // QRect::bottom is the last pixel row, one less than y + height, so the body ends 8 rows above
    // the window's bottom row.
    EXPECT_EQ(frame.bottom(), window->height() - 8);
    // The body must be at least 300 high, or as high as its size hint if that is taller.
    EXPECT_GE(frame.height(), std::max(300, body->sizeHint().height()));
    const QRect label(panel->displacementLabel()->mapTo(body, QPoint(0, 0)),
                      panel->displacementLabel()->size());
    const QRect shuffle(panel->shuffleButton()->mapTo(body, QPoint(0, 0)), panel->shuffleButton()->size());
    // The shift label and the shuffle button must not overlap inside the body.
    EXPECT_FALSE(label.intersects(shuffle));
    // The accents page shows more controls: the panel grows with them.
    panel->model().typeSelectorChanged(2);
    settle();
    EXPECT_GE(body->height(), body->sizeHint().height());
    // Mapping y = height gives the row just past the body, which is why this reads 7 where
    // frame.bottom() above gave 8.
    EXPECT_EQ(body->mapTo(window.get(), QPoint(0, body->height())).y(), window->height() - 7);
    uitest::saveScreenshot(window.get(), uitest::screenshotPath("shift_randomize_panel_tall.png"));
}

}  // namespace line_panel_view_tests
}  // namespace tickora
