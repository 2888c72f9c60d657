// The two tables' stand-in rows until the library's table concern answers them:
// the presets pane lists nothing, the playlist pane lists the loaded playlist's
// item names in order. Its scroll events already reach the screen's model (the
// scroll-to-bottom button). Main thread.
#pragma once

#include "library/screen/LibraryViewController.h"
#include "platform/ui/TableView.h"

namespace tickora {

class LibraryTablesStandIn : public TableViewDataSource, public TableViewDelegate {
  public:
    explicit LibraryTablesStandIn(LibraryViewController& model) : model_(model) {}

    int numberOfRowsInSection(TableView& table, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(TableView& table) override;
    void scrollViewDidEndDecelerating(TableView& table) override;

    // The playlist table is the one whose rows are the loaded playlist's.
    void setPlaylistTable(TableView* table) { playlistTable_ = table; }

  private:
    LibraryViewController& model_;
    TableView* playlistTable_ = nullptr;
};

}  // namespace tickora
