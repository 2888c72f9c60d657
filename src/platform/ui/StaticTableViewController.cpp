/*
 * Keeps the sections and rows built once, each with a hidden flag for what is on screen now and a
 * pending flag for what the next reload will show. The hiding setters and readers touch only the
 * pending flags. reloadDataAnimated compares pending with current, copies pending into current,
 * and tells the table which visible rows to delete and insert. The data-source methods answer from
 * the current flags and count only shown rows, so the table works in visible index paths.
 * visibleIndexPath and designedIndexPath convert between the two numberings by counting the shown
 * rows above a row.
 */
#include "platform/ui/StaticTableViewController.h"

namespace tickora {

StaticTableViewController::StaticTableViewController(TableView::Style style) : TableViewController(style) {}

int StaticTableViewController::addSection(std::string header, std::string footer) {
    // The section starts with no rows and both hidden flags false. The returned designed index
    // stays valid because no method here removes a section.
    sections_.push_back(Section{std::move(header), std::move(footer), {}, false, false});
    return int(sections_.size()) - 1;
}

TableViewCell* StaticTableViewController::addRow(int section, TableViewCell* cell, double height) {
    // An out-of-range section or a null cell adds no row; the cell is still handed back.
    if (section < 0 || section >= int(sections_.size()) || !cell) return cell;
    // A retained cell makes TableView::recycleCell stop after hiding it, so the cell is never
    // pooled or deleted when it scrolls away, and the row keeps the same cell for good.
    cell->setRetainedByOwner(true);
    // The table's viewport owns the cell from now on; it stays hidden until shown.
    cell->setParent(tableView()->viewport());
    cell->hide();
    // The row starts shown in both states, so it is counted as soon as the table next rebuilds its
    // layout, with no reloadDataAnimated needed.
    sections_[std::size_t(section)].rows.push_back(Row{cell, height, false, false});
    return cell;
}

TableViewCell* StaticTableViewController::addRow(int section, const std::string& title,
                                                 const std::string& detail) {
    // The value style is used only when there is a detail. For example, ("Sound") gives Default,
    // while ("Tempo", "120") gives Value1.
    auto* cell = new TableViewCell(detail.empty() ? TableViewCell::CellStyle::Default
                                                  : TableViewCell::CellStyle::Value1);
    cell->setText(title);
    cell->setDetailText(detail);
    return addRow(section, cell);
}

int StaticTableViewController::numberOfDesignedRows(int section) const {
    // An unknown section reports 0 rows. That makes every row check below reject any row of such a
    // section, since both row < 0 and row >= 0 then fail.
    if (section < 0 || section >= int(sections_.size())) return 0;
    return int(sections_[std::size_t(section)].rows.size());
}

TableViewCell* StaticTableViewController::cellForDesignedIndexPath(const IndexPath& designed) const {
    if (designed.row < 0 || designed.row >= numberOfDesignedRows(designed.section)) return nullptr;
    // The QPointer yields null if the cell has been destroyed since it was added.
    return sections_[std::size_t(designed.section)].rows[std::size_t(designed.row)].cell;
}

void StaticTableViewController::setHeaderTitle(int section, std::string title) {
    if (section >= 0 && section < int(sections_.size()))
        sections_[std::size_t(section)].header = std::move(title);
}

void StaticTableViewController::setFooterTitle(int section, std::string title) {
    if (section >= 0 && section < int(sections_.size()))
        sections_[std::size_t(section)].footer = std::move(title);
}

void StaticTableViewController::setRowHidden(const IndexPath& designed, bool hidden) {
    if (designed.row < 0 || designed.row >= numberOfDesignedRows(designed.section)) return;
    // Only the pending flag changes, and nothing moves on screen until reloadDataAnimated. Setting
    // it several times before a reload keeps only the last value.
    sections_[std::size_t(designed.section)].rows[std::size_t(designed.row)].pendingHidden = hidden;
}

void StaticTableViewController::setRowsHidden(const std::vector<IndexPath>& designed, bool hidden) {
    for (const IndexPath& path : designed) setRowHidden(path, hidden);
}

// Matches by pointer across every section: a cell that is not in the table changes nothing, and a
// cell placed in several rows changes all of them.
void StaticTableViewController::setCellHidden(const TableViewCell* cell, bool hidden) {
    for (std::size_t s = 0; s < sections_.size(); ++s)
        for (std::size_t r = 0; r < sections_[s].rows.size(); ++r)
            if (sections_[s].rows[r].cell == cell) sections_[s].rows[r].pendingHidden = hidden;
}

bool StaticTableViewController::isRowHidden(const IndexPath& designed) const {
    if (designed.row < 0 || designed.row >= numberOfDesignedRows(designed.section)) return false;
    // Reports the pending flag, so it reads back what was just set even before the reload.
    return sections_[std::size_t(designed.section)].rows[std::size_t(designed.row)].pendingHidden;
}

void StaticTableViewController::setSectionHidden(int section, bool hidden) {
    if (section >= 0 && section < int(sections_.size()))
        sections_[std::size_t(section)].pendingHidden = hidden;
}

bool StaticTableViewController::isSectionHidden(int section) const {
    return section >= 0 && section < int(sections_.size()) && sections_[std::size_t(section)].pendingHidden;
}

// With pending true this answers for the next reload; with false, for the screen now. A row is
// shown only when neither it nor its section is hidden. There are no bounds checks, so callers
// pass valid indexes.
bool StaticTableViewController::rowShown(int section, int row, bool pending) const {
    const Section& s = sections_[std::size_t(section)];
    const Row& r = s.rows[std::size_t(row)];
    return !(pending ? s.pendingHidden || r.pendingHidden : s.hidden || r.hidden);
}

void StaticTableViewController::reloadDataAnimated(bool animated) {
    // Rows that disappear, in the numbering on screen now; rows that appear, in the new one.
    std::vector<IndexPath> removed, inserted;
    // before and after count the rows shown above r now and after the reload; they are r's visible
    // row in each numbering. Example: A stays shown, B goes hidden, C becomes shown. B is removed
    // at {s,1} and C is inserted at {s,1}, because before and after are both 1 at B, and at C
    // before is 2 and after is 1.
    for (int s = 0; s < int(sections_.size()); ++s) {
        int before = 0, after = 0;
        for (int r = 0; r < int(sections_[std::size_t(s)].rows.size()); ++r) {
            const bool was = rowShown(s, r, false);
            const bool will = rowShown(s, r, true);
            if (was && !will) removed.push_back({s, before});
            if (!was && will) inserted.push_back({s, after});
            before += was;
            after += will;
        }
    }
    // Current flags take the pending values before the batch. The table rebuilds its layout when
    // the batch ends and then asks numberOfRowsInSection, which reads the current flags.
    for (auto& section : sections_) {
        section.hidden = section.pendingHidden;
        for (auto& row : section.rows) row.hidden = row.pendingHidden;
    }
    TableView* table = tableView();
    const auto animation = animated ? TableView::RowAnimation::Fade : TableView::RowAnimation::None;
    // Inside the batch, deletes and inserts only shift the table's selection, and the layout is
    // rebuilt once at the end. Deletions go first because their paths are in the old numbering and
    // the insertions' paths are in the new one.
    table->performBatchUpdates([&] {
        if (!removed.empty()) table->deleteRowsAtIndexPaths(removed, animation);
        if (!inserted.empty()) table->insertRowsAtIndexPaths(inserted, animation);
    });
}

// Uses the current flags, so until a reload the answer refers to what is on screen. A hidden row
// or an out-of-range path gives nullopt.
std::optional<IndexPath> StaticTableViewController::visibleIndexPath(const IndexPath& designed) const {
    if (designed.row < 0 || designed.row >= numberOfDesignedRows(designed.section)) return std::nullopt;
    if (!rowShown(designed.section, designed.row, false)) return std::nullopt;
    int row = 0;
    for (int r = 0; r < designed.row; ++r) row += rowShown(designed.section, r, false);
    return IndexPath{designed.section, row};
}

// Returns the designed index of the visible.row-th shown row. Example: with row 0 hidden and rows
// 1 and 2 shown, visible row 1 gives designed row 2. A row past the shown ones gives nullopt.
std::optional<IndexPath> StaticTableViewController::designedIndexPath(const IndexPath& visible) const {
    if (visible.section < 0 || visible.section >= int(sections_.size()) || visible.row < 0)
        return std::nullopt;
    int seen = 0;
    for (int r = 0; r < numberOfDesignedRows(visible.section); ++r) {
        if (!rowShown(visible.section, r, false)) continue;
        if (seen++ == visible.row) return IndexPath{visible.section, r};
    }
    return std::nullopt;
}

const StaticTableViewController::Row* StaticTableViewController::rowAtVisible(
    const IndexPath& visible) const {
    auto designed = designedIndexPath(visible);
    if (!designed) return nullptr;
    // The pointer points into the vectors, so it stays valid only until addSection or addRow grows
    // them.
    return &sections_[std::size_t(designed->section)].rows[std::size_t(designed->row)];
}

bool StaticTableViewController::sectionCollapsed(int section) const {
    // An out-of-range section counts as collapsed, so the title and height methods below return
    // empty or 0 without indexing.
    if (section < 0 || section >= int(sections_.size())) return true;
    const Section& s = sections_[std::size_t(section)];
    if (s.hidden) return true;
    // A section with no rows at all keeps its header and footer; only one whose rows are all
    // hidden collapses.
    if (!hidesSectionsWithHiddenRows_ || s.rows.empty()) return false;
    for (int r = 0; r < int(s.rows.size()); ++r)
        if (rowShown(section, r, false)) return false;
    return true;
}

int StaticTableViewController::numberOfRowsInSection(TableView&, int section) {
    if (section < 0 || section >= int(sections_.size())) return 0;
    int count = 0;
    // A hidden section reports 0 rows, because rowShown is false for each of its rows.
    for (int r = 0; r < int(sections_[std::size_t(section)].rows.size()); ++r)
        count += rowShown(section, r, false);
    return count;
}

TableViewCell* StaticTableViewController::cellForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const Row* row = rowAtVisible(indexPath);
    // A row whose cell has been destroyed yields null, and TableView then logs it and places an
    // empty cell there.
    return row ? row->cell.data() : nullptr;
}

std::string StaticTableViewController::titleForHeaderInSection(TableView&, int section) {
    return sectionCollapsed(section) ? std::string() : sections_[std::size_t(section)].header;
}

std::string StaticTableViewController::titleForFooterInSection(TableView&, int section) {
    return sectionCollapsed(section) ? std::string() : sections_[std::size_t(section)].footer;
}

double StaticTableViewController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const Row* row = rowAtVisible(indexPath);
    // An unknown path leaves the height to the table's own default.
    return row ? row->height : TableView::automaticDimension;
}

double StaticTableViewController::heightForHeaderInSection(TableView&, int section) {
    // A zero height makes TableView::layoutSupplementaryViews create no header view for the
    // section.
    return sectionCollapsed(section) ? 0 : TableView::automaticDimension;
}

double StaticTableViewController::heightForFooterInSection(TableView&, int section) {
    return sectionCollapsed(section) ? 0 : TableView::automaticDimension;
}

}  // namespace tickora
