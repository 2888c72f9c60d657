// The goal editor's rows and controls over its model.
#include "practice/log/views/GoalSettingTableViewController.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QIntValidator>

#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/QtDateConversion.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

// The sections: kind; period, time and days; total hours; dates; tempo; delete.
constexpr int kKindSection = 0, kOpenGoalSection = 1, kHoursSection = 2, kDatesSection = 3, kTempoSection = 4,
              kDeleteSection = 5;
// The default row height; the time wheel row uses 150 and the weekday row 96.
constexpr double kRowHeight = 44;

// Cells are not selectable. An empty title hides both labels so the control can take the row, and
// the control is moved into the cell and aligned right.
TableViewCell* labelledRow(const std::string& title, QWidget* control) {
    auto* cell = new TableViewCell();
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setText(title);
    if (title.empty()) {
        cell->textLabel()->hide();
        cell->detailTextLabel()->hide();
    }
    if (control) {
        control->setParent(cell->contentView());
        cell->contentLayout()->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    return cell;
}

QLineEdit* numberField(QValidator* validator) {
    auto* field = new QLineEdit();
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(120);
    field->setValidator(validator);
    return field;
}

// Shows the day and a 24-hour time, with a calendar popup.
QDateTimeEdit* datePicker() {
    auto* picker = new QDateTimeEdit();
    picker->setCalendarPopup(true);
    picker->setDisplayFormat("d MMM yyyy HH:mm");
    return picker;
}

}  // namespace

// Hands the time wheel's changes to the editor's model (the wheel holds its delegate weakly).
class GoalSettingTableViewController::TimeForwarder : public TimePickerMinsAndSecondsDelegate {
  public:
    explicit TimeForwarder(GoalSettingModel& model) : model_(model) {}
    // Only the first value goes to the model, and the wheel's done callback is ignored.
    void timePickerMinsAndSecondsDidSetTime(std::int64_t seconds, std::int64_t) override {
        model_.timePickerMinsAndSecondsDidSetTime(seconds);
    }
    void timePickerMinsAndSecondsIsDone(std::int64_t, std::int64_t) override {}

  private:
    GoalSettingModel& model_;
};

std::shared_ptr<GoalSettingTableViewController> GoalSettingTableViewController::instantiateFromStoryboard(
    GoalPtr goal, PracticeLogHost* delegate) {
    return std::make_shared<GoalSettingTableViewController>(std::move(goal), delegate);
}

void GoalSettingTableViewController::registerScreen() {
    ScreenRegistry::registerScreen(screens::kGoalSettingEditor, [](const ScreenRequest& request) {
        // The pointer form of any_cast gives null when the subject holds another type, and then
        // the editor opens with no delegate. The goal is always Goal::goalForFilter().
        const auto* host = std::any_cast<PracticeLogHost*>(&request.subject);
        return std::static_pointer_cast<ViewController>(
            instantiateFromStoryboard(Goal::goalForFilter(), host ? *host : nullptr));
    });
}

GoalSettingTableViewController::GoalSettingTableViewController(GoalPtr goal, PracticeLogHost* delegate)
    : StaticTableViewController(TableView::Style::InsetGrouped), model_(std::move(goal), delegate) {
    // The member keeps the forwarder alive for the controller's lifetime; buildRows hands it to
    // the time wheel.
    timeForwarder_ = std::make_shared<TimeForwarder>(model_);
}

GoalSettingTableViewController::~GoalSettingTableViewController() {
    // Detaches both child controllers. Either may be null if viewDidLoad never ran.
    for (const std::shared_ptr<ViewController>& child : {std::static_pointer_cast<ViewController>(timePicker),
                                                         std::static_pointer_cast<ViewController>(dayOfWeekPicker)})
        if (child) child->removeFromParentViewController();
}

void GoalSettingTableViewController::viewDidLoad() {
    StaticTableViewController::viewDidLoad();
    // Rows come first, because refreshFields and updateButtonTitles write to the widgets built
    // here.
    buildRows();
    const std::weak_ptr<int> alive = alive_;
    // Both bar buttons do nothing once alive_ is gone.
    navigationItem().setLeftBarButtonItem(BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Cancel, [this, alive] {
        if (!alive.expired()) cancelPressed();
    }));
    navigationItem().setRightBarButtonItem(BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this, alive] {
        if (!alive.expired()) donePressed();
    }));
    setTitle(model_.title());
    refreshFields();
    updateButtonTitles();
}

void GoalSettingTableViewController::viewWillAppear(bool animated) {
    StaticTableViewController::viewWillAppear(animated);
    // The model is updated before row visibility is read from it.
    model_.viewWillAppear();
    applyRowVisibility();
}

void GoalSettingTableViewController::buildRows() {
    // Six sections, matching the section constants. Rows appear in the order addRow is called
    // within a section.
    for (int i = 0; i < 6; ++i) addSection();
    const std::weak_ptr<int> alive = alive_;

    goalTypeSelector = new SegmentedControl({"Open Goal", "Target Date"});
    goalTypeSelector->addAction([this](SegmentedControl& control) {
        model_.goalSelectorChanged(control.selectedSegmentIndex());
        refreshFields();
        updateButtonTitles();
    });
    addRow(kKindSection, labelledRow("Goal Type", goalTypeSelector), kRowHeight);

    perSelector = new SegmentedControl({"Day", "Week", "Month"});
    // Changing the period makes the wheel re-read its maximum hours and its value from the model,
    // since both follow the period.
    perSelector->addAction([this](SegmentedControl& control) {
        model_.perSelectorChanged(control.selectedSegmentIndex());
        timePicker->setMaxHours(model_.wheelMaximumHours());
        timePicker->setTime(model_.wheelSeconds());
    });
    // rows_ records, by Row, only the rows whose visibility applyRowVisibility sets from the
    // model.
    rows_[int(Row::perPeriodCell)] = addRow(kOpenGoalSection, labelledRow("Per", perSelector), kRowHeight);

    timePicker = std::make_shared<TimePickerMinsAndSeconds>();
    timePicker->setHideSeconds(true);
    timePicker->setShouldHideToolbar(true);
    timePicker->setMinuteInterval(1);
    timePicker->setDelegate(timeForwarder_);
    auto* timeCell = labelledRow("", nullptr);
    // Containment order: add the child controller, move its view into the cell, then
    // didMoveToParentViewController.
    addChildViewController(timePicker);
    timePicker->view()->setParent(timeCell->contentView());
    timeCell->contentLayout()->addWidget(timePicker->view(), 1);
    timePicker->didMoveToParentViewController(this);
    timePicker->setMaxHours(model_.wheelMaximumHours());
    timePicker->setTime(model_.wheelSeconds());
    rows_[int(Row::timePerDayCell)] = addRow(kOpenGoalSection, timeCell, 150);

    dayOfWeekPicker = DayOfWeekPicker::instantiateObjc();
    dayOfWeekPicker->delegate = this;
    dayOfWeekPicker->setActiveDays(model_.localGoal()->activeDays);
    auto* daysCell = labelledRow("", nullptr);
    addChildViewController(dayOfWeekPicker);
    dayOfWeekPicker->view()->setParent(daysCell->contentView());
    daysCell->contentLayout()->addWidget(dayOfWeekPicker->view(), 1);
    dayOfWeekPicker->didMoveToParentViewController(this);
    dayOfWeekPicker->updateButtonStates();
    addRow(kOpenGoalSection, daysCell, 96);

    targetTimeField = numberField(new QDoubleValidator(0, 100000, 2));
    // Accepts 0 to 100000 with two decimals. When editing ends, the model's answer replaces the
    // typed text.
    QObject::connect(targetTimeField, &QLineEdit::editingFinished, targetTimeField, [this] {
        targetTimeField->setText(
            QString::fromStdString(model_.targetTimeFieldDidEndEditing(targetTimeField->text().toStdString())));
        refreshFields();
        updateButtonTitles();
    });
    auto* hoursCell = labelledRow("Target Hours", targetTimeField);
    timePerDayWithTarget = new QLabel(hoursCell->contentView());
    // Inserted just before the last item, which is the field, so the label sits to the field's
    // left.
    hoursCell->contentLayout()->insertWidget(hoursCell->contentLayout()->count() - 1, timePerDayWithTarget, 0,
                                             Qt::AlignRight | Qt::AlignVCenter);
    addRow(kHoursSection, hoursCell, kRowHeight);

    startDateSwitch = new Switch();
    startDateSwitch->addAction([this](Switch& control) {
        model_.useStartDateSwitched(control.isOn());
        refreshFields();
        updateButtonTitles();
    });
    addRow(kDatesSection, labelledRow("Use Start Date", startDateSwitch), kRowHeight);
    startDateButton = new Button("");
    // The model toggles the start-date picker; only row visibility is reapplied.
    startDateButton->addAction([this] {
        model_.startDateButtonTouched();
        applyRowVisibility();
    });
    addRow(kDatesSection, labelledRow("Start Date", startDateButton), kRowHeight);
    startDatePicker = datePicker();
    // refreshFields sets this picker under a signal blocker, so refreshing from here does not call
    // the handler again.
    QObject::connect(startDatePicker, &QDateTimeEdit::dateTimeChanged, startDatePicker, [this](const QDateTime& time) {
        model_.startDateChanged(fromQDateTime(time));
        refreshFields();
        updateButtonTitles();
    });
    rows_[int(Row::startDateCell)] = addRow(kDatesSection, labelledRow("", startDatePicker), kRowHeight);
    deadlineDateButton = new Button("");
    deadlineDateButton->addAction([this] {
        model_.deadlineDateButtonTouched();
        applyRowVisibility();
    });
    rows_[int(Row::deadlineDateButtonCell)] =
        addRow(kDatesSection, labelledRow("Completion Date", deadlineDateButton), kRowHeight);
    deadlineDatePicker = datePicker();
    // Unlike the start date, a new deadline updates only the titles, not the other fields.
    QObject::connect(deadlineDatePicker, &QDateTimeEdit::dateTimeChanged, deadlineDatePicker,
                     [this](const QDateTime& time) {
                         model_.deadlineDateChanged(fromQDateTime(time));
                         updateButtonTitles();
                     });
    rows_[int(Row::deadlineDateCell)] = addRow(kDatesSection, labelledRow("", deadlineDatePicker), kRowHeight);

    // Whole tempos from 0 to 99999. Both fields share one handler and are told apart by pointer.
    bpmInitialField = numberField(new QIntValidator(0, 99999));
    bpmTargetField = numberField(new QIntValidator(0, 99999));
    for (QLineEdit* field : {bpmInitialField, bpmTargetField})
        QObject::connect(field, &QLineEdit::editingFinished, field, [this, field] {
            const std::string text = field->text().toStdString();
            field->setText(QString::fromStdString(field == bpmInitialField ? model_.bpmInitialFieldDidEndEditing(text)
                                                                           : model_.bpmTargetFieldDidEndEditing(text)));
        });
    addRow(kTempoSection, labelledRow("Start Tempo", bpmInitialField), kRowHeight);
    addRow(kTempoSection, labelledRow("Target Tempo", bpmTargetField), kRowHeight);

    auto* deleteCell = labelledRow("", nullptr);
    auto* deleteButton = new Button("Delete Goal", deleteCell->contentView());
    deleteButton->setTintColor(Color::named("overridden"));
    // Guarded by alive_ like the bar buttons.
    deleteButton->addAction([this, alive] {
        if (!alive.expired()) deleteGoalPressed();
    });
    deleteCell->contentLayout()->addWidget(deleteButton, 1, Qt::AlignCenter);
    addRow(kDeleteSection, deleteCell, kRowHeight);
}

void GoalSettingTableViewController::refreshFields() {
    const GoalPtr& goal = model_.localGoal();
    // Without a local goal, the fields keep what they show.
    if (!goal) return;
    goalTypeSelector->setSelectedSegmentIndex(model_.goalTypeSegment());
    perSelector->setSelectedSegmentIndex(model_.perSegment());
    targetTimeField->setText(QString::fromStdString(model_.targetTimeText()));
    bpmInitialField->setText(QString::fromStdString(model_.bpmInitialText()));
    bpmTargetField->setText(QString::fromStdString(model_.bpmTargetText()));
    startDateSwitch->setOn(goal->usingStartDate);
    // Blocks the pickers' dateTimeChanged so that refreshing does not send the dates back into the
    // model.
    const QSignalBlocker startBlock(startDatePicker), deadlineBlock(deadlineDatePicker);
    startDatePicker->setDateTime(toQDateTime(goal->storedStartDate()));
    deadlineDatePicker->setDateTime(toQDateTime(goal->deadlineDate));
}

void GoalSettingTableViewController::updateButtonTitles() {
    startDateButton->setTitle(model_.startDateButtonTitle());
    startDateButton->setEnabled(model_.startDateButtonEnabled());
    deadlineDateButton->setTitle(model_.deadlineDateButtonTitle());
    deadlineDateButton->setEnabled(model_.deadlineDateButtonEnabled());
    timePerDayWithTarget->setText(QString::fromStdString(model_.timePerDayWithTarget()));
    // Every title update also reapplies visibility, which reloads the table with animation.
    applyRowVisibility();
}

void GoalSettingTableViewController::applyRowVisibility() {
    // Unrecorded rows are null and skipped; each recorded row is shown or hidden as the model
    // says, then the table reloads.
    for (int row = 0; row < int(rows_.size()); ++row)
        if (rows_[std::size_t(row)]) setCellHidden(rows_[std::size_t(row)], model_.isRowHidden(Row(row)));
    reloadDataAnimated(true);
}

void GoalSettingTableViewController::DayOfWeekPickerDidSetActiveDays(const std::vector<std::int64_t>& activeDays) {
    model_.DayOfWeekPickerDidSetActiveDays(activeDays);
}

void GoalSettingTableViewController::donePressed() {
    // Fields still being edited are stored first.
    for (QLineEdit* field : {targetTimeField, bpmTargetField, bpmInitialField})
        if (field->hasFocus()) {
            field->clearFocus();
            // The signal is sent by hand so that the focused text goes through the model before
            // donePressed reads it.
            emit field->editingFinished();
        }
    // The model returns a message only when it needs one shown; that message appears as an alert
    // with "OK".
    if (auto message = model_.donePressed()) InfoAlert::alertFromVC(sharedFromThis(), std::nullopt, *message, "OK");
}

void GoalSettingTableViewController::cancelPressed() { model_.cancelPressed(); }

void GoalSettingTableViewController::deleteGoalPressed() { model_.deleteGoalPressed(); }

}  // namespace tickora
