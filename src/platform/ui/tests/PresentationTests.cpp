// Screens appearing and disappearing through pushes, pops and presentations, and
// the presentation delegate hearing the user's Escape and outside clicks.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PresentationLayer.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Records every appearance hook of every screen, in order.
struct Journal {
    // Every hook appends here in call order; tests clear it just before the step under test so
    // their checks see only that step's entries.
    std::vector<std::string> lines;
    // Keeps recorded order and matches case-sensitively, so "Appear" finds "willAppear" and
    // "didAppear" but not "willDisappear", whose "appear" is lower case, while "Disappear" finds
    // only the leaving hooks.
    std::vector<std::string> matching(const std::string& word) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.find(word) != std::string::npos) out.push_back(l);
        return out;
    }
};

// Logs each appearance hook as "<name> <hook>" and takes its name as title, which the navigation
// bar shows. It holds the journal by reference, so the journal must outlive it.
class RecordingScreen : public ViewController {
  public:
    RecordingScreen(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {
        setTitle(name_);
    }
    void viewDidLoad() override { journal_.lines.push_back(name_ + " didLoad"); }
    // The animated flag is ignored, so animated and instant transitions leave the same lines.
    void viewWillAppear(bool) override { journal_.lines.push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { journal_.lines.push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { journal_.lines.push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { journal_.lines.push_back(name_ + " didDisappear"); }

  private:
    std::string name_;
    Journal& journal_;
};

// Counts each delegate callback. `allow` alone decides whether a user's dismissal is let through.
class RecordingDelegate : public AdaptivePresentationControllerDelegate {
  public:
    bool allow = true;
    int should = 0, will = 0, did = 0, attempted = 0;
    // Counts before answering, so a refused request still shows in `should`.
    bool presentationControllerShouldDismiss(PresentationController*) override {
        ++should;
        return allow;
    }
    void presentationControllerWillDismiss(PresentationController*) override { ++will; }
    void presentationControllerDidDismiss(PresentationController*) override { ++did; }
    void presentationControllerDidAttemptToDismiss(PresentationController*) override { ++attempted; }
};

class PresentationTest : public ::testing::Test {
  protected:
    // The application must exist before any widget, and the manual main queue is installed before
    // the window and controllers are built.
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        // Created before the window shows, so its load and first appearance are recorded.
        root = std::make_shared<RecordingScreen>("root", journal);
        nav = std::make_shared<NavigationController>(root);
        window = std::make_unique<Window>();
        window->resize(1024, 768);
        // Showing the window loads the root and makes it appear, which gives the three lines the
        // first test expects.
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }

    // Every screen made here writes into the same fixture journal as the root.
    std::shared_ptr<RecordingScreen> screen(const std::string& name) {
        return std::make_shared<RecordingScreen>(name, journal);
    }

    std::shared_ptr<ManualMainQueue> queue;
    // Declared before root, nav and window, so it is destroyed after them and the screens'
    // references stay valid until they are gone.
    Journal journal;
    std::shared_ptr<RecordingScreen> root;
    std::shared_ptr<NavigationController> nav;
    // Declared last, so it is destroyed first, before the controllers it shows.
    std::unique_ptr<Window> window;
};

TEST_F(PresentationTest, RootAppearsOnceWhenTheWindowShows) {
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"root didLoad", "root willAppear", "root didAppear"}));
    EXPECT_EQ(root->appearanceState(), ViewController::AppearanceState::Appeared);
}

TEST_F(PresentationTest, FormSheetOverPushedScreenThenEverythingBackToRoot) {
    auto detail = screen("detail");
    nav->pushViewController(detail, true);
    auto sheet = screen("sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    detail->present(sheet, true);
    ASSERT_EQ(nav->presentedViewController(), sheet);
    EXPECT_EQ(sheet->presentingViewController(), nav.get());
    // A form sheet adds exactly one presentation layer to the window.
    EXPECT_EQ(window->presentationLayers().size(), 1u);
    journal.lines.clear();

    // What the coordinator's dismiss-to-root does: close the presented stack, then pop.
    nav->dismiss(true);
    nav->popToRootViewControllerAnimated(true);

    // Sheet lines come before detail lines because the dismissal is issued before the pop.
    EXPECT_EQ(journal.matching("Disappear"),
              (std::vector<std::string>{"sheet willDisappear", "sheet didDisappear", "detail willDisappear",
                                        "detail didDisappear"}));
    // The form sheet never made the root leave, so the only root lines are the single appearance
    // after the pop.
    EXPECT_EQ(journal.matching("root"), (std::vector<std::string>{"root willAppear", "root didAppear"}));
    EXPECT_TRUE(window->presentationLayers().empty());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, DismissingAStackTellsEachPresentedScreenOnceTopmostFirst) {
    auto first = screen("first");
    auto second = screen("second");
    auto third = screen("third");
    // Only the last screen is full screen, so just "second" ends up covered and Disappeared, as
    // checked below.
    third->setModalPresentationStyle(ModalPresentationStyle::FullScreen);  // covers "second"
    root->present(first, true);
    first->present(second, true);
    second->present(third, true);
    // One layer for each presentation in the chain.
    EXPECT_EQ(window->presentationLayers().size(), 3u);
    EXPECT_EQ(second->appearanceState(), ViewController::AppearanceState::Disappeared);
    journal.lines.clear();

    bool completed = false;
    // Dismissing from the bottom presenter closes the whole chain. `completed` is checked right
    // after, with no queue run, so the completion has to run before dismiss returns.
    root->dismiss(true, [&] { completed = true; });

    EXPECT_TRUE(completed);
    // "second" is absent because it had already disappeared under "third"; each screen is told
    // once, and the topmost goes first.
    EXPECT_EQ(journal.matching("willDisappear"),
              (std::vector<std::string>{"third willDisappear", "first willDisappear"}));
    EXPECT_EQ(journal.matching("didDisappear"),
              (std::vector<std::string>{"third didDisappear", "first didDisappear"}));
    EXPECT_TRUE(journal.matching("Appear").empty()) << "the root never left, so it does not appear again";
    EXPECT_TRUE(window->presentationLayers().empty());
}

// A page that closes its sheet when it leaves asks again for the dismissal
// already under way, from the hooks the dismissal itself calls: the sheet
// closes once, and the presenter is left whole.
TEST_F(PresentationTest, AScreenAskingForItsOwnDismissalWhileLeavingClosesItsSheetOnce) {
    // Asks for dismissal again from inside the hooks that the running dismissal calls, once on
    // willDisappear and once on didDisappear.
    class ClosesWhenLeaving : public RecordingScreen {
      public:
        using RecordingScreen::RecordingScreen;
        void viewWillDisappear(bool animated) override {
            RecordingScreen::viewWillDisappear(animated);
            // The page is inside the presented navigation controller and presents nothing itself,
            // so this asks to close the very sheet that is already closing.
            dismiss(true);
        }
        void viewDidDisappear(bool animated) override {
            RecordingScreen::viewDidDisappear(animated);
            dismiss(true);
        }
    };
    auto page = std::make_shared<ClosesWhenLeaving>("page", journal);
    auto sheet = std::make_shared<NavigationController>(page);
    // Full screen makes the root leave and come back, which is why exactly one root appearance is
    // expected.
    sheet->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    nav->present(sheet, false);
    journal.lines.clear();

    int completions = 0;
    nav->dismiss(true, [&] { ++completions; });

    // Two re-entrant requests on top of the outer one still give a single completion.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(journal.matching("Disappear"), (std::vector<std::string>{"page willDisappear", "page didDisappear"}));
    EXPECT_EQ(journal.matching("root"), (std::vector<std::string>{"root willAppear", "root didAppear"}));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_TRUE(window->presentationLayers().empty());
}

TEST_F(PresentationTest, PresentingWhilePresentingIsRefusedAndDismissFromThePresentedClosesIt) {
    auto a = screen("a");
    auto b = screen("b");
    root->present(a, false);
    // `b` is never shown, so it stays Disappeared and `a` remains the presented screen.
    root->present(b, false);  // the platform refuses a second presentation from one screen
    EXPECT_EQ(nav->presentedViewController(), a);
    EXPECT_EQ(b->appearanceState(), ViewController::AppearanceState::Disappeared);
    // Because `a` presents nothing, dismissing from `a` closes `a` itself.
    a->dismiss(false);  // presents nothing, so it dismisses itself
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(a->appearanceState(), ViewController::AppearanceState::Disappeared);
}

TEST_F(PresentationTest, FullScreenCoversThePresenterAndUncoversItOnDismiss) {
    auto cover = screen("cover");
    cover->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    // Cleared before presenting, so the cover's load, which happens during the presentation, is
    // captured.
    journal.lines.clear();
    nav->present(cover, false);
    // The hooks interleave: the cover starts appearing before the root starts leaving, and each
    // "did" follows the matching pair of "will" calls.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"cover didLoad", "cover willAppear", "root willDisappear",
                                        "cover didAppear", "root didDisappear"}));
    journal.lines.clear();
    cover->dismiss(false);
    // Dismissal mirrors the presentation order, with the root returning as the cover leaves.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"cover willDisappear", "root willAppear",
                                                       "cover didDisappear", "root didAppear"}));
}

TEST_F(PresentationTest, EscapeAndOutsideClickAskTheDelegateAndClose) {
    RecordingDelegate delegate;
    // One delegate is reused for both paths with a fresh sheet each time, so each counter should
    // end at exactly two.
    for (int path = 0; path < 2; ++path) {
        auto sheet = screen("sheet");
        sheet->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
        // The delegate is set before presenting, so it is consulted for user dismissals from the
        // start.
        sheet->presentationController()->setDelegate(&delegate);
        nav->present(sheet, true);
        if (path == 0) {
            uitest::pressEscape(window.get());
        } else {
            // Clicks at the top-left of the topmost layer, a point taken here to lie outside the
            // sheet's frame.
            QTest::mouseClick(window->presentationLayers().back(), Qt::LeftButton, {}, QPoint(5, 5));
        }
        EXPECT_EQ(nav->presentedViewController(), nullptr) << "path " << path;
        EXPECT_EQ(sheet->appearanceState(), ViewController::AppearanceState::Disappeared);
    }
    // One call of each kind per path; `attempted` is not reached because `allow` stays true.
    EXPECT_EQ(delegate.should, 2);
    EXPECT_EQ(delegate.will, 2);
    EXPECT_EQ(delegate.did, 2);
}

TEST_F(PresentationTest, RefusedOrModalSheetStaysAndReportsTheAttempt) {
    RecordingDelegate delegate;
    delegate.allow = false;
    auto sheet = screen("sheet");
    sheet->presentationController()->setDelegate(&delegate);
    nav->present(sheet, true);
    // The delegate refuses, so the sheet stays and the refusal is reported as an attempt.
    uitest::pressEscape(window.get());
    EXPECT_EQ(nav->presentedViewController(), sheet);
    EXPECT_EQ(delegate.attempted, 1);

    delegate.allow = true;
    // Modal-in-presentation blocks the user even though the delegate would now allow it; the
    // attempt is still reported, and `did` stays zero.
    sheet->setModalInPresentation(true);
    uitest::pressEscape(window.get());
    EXPECT_EQ(nav->presentedViewController(), sheet);
    EXPECT_EQ(delegate.attempted, 2);
    EXPECT_EQ(delegate.did, 0);

    sheet->dismiss(false);  // closing from code tells the delegate nothing
    EXPECT_EQ(delegate.did, 0);
}

TEST_F(PresentationTest, PopoverSitsNextToItsAnchorAndClosesOnOutsideClick) {
    // Parented to the root's view, so Qt deletes it with that view. Its geometry is in that view's
    // coordinates.
    auto anchor = new QWidget(root->view());
    anchor->setGeometry(600, 100, 40, 30);
    anchor->show();
    auto popover = screen("popover");
    popover->setModalPresentationStyle(ModalPresentationStyle::Popover);
    popover->setPreferredContentSize(QSize(200, 150));
    popover->popoverPresentationController()->setSourceView(anchor);
    nav->present(popover, true);

    // Assumes the topmost layer is a PresentationLayer; the shadow test uses qobject_cast and
    // checks for null instead.
    auto* layer = static_cast<PresentationLayer*>(window->presentationLayers().back());
    const QRect frame = layer->container()->geometry();
    // Maps the anchor into window coordinates so it can be compared with the container's frame.
    const QRect anchorInWindow(anchor->mapTo(window.get(), QPoint(0, 0)), anchor->size());
    EXPECT_EQ(frame.size(), QSize(200, 150));
    EXPECT_GT(frame.top(), anchorInWindow.bottom()) << "below the anchor";
    // The one-pixel tolerance absorbs QRect's rounding of centers: a 40-wide rect starting at
    // x=600 ends at 639 and has center 619.
    EXPECT_LE(std::abs(frame.center().x() - anchorInWindow.center().x()), 1);

    // A point far below the anchor and the 150-high popover, so it lands outside the popover and
    // closes it.
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(10, 700));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

// The sheet's frame casts its shadow without a graphics effect: an effect
// would render the sheet's whole content again whenever anything beneath it
// repaints (a beat's light, many times a second while playing). The shadow is
// darkest along the frame and gone at its blur's reach.
TEST_F(PresentationTest, ASheetsFrameCastsItsShadowWithoutAGraphicsEffect) {
    auto sheet = screen("sheet");
    // White on both sheet and root, so the only darkening near the frame comes from the shadow and
    // the dimming.
    sheet->view()->setStyleSheet("background: white;");
    sheet->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    root->view()->setStyleSheet("background: white;");
    nav->present(sheet, false);
    ASSERT_EQ(window->presentationLayers().size(), 1u);
    auto* layer = qobject_cast<PresentationLayer*>(window->presentationLayers().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->container()->graphicsEffect(), nullptr);

    // The grab is in layer coordinates, the same space as the container's geometry, so frame
    // coordinates index the image directly.
    const QImage shot = layer->grab().toImage();
    ASSERT_TRUE(uitest::saveScreenshot(layer, uitest::screenshotPath("presented_sheet_shadow.png")));
    const QRect frame = layer->container()->geometry();
    // qGray gives luminance from 0 (black) to 255 (white); a lower value means more shadow.
    const auto brightness = [&](QPoint p) { return qGray(shot.pixel(p)); };
    const int x = frame.center().x();
    const int justBelow = brightness({x, frame.bottom() + 5});
    const int further = brightness({x, frame.bottom() + 20});
    // Clamped to the image's last row, so the sample stays inside the image when the sheet sits
    // near its bottom.
    const int beyondY = std::min(shot.height() - 1, frame.bottom() + 60);
    const int beyond = brightness({x, beyondY});
    EXPECT_LT(justBelow, further) << "the shadow fades away from the frame";
    EXPECT_LT(further, beyond);
    // Compares against x=5 on the same row, far from the sheet, so the backdrop far from the sheet
    // sets the reference.
    EXPECT_EQ(beyond, brightness({5, beyondY})) << "past its reach the backdrop is as elsewhere";
}

// Each alert paints a still picture of the window beneath it. With
// alerts stacked (one asked from another), rendering a picture renders the
// layers beneath; were each of those to take its own picture anew, every alert
// would double the work and a dozen would hang the window.
TEST_F(PresentationTest, StackedAlertsEachPaintTheWindowBeneathThemOnce) {
    // Counts paint events on PresentationLayer widgets only. Returning false lets every event go
    // through unchanged.
    struct LayerPaints : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && qobject_cast<PresentationLayer*>(watched)) ++count;
            return false;
        }
    } layerPaints;
    constexpr int kAlerts = 14;
    // Each alert is presented from the previous one, so they form a single chain starting at the
    // navigation controller.
    std::shared_ptr<ViewController> top = nav;
    QRgb cornerBeneathOne = 0;
    for (int i = 0; i < kAlerts; ++i) {
        auto alert = AlertController::alertControllerWithTitle("Alert " + std::to_string(i), "Stacked",
                                                               AlertController::Style::Alert);
        alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default));
        top->present(alert, false);
        ASSERT_EQ(top->presentedViewController(), alert);
        top = alert;
        // The corner color with one alert showing is the reference for how dark the backdrop
        // should be.
        if (i == 0) cornerBeneathOne = window->grab().toImage().pixel(2, 2);
    }
    ASSERT_EQ(window->presentationLayers().size(), size_t(kAlerts));
    // The filter is installed only around the one grab, so the count covers that single render.
    // The limit below works out to 14 × 15 = 210 paints.
    QCoreApplication::instance()->installEventFilter(&layerPaints);
    const QImage shot = window->grab().toImage();
    QCoreApplication::instance()->removeEventFilter(&layerPaints);
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("stacked_alerts.png")));
    // One render of the window paints each layer a few times at most (its own
    // frame, and once inside the picture of each layer above it takes).
    EXPECT_LE(layerPaints.count, kAlerts * (kAlerts + 1));
    ASSERT_FALSE(shot.isNull());
    // The window is dimmed once, however many alerts stand over it.
    EXPECT_EQ(shot.pixel(2, 2), cornerBeneathOne);
}

TEST_F(PresentationTest, PushAndPopMoveAppearanceAndTheBackButton) {
    auto detail = screen("detail");
    nav->pushViewController(detail, true);
    EXPECT_EQ(nav->topViewController(), detail);
    EXPECT_EQ(detail->navigationController(), nav.get());
    // The bar shows the pushed screen's title, which RecordingScreen sets to its name.
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "detail");
    auto* back = nav->navigationBar()->backButton();
    ASSERT_FALSE(back->isHidden());
    // The back button carries the previous screen's title.
    EXPECT_EQ(back->title(), "root");
    journal.lines.clear();

    uitest::tap(back);
    EXPECT_EQ(nav->topViewController(), root);
    // Popping interleaves the hooks the same way a full-screen dismissal does.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"detail willDisappear", "root willAppear",
                                                       "detail didDisappear", "root didAppear"}));
    EXPECT_TRUE(nav->navigationBar()->backButton()->isHidden());
    // A popped screen is detached from the navigation controller.
    EXPECT_EQ(detail->parentViewController(), nullptr);
}

TEST_F(PresentationTest, ChildControllersFollowTheirParent) {
    auto child = screen("child");
    // The root has already appeared, so the child appears as soon as it is added.
    root->addChild(child, true);
    EXPECT_EQ(child->appearanceState(), ViewController::AppearanceState::Appeared);
    EXPECT_EQ(child->parentViewController(), root.get());
    auto cover = screen("cover");
    cover->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    root->present(cover, false);
    // A full-screen cover over the parent also makes its children disappear, and dismissing it
    // brings them back.
    EXPECT_EQ(child->appearanceState(), ViewController::AppearanceState::Disappeared);
    cover->dismiss(false);
    EXPECT_EQ(child->appearanceState(), ViewController::AppearanceState::Appeared);
    // Removing a child makes it disappear and takes it out of the parent's list.
    child->remove();
    EXPECT_EQ(child->appearanceState(), ViewController::AppearanceState::Disappeared);
    EXPECT_TRUE(root->childViewControllers().empty());
}

}  // namespace
}  // namespace tickora
