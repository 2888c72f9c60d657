// The practice-log screen as drawn: two columns at 1280 × 800, paged with two
// dots at 800 × 1280, the journal without header, the header's controls wired to
// the model, the ways out of the navigation it is presented in, and the page the
// coordinator opens; with a screenshot of each layout.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "preferences/Preferences.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/log/tests/PracticeLogFixture.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "ui/TKStyledCustomViews/StyledViewAppearance.h"

namespace tickora::testing {
namespace {

class PracticeLogScreenTest : public PracticeLogFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        PracticeLogFixture::SetUp();
        Color::setAppearance(Color::Appearance::Light);
        Theme::reset();
        Theme::installDefaults();
        StyledViewAppearance::install();
        Theme::apply();
        groove = preset("Groove");
        log(groove, at("2024-03-01 10:00:00"), 600, 90);
        log(groove, at("2024-03-18 10:00:00"), 300, 140);
        save();
        db().defaultSetup();
    }
    void TearDown() override {
        if (host) host->dismiss(false);
        settle();
        navigation.reset();
        screen.reset();
        host.reset();
        window.reset();
        ScreenRegistry::resetForTesting();
        PracticeLogFixture::TearDown();
    }
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            db().waitForWorker();
            mainQueue->runPending();
        }
    }
    // The screen opened with `type` as the root of a full-screen navigation in a window of this size.
    void open(std::int32_t type, int width, int height, bool tablet = true) {
        window = std::make_unique<Window>();
        window->resize(width, height);
        host = std::make_shared<ViewController>();
        window->setRootViewController(host);
        window->makeKeyAndVisible();
        screen = std::make_shared<PracticeLogViewController>(type);
        screen->disableSplashScreen = true;
        screen->isTablet = tablet;
        navigation = std::make_shared<NavigationController>(screen);
        navigation->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        host->present(navigation, false);
        settle();
    }
    QRect inWindow(QWidget* widget) const { return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()); }
    // The header's controls lie inside the header and the window, none over another.
    void expectHeaderInside(const std::string& shot) {
        const QRect header = inWindow(screen->header());
        EXPECT_EQ(header.height(), PracticeLogModel::kHeaderHeight) << shot;
        std::vector<QWidget*> controls{screen->showAllButton(), screen->presetFilterLabel(),
                                       screen->dateRangeButton(), screen->startDateButton(),
                                       screen->endDateButton(),   screen->minBpmButton(),
                                       screen->maxBpmButton(),    screen->minSecondsButton()};
        for (QWidget* c : controls) {
            ASSERT_TRUE(c->isVisible()) << shot << " " << c->objectName().toStdString();
            EXPECT_TRUE(header.contains(inWindow(c))) << shot << " " << c->objectName().toStdString();
            EXPECT_TRUE(window->rect().contains(inWindow(c))) << shot;
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(inWindow(controls[i]).intersects(inWindow(controls[j])))
                    << shot << ": " << controls[i]->objectName().toStdString() << " overlaps "
                    << controls[j]->objectName().toStdString();
    }

    Preset::Ptr groove;
    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> host;
    std::shared_ptr<PracticeLogViewController> screen;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(PracticeLogScreenTest, WideShowsBothPagesSideBySideUnderTheHeader) {
    open(0, 1280, 800);
    ASSERT_TRUE(screen->model().singlePageView());
    expectHeaderInside("practice-log-1280x800.png");
    QWidget* statistics = screen->pageView(0);
    QWidget* list = screen->pageView(1);
    ASSERT_TRUE(statistics && list);
    const QRect left = inWindow(statistics), right = inWindow(list);
    EXPECT_FALSE(screen->pageControl()->isVisible());
    EXPECT_EQ(left.width(), right.width());
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_GE(left.top(), inWindow(screen->header()).bottom());
    EXPECT_TRUE(window->rect().contains(right));
    EXPECT_EQ(uitest::labelText(screen->header(), "minBpmButton"), "90");
    EXPECT_EQ(uitest::labelText(screen->header(), "maxBpmButton"), "140");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-1280x800.png")));
}

// Any tablet wider than 660 shows two columns (the desktop is one), so the
// paged layout is shown with the phone idiom.
TEST_F(PracticeLogScreenTest, NarrowPagesWithTwoDotsAndDoneComesBackFromTheList) {
    open(0, 800, 1280, false);
    ASSERT_FALSE(screen->model().singlePageView());
    expectHeaderInside("practice-log-800x1280.png");
    PageControl* dots = screen->pageControl();
    ASSERT_TRUE(dots->isVisible());
    EXPECT_EQ(dots->numberOfPages(), 2);
    EXPECT_EQ(inWindow(screen->pageView(0)).width(), 800);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-800x1280.png")));

    // A click right of the current dot pages to the list.
    const QRect first = dots->dotRect(0);
    uitest::tap(dots);  // the middle: between the dots, the list's side
    if (dots->currentPage() == 0) QTest::mouseClick(dots, Qt::LeftButton, {}, first.center() + QPoint(12, 0));
    EXPECT_EQ(dots->currentPage(), 1);
    auto* scroll = static_cast<QScrollArea*>(screen->scrollView());
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), scroll->viewport()->width());
    screen->done();
    EXPECT_EQ(dots->currentPage(), 0);
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(host->presentedViewController() != nullptr);
    // At the statistics page done closes the presented navigation.
    screen->done();
    settle();
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_TRUE(screen->model().tornDown());
}

TEST_F(PracticeLogScreenTest, TheJournalPagesWithoutHeaderEvenWhenWide) {
    open(8, 1280, 800);
    EXPECT_FALSE(screen->model().singlePageView());
    EXPECT_FALSE(screen->header()->isVisible());
    EXPECT_FALSE(screen->pageControl()->isVisible());
    EXPECT_EQ(screen->title(), "Daily Journal");
    EXPECT_LE(inWindow(screen->pageView(0)).top(), inWindow(screen->scrollView()).top());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-journal.png")));
}

TEST_F(PracticeLogScreenTest, ShowAllDarkensTheHeaderUntilTappedAndTheDurationReadsItsFilter) {
    open(0, 1280, 800);
    ASSERT_TRUE(uitest::tap(screen->showAllButton()));
    QWidget* overlay = screen->darkOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(inWindow(overlay), inWindow(screen->header()));
    EXPECT_FALSE(screen->showAllButton()->isVisible());
    settle();  // the header shows the filter once it is recalculated
    EXPECT_EQ(uitest::labelText(screen->header(), "maxBpmButton"), "999");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-show-all.png")));
    ASSERT_TRUE(uitest::tap(overlay));
    settle();
    EXPECT_EQ(screen->darkOverlay(), nullptr);
    EXPECT_EQ(uitest::labelText(screen->header(), "maxBpmButton"), "140");

    screen->model().updateFilterDuration(90, 2);
    settle();
    EXPECT_EQ(screen->minSecondsButton()->text().toStdString().substr(0, 3), " < ");
}

TEST_F(PracticeLogScreenTest, TheCoordinatorsPageIsThisScreenWithItsFilterType) {
    PracticeLogViewController::registerPage();
    ScreenRequest request;
    request.parameters["filterType"] = Value(7);
    auto page = ScreenRegistry::makePage(TickoraPage::PracticeLog, request);
    ASSERT_NE(std::dynamic_pointer_cast<PracticeLogViewController>(page), nullptr);
    EXPECT_EQ(static_cast<int>(GoalManager::shared().practiceLogFilterType), 7);
    EXPECT_EQ(db().presetFilterType, 7);
}

TEST_F(PracticeLogScreenTest, EscapeClosesOnlyWhileKeyboardCommandsMayAct) {
    open(0, 1280, 800);
    Preferences::shared().isKeyboardShortcutsEnabled.set(false);
    QTest::keyClick(screen->view(), Qt::Key_Escape);
    settle();
    EXPECT_NE(host->presentedViewController(), nullptr);
    Preferences::shared().isKeyboardShortcutsEnabled.set(true);
    QTest::keyClick(screen->view(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(host->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace tickora::testing
