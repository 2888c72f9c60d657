// The catalogue's list on a table: its filtered sections and rows, the tap
// that previews or assigns, the favourite menu and swipes, and the drag of a
// row as our own sound type. The rules are the catalogue's (TKSounds); this
// only turns them into the table's cells, menus and drag items.
#pragma once

#include "platform/ui/TableView.h"
#include "sounds/TKSounds.h"

namespace tickora::sounds {

class TKSoundsTableSource : public TableViewDataSource,
                            public TableViewDelegate,
                            public TableViewDragDelegate {
  public:
    explicit TKSoundsTableSource(TKSounds& catalogue = TKSounds::shared()) : catalogue_(catalogue) {}

    // Makes this the table's data source, delegate and drag delegate, and turns dragging on.
    void attach(TableView& table);

    int numberOfSections(TableView&) override;
    int numberOfRowsInSection(TableView&, int section) override;
    std::string titleForHeaderInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return false; }
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    ContextMenuConfigurationPtr contextMenuConfigurationForRowAtIndexPath(TableView&,
                                                                          const IndexPath& indexPath,
                                                                          QPoint point) override;
    SwipeActionsConfigurationPtr leadingSwipeActionsConfigurationForRowAtIndexPath(TableView&,
                                                                                   const IndexPath&) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath&) override;
    std::vector<DragItem> itemsForBeginningDragSession(TableView& table, const IndexPath& indexPath) override;

  private:
    SwipeActionsConfigurationPtr swipe(const IndexPath& indexPath, SwipeSide side);
    TKSounds& catalogue_;
};

}  // namespace tickora::sounds
