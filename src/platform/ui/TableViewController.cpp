/*
 * Creates the table lazily as this screen's view, wiring the controller in as its data source and
 * delegate, and forwards editing state to it.
 */
#include "platform/ui/TableViewController.h"

namespace tickora {

TableViewController::TableViewController(TableView::Style style) : style_(style) {}

// Loading first makes sure loadView has set tableView_ before it is returned.
TableView* TableViewController::tableView() {
    loadViewIfNeeded();
    return tableView_;
}

void TableViewController::loadView() {
    tableView_ = new TableView(style_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    setView(tableView_);
}

void TableViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Before the view is loaded there is no table and nothing to deselect.
    if (!clearsSelectionOnViewWillAppear_ || !tableView_) return;
    for (const IndexPath& path : tableView_->indexPathsForSelectedRows())
        tableView_->deselectRowAtIndexPath(path, animated);
}

void TableViewController::setEditing(bool editing, bool animated) {
    editing_ = editing;
    if (tableView_) tableView_->setEditing(editing, animated);
}

}  // namespace tickora
