// The goal editor as drawn, for an open goal and a target-date goal: the rows
// each kind shows, inside the window and apart; Cancel leaves the goal alone and
// Done writes the edited copy back.
#include <gtest/gtest.h>

#include "PracticeLogViewsFixture.h"
#include "platform/ui/NavigationController.h"
#include "practice/log/tests/FakePracticeLogHost.h"
#include "practice/log/views/GoalSettingTableViewController.h"

namespace tickora::testing {
namespace {

using EditorRow = GoalSettingModel::Row;

// The fixture presents the editor for a goal inside a full-screen navigation controller over a 640
// × 900 window. The fake host records the delegate calls.
class GoalSettingEditorTest : public PracticeLogViewsFixture {
  protected:
    void open(const GoalPtr& goal) {
        makeWindow(640, 900);
        // The fake host is the editor's delegate, and its calls list holds the callbacks in order.
        editor = GoalSettingTableViewController::instantiateFromStoryboard(goal, &fake);
        navigation = std::make_shared<NavigationController>(editor);
        navigation->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        host->present(navigation, false);
        settle();
    }
    void TearDown() override {
        // The editor is dismissed before the navigation and editor pointers are dropped, and only
        // then does the base teardown run.
        if (host) host->dismiss(false);
        settle();
        navigation.reset();
        editor.reset();
        PracticeLogViewsFixture::TearDown();
    }
    // Checks every visible cell whose top is inside the window: it must lie within the window's
    // width and overlap no row checked before it. At least four rows must be checked.
    void expectShownRowsApart(const std::string& shot) {
        std::vector<QRect> shown;
        TableView* table = editor->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section)
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath{section, row});
                if (!cell || !cell->isVisible()) continue;
                const QRect rect = inWindow(cell);
                // Rows starting below the window are skipped, so only what is on screen is
                // compared.
                if (rect.top() >= window->height()) continue;
                EXPECT_GE(rect.left(), 0) << shot;
                EXPECT_LE(rect.right(), window->width()) << shot;
                for (const QRect& other : shown) EXPECT_FALSE(rect.intersects(other)) << shot;
                shown.push_back(rect);
            }
        EXPECT_GE(shown.size(), 4u) << shot;
    }

    FakePracticeLogHost fake;
    std::shared_ptr<GoalSettingTableViewController> editor;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(GoalSettingEditorTest, OpenGoalShowsPeriodTimeAndDaysAndCancelKeepsTheGoal) {
    auto goal = Goal::make();
    goal->openGoalPeriod = 7;
    goal->minsPerOpenGoalPeriod = 120;
    goal->ownerName = "Groove";
    open(goal);
    // The editor takes its title from the goal's owner name.
    EXPECT_EQ(editor->title(), "Groove");
    EXPECT_FALSE(editor->cell(EditorRow::timePerDayCell)->isHidden());
    EXPECT_FALSE(editor->cell(EditorRow::perPeriodCell)->isHidden());
    EXPECT_TRUE(editor->cell(EditorRow::deadlineDateCell)->isHidden() || !editor->cell(EditorRow::deadlineDateCell)->isVisible());
    // With a 7-day open period, the period selector shows segment 1.
    EXPECT_EQ(editor->perSelector->selectedSegmentIndex(), 1);
    expectShownRowsApart("goal-editor-open.png");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("goal-editor-open.png")));

    // Entering 2500 and finishing the edit leaves 2000 in the field, so the target is clamped.
    editor->bpmTargetField->setText("2500");
    emit editor->bpmTargetField->editingFinished();
    EXPECT_EQ(editor->bpmTargetField->text(), "2000");
    // Cancel leaves bpmGoal at 0 despite the edit, which shows the editor works on a copy. The
    // cancel callback is the last one the host receives.
    editor->cancelPressed();
    EXPECT_EQ(goal->bpmGoal, 0);
    EXPECT_EQ(fake.calls.back(), "goalSettingDidCancel");
}

TEST_F(GoalSettingEditorTest, TargetDateGoalShowsTheCompletionDateAndDoneWritesBack) {
    auto goal = Goal::make();
    goal->usingTargetDate = true;
    goal->hoursForTarget = 20;
    // The deadline is ten days ahead, 10 × 86400 seconds.
    goal->deadlineDate = CurrentDate::now().addingTimeInterval(10 * 86400.0);
    // An empty owner name gives the generic title "Set Goal".
    goal->ownerName = "";
    open(goal);
    EXPECT_EQ(editor->title(), "Set Goal");
    EXPECT_TRUE(editor->cell(EditorRow::timePerDayCell)->isHidden() || !editor->cell(EditorRow::timePerDayCell)->isVisible());
    EXPECT_TRUE(editor->cell(EditorRow::deadlineDateCell)->isVisible());
    EXPECT_FALSE(editor->deadlineDateButton->title().empty());
    // The completion row ends by showing the time needed per day.
    EXPECT_TRUE(editor->timePerDayWithTarget->text().endsWith(" / day)"));
    expectShownRowsApart("goal-editor-target.png");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("goal-editor-target.png")));

    editor->bpmInitialField->setText("90");
    emit editor->bpmInitialField->editingFinished();
    editor->bpmTargetField->setText("120");
    emit editor->bpmTargetField->editingFinished();
    editor->donePressed();
    // Done copies the edited target, 120, back into the caller's goal and reports the finish to
    // the host.
    EXPECT_EQ(goal->bpmGoal, 120);
    EXPECT_EQ(fake.calls.back(), "goalSettingDidFinish");
}

}  // namespace
}  // namespace tickora::testing
