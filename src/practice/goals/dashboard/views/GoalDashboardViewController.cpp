/*
 * Runs the goals dashboard screen. It builds a summary header, the goals table and an empty page,
 * serves the table from GoalDashboardModel's goalTableData, and turns taps, swipes and menus into
 * calls on the model. The model answers through the port methods (reloadTable, showDailySummary,
 * the push and pop pairs, congratulate, flashRow), and the two nested adapters forward the goal
 * editor's and preset picker's answers to it. Callbacks that use this controller check alive_
 * first, while those needing only the model hold it weakly. loadView must build the widgets before
 * viewDidLoad wires them and lets the model start.
 */
#include "practice/goals/dashboard/views/GoalDashboardViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/shell/HelpPages.h"
#include "app/shell/TabBarViewModel.h"
#include "messaging/views/HelpButton.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/ContextMenuConfiguration.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeActions.h"
#include "playlists/views/PresetPlaylistPickerViewController.h"
#include "practice/goals/dashboard/views/ConfettiView.h"
#include "practice/goals/dashboard/views/GoalListTableViewCell.h"
#include "practice/goals/dashboard/views/GoalProgressBar.h"
#include "practice/goals/dashboard/views/GoalRecordsViewController.h"
#include "practice/goals/dashboard/views/GoalSortingTableViewController.h"
#include "practice/goals/dashboard/views/GoalsPageStyle.h"
#include "practice/log/PracticeLogPages.h"
#include "practice/log/views/GoalSettingTableViewController.h"
#include "preferences/Preferences.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"
#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/controls/UIMenuHelpers.h"

namespace tickora {

namespace {

// Keys for HelpPages::urlString: the bar's help button opens the library page, and learnMore opens
// the goals page.
constexpr const char* kHelpLibraryPage = "URL_HelpLibrary";
constexpr const char* kHelpGoalsPage = "URL_HelpGoals";

}  // namespace

// The goal editor answers a practice-log host; only its goal answers matter here.
class GoalDashboardViewController::EditorHost : public PracticeLogHost {
  public:
    // Holds the model weakly, so answers that arrive after the model is gone are dropped.
    explicit EditorHost(std::weak_ptr<GoalDashboardModel> model) : model_(std::move(model)) {}
    // These PracticeLogHost calls have no meaning on this page and do nothing.
    void scrollToPage(std::int64_t) override {}
    void recalcRanges() override {}
    void filterSettingsChanged() override {}
    void refreshView() override {}
    void toggleChartView() override {}
    void showJournal() override {}
    void scrollToLogViewAndDetailEvents(std::int64_t, bool, std::int64_t, bool) override {}
    void showPDFofPracticeEventsShowingDetail(bool, bool) override {}
    void showGoalController() override {}
    void deleteGoal() override {}
    // Only cancel, finish with the edited goal, and finished-deleting reach the model.
    void goalSettingDidCancel(const std::shared_ptr<Goal>&) override {
        if (auto model = model_.lock()) model->goalSettingDidCancel();
    }
    void goalSettingDidFinish(const std::shared_ptr<Goal>& localGoal) override {
        if (auto model = model_.lock()) model->goalSettingDidFinish(localGoal);
    }
    void goalSettingDidFinishDeletingGoal(const std::shared_ptr<Goal>&) override {
        if (auto model = model_.lock()) model->goalSettingDidFinishDeletingGoal();
    }
    void addOrEditPracticeEvent(std::shared_ptr<PracticeEvent>, std::shared_ptr<Preset>) override {}
    // Always false, and the setter ignores its value.
    bool forcePreviousViewForFirstLoad() const override { return false; }
    void setForcePreviousViewForFirstLoad(bool) override {}

  private:
    std::weak_ptr<GoalDashboardModel> model_;
};

// Forwards the picker's three outcomes to the model, naming a chosen preset or setlist by its
// creation date.
class GoalDashboardViewController::PickerDelegate : public PresetPlaylistPickerViewControllerDelegate {
  public:
    explicit PickerDelegate(std::weak_ptr<GoalDashboardModel> model) : model_(std::move(model)) {}
    void presetPlaylistPickerViewControllerDidSelectPresetWithDateCreated(Date date) override {
        if (auto model = model_.lock()) model->presetPlaylistPickerDidSelectPresetWithDateCreated(date);
    }
    void presetPlaylistPickerViewControllerDidSelectSetlistWithDateCreated(Date date) override {
        if (auto model = model_.lock()) model->presetPlaylistPickerDidSelectSetlistWithDateCreated(date);
    }
    void presetPlaylistPickerViewControllerDidCancel() override {
        if (auto model = model_.lock()) model->presetPlaylistPickerDidCancel();
    }

  private:
    std::weak_ptr<GoalDashboardModel> model_;
};

// editorHost_ and pickerDelegate_ are built from model_, so this relies on model_ being declared
// before them. The model receives *this as its port.
GoalDashboardViewController::GoalDashboardViewController()
    : model_(std::make_shared<GoalDashboardModel>(GoalManager::shared(), *this)),
      editorHost_(std::make_shared<EditorHost>(model_)),
      pickerDelegate_(std::make_shared<PickerDelegate>(model_)) {
    setTitle(kTitle);
}

GoalDashboardViewController::~GoalDashboardViewController() {
    // Clears the table's pointers to this controller, so no later table callback reaches a
    // destroyed object.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

void GoalDashboardViewController::loadView() {
    auto* root = new QWidget;
    // The coordinator knows the page by this name (it does not open it twice).
    root->setObjectName(Coordinator::kGoalDashboardName);
    auto* mainStack = new QVBoxLayout(root);
    mainStack->setContentsMargins(0, 0, 0, 0);
    mainStack->setSpacing(0);

    // The summary (the day chooser's button over its line, and the bar) heads
    // the page; the library's selector goes in below it.
    auto* summary = new QWidget(root);
    summary->setObjectName("dailySummary");
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(16, 4, 16, 8);
    summaryColumn->setSpacing(4);
    // The label sits in a layout inside the button, so the whole row is one tap target.
    dayButton_ = new StyledButton(summary);
    dayButton_->setObjectName("dayButton");
    dayButton_->setMinimumHeight(36);
    auto* dayRow = new QHBoxLayout(dayButton_);
    dayRow->setContentsMargins(0, 0, 0, 0);
    dailySummaryLabel_ = goalspage::label(dayButton_, "dailySummaryLabel", 16, true);
    // Taps on the label go through to dayButton_.
    dailySummaryLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dayRow->addWidget(dailySummaryLabel_);
    // The weak copy of alive_ fails to lock once the controller's alive_ is gone, which keeps the
    // call off a dead this.
    dayButton_->addAction([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) dayButtonTouched();
    });
    summaryColumn->addWidget(dayButton_);
    dailySummaryProgress_ = new GoalProgressBar(summary);
    dailySummaryProgress_->setObjectName("dailySummaryProgress");
    summaryColumn->addWidget(dailySummaryProgress_);
    mainStack->addWidget(summary);

    table_ = new TableView(TableView::Style::InsetGrouped, root);
    table_->setObjectName("goalsTable");
    // Stretch 1 lets the table take all the height the header leaves.
    mainStack->addWidget(table_, 1);

    emptyPage_ = new QWidget(root);
    emptyPage_->setObjectName("emptyPageStackView");
    auto* empty = new QVBoxLayout(emptyPage_);
    empty->setContentsMargins(32, 48, 32, 48);
    empty->setSpacing(16);
    auto* emptyTitle = goalspage::label(emptyPage_, "emptyTitle", 20, true);
    emptyTitle->setText(kEmptyTitle);
    emptyTitle->setAlignment(Qt::AlignCenter);
    auto* emptyMessage = goalspage::label(emptyPage_, "emptyMessage", 14, false);
    emptyMessage->setText(kEmptyMessage);
    emptyMessage->setWordWrap(true);
    emptyMessage->setAlignment(Qt::AlignCenter);
    auto* addFirst = new StyledButton(emptyPage_);
    addFirst->setObjectName("addNewGoalButton");
    addFirst->setTitle("Add a Goal");
    addFirst->setImage("plus.circle.fill");
    addFirst->addAction([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) addNewGoal();
    });
    auto* learn = new StyledButton(emptyPage_);
    learn->setObjectName("learnMoreButton");
    learn->setTitle("Learn More");
    learn->addAction([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) learnMore();
    });
    empty->addWidget(emptyTitle);
    empty->addWidget(emptyMessage);
    empty->addWidget(addFirst, 0, Qt::AlignHCenter);
    empty->addWidget(learn, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    // Hidden until showDailySummary reports no goals at all. It shares the table's stretch, and
    // only one of the two is shown at a time.
    emptyPage_->hide();
    mainStack->addWidget(emptyPage_, 1);
    setView(root);
}

void GoalDashboardViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Blank until the model sends its first summary.
    dailySummaryLabel_->setText({});
    // Registers the factory that dequeueReusableCellWithIdentifier in cellForRowAtIndexPath relies
    // on.
    table_->registerCell(GoalListTableViewCell::kReuseIdentifier, [] { return new GoalListTableViewCell; });
    table_->setDataSource(this);
    table_->setDelegate(this);
    // The library's tab bar lies over the page's lowest 50 points.
    table_->setContentInset(QMargins(0, 0, 0, kTabBarHeight));

    // Two segments, indices 0 and 1, which matches the range presetsPlaylistSelectorChanged
    // accepts.
    librarySelector_ = SegmentedControlFactory::createLibrarySegmentedControl(
        2, [this, alive = std::weak_ptr<bool>(alive_)](SegmentedControl& control) {
            if (alive.lock()) presetsPlaylistSelectorChanged(control.selectedSegmentIndex());
        });
    librarySelector_->setObjectName("librarySelector");
    // Index 1 places the selector between the summary (index 0) and the table in the root
    // QVBoxLayout built by loadView.
    static_cast<QVBoxLayout*>(view()->layout())->insertWidget(1, librarySelector_);
    setupNavigationItem();
    TabBarViewModel::shared().selectTab(TickoraPage::Library);
    // Called last, so every widget and the table's data source exist before the model calls back
    // with data.
    model_->viewDidLoad();
}

void GoalDashboardViewController::setupNavigationItem() {
    auto& item = navigationItem();
    item.setTitle("Library");
    item.setHidesBackButton(true);
    // The URL is computed by the provider when the button needs it, not fixed at setup.
    item.setLeftBarButtonItem(
        HelpButton::initWithUrlProvider([] { return HelpPages::urlString(kHelpLibraryPage); }));
    auto add = BarButtonItem::withImage("plus", BarButtonItem::Style::Plain,
                                        [this, alive = std::weak_ptr<bool>(alive_)] {
                                            if (alive.lock()) model_->addGoal();
                                        });
    add->setIdentifier("addButton");
    // The menu is rebuilt by the provider each time it opens, and is null once the controller is
    // gone.
    auto ellipsis = BarButtonItem::withMenu("", "ellipsis.circle", nullptr);
    ellipsis->setIdentifier("ellipsisButton");
    ellipsis->setMenuProvider([this, alive = std::weak_ptr<bool>(alive_)]() -> MenuPtr {
        return alive.lock() ? ellipsisMenu() : nullptr;
    });
    // From the right edge inwards: add, a space, the ellipsis.
    item.setRightBarButtonItems({add, BarButtonItem::fixedSpace(0), ellipsis});
}

void GoalDashboardViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Shows the navigation bar without animation, whatever state the previous screen left it in.
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
    model_->viewWillAppear();
}

// ------------------------------------------------------------------ actions

MenuPtr GoalDashboardViewController::ellipsisMenu() {
    const auto& prefs = Preferences::shared();
    // The menu marks the sort stored in Preferences. A pick is cast back to GoalsSortBy and
    // applied through the model.
    auto sort = UIMenuHelpers::goalsSortMenuWithCurrentSort(
        static_cast<std::int64_t>(prefs.goalsSortBy()), prefs.goalsSortAscending(),
        [weak = std::weak_ptr<GoalDashboardModel>(model_)](std::int64_t order) {
            if (auto model = weak.lock()) model->applySortOrder(static_cast<GoalsSortBy>(order));
        },
        [](bool) {});
    auto records = MenuAction::actionWithTitle(
        "Goal Records", "chart.bar.xaxis", [this, alive = std::weak_ptr<bool>(alive_)](MenuAction&) {
            if (alive.lock()) pushScreen(std::make_shared<GoalRecordsViewController>(), true);
        });
    return Menu::menuWithTitle("", {sort, records});
}

void GoalDashboardViewController::dayButtonTouched() {
    auto chooser = AlertController::alertControllerWithTitle(std::nullopt, std::nullopt,
                                                             AlertController::Style::ActionSheet);
    const auto titles = model_->dayChooserTitles();
    // One action per title, each capturing its index by value; tapping the third title calls
    // chooseDay(2). Cancel is added last.
    for (std::size_t day = 0; day < titles.size(); ++day)
        chooser->addAction(AlertAction::actionWithTitle(
            titles[day], AlertAction::Style::Default,
            [weak = std::weak_ptr<GoalDashboardModel>(model_), day](AlertAction&) {
                if (auto model = weak.lock()) model->chooseDay(static_cast<std::int64_t>(day));
            }));
    chooser->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    present(chooser, true);
}

void GoalDashboardViewController::learnMore() {
    Coordinator::shared().openWebPageWithUrlString(HelpPages::urlString(kHelpGoalsPage));
}

void GoalDashboardViewController::presetsPlaylistSelectorChanged(int index) {
    // Only 0 and 1 are passed on as LibraryTabPage values; any other index is ignored.
    if (index > 1 || index < 0) return;
    // The completion tells the model's delegate the list is finished, provided both the model and
    // its delegate are still alive.
    Coordinator::shared().libraryTabSelected(static_cast<LibraryTabPage>(index),
                                             [weak = std::weak_ptr<GoalDashboardModel>(model_)] {
                                                 if (auto model = weak.lock())
                                                     if (auto target = model->delegate.lock())
                                                         target->goalListViewControllerDidFinish();
                                             },
                                             {});
}

// ------------------------------------------------------------------ the port

void GoalDashboardViewController::reloadTable() {
    // Before loadView there is no table, and the reload is skipped.
    if (table_) table_->reloadData();
}

void GoalDashboardViewController::deleteRow(const GoalIndexPath& indexPath) {
    // Converts the model's index path to the table's int fields and fades the row out.
    if (table_)
        table_->deleteRowsAtIndexPaths({IndexPath{int(indexPath.section), int(indexPath.row)}},
                                       TableView::RowAnimation::Fade);
}

void GoalDashboardViewController::showDailySummary(const GoalDailySummary& summary, bool noGoalsAtAll) {
    // Widgets do not exist before the view loads, so a summary sent then is dropped, not kept.
    if (!isViewLoaded()) return;
    emptyPage_->setVisible(noGoalsAtAll);
    table_->setVisible(!noGoalsAtAll);
    dailySummaryLabel_->setVisible(!noGoalsAtAll);
    // An empty track, or the day chooser's button without its line, over the
    // empty page would stand for nothing and push the page down.
    dailySummaryProgress_->setVisible(!noGoalsAtAll);
    dayButton_->setVisible(!noGoalsAtAll);
    // Hiding the parent row as well removes the header's margins, not just its contents.
    if (QWidget* summaryRow = dayButton_->parentWidget()) summaryRow->setVisible(!noGoalsAtAll);
    // Text, tint and progress are set even while hidden, so they are current when goals appear.
    dailySummaryLabel_->setText(QString::fromStdString(summary.text));
    // Green when the day's goals are complete, otherwise the goal-specific colour.
    dailySummaryProgress_->setTint(summary.complete ? goalspage::completeGreen() : goalspage::goalSpecific());
    dailySummaryProgress_->setProgress(summary.progress);
}

void GoalDashboardViewController::pushScreen(std::shared_ptr<ViewController> screen, bool animated) {
    // Without a navigation controller, the screen is not shown.
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::move(screen), animated);
}

void GoalDashboardViewController::pushPresetPlaylistPicker(std::vector<std::shared_ptr<Preset>> presets,
                                                           std::vector<std::shared_ptr<Setlist>> playlists) {
    // The picker's model gets both lists and the delegate before the push.
    auto picker = std::make_shared<PresetPlaylistPickerViewController>();
    picker->model().presets = std::move(presets);
    picker->model().playlists = std::move(playlists);
    picker->model().delegate = pickerDelegate_;
    pushScreen(picker, true);
}

void GoalDashboardViewController::popPresetPlaylistPicker(bool animated) {
    auto* navigation = navigationController();
    // Pops only while the picker is the top screen, so a stale call never pops the dashboard or
    // another screen.
    if (navigation &&
        dynamic_cast<PresetPlaylistPickerViewController*>(navigation->topViewController().get()))
        navigation->popViewControllerAnimated(animated);
}

void GoalDashboardViewController::pushGoalEditor(const GoalPtr& goal) {
    // editorHost_ stays owned by this controller; the editor receives a plain pointer to it.
    pushScreen(GoalSettingTableViewController::instantiateFromStoryboard(goal, editorHost_.get()), true);
}

void GoalDashboardViewController::popGoalEditor() {
    auto* navigation = navigationController();
    // Same guard as for the picker: pops only while the goal editor is on top.
    if (navigation && dynamic_cast<GoalSettingTableViewController*>(navigation->topViewController().get()))
        navigation->popViewControllerAnimated(true);
}

void GoalDashboardViewController::pushGoalSorting() {
    pushScreen(std::make_shared<GoalSortingTableViewController>(), true);
}

void GoalDashboardViewController::congratulate() {
    // A congratulation still on screen is not stacked on: every refresh would add one.
    if (confetti_ || !congratulation_.expired() || !isViewLoaded()) return;
    // Parented to the root view, which it covers. It deletes itself once its particles are gone.
    confetti_ = new ConfettiView(view());
    auto alert = AlertController::alertControllerWithTitle(GoalDashboardModel::kCongratulationsTitle,
                                                           GoalDashboardModel::kCongratulationsMessage,
                                                           AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("Ok", AlertAction::Style::Default));
    // Held weakly, so congratulation_ expires once nothing else holds the alert.
    congratulation_ = alert;
    present(alert, true);
}

void GoalDashboardViewController::flashRow(const GoalIndexPath& indexPath) {
    if (!table_) return;
    const IndexPath path{int(indexPath.section), int(indexPath.row)};
    // A path beyond the table's current sections or rows is ignored, so a stale index from the
    // model cannot scroll out of range.
    if (path.section >= table_->numberOfSections() || path.row >= table_->numberOfRowsInSection(path.section))
        return;
    table_->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Middle, true);
    // The table may have no cell for the row, and then dynamic_cast gives null and nothing
    // flashes.
    if (auto* cell = dynamic_cast<GoalListTableViewCell*>(table_->cellForRowAtIndexPath(path)))
        cell->flash(kFlashSeconds);
}

void GoalDashboardViewController::showPracticeLogWithFilterType(int filterType) {
    Coordinator::shared().showPracticeLogWithFilterType(filterType);
}

// ------------------------------------------------------------------ table

GoalPtr GoalDashboardViewController::goalAt(const IndexPath& indexPath) const {
    // Passes row first, then section, to the model's goalAt.
    return model_->goalAt({indexPath.row, indexPath.section});
}

int GoalDashboardViewController::numberOfRowsInSection(TableView&, int section) {
    return int(model_->goalTableData().numberOfGoalsInSection(section));
}

std::string GoalDashboardViewController::titleForHeaderInSection(TableView&, int section) {
    return model_->goalTableData().titleForSection(section);
}

double GoalDashboardViewController::heightForHeaderInSection(TableView&, int section) {
    // Sections with no goals get a zero-height header and take no space.
    return model_->goalTableData().numberOfGoalsInSection(section) > 0 ? 32 : 0;
}

double GoalDashboardViewController::heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    const GoalPtr goal = goalAt(indexPath);
    // With no goal to measure, the estimate stands in.
    if (!goal) return kEstimatedRowHeight;
    // One off-screen cell is made on first use and reused for every measurement.
    if (!sizingCell_) sizingCell_ = std::make_unique<GoalListTableViewCell>();
    // Configured exactly as cellForRowAtIndexPath configures the real cell, so the measured height
    // matches the drawn row.
    sizingCell_->configure(*goal, model_->goalTableData().sectionForGoal(*goal),
                           model_->goalTableData().isViewingToday());
    // Uses the viewport's width, at least 1, so the layout always has a width to wrap against.
    sizingCell_->resize(std::max(1, table.viewport()->width()), int(kEstimatedRowHeight));
    return sizingCell_->fittingHeight(int(kEstimatedRowHeight));
}

TableViewCell* GoalDashboardViewController::cellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& indexPath) {
    // The static_cast relies on the identifier registered in viewDidLoad always yielding a
    // GoalListTableViewCell.
    auto* cell = static_cast<GoalListTableViewCell*>(
        table.dequeueReusableCellWithIdentifier(GoalListTableViewCell::kReuseIdentifier, indexPath));
    const GoalPtr goal = goalAt(indexPath);
    // With no goal, the dequeued cell is returned without new blocks or configuration.
    if (!goal) return cell;
    const std::weak_ptr<GoalDashboardModel> weak = model_;
    // The blocks are replaced on every dequeue. They own the goal but hold the model weakly, so a
    // cell never keeps the model alive.
    cell->editButtonActionBlock = [weak, goal] {
        if (auto model = weak.lock()) model->editGoal(goal);
    };
    cell->practiceLogButtonActionBlock = [weak, goal] {
        if (auto model = weak.lock()) model->showPracticeLogForGoal(goal);
    };
    cell->configure(*goal, model_->goalTableData().sectionForGoal(*goal),
                    model_->goalTableData().isViewingToday());
    return cell;
}

void GoalDashboardViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    // goalAt's result goes to the model as is, including null.
    model_->load(goalAt(indexPath));
}

SwipeActionsConfigurationPtr GoalDashboardViewController::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    const GoalPtr goal = goalAt(indexPath);
    // Rows without a goal get no swipe actions.
    if (!goal) return nullptr;
    const std::weak_ptr<GoalDashboardModel> weak = model_;
    auto remove = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Destructive, "Delete", [weak, goal](ContextualAction&, QWidget*, auto done) {
            if (auto model = weak.lock()) model->wipeGoal(goal);
            // The swipe is reported done even when the model is already gone.
            if (done) done(true);
        });
    auto edit = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Normal, "Edit", [weak, goal](ContextualAction&, QWidget*, auto done) {
            if (auto model = weak.lock()) model->editGoal(goal);
            if (done) done(true);
        });
    return SwipeActionsConfiguration::configurationWithActions({remove, edit});
}

ContextMenuConfigurationPtr GoalDashboardViewController::contextMenuConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath, QPoint) {
    const GoalPtr goal = goalAt(indexPath);
    if (!goal) return nullptr;
    const std::weak_ptr<GoalDashboardModel> weak = model_;
    // The menu is built only when asked for, and the provider keeps just the weak model and the
    // goal.
    return ContextMenuConfiguration::configurationWithActionProvider([weak, goal]() -> MenuPtr {
        auto edit = MenuAction::actionWithTitle("Edit", "square.and.pencil", [weak, goal](MenuAction&) {
            if (auto model = weak.lock()) model->editGoal(goal);
        });
        auto remove = MenuAction::actionWithTitle(
            "Delete", "trash",
            [weak, goal](MenuAction&) {
                if (auto model = weak.lock()) model->wipeGoal(goal);
            },
            MenuAction::State::Off, MenuAction::Destructive);
        return Menu::menuWithTitle("", {edit, remove});
    });
}

}  // namespace tickora
