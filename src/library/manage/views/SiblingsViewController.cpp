/*
 * Drives the linked-copies table from SiblingsModel, which supplies titled sections of items. Each
 * cell shows an item's preset name, with a checkmark when the model calls it linked. A row tap
 * toggles the item in the model and redraws just that row. viewDidLoad builds a header widget with
 * the supplied preset's name, a state button and the "Other Playlist Items" label. updateLabels
 * writes to those widgets, so it only works after viewDidLoad. The header button goes through the
 * model, and the table and labels are redrawn only when the model reports a change.
 */
#include "library/manage/views/SiblingsViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/TableViewCell.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {

SiblingsViewController::SiblingsViewController(std::shared_ptr<Preset> suppliedPreset)
    : TableViewController(TableView::Style::InsetGrouped), model_(std::move(suppliedPreset)) {}

// Builds the screen in code through make_shared and returns the shared instance.
std::shared_ptr<SiblingsViewController> SiblingsViewController::instantiateFromStoryboard(
    std::shared_ptr<Preset> suppliedPreset) {
    return std::make_shared<SiblingsViewController>(std::move(suppliedPreset));
}

void SiblingsViewController::viewDidLoad() {
    TableViewController::viewDidLoad();
    setTitle("Linked Copies");
    TableView* table = tableView();
    // The factory is registered under the model's identifier, so the dequeue in
    // cellForRowAtIndexPath gets these cells: a subtitle style, a FontAwesome text label at 16
    // points, a fixed grey text colour and no selection highlight.
    table->registerCell(SiblingsModel::kCellIdentifier, [] {
        auto* cell = new TableViewCell(TableViewCell::CellStyle::Subtitle, SiblingsModel::kCellIdentifier);
        QFont icons = cell->textLabel()->font();
        icons.setFamily("FontAwesome");
        icons.setPointSizeF(16);
        cell->textLabel()->setFont(icons);
        cell->setTextColor(QColor::fromRgbF(0.667f, 0.682f, 0.733f, 1.0f));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    });

    // The header is a column: the name label (stretch 1) beside the flat button (stretch 0), then
    // the copies label. Qt parents make topView_ own all of them, and the QPointer members become
    // null if it is destroyed.
    topView_ = new QWidget();
    topView_->setObjectName("topView");
    auto* column = new QVBoxLayout(topView_);
    column->setContentsMargins(16, 12, 16, 8);
    auto* row = new QHBoxLayout();
    nameForSuppliedPreset_ = new QLabel(topView_);
    nameForSuppliedPreset_->setObjectName("nameForSuppliedPreset");
    nameForSuppliedPreset_->setTextFormat(Qt::PlainText);
    checkForSuppliedPreset_ = new QPushButton(topView_);
    checkForSuppliedPreset_->setObjectName("checkForSuppliedPreset");
    checkForSuppliedPreset_->setFlat(true);
    // The button is the connection's context, so the connection goes away with the button; the
    // lambda uses this.
    QObject::connect(checkForSuppliedPreset_, &QPushButton::clicked, checkForSuppliedPreset_,
                     [this] { thisItemButtonTouched(); });
    row->addWidget(nameForSuppliedPreset_, 1);
    row->addWidget(checkForSuppliedPreset_, 0);
    column->addLayout(row);
    otherPlayistItemsLabel_ = new QLabel("Other Playlist Items", topView_);
    otherPlayistItemsLabel_->setObjectName("otherPlayistItemsLabel");
    column->addWidget(otherPlayistItemsLabel_);
    table->setTableHeaderView(topView_);

    table->reloadData();
    updateLabels();
    // A preset with no copies hides the "Other Playlist Items" label, leaving only the name and
    // state row.
    if (!model_.hasCopies()) otherPlayistItemsLabel_->hide();
}

int SiblingsViewController::numberOfSections(TableView&) {
    return static_cast<int>(model_.sections().size());
}

int SiblingsViewController::numberOfRowsInSection(TableView&, int section) {
    return static_cast<int>(model_.sections()[static_cast<std::size_t>(section)].items.size());
}

TableViewCell* SiblingsViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto* cell = table.dequeueReusableCellWithIdentifier(SiblingsModel::kCellIdentifier, indexPath);
    // Items are reached through pointers. An item without a preset shows an empty name and not a
    // crash.
    const auto& item = model_.sections()[static_cast<std::size_t>(indexPath.section)]
                           .items[static_cast<std::size_t>(indexPath.row)];
    const auto preset = item->preset();
    cell->setText(preset ? preset->name() : std::string());
    cell->setAccessoryType(SiblingsModel::isLinked(*item) ? TableViewCell::AccessoryType::Checkmark
                                                          : TableViewCell::AccessoryType::None);
    return cell;
}

std::string SiblingsViewController::titleForHeaderInSection(TableView&, int section) {
    return model_.sections()[static_cast<std::size_t>(section)].title;
}

void SiblingsViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    const auto& item = model_.sections()[static_cast<std::size_t>(indexPath.section)]
                           .items[static_cast<std::size_t>(indexPath.row)];
    // Only the tapped row is reloaded, with a fade, so its checkmark matches the model's new
    // state.
    model_.toggleItem(*item);
    table.reloadRowsAtIndexPaths({indexPath}, TableView::RowAnimation::Fade);
}

void SiblingsViewController::thisItemButtonTouched() {
    // The model reports whether the state changed. If it did, every row's linked mark may differ,
    // so the whole table reloads and the header is rewritten.
    if (!model_.thisItemButtonTouched()) return;
    tableView()->reloadData();
    updateLabels();
}

void SiblingsViewController::updateLabels() {
    const auto preset = model_.suppliedPreset();
    nameForSuppliedPreset_->setText(QString::fromStdString(preset ? preset->name() : std::string()));
    // A master preset shows the model's kMaster text. A playlist copy shows a cross when
    // stand-alone and a check when linked.
    if (model_.isMasterPreset())
        checkForSuppliedPreset_->setText(SiblingsModel::kMaster);
    else
        checkForSuppliedPreset_->setText(model_.suppliedIsStandAlone() ? "\u2715" : "\u2713");
    // A stand-alone copy follows none of the others: the list fades.
    UIView::setAlpha(tableView(), model_.suppliedIsStandAlone() ? 0.5 : 1.0);
}

}  // namespace tickora
