// The library's two tables as the screen shows them: the data source, the
// delegate and the drop target of the presets table and of the playlist table
// over `LibraryTables` and its neighbours. It builds the cells (preset rows with
// their button strip, item rows from the playlists' cell, the settings rows),
// the header and footer views, and hands taps, moves, drops and the rows'
// buttons back to the models. Main thread.
#pragma once

#include <QPointer>

#include "library/screen/LibraryViewController.h"
#include "library/screen/views/PlaylistItemCellPort.h"
#include "platform/ui/TableView.h"

namespace tickora {

// One object serves both tables. Every callback receives the `TableView` it answers for, and
// `tableOf` and `table` convert between that view and the `LibraryTable` value.
class LibraryTablesView : public TableViewDataSource,
                          public TableViewDelegate,
                          public TableViewDropDelegate,
                          public MyPlaylistTableViewCellDelegate {
  public:
    // The values differ from the constant names: presets use "eventCell" and settings use
    // "setlistCell". Use these constants rather than retyping the text.
    static constexpr const char* kPresetCellIdentifier = "eventCell";
    static constexpr const char* kSettingsCellIdentifier = "setlistCell";
    static constexpr const char* kQuickAccessCellIdentifier = "CellIdentifier";
    static constexpr int kHeaderLabelInset = 10;
    static constexpr int kHeaderFontSize = 19;

    // The model is held by reference and must outlive this object. The tables are held weakly and
    // may be destroyed first.
    LibraryTablesView(LibraryViewController& model, TableView& presets, TableView& playlist);
    ~LibraryTablesView() override;

    LibraryTable tableOf(const TableView& table) const {
        // Only the playlist table is matched by address; any other view maps to presets. Once the
        // playlist table is destroyed, `data()` is null, so every table maps to presets.
        return &table == playlist_.data() ? LibraryTable::playlist : LibraryTable::presets;
    }
    TableView* table(LibraryTable which) const {
        // Returns null when the chosen table has already been destroyed.
        return which == LibraryTable::playlist ? playlist_ : presets_;
    }

    // ------------------------------------------------------------ TableViewDataSource
    int numberOfSections(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    bool canMoveRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void moveRowAtIndexPath(TableView& table, const IndexPath& from, const IndexPath& to) override;
    std::vector<std::string> sectionIndexTitles(TableView& table) override;
    int sectionForSectionIndexTitle(TableView& table, const std::string& title, int index) override;

    // ------------------------------------------------------------ TableViewDelegate
    double heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView& table, int section) override;
    double heightForFooterInSection(TableView& table, int section) override;
    QWidget* viewForHeaderInSection(TableView& table, int section) override;
    QWidget* viewForFooterInSection(TableView& table, int section) override;
    void willDisplayCell(TableView& table, TableViewCell& cell, const IndexPath& indexPath) override;
    std::optional<IndexPath> willSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void accessoryButtonTappedForRowWithIndexPath(TableView& table, const IndexPath& indexPath) override;
    IndexPath targetIndexPathForMoveFromRowAtIndexPath(TableView& table, const IndexPath& from,
                                                       const IndexPath& proposed) override;
    // A right-click or a long press on a row: the presets menu or the item menu.
    ContextMenuConfigurationPtr contextMenuConfigurationForRowAtIndexPath(TableView& table, const IndexPath& indexPath,
                                                                          QPoint point) override;
    void scrollViewDidScroll(TableView& table) override;
    void scrollViewDidEndDecelerating(TableView& table) override;

    // ------------------------------------------------------------ TableViewDropDelegate
    DropProposal dropSessionDidUpdate(TableView& table, const DropSession& session,
                                      std::optional<IndexPath> destination) override;
    void performDropWithCoordinator(TableView& table, const DropCoordinator& coordinator) override;

    // ------------------------------------------------------------ MyPlaylistTableViewCellDelegate
    void setlistLinkButtonTouched(PlaylistItemCell& cell) override;
    void setlistWebsiteButtonTouchedWithCell(PlaylistItemCell& cell) override;
    void setlistItemMoreInfoButtonTouched(PlaylistItemCell& cell) override;
    void setlistItemGearButtonTouched(PlaylistItemCell& cell) override;
    void accessoryButtonTapped(PlaylistItemCell& cell) override;
    // Unlike the callbacks above, this one receives a row index rather than a cell.
    void myPlaylistTableViewSelectedWithRowIndex(int row) override;

  private:
    TableViewCell* presetCell(TableView& table, const IndexPath& indexPath);
    TableViewCell* itemCell(TableView& table, const IndexPath& indexPath);
    TableViewCell* settingsCell(TableView& table, const IndexPath& indexPath);
    QWidget* buttonStrip(const LibraryTables::PresetRow& row, const IndexPath& indexPath, int cellHeight);
    QWidget* headerView(TableView& table, const LibraryTables::Header& header, int section);
    // The cell callbacks above pass only the cell, so this recovers the row they act on.
    int rowOf(PlaylistItemCell& cell) const;

    // Not owned; the controller whose library and playlist state the tables show.
    LibraryViewController& model_;
    // `QPointer` becomes null when its table is destroyed, so `table()` may return null.
    QPointer<TableView> presets_;
    QPointer<TableView> playlist_;
};

}  // namespace tickora
