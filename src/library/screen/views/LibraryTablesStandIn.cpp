/*
 * Answers rows for the playlist table from the loaded playlist's items and passes that table's
 * scroll events to the screen's layout; any other table gets no rows.
 */
#include "library/screen/views/LibraryTablesStandIn.h"

#include "platform/ui/TableViewCell.h"

namespace tickora {

int LibraryTablesStandIn::numberOfRowsInSection(TableView& table, int section) {
    // Any other table, or any section but 0, has no rows; with no playlist loaded the playlist
    // table is empty as well.
    if (&table != playlistTable_ || section != 0) return 0;
    auto playlist = model_.context().loadedPlaylist();
    return playlist ? int(playlist->setlistSongs().size()) : 0;
}

TableViewCell* LibraryTablesStandIn::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    TableViewCell* cell = table.dequeueReusableCellWithIdentifier("LibraryRow", indexPath);
    auto playlist = model_.context().loadedPlaylist();
    std::string text;
    // An out-of-range row, or an item without a preset, leaves the text empty; otherwise the row
    // reads as its 1-based number and name, e.g. row 0 holding a preset named Intro shows "1.
    // Intro".
    if (playlist && indexPath.row >= 0 && std::size_t(indexPath.row) < playlist->setlistSongs().size())
        if (auto preset = playlist->setlistSongs()[std::size_t(indexPath.row)]->preset())
            text = std::to_string(indexPath.row + 1) + ". " + preset->name();
    cell->setText(text);
    return cell;
}

void LibraryTablesStandIn::scrollViewDidScroll(TableView& table) {
    if (&table != playlistTable_) return;
    // The playlist's settings row follows the items' section.
    bool settingsRowVisible = false;
    for (const IndexPath& row : table.indexPathsForVisibleRows()) settingsRowVisible |= row.section == 2;
    model_.layout().checkScrollToBottomButton(settingsRowVisible);
}

void LibraryTablesStandIn::scrollViewDidEndDecelerating(TableView& table) {
    if (&table == playlistTable_) model_.layout().hidePopUpControlsAfterDelay();
}

}  // namespace tickora
