// The goals page's widgets on a real store, offscreen: the dashboard with goals
// and empty, its day chooser and congratulation, the records and sorting
// screens, the page reached through the coordinator, and the button images.
// Each screen is saved as a PNG in the test-output folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/NavigationNotifications.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeActions.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/goals/dashboard/views/ButtonImageHelpers.h"
#include "practice/goals/dashboard/views/ConfettiView.h"
#include "practice/goals/dashboard/views/GoalDashboardViewController.h"
#include "practice/goals/dashboard/views/GoalListTableViewCell.h"
#include "practice/goals/dashboard/views/GoalProgressBar.h"
#include "practice/goals/dashboard/views/GoalRecordsViewController.h"
#include "practice/goals/dashboard/views/GoalSortingTableViewController.h"
#include "practice/goals/dashboard/views/GoalsPage.h"
#include "library/screen/LibraryScreenServices.h"
#include "practice/goals/model/tests/GoalsFixture.h"
#include "preferences/Preferences.h"
#include "store/GoalRecord.h"
#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora::testing {
namespace {

// Fixture for the goals page screens: light styled look, animations off and a fixed now, so texts,
// layout and screenshots stay the same from run to run.
class GoalsPageScreensTest : public GoalsFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        GoalsFixture::SetUp();
        Preferences::resetSharedForTesting();
        Animator::setAnimationsEnabled(false);
        uitest::installStyledLook(Color::Appearance::Light);
        setNow("2024-03-04 18:00:00");
    }
    // The window is dropped and its deferred deletes run before the registry and the goals page
    // hooks are cleared.
    void TearDown() override {
        window.reset();
        settleMain();
        ScreenRegistry::resetForTesting();
        GoalsPage::uninstallForTesting();
        GoalsFixture::TearDown();
    }
    void show(std::shared_ptr<ViewController> root, QSize size = QSize(1280, 800)) {
        window = std::make_unique<Window>();
        window->resize(size);
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        settleMain();
    }
    void settleMain() {
        // Six rounds of posted events, deferred deletes, main-queue tasks and settle let chains of
        // posted work finish.
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            mainQueue->runPending();
            settle();
        }
    }
    // The widget's rectangle in the ancestor's coordinates: its top-left mapped up the parent
    // chain, with its own size.
    static QRect rectIn(const QWidget* widget, const QWidget* ancestor) {
        return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
    }
    // Fails when any part of the widget lies outside the window, naming it by its object name.
    void expectInside(const QWidget* w) {
        EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(rectIn(w, window.get())))
            << w->objectName().toStdString();
    }
    // Builds a goal with one open period; due and done are seconds, so due 3600 and done 2700 give
    // 60 minutes a period, 0.75 of the day and "45 of 60 mins". A zero due gives progress 0
    // instead of dividing by zero.
    static GoalPtr daily(const std::string& name, PracticeFilterSettings owner, std::int64_t due,
                         std::int64_t done, std::vector<std::int64_t> days = {0}) {
        auto g = Goal::make();
        g->ownerName = name;
        g->ownerFilterType = owner;
        g->openGoalPeriod = 1;
        g->minsPerOpenGoalPeriod = due / 60;
        g->activeDays = std::move(days);
        g->calculateActivityForNextMonth();
        g->goalTimeToday = due;
        g->timeLoggedToday = done;
        g->percentOfDayComplete = due ? float(done) / float(due) : 0.0f;
        g->progressTitleForToday = std::to_string(done / 60) + " of " + std::to_string(due / 60) + " mins";
        return g;
    }
    // A dashboard in the library's navigation, showing these goals.
    std::shared_ptr<GoalDashboardViewController> openDashboard(std::vector<GoalPtr> goals) {
        dashboard = GoalsPage::makeDashboard();
        navigation = std::make_shared<NavigationController>(dashboard);
        show(navigation);
        // The goals are set after the dashboard is on screen, and refreshTable makes it read them.
        GoalManager::shared().setAllGoals(std::move(goals));
        dashboard->model().refreshTable();
        settleMain();
        return dashboard;
    }
    std::vector<GoalPtr> sampleGoals() {
        // The target goal has no daily time; its 10 hours at 0.42 read back as "10 hours (42%
        // complete)".
        auto target = daily("Sight Reading", PracticeFilterSettings::submittedPresets, 0, 0);
        target->hoursForTarget = 10;
        target->percentOfTargetComplete = 0.42f;
        target->minsPerOpenGoalPeriod = 0;
        // Etudes is active only on days 6 and 3, so it counts as inactive today.
        auto inactive = daily("Etudes", PracticeFilterSettings::submittedPresets, 900, 0, {6, 3});
        return {daily("General Practice Goal", PracticeFilterSettings::allPractice, 3600, 2700),
                daily("Scales", PracticeFilterSettings::submittedPresets, 1000, 600),
                daily("Gig Set", PracticeFilterSettings::submittedPlaylist, 800, 600),
                target,
                inactive,
                daily("Long Tones", PracticeFilterSettings::submittedPresets, 600, 600)};
    }

    std::unique_ptr<Window> window;
    std::shared_ptr<GoalDashboardViewController> dashboard;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(GoalsPageScreensTest, TheDashboardShowsTheDaysSummaryAndItsSections) {
    openDashboard(sampleGoals());
    QWidget* root = window.get();
    // Specific goals due 2,400 s with 1,800 s done are not met: their time against the general hour.
    EXPECT_EQ(dashboard->dailySummaryLabel()->text().toStdString(), "Today\u25BD: 30m of 1h");
    // The specific goals with time today are Scales 1,000/600 s, Gig Set 800/600 s and Long Tones
    // 600/600 s, since Etudes is not active; 1,800 s done over the general 3,600 s gives the bar's
    // 0.5.
    EXPECT_NEAR(dashboard->dailySummaryProgress()->progress(), 0.5f, 1e-4);
    EXPECT_TRUE(dashboard->emptyPageStackView()->isHidden());
    auto* table = dashboard->tableView();
    // Five sections split the six goals, and only section 1 holds two rows.
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
    EXPECT_EQ(table->numberOfRowsInSection(2), 1);
    EXPECT_EQ(table->numberOfRowsInSection(3), 1);
    EXPECT_EQ(table->numberOfRowsInSection(4), 1);
    for (QWidget* w :
         {static_cast<QWidget*>(dashboard->dayButton()), dashboard->librarySelector(),
          static_cast<QWidget*>(dashboard->dailySummaryProgress()), static_cast<QWidget*>(table)})
        expectInside(w);
    // The day button, library selector and table must not overlap, with the selector wholly above
    // the table.
    EXPECT_FALSE(rectIn(dashboard->dayButton(), root).intersects(rectIn(dashboard->librarySelector(), root)));
    EXPECT_FALSE(rectIn(dashboard->librarySelector(), root).intersects(rectIn(table, root)));
    EXPECT_LT(rectIn(dashboard->librarySelector(), root).bottom(), rectIn(table, root).top());

    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("goals_dashboard.png")));

    // The target row and the inactive row read as the user set them.
    auto* targetCell = dynamic_cast<GoalListTableViewCell*>(table->cellForRowAtIndexPath(IndexPath{2, 0}));
    ASSERT_TRUE(targetCell);
    EXPECT_EQ(targetCell->targetGoalDescription->text().toStdString(), "10 hours (42% complete)");
    // The inactive row is scrolled to the middle first, so its cell is on screen with a real size
    // before it is read.
    table->scrollToRowAtIndexPath(IndexPath{4, 0}, TableView::ScrollPosition::Middle, false);
    settleMain();
    auto* inactiveCell = dynamic_cast<GoalListTableViewCell*>(table->cellForRowAtIndexPath(IndexPath{4, 0}));
    ASSERT_TRUE(inactiveCell);
    // Days given as {6, 3} are listed in week order, Tuesday before Friday.
    EXPECT_EQ(inactiveCell->daysLabel->text().toStdString(), "Tu, Fr");
    for (QWidget* w : {static_cast<QWidget*>(inactiveCell->goalOwnerLabel),
                       static_cast<QWidget*>(inactiveCell->editButton),
                       static_cast<QWidget*>(inactiveCell->practiceLogButton)})
        EXPECT_TRUE(QRect(QPoint(0, 0), inactiveCell->size()).contains(rectIn(w, inactiveCell)))
            << w->objectName().toStdString();
    EXPECT_FALSE(rectIn(inactiveCell->goalOwnerLabel, inactiveCell)
                     .intersects(rectIn(inactiveCell->practiceLogButton, inactiveCell)));
}

TEST_F(GoalsPageScreensTest, ARowsButtonsAndActionsEditAndDeleteItsGoal) {
    auto owner = preset("Scales");
    ASSERT_TRUE(view->save().ok());
    // The goal is turned on through the manager for a saved preset, so editing and deleting act on
    // a stored owner.
    auto goal = GoalManager::shared().turnOnGoalWithPresetDateCreated(*owner->dateCreated());
    ASSERT_TRUE(goal);
    goal->minsPerOpenGoalPeriod = 20;
    goal->openGoalPeriod = 1;
    goal->calculateActivityForNextMonth();
    // 1,200 s today matches the 20 minutes a period set above.
    goal->goalTimeToday = 1200;
    openDashboard({goal});
    auto* table = dashboard->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(1), 1);

    auto* cell = dynamic_cast<GoalListTableViewCell*>(table->cellForRowAtIndexPath(IndexPath{1, 0}));
    ASSERT_TRUE(cell);
    // Tapping edit pushes the editor titled with the owner's name; cancelling returns to the
    // dashboard alone.
    ASSERT_TRUE(uitest::tap(cell->editButton));
    settleMain();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->title(), "Scales");
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("goals_editor_from_dashboard.png")));
    dashboard->model().goalSettingDidCancel();
    settleMain();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    auto swipe =
        table->delegate()->trailingSwipeActionsConfigurationForRowAtIndexPath(*table, IndexPath{1, 0});
    ASSERT_TRUE(swipe);
    ASSERT_EQ(swipe->actions.size(), 2u);
    EXPECT_EQ(swipe->actions[0]->title, "Delete");
    EXPECT_TRUE(swipe->actions[0]->isDestructive());
    EXPECT_EQ(swipe->actions[1]->title, "Edit");
    swipe->actions[0]->perform(table);
    settleMain();
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    EXPECT_TRUE(GoalManager::shared().allGoals().empty());
}

TEST_F(GoalsPageScreensTest, WithoutGoalsTheEmptyPageOffersToAddOne) {
    openDashboard({});
    EXPECT_FALSE(dashboard->emptyPageStackView()->isHidden());
    EXPECT_TRUE(dashboard->tableView()->isHidden());
    EXPECT_TRUE(dashboard->dailySummaryLabel()->isHidden());
    // The hidden label still holds the day's text for an empty day.
    EXPECT_EQ(dashboard->dailySummaryLabel()->text().toStdString(), "Monday\u25BD: No Goals Set");
    expectInside(dashboard->emptyPageStackView());
    // Nothing blank above the library's selector: it sits at the top of the page.
    EXPECT_FALSE(dashboard->dayButton()->isVisible());
    EXPECT_LE(rectIn(dashboard->librarySelector(), dashboard->view()).top(), 0);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("goals_dashboard_empty.png")));

    // "Add a Goal" opens the picker of owners without a goal.
    preset("Scales");
    // Saving makes the preset an owner without a goal, so the picker pushed by Add has something
    // to list.
    ASSERT_TRUE(view->save().ok());
    ASSERT_TRUE(uitest::tapControl(dashboard->emptyPageStackView(), "addNewGoalButton"));
    settleMain();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(GoalsPageScreensTest, TheDayChooserListsEveryDayAndMarksToday) {
    openDashboard(sampleGoals());
    // The day chooser is opened by calling the handler directly rather than tapping the button.
    dashboard->dayButtonTouched();
    settleMain();
    const auto titles = uitest::alertButtonTitles(window.get());
    // At least nine buttons: Everyday first and today's weekday at index 2, marked with a star.
    ASSERT_GE(titles.size(), 9u);
    EXPECT_EQ(titles[0], "Everyday");
    EXPECT_EQ(titles[2], "Monday *");
    EXPECT_TRUE(uitest::tapAlertAction("Everyday", window.get()));
    settleMain();
    // rfind at position 0 checks that the label starts with Everyday and the triangle.
    EXPECT_EQ(dashboard->dailySummaryLabel()->text().toStdString().rfind("Everyday\u25BD: ", 0), 0u);
}

TEST_F(GoalsPageScreensTest, ACompletedDayCongratulatesOnceAndTheConfettiGoesAway) {
    // One goal with 600 of 600 s done completes the day, so opening the dashboard brings the
    // confetti and the Congratulations alert.
    openDashboard({daily("Scales", PracticeFilterSettings::submittedPresets, 600, 600)});
    ASSERT_TRUE(dashboard->confettiView());
    ASSERT_TRUE(uitest::topAlert(window.get()));
    EXPECT_EQ(uitest::topAlert(window.get())->title(), "Congratulations!");
    // Another refresh while it is on screen adds nothing.
    QPointer<ConfettiView> confetti = dashboard->confettiView();
    dashboard->model().refreshTable();
    settleMain();
    EXPECT_EQ(dashboard->confettiView(), confetti.data());
    // Advancing past the start delay lets the first particles appear.
    mainQueue->advance(ConfettiView::kStartDelay + 0.5);
    settleMain();
    ASSERT_TRUE(confetti);
    EXPECT_GT(confetti->particleCount(), 0u);
    expectInside(confetti);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("goals_dashboard_confetti.png")));
    // At most 200 frames; the loop stops as soon as the confetti has deleted itself.
    for (int i = 0; i < 200 && confetti; ++i) {
        mainQueue->advance(ConfettiView::kFrameSeconds);
        settleMain();
    }
    EXPECT_FALSE(confetti) << "the confetti removes itself";
}

TEST_F(GoalsPageScreensTest, TheRecordsScreenListsPastRecordsNewestFirst) {
    // Two records for the same owner on consecutive evenings, each half done.
    for (const char* day : {"2024-03-02 20:00:00", "2024-03-03 20:00:00"}) {
        GoalProgress progress;
        progress.ownerName = "Scales";
        progress.ownerFilterType = 6;
        progress.ownerDateCreated = since1970(5000);
        progress.timeLoggedToday = 300;
        progress.percentOfDayComplete = 0.5f;
        GoalRecord::newInstanceInManagedObjectContext(*view)->updateWithGoal(progress, at(day));
    }
    ASSERT_TRUE(view->save().ok());
    auto records = std::make_shared<GoalRecordsViewController>();
    show(std::make_shared<NavigationController>(records), QSize(760, 700));
    ASSERT_EQ(records->tableView()->numberOfRowsInSection(0), 2);
    auto* first =
        dynamic_cast<GoalRecordTableViewCell*>(records->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
    ASSERT_TRUE(first);
    // The later day's record comes first, its date in compact digits.
    EXPECT_EQ(first->goalDateLabel->text().toStdString(), "20240303");
    EXPECT_FLOAT_EQ(first->progressBar->progress(), 0.5f);
    EXPECT_LT(rectIn(first->goalNameLabel, first).left(), 40) << "the texts start at the row's leading edge";
    EXPECT_GT(first->progressBar->width(), first->width() / 2);
    expectInside(records->tableView());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("goals_records.png")));
}

TEST_F(GoalsPageScreensTest, TheSortingScreenListsGoalsInTheirManualOrder) {
    auto goals = sampleGoals();
    // sortIndex counts down from six, so Long Tones, the last goal, gets 1 and comes first in the
    // manual order.
    for (std::size_t i = 0; i < goals.size(); ++i) goals[i]->sortIndex = std::int64_t(goals.size() - i);
    GoalManager::shared().setAllGoals(goals);
    auto sorting = std::make_shared<GoalSortingTableViewController>();
    // Showing the controller loads its view, which sorts the goals and turns on editing.
    show(std::make_shared<NavigationController>(sorting), QSize(760, 700));
    ASSERT_EQ(sorting->tableView()->numberOfRowsInSection(0), int(goals.size()));
    EXPECT_TRUE(sorting->tableView()->isEditing());
    EXPECT_EQ(sorting->title(), "Goal Sorting");
    EXPECT_EQ(sorting->tableView()->cellForRowAtIndexPath(IndexPath{0, 0})->text(), "Long Tones");
    expectInside(sorting->tableView());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("goals_sorting.png")));
}

// The library pushes the dashboard over its own bar items, and enables its own
// add button again when its page changes: the dashboard's add and ellipsis
// buttons sit side by side with nothing of the library's over them.
TEST_F(GoalsPageScreensTest, TheBarShowsTheAddAndEllipsisButtonsApartOverTheLibrarys) {
    auto library = std::make_shared<ViewController>();
    auto libraryAdd = BarButtonItem::withImage("plus");
    libraryAdd->setIdentifier("libraryAdd");
    // The library's own bar, an add, a fixed space and an ellipsis, under which the dashboard is
    // pushed.
    library->navigationItem().setRightBarButtonItems(
        {libraryAdd, BarButtonItem::fixedSpace(10), BarButtonItem::withImage("ellipsis.circle")});
    navigation = std::make_shared<NavigationController>(library);
    show(navigation, QSize(640, 800));
    dashboard = GoalsPage::makeDashboard();
    navigation->pushViewController(dashboard, false);
    settleMain();
    // Toggling the library's add, as the library does when its page changes, must not bring it
    // back over the dashboard's buttons.
    libraryAdd->setEnabled(false);
    libraryAdd->setEnabled(true);
    settleMain();

    QWidget* root = window.get();
    auto* add = root->findChild<QWidget*>("addButton");
    auto* ellipsis = root->findChild<QWidget*>("ellipsisButton");
    ASSERT_TRUE(add && ellipsis);
    EXPECT_TRUE(add->isVisible() && ellipsis->isVisible());
    expectInside(add);
    expectInside(ellipsis);
    EXPECT_FALSE(rectIn(add, root).intersects(rectIn(ellipsis, root)));
    EXPECT_LT(rectIn(ellipsis, root).right(), rectIn(add, root).left()) << "the ellipsis left of the add";
    auto* stale = root->findChild<QWidget*>("libraryAdd");
    ASSERT_TRUE(stale);
    EXPECT_FALSE(stale->isVisible()) << "the library's own add stays under the dashboard";
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("goals_dashboard_bar.png")));
}

TEST_F(GoalsPageScreensTest, TheLibraryPushesTheDashboardOnceWithItsAnswers) {
    // Goes through GoalsPage::install and the library services, as the app does.
    GoalsPage::install();
    auto root = std::make_shared<ViewController>();
    navigation = std::make_shared<NavigationController>(root);
    show(navigation);
    // The coordinator is given this navigation so the push and pop callbacks have something to act
    // on.
    Coordinator::shared().setupWith(navigation);
    std::vector<Date> playlists;
    int finished = 0;
    LibraryGoalListAnswers answers;
    // Finishing is counted and then closes the dashboard through the library's own pop.
    answers.goalListViewControllerDidFinish = [&] {
        ++finished;
        LibraryScreenServices::current()->popGoalDashboard();
    };
    answers.goalListViewControllerDidFinishLoadingSetlistWithDateCreated = [&](Date d) { playlists.push_back(d); };
    const auto services = LibraryScreenServices::current();
    ASSERT_TRUE(services->pushGoalDashboard);
    services->pushGoalDashboard(answers);
    settleMain();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto dashboard = std::dynamic_pointer_cast<GoalDashboardViewController>(navigation->topViewController());
    ASSERT_TRUE(dashboard);
    EXPECT_EQ(dashboard->title(), "Goals");
    // A second push while the dashboard is on top is ignored, so the stack stays at two.
    services->pushGoalDashboard(answers);
    settleMain();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_TRUE(ScreenRegistry::hasScreen(screens::kGoalRecords));
    EXPECT_TRUE(ScreenRegistry::hasScreen(screens::kGoalSorting));

    // The dashboard's answers reach the library's, which closes it.
    auto delegate = dashboard->model().delegate.lock();
    // The model holds the delegate weakly; it is still alive because GoalsPage::libraryDelegate
    // keeps it.
    ASSERT_TRUE(delegate);
    // Calls the delegate as the dashboard would, and checks that the library's callback received
    // the same date.
    delegate->goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date(42.0));
    EXPECT_EQ(playlists, std::vector<Date>{Date(42.0)});
    delegate->goalListViewControllerDidFinish();
    settleMain();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    GoalsPage::uninstallForTesting();
}

TEST(ButtonImageHelpersTest, StatesTakeTheirSymbolsAndAMissingOneLeavesTheOldImage) {
    uitest::ensureApplication();
    QPushButton button;
    button.setCheckable(true);
    // One symbol that exists and one that does not; every state still has an image, the missing
    // one keeping the image it had.
    ButtonImageHelpers::setImagesWithDefaultImageName(button, "star", "no.such.symbol.anywhere");
    EXPECT_FALSE(ButtonImageHelpers::imageFor(button, ButtonImageHelpers::State::normal, 20).isNull());
    EXPECT_FALSE(ButtonImageHelpers::imageFor(button, ButtonImageHelpers::State::disabled, 20).isNull());
    // The tint is the asset colour "main" when present, otherwise system blue.
    EXPECT_EQ(ButtonImageHelpers::tintOf(button),
              Color::hasNamed("main") ? Color::named("main") : Color::systemBlue());

    QPixmap image(16, 16);
    image.fill(Qt::red);
    QPushButton toolbar;
    // A solid red image made into a toolbar icon; its disabled state is drawn differently, so the
    // centre pixel is no longer red.
    ButtonImageHelpers::turnIntoToolBarIconWithImage(toolbar, image);
    const QImage disabled =
        ButtonImageHelpers::imageFor(toolbar, ButtonImageHelpers::State::disabled, 16).toImage();
    EXPECT_NE(disabled.pixelColor(8, 8), QColor(Qt::red)) << "the disabled state is drawn in dark grey";
}

}  // namespace
}  // namespace tickora::testing
