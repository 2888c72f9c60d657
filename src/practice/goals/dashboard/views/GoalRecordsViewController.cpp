/*
 * Builds the record rows and the screen that lists them from a GoalRecordsModel over the store's
 * view context. viewDidLoad registers the cell factory, loads the model and then reloads the
 * table, so the rows reflect the store as it was at that load. A swipe deletes through the model
 * and removes the table row only when the model reports the record removed.
 */
#include "practice/goals/dashboard/views/GoalRecordsViewController.h"

#include <QVBoxLayout>

#include "platform/DevLog.h"
#include "platform/ui/SwipeActions.h"
#include "practice/goals/dashboard/views/GoalProgressBar.h"
#include "practice/goals/dashboard/views/GoalsPageStyle.h"
#include "store/CoreDataManager.h"

namespace tickora {

GoalRecordTableViewCell::GoalRecordTableViewCell(QWidget* parent)
    : TableViewCell(CellStyle::Default, kReuseIdentifier, parent) {
    // The row's own texts stand in for the cell's default label.
    textLabel()->hide();
    auto* holder = new QWidget(contentView());
    // Relies on the content view's layout being a box layout; the holder gets stretch 1 and so
    // takes all the free space.
    static_cast<QBoxLayout*>(contentView()->layout())->addWidget(holder, 1);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 12, 16, 12);
    goalNameLabel = new QLabel(holder);
    goalNameLabel->setObjectName("goalNameLabel");
    // Plain text shows names and days exactly as stored, even when they contain markup characters.
    goalNameLabel->setTextFormat(Qt::PlainText);
    QFont font = goalNameLabel->font();
    font.setPointSize(15);
    font.setBold(true);
    goalNameLabel->setFont(font);
    goalDateLabel = new QLabel(holder);
    goalDateLabel->setObjectName("goalDateLabel");
    goalDateLabel->setTextFormat(Qt::PlainText);
    progressBar = new GoalProgressBar(holder);
    progressBar->setObjectName("progressBar");
    progressBar->setTint(goalspage::goalSpecific());
    column->addWidget(goalNameLabel);
    column->addWidget(goalDateLabel);
    column->addWidget(progressBar);
    // The stretch keeps the three lines at the top of the 120 pixel row.
    column->addStretch(1);
}

void GoalRecordTableViewCell::configure(const GoalRecordsModel::Row& row) {
    goalNameLabel->setText(QString::fromStdString(row.name));
    goalDateLabel->setText(QString::fromStdString(row.day));
    progressBar->setProgress(row.progress);
}

GoalRecordsViewController::GoalRecordsViewController()
    : TableViewController(TableView::Style::Plain), model_(CoreDataManager::sharedManager().viewContext()) {
    setTitle("Goal Records");
}

void GoalRecordsViewController::viewDidLoad() {
    TableViewController::viewDidLoad();
    view()->setObjectName("goalRecords");
    tableView()->registerCell(GoalRecordTableViewCell::kReuseIdentifier,
                              [] { return new GoalRecordTableViewCell; });
    // The model loads before reloadData, so the row count reads the fetched records.
    model_.load();
    tableView()->reloadData();
}

void GoalRecordsViewController::viewDidDisappear(bool animated) {
    TableViewController::viewDidDisappear(animated);
    devlog("Goal records closed");
}

int GoalRecordsViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(model_.records().size());
}

TableViewCell* GoalRecordsViewController::cellForRowAtIndexPath(TableView& table,
                                                                const IndexPath& indexPath) {
    auto* cell = static_cast<GoalRecordTableViewCell*>(
        table.dequeueReusableCellWithIdentifier(GoalRecordTableViewCell::kReuseIdentifier, indexPath));
    // A negative row is never configured, because rowAt takes an unsigned index.
    if (indexPath.row >= 0) cell->configure(model_.rowAt(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

SwipeActionsConfigurationPtr GoalRecordsViewController::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView& table, const IndexPath& indexPath) {
    auto remove = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Destructive, "Delete",
        [this, &table, indexPath](ContextualAction&, QWidget*, auto done) {
            // The table drops the row only when the model confirms the delete, which keeps the row
            // count and the records in step; done receives the same result.
            const bool removed =
                indexPath.row >= 0 && model_.deleteRow(static_cast<std::size_t>(indexPath.row));
            if (removed) table.deleteRowsAtIndexPaths({indexPath}, TableView::RowAnimation::Fade);
            if (done) done(removed);
        });
    return SwipeActionsConfiguration::configurationWithActions({remove});
}

}  // namespace tickora
