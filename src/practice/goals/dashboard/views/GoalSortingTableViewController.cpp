/*
 * Lists every goal held by the shared goal manager by its owner's name, in one plain section kept
 * in editing mode so the user can drag rows into order. Loading the view sorts the model into its
 * manual order before the first reload. Each drag hands the two row indices to the model's
 * moveRow. Leaving the screen calls storeOrder, so the new order is written back only when the
 * view disappears.
 */
#include "practice/goals/dashboard/views/GoalSortingTableViewController.h"

#include "platform/ui/TableViewCell.h"

namespace tickora {

GoalSortingTableViewController::GoalSortingTableViewController()
    : TableViewController(TableView::Style::Plain), model_(GoalManager::shared()) {
    setTitle("Goal Sorting");
}

void GoalSortingTableViewController::viewDidLoad() {
    TableViewController::viewDidLoad();
    // Sorting before the cells are registered and the table is reloaded means the first load
    // already reads the manual order.
    model_.sortIntoManualOrder();
    view()->setObjectName("goalSorting");
    tableView()->registerCell(kCellIdentifier, [] {
        auto* cell = new TableViewCell(TableViewCell::CellStyle::Default, kCellIdentifier);
        cell->textLabel()->setTextFormat(Qt::PlainText);
        return cell;
    });
    // Editing mode shows the reorder handles; canEditRowAtIndexPath returns false, so rows offer
    // no delete control.
    tableView()->setEditing(true);
    tableView()->reloadData();
}

void GoalSortingTableViewController::viewWillDisappear(bool animated) {
    TableViewController::viewWillDisappear(animated);
    model_.storeOrder();
}

int GoalSortingTableViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(model_.sortedGoals().size());
}

TableViewCell* GoalSortingTableViewController::cellForRowAtIndexPath(TableView& table,
                                                                     const IndexPath& indexPath) {
    auto* cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    const auto& goals = model_.sortedGoals();
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(goals.size()))
        cell->setText(goals[static_cast<std::size_t>(indexPath.row)]->ownerName);
    return cell;
}

void GoalSortingTableViewController::moveRowAtIndexPath(TableView&, const IndexPath& from,
                                                        const IndexPath& to) {
    // A negative row would wrap to a huge value when cast to size_t, so a move from or to one is
    // dropped.
    if (from.row < 0 || to.row < 0) return;
    model_.moveRow(static_cast<std::size_t>(from.row), static_cast<std::size_t>(to.row));
}

}  // namespace tickora
