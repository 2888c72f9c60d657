/*
 * Shows the files of one BackupFileStore as a table of rows, or a note when the store has none,
 * with an Edit button that reveals a delete button on each row that may be deleted. The table asks
 * this view for its row count and cells, and each cell is filled by BackupRowCell::configure from
 * the store's file and the page model's row texts. A tap hands the file to onTapAction, while a
 * delete button, a swipe or deleteRow removes a file by its path: the page's selection is cleared
 * first, then the store deletes the file and the view reloads. editing_ is shared by the Edit
 * button, reload and every cell.
 */
#include "backup/views/BackupListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "backup/BackupPageModel.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/SwipeActions.h"
#include "platform/ui/TableViewCell.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

// The identifier under which the row cell's factory is registered and by which cells are dequeued.
constexpr const char* kRowIdentifier = "BackupRow";
constexpr int kBadgeSize = 16;
// The size of the delete icon; its button is 6 pixels larger on each axis.
constexpr int kDeleteButtonSize = 22;

// One backup: the date and device on the left, the relative date and the
// download badge on the right, inside a rounded frame tinted when selected.
class BackupRowCell : public TableViewCell {
  public:
    // Builds a framed row: the delete button, a left column with the date and the device, and a
    // right column with the relative date above the percent and badge. The default text label is
    // hidden and the table's selection style is turned off, since configure draws the selection as
    // a tint on the frame.
    BackupRowCell() : TableViewCell(CellStyle::Default, kRowIdentifier) {
        setSelectionStyle(SelectionStyle::None);
        textLabel()->hide();
        frame_ = new QWidget(contentView());
        frame_->setObjectName("backupRowFrame");
        auto* row = new QHBoxLayout(frame_);
        row->setContentsMargins(8, 5, 8, 5);
        row->setSpacing(8);
        delete_ = new QPushButton(frame_);
        delete_->setObjectName("backupRowDelete");
        delete_->setFlat(true);
        delete_->setIcon(Image::systemName("minus.circle.fill", Color::systemRed()));
        delete_->setIconSize(QSize(kDeleteButtonSize, kDeleteButtonSize));
        delete_->setFixedSize(kDeleteButtonSize + 6, kDeleteButtonSize + 6);
        delete_->setAccessibleName("Delete");
        row->addWidget(delete_, 0, Qt::AlignVCenter);
        auto* left = new QVBoxLayout();
        left->setSpacing(6);
        date_ = new QLabel(frame_);
        date_->setObjectName("backupRowDate");
        device_ = new QLabel(frame_);
        device_->setObjectName("backupRowDevice");
        left->addWidget(date_);
        left->addWidget(device_);
        row->addLayout(left, 1);
        auto* right = new QVBoxLayout();
        right->setSpacing(6);
        relative_ = new QLabel(frame_);
        relative_->setObjectName("backupRowRelative");
        relative_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        right->addWidget(relative_, 0, Qt::AlignRight);
        auto* badgeRow = new QHBoxLayout();
        badgeRow->setSpacing(4);
        percent_ = new QLabel(frame_);
        percent_->setObjectName("backupRowPercent");
        badge_ = new QLabel(frame_);
        badge_->setObjectName("backupRowBadge");
        badge_->setFixedSize(kBadgeSize, kBadgeSize);
        badgeRow->addStretch(1);
        badgeRow->addWidget(percent_);
        badgeRow->addWidget(badge_);
        right->addLayout(badgeRow);
        right->addStretch(1);
        row->addLayout(right);
        left->addStretch(1);
        contentLayout()->setContentsMargins(4, 3, 4, 3);
        contentLayout()->addWidget(frame_, 1);
    }

    // Resets every label, visibility and style on each call, because a dequeued cell may still
    // show a previous file. The percent and badge are hidden when their text or symbol is empty.
    // The delete button shows only while editing and only for files that may be deleted. The frame
    // always gets a fresh style sheet, with the blue tint at alpha 0.1 when selected and 0
    // otherwise, so a reused cell never keeps an old tint.
    void configure(const BackupFileInfo& file, const BackupPageModel& texts, bool selected, bool editing) {
        date_->setText(QString::fromStdString(BackupPageModel::rowDateText(file)));
        device_->setText(QString::fromStdString(texts.rowDeviceText(file)));
        relative_->setText(
            QString::fromStdString(BackupPageModel::rowRelativeText(file, CurrentDate::now())));
        const std::string secondary = styleSheetColor(Color::secondaryLabel());
        device_->setStyleSheet(QString::fromStdString("color: " + secondary + ";"));
        relative_->setStyleSheet(QString::fromStdString("color: " + secondary + ";"));
        const std::string symbol = BackupPageModel::rowBadgeSymbol(file);
        percent_->setText(QString::fromStdString(BackupPageModel::rowPercentText(file)));
        percent_->setStyleSheet(
            QString::fromStdString("color: " + styleSheetColor(Color::systemBlue()) + ";"));
        percent_->setVisible(!percent_->text().isEmpty());
        badge_->setVisible(!symbol.empty());
        // The pixmap is set only when there is a symbol; a hidden badge may still hold the
        // previous one.
        if (!symbol.empty()) badge_->setPixmap(Image::systemPixmap(symbol, kBadgeSize, Color::systemBlue()));
        delete_->setVisible(editing && BackupPageModel::canDelete(file));
        QColor tint = Color::systemBlue();
        tint.setAlphaF(selected ? 0.1f : 0.0f);
        frame_->setStyleSheet(QString::fromStdString(
            "#backupRowFrame { background: " + styleSheetColor(tint) +
            "; border-radius: " + std::to_string(BackupListView::kCornerRadius) + "px; }"));
    }

    QPushButton* deleteButton() const { return delete_; }

  private:
    QWidget* frame_;
    QPushButton* delete_;
    QLabel* date_;
    QLabel* device_;
    QLabel* relative_;
    QLabel* percent_;
    QLabel* badge_;
};

}  // namespace

BackupListView::BackupListView(BackupFileStore& store, Binding<std::optional<BackupFileInfo>> selectedFile,
                               std::function<void(const BackupFileInfo&)> onTapAction,
                               std::function<void()> clearSelected, const BackupPageModel& texts,
                               QWidget* parent)
    : DeclarativeView(parent),
      store_(store),
      selectedFile_(std::move(selectedFile)),
      onTapAction_(std::move(onTapAction)),
      clearSelected_(std::move(clearSelected)),
      texts_(texts) {
    setObjectName("BackupListView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* top = new QHBoxLayout();
    top->addStretch(1);
    edit_ = new QPushButton("Edit", this);
    edit_->setObjectName("backupListEditButton");
    edit_->setFlat(true);
    top->addWidget(edit_);
    column->addLayout(top);
    emptyNote_ = new QLabel(QString::fromUtf8(BackupPageModel::kNoBackups), this);
    emptyNote_->setObjectName("backupListEmptyNote");
    emptyNote_->setWordWrap(true);
    emptyNote_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    emptyNote_->setContentsMargins(16, 24, 16, 0);
    column->addWidget(emptyNote_, 1);
    table_ = new TableView(TableView::Style::Plain, this);
    table_->setObjectName("backupListTable");
    table_->registerCell(kRowIdentifier, [] { return new BackupRowCell(); });
    table_->setDataSource(this);
    table_->setDelegate(this);
    column->addWidget(table_, 1);
    // Flipping edit mode reloads the table so every row shows or hides its delete button.
    connect(edit_, &QPushButton::clicked, this, [this] {
        editing_ = !editing_;
        edit_->setText(editing_ ? "Done" : "Edit");
        reload();
    });
    // A change of the list is drawn on the next turn of the main queue; the
    // page redraws the selection itself.
    observe(store_);
    reload();
}

// An empty store leaves edit mode, so the Edit button, which is hidden then, reads "Edit" once
// files come back. The note and the table take turns being visible, and the rows are reloaded
// either way.
void BackupListView::reload() {
    const bool empty = store_.files().empty();
    if (empty && editing_) {
        editing_ = false;
        edit_->setText("Edit");
    }
    edit_->setVisible(!empty);
    emptyNote_->setStyleSheet(
        QString::fromStdString("color: " + styleSheetColor(Color::secondaryLabel()) + ";"));
    emptyNote_->setVisible(empty);
    table_->setVisible(!empty);
    table_->reloadData();
}

// Ignores rows outside the list and files that may not be deleted, such as those still arriving.
// The selection is cleared before the delete so it never names a file that is gone, and the view
// reloads afterwards.
void BackupListView::deleteRow(int row) {
    const auto& files = store_.files();
    if (row < 0 || row >= static_cast<int>(files.size())) return;
    // A copy, since deleting changes the list that files refers to.
    const BackupFileInfo file = files[static_cast<std::size_t>(row)];
    if (!BackupPageModel::canDelete(file)) return;
    if (clearSelected_) clearSelected_();
    store_.deleteFile(file);
    reload();
}

void BackupListView::deleteFileAt(const std::filesystem::path& url) {
    // By file, not by row: the list may have changed since the row was drawn.
    const auto& files = store_.files();
    // The first row with that path is deleted; when no row has it, nothing happens.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].url == url) return deleteRow(static_cast<int>(i));
}

int BackupListView::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(store_.files().size());
}

// The cast relies on kRowIdentifier being registered with the BackupRowCell factory. A row is
// tinted when the selection equals its file, and equality covers the download share as well.
TableViewCell* BackupListView::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto* cell =
        static_cast<BackupRowCell*>(tableView.dequeueReusableCellWithIdentifier(kRowIdentifier, indexPath));
    const BackupFileInfo& file = store_.files().at(static_cast<std::size_t>(indexPath.row));
    const auto selected = selectedFile_();
    cell->configure(file, texts_, selected && *selected == file, editing_);
    // Drops the connection left from the cell's previous use, so a click deletes only the file it
    // now shows; the path is captured rather than the row.
    QObject::disconnect(cell->deleteButton(), nullptr, this, nullptr);
    connect(cell->deleteButton(), &QPushButton::clicked, this, [this, url = file.url] { deleteFileAt(url); });
    return cell;
}

// Rows past the end, or files that may not be deleted, cannot be edited.
bool BackupListView::canEditRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const auto& files = store_.files();
    return indexPath.row < static_cast<int>(files.size()) &&
           BackupPageModel::canDelete(files[static_cast<std::size_t>(indexPath.row)]);
}

// The table's own selection is cleared at once, since the selection is shown by the tint. Rows
// past the end are ignored, and the file is copied before the tap handler runs because that
// handler may change the list.
void BackupListView::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, false);
    const auto& files = store_.files();
    if (indexPath.row >= static_cast<int>(files.size())) return;
    const BackupFileInfo file = files[static_cast<std::size_t>(indexPath.row)];
    if (onTapAction_) onTapAction_(file);
}

// Rows that cannot be edited get no swipe actions. The delete action captures the row's path when
// the swipe is built and deletes by that path, then reports the action as done.
SwipeActionsConfigurationPtr BackupListView::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath) {
    if (!canEditRowAtIndexPath(tableView, indexPath)) return nullptr;
    auto remove = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Destructive, "Delete",
        [this, url = store_.files()[static_cast<std::size_t>(indexPath.row)].url](
            ContextualAction&, QWidget*, std::function<void(bool)> completion) {
            deleteFileAt(url);
            if (completion) completion(true);
        });
    return SwipeActionsConfiguration::configurationWithActions({remove});
}

}  // namespace tickora
