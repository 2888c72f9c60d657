// A screen whose view is a table and which answers for it: subclasses override
// the data-source and delegate methods they need. Showing the screen again clears
// the row selected when it was left, as users expect after coming back.
#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  public:
    explicit TableViewController(TableView::Style style = TableView::Style::Plain);

    TableView* tableView();
    TableView::Style tableViewStyle() const { return style_; }

    bool clearsSelectionOnViewWillAppear() const { return clearsSelectionOnViewWillAppear_; }
    void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelectionOnViewWillAppear_ = clears; }

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // An empty table until a subclass says otherwise.
    int numberOfRowsInSection(TableView&, int) override { return 0; }
    TableViewCell* cellForRowAtIndexPath(TableView&, const IndexPath&) override { return nullptr; }

  private:
    TableView::Style style_;
    TableView* tableView_ = nullptr;
    bool clearsSelectionOnViewWillAppear_ = true;
    bool editing_ = false;
};

}  // namespace tickora
