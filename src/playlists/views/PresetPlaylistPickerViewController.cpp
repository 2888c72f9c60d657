/*
 * Builds and runs a picker of one preset or one playlist. It lays out a column of a search bar, a
 * two-segment selector, a table and an empty-state label. Typing or switching segment both lead to
 * filterChanged. That method has PresetPlaylistPickerModel refilter, reloads the table, and shows
 * either the table or the label, never both. Row counts, names and taps are all read from or
 * handed to the model.
 */
#include "playlists/views/PresetPlaylistPickerViewController.h"

#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"

namespace tickora {

PresetPlaylistPickerViewController::PresetPlaylistPickerViewController() { setTitle("Choose"); }

void PresetPlaylistPickerViewController::loadView() {
    auto* root = new QWidget;
    root->setObjectName("presetPlaylistPicker");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    searchBar_ = new SearchBar(root);
    searchBar_->setObjectName("searchBar");
    searchBar_->setPlaceholder("Search");
    searchBar_->setDelegate(this);
    column->addWidget(searchBar_);
    // Segment 0 is "Presets" and segment 1 is "Playlists". filterChanged passes "index == 1" as
    // the model's playlist flag.
    selector_ = new SegmentedControl({"Presets", "Playlists"}, root);
    selector_->setObjectName("presetPlaylistSelector");
    selector_->setSelectedSegmentIndex(0);
    selector_->addAction([this](SegmentedControl&) { filterChanged(); });
    column->addWidget(selector_, 0, Qt::AlignHCenter);
    table_ = new TableView(TableView::Style::Plain, root);
    table_->setObjectName("presetPickerTable");
    column->addWidget(table_, 1);
    emptyLabel_ = new QLabel(root);
    emptyLabel_->setObjectName("emptyStateLabel");
    emptyLabel_->setTextFormat(Qt::PlainText);  // carries the typed search text
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setContentsMargins(24, 24, 24, 24);
    emptyLabel_->setStyleSheet(QString("color: %1;").arg(Color::secondaryLabel().name()));
    emptyLabel_->hide();
    // The table and the label both take the stretch, and filterChanged keeps exactly one of them
    // visible, so whichever is shown fills the space.
    column->addWidget(emptyLabel_, 1);
    setView(root);
}

void PresetPlaylistPickerViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    table_->registerCell(kCellIdentifier, [] {
        auto* cell = new TableViewCell(TableViewCell::CellStyle::Default, kCellIdentifier);
        cell->textLabel()->setTextFormat(Qt::PlainText);
        return cell;
    });
    table_->setDataSource(this);
    table_->setDelegate(this);
    // The first fill runs only after the data source and delegate are set, so reloadData already
    // reaches this controller.
    filterChanged();
}

void PresetPlaylistPickerViewController::filterChanged() {
    // Returns while the views do not exist yet, or after the QPointers have been cleared by their
    // widgets' destruction.
    if (!searchBar_ || !selector_) return;
    model_.updateFilteredTableData(searchBar_->text(), selector_->selectedSegmentIndex() == 1);
    table_->reloadData();
    const auto empty = model_.emptyStateText();
    emptyLabel_->setText(QString::fromStdString(empty.value_or("")));
    // When the model returns text, the label shows it and the table hides. When it returns
    // nullopt, the label is emptied and hidden and the table shows.
    emptyLabel_->setVisible(empty.has_value());
    table_->setVisible(!empty);
}

int PresetPlaylistPickerViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(model_.filteredTableData().size());
}

TableViewCell* PresetPlaylistPickerViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto* cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the filtered data leaves the dequeued cell's text unchanged instead of indexing
    // out of range.
    if (row < model_.filteredTableData().size())
        cell->setText(PresetPlaylistPickerModel::nameOf(model_.filteredTableData()[row]));
    // The text colour is set only when the theme defines that named colour.
    if (Color::hasNamed("tableCellMainText")) cell->setTextColor(Color::named("tableCellMainText"));
    return cell;
}

void PresetPlaylistPickerViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    // A negative row is dropped before the size_t conversion, which would otherwise turn it into a
    // huge index.
    if (indexPath.row >= 0) model_.didSelectRow(static_cast<std::size_t>(indexPath.row));
}

}  // namespace tickora
