// A table of designed rows: the screen builds its sections and cells once, and
// then hides and shows rows (or whole sections) as its state changes. Changes
// to what is hidden take effect on reloadDataAnimated, which inserts and removes
// only the rows that changed, so every other row keeps its cell, its selection
// and whatever the screen wrote into it.
//
// Index paths given to the data-source and delegate methods are those on screen;
// designedIndexPath converts them back to the rows as they were built.
#pragma once

#include <QPointer>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewController.h"

namespace tickora {

class StaticTableViewController : public TableViewController {
  public:
    explicit StaticTableViewController(TableView::Style style = TableView::Style::InsetGrouped);

    // --- Building ---
    int addSection(std::string header = {}, std::string footer = {});
    // Adds a designed row (the controller keeps the cell) and returns the cell.
    TableViewCell* addRow(int section, TableViewCell* cell, double height = TableView::automaticDimension);
    // A standard cell with a title (and a detail in the value style).
    TableViewCell* addRow(int section, const std::string& title, const std::string& detail = {});
    int numberOfDesignedSections() const { return int(sections_.size()); }
    int numberOfDesignedRows(int section) const;
    TableViewCell* cellForDesignedIndexPath(const IndexPath& designed) const;
    void setHeaderTitle(int section, std::string title);
    void setFooterTitle(int section, std::string title);

    // --- Hiding ---
    void setRowHidden(const IndexPath& designed, bool hidden);
    void setRowsHidden(const std::vector<IndexPath>& designed, bool hidden);
    void setCellHidden(const TableViewCell* cell, bool hidden);
    bool isRowHidden(const IndexPath& designed) const;
    void setSectionHidden(int section, bool hidden);
    bool isSectionHidden(int section) const;
    // Sections whose rows are all hidden lose their header and footer too.
    bool hidesSectionsWithHiddenRows() const { return hidesSectionsWithHiddenRows_; }
    void setHidesSectionsWithHiddenRows(bool hides) { hidesSectionsWithHiddenRows_ = hides; }
    // Applies the hidden states set since the last reload.
    void reloadDataAnimated(bool animated);

    // --- Index paths ---
    std::optional<IndexPath> visibleIndexPath(const IndexPath& designed) const;
    std::optional<IndexPath> designedIndexPath(const IndexPath& visible) const;

    // --- Data source and delegate ---
    int numberOfSections(TableView&) override { return int(sections_.size()); }
    int numberOfRowsInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    std::string titleForHeaderInSection(TableView&, int section) override;
    std::string titleForFooterInSection(TableView&, int section) override;
    double heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView&, int section) override;
    double heightForFooterInSection(TableView&, int section) override;

  private:
    struct Row {
        QPointer<TableViewCell> cell;
        double height = TableView::automaticDimension;
        bool hidden = false;         // as shown on screen now
        bool pendingHidden = false;  // as the next reload will show it
    };
    struct Section {
        std::string header;
        std::string footer;
        std::vector<Row> rows;
        bool hidden = false;
        bool pendingHidden = false;
    };
    bool rowShown(int section, int row, bool pending) const;
    bool sectionCollapsed(int section) const;
    const Row* rowAtVisible(const IndexPath& visible) const;

    std::vector<Section> sections_;
    bool hidesSectionsWithHiddenRows_ = false;
};

}  // namespace tickora
