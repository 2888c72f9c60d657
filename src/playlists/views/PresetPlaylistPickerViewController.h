// The goals dashboard's picker of one preset or one playlist: a segment for
// each list, a search field, and the list; PresetPlaylistPickerModel holds the
// rules. The dashboard fills the lists, pushes the screen and pops it when
// told of the choice. The keyboard never covers the list on the desktop, so
// the table's insets stay as they are.
#pragma once

#include <QLabel>
#include <QPointer>

#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "playlists/PresetPlaylistPickerModel.h"

namespace tickora {

class SegmentedControl;

class PresetPlaylistPickerViewController : public ViewController,
                                           public TableViewDataSource,
                                           public TableViewDelegate,
                                           public SearchBarDelegate {
  public:
    static constexpr const char* kCellIdentifier = "presetPickerCell";

    PresetPlaylistPickerViewController();
    PresetPlaylistPickerModel& model() { return model_; }
    SegmentedControl* presetPlaylistSelector() const { return selector_; }
    SearchBar* searchBar() const { return searchBar_; }
    TableView* tableView() const { return table_; }
    // In place of an empty list: why there is nothing to choose.
    QLabel* emptyStateLabel() const { return emptyLabel_; }

    void loadView() override;
    void viewDidLoad() override;
    void filterChanged();

    int numberOfRowsInSection(TableView&, int) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    void textDidChange(SearchBar&, const std::string&) override { filterChanged(); }

  private:
    PresetPlaylistPickerModel model_;
    QPointer<SegmentedControl> selector_;
    QPointer<SearchBar> searchBar_;
    QPointer<TableView> table_;
    QPointer<QLabel> emptyLabel_;
};

}  // namespace tickora
