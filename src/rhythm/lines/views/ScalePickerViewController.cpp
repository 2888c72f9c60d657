// The scale picker's widgets over ScalePickerModel. See ScalePickerViewController.h.
#include "rhythm/lines/views/ScalePickerViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "main/state/AppData.h"
#include "platform/ui/TableViewCell.h"
#include "ui/controls/PushButton.h"

namespace tickora {

// The model is built from the given scale list; instantiateFromStoryboard supplies the app's
// dictionary of scales.
ScalePickerViewController::ScalePickerViewController(const Array& scales) : model_(scales) {}

std::shared_ptr<ScalePickerViewController> ScalePickerViewController::instantiateFromStoryboard() {
    return std::make_shared<ScalePickerViewController>(AppData::data().dictOfScales());
}

void ScalePickerViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("scalePickerView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto* top = new QHBoxLayout();
    label_ = new QLabel(root);
    label_->setObjectName("currentScaleLabel");
    // Plain text, so scale names are never read as rich text.
    label_->setTextFormat(Qt::PlainText);
    auto* listen = new PushButton(root);
    listen->setObjectName("listenButton");
    listen->setTitle("Listen");
    auto* close = new PushButton(root);
    close->setObjectName("closeButton");
    close->setTitle("\u2715");
    top->addWidget(label_, 1);
    top->addWidget(listen);
    top->addWidget(close);
    column->addLayout(top);
    auto* tables = new QHBoxLayout();
    keys_ = new TableView(TableView::Style::Plain, root);
    keys_->setObjectName("keyTableView");
    scales_ = new TableView(TableView::Style::Plain, root);
    scales_->setObjectName("scaleTableView");
    // Both tables share this controller as data source and delegate. Every callback below tells
    // them apart by comparing the table's address with keys_ or scales_.
    for (TableView* t : {keys_, scales_}) {
        t->setDataSource(this);
        t->setDelegate(this);
        t->setRowHeight(ScalePickerModel::kRowHeight);
    }
    tables->addWidget(keys_, 1);
    // A 1:3 stretch gives the scale table three quarters of the width.
    tables->addWidget(scales_, 3);
    column->addLayout(tables, 1);
    setView(root);
    listen->addAction(PushButton::ControlEvent::TouchUpInside, [this] { model_.listenButtonTouched(); });
    close->addAction(PushButton::ControlEvent::TouchUpInside, [this] { model_.closeButtonTouched(); });
    updateLabels();
}

void ScalePickerViewController::setKey(std::int64_t key, std::int64_t scale) {
    model_.setKey(key, scale);
    // Before loadView only the model changes; loadView's updateLabels later shows the choice, but
    // nothing selects the rows afterwards.
    if (!isViewLoaded()) return;
    // key and scale are used directly as row numbers; the selection is not animated and scrolls to
    // the top.
    keys_->selectRowAtIndexPath(IndexPath::indexPathForRow(int(key), 0), false,
                                TableView::ScrollPosition::Top);
    scales_->selectRowAtIndexPath(IndexPath::indexPathForRow(int(scale), 0), false,
                                  TableView::ScrollPosition::Top);
    updateLabels();
}

void ScalePickerViewController::updateLabels() {
    if (label_) label_->setText(QString::fromStdString(model_.currentScaleLabel()));
}

int ScalePickerViewController::numberOfRowsInSection(TableView& tableView, int) {
    return &tableView == keys_ ? int(ScalePickerModel::listOfKeys().size())
                               : int(model_.listOfScales().size());
}

TableViewCell* ScalePickerViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                const IndexPath& indexPath) {
    auto* cell = tableView.dequeueReusableCellWithIdentifier(ScalePickerModel::kCellIdentifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::CellStyle::Subtitle, ScalePickerModel::kCellIdentifier);
    const auto row = std::size_t(indexPath.row);
    // Only the scale table has dividers; a divider cell gets empty text.
    const bool divider = &tableView == scales_ && model_.isDivider(row);
    QString text;
    if (&tableView == keys_)
        text = ScalePickerModel::listOfKeys()[row];
    else if (!divider)
        text = QString::fromStdString(model_.listOfScales()[row]);
    cell->textLabel()->setText(text);
    QFont font = cell->textLabel()->font();
    // Cells are reused, so the font and the style sheet are set on every pass. The empty sheet
    // clears the black fill from a cell that was last a divider.
    font.setPixelSize(16);
    cell->textLabel()->setFont(font);
    // A divider is a black line across the cell.
    cell->setStyleSheet(divider ? "background: black;" : "");
    return cell;
}

double ScalePickerViewController::heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    // Scale rows take their height from the model row by row, while key rows share one fixed
    // height.
    return &tableView == scales_ ? model_.heightForScaleRow(std::size_t(indexPath.row))
                                 : ScalePickerModel::kRowHeight;
}

std::optional<IndexPath> ScalePickerViewController::willSelectRowAtIndexPath(TableView& tableView,
                                                                             const IndexPath& indexPath) {
    // Returning nullopt cancels the selection, so a divider never reaches didSelectRowAtIndexPath.
    if (&tableView == scales_ && model_.isDivider(std::size_t(indexPath.row))) return std::nullopt;
    return indexPath;
}

void ScalePickerViewController::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    if (&tableView == keys_)
        model_.didSelectKeyRow(std::size_t(indexPath.row));
    else
        model_.didSelectScaleRow(std::size_t(indexPath.row));
    // The label is refreshed after each choice, whichever table it came from.
    updateLabels();
}

}  // namespace tickora
