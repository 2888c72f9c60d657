/*
 * Shows the adder's pending entries as a list of EnteredItemRow widgets, with Add All and Edit
 * buttons below while any entry exists. Deletions (by the context menu or Delete/Backspace), drag
 * moves made while editing, and Add All are all handed to the view model as list positions. reload
 * rebuilds every row from vm_->model().enteredItems, and the reloading_ flag keeps list changes
 * made during that rebuild from reaching the model as moves. The Edit button toggles setEditing,
 * which turns internal drag-and-drop on or off.
 */
#include "playlists/views/PendingPlaylistItemsList.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"

namespace tickora {

namespace {
constexpr double kTitleFontSize = 20;
constexpr double kRowFontSize = 15;

QLabel* rowLabel(const std::string& text, bool title, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    // Plain text makes entry names show literally instead of being read as rich text.
    label->setTextFormat(Qt::PlainText);
    // Title rows use the bold face at 20 points; all others use the regular face at 15.
    label->setFont(assets::font(title ? "HelveticaNeue-Bold" : "HelveticaNeue", title ? kTitleFontSize : kRowFontSize));
    return label;
}
}  // namespace

EnteredItemRow::EnteredItemRow(const PlaylistItemAdderState::EnteredItem& item, QWidget* parent)
    : QWidget(parent), item_(item) {
    setObjectName("enteredItemRow");
    // pendingRowTexts decides the layout. A centred row puts the leading text between two equal
    // stretches; otherwise the leading text sits left and the trailing text right.
    const auto texts = PlaylistItemAdderState::pendingRowTexts(item);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    if (texts.centred) {
        row->addStretch(1);
        row->addWidget(rowLabel(texts.leading, texts.titleFont, this));
        row->addStretch(1);
    } else {
        row->addWidget(rowLabel(texts.leading, texts.titleFont, this));
        row->addStretch(1);
        // The trailing details never use the title font.
        row->addWidget(rowLabel(texts.trailing, false, this));
    }
}

PendingPlaylistItemsList::PendingPlaylistItemsList(std::shared_ptr<PlaylistItemAdderViewModel> vm, QWidget* parent)
    : QWidget(parent), vm_(std::move(vm)) {
    setObjectName("pendingPlaylistItemsList");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(this);
    list_->setObjectName("pendingItems");
    list_->setMinimumHeight(kMinimumListHeight);
    // Extended selection lets several rows be deleted at once, by menu or by key.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Key presses reach eventFilter before the list, so Delete and Backspace can be taken over
    // there.
    list_->installEventFilter(this);
    // Deleting by the row's menu as well as by the delete key.
    auto* remove = new QAction("Delete", list_);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] {
        std::vector<std::size_t> rows;
        // Positions are collected in selection order and passed to the model unchanged.
        for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(std::size_t(index.row()));
        // With nothing selected, the action does nothing.
        if (!rows.empty()) deleteRows(rows);
    });
    column->addWidget(list_, 1);
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    addAll_ = new QPushButton(kAddAll, buttons_);
    addAll_->setObjectName("addAllToPlaylistButton");
    edit_ = new QPushButton("Edit", buttons_);
    edit_->setObjectName("pendingEditButton");
    edit_->setFlat(true);
    row->addStretch(1);
    row->addWidget(addAll_);
    row->addStretch(1);
    row->addWidget(edit_);
    column->addWidget(buttons_);

    // A row dragged to a new place in editing becomes a move of the entries.
    connect(list_->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int end, const QModelIndex&, int destination) {
                // Moves reported while reload is rebuilding the list are ignored; only the user's
                // drags reach the model.
                if (reloading_) return;
                std::vector<std::size_t> moved;
                // start through end is inclusive: dragging row 2 alone gives moved = {2}.
                // destination is Qt's insertion row, passed on as it is.
                for (int r = start; r <= end; ++r) moved.push_back(std::size_t(r));
                moveRows(moved, std::size_t(destination));
            });
    connect(addAll_, &QPushButton::clicked, this, [this] { vm_->addAllToPlaylist(); });
    connect(edit_, &QPushButton::clicked, this, [this] { setEditing(!editing_); });
    reload();
}

void PendingPlaylistItemsList::reload() {
    reloading_ = true;
    list_->clear();
    // Rows are built in the model's entry order, so a list position equals an entry offset for
    // deleteRows and moveRows.
    for (const auto& item : vm_->model().enteredItems) {
        auto* entry = new QListWidgetItem(list_);
        auto* row = new EnteredItemRow(item);
        // The item takes the row widget's size hint so the list gives the widget its full height.
        entry->setSizeHint(row->sizeHint());
        // The entry's id is stored on the list item under Qt::UserRole.
        entry->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(item.id));
        list_->setItemWidget(entry, row);
    }
    reloading_ = false;
    const bool any = !vm_->model().enteredItems.empty();
    buttons_->setVisible(any);
    // When the last entry goes while editing, editing is left: the button goes back to Edit and
    // dragging is turned off.
    if (!any && editing_) setEditing(false);
}

void PendingPlaylistItemsList::setEditing(bool editing) {
    editing_ = editing;
    edit_->setText(editing ? "Done" : "Edit");
    // InternalMove allows rows to be dragged only within this list, and only while editing.
    list_->setDragDropMode(editing ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    list_->setDefaultDropAction(Qt::MoveAction);
}

void PendingPlaylistItemsList::deleteRows(const std::vector<std::size_t>& offsets) { vm_->deleteEnteredItems(offsets); }

void PendingPlaylistItemsList::moveRows(const std::vector<std::size_t>& offsets, std::size_t destination) {
    vm_->moveEnteredItems(offsets, destination);
}

bool PendingPlaylistItemsList::eventFilter(QObject* watched, QEvent* event) {
    // The delete key removes the chosen rows, as the platform's row deletion does.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            std::vector<std::size_t> rows;
            for (const QModelIndex& index : list_->selectionModel()->selectedRows())
                rows.push_back(std::size_t(index.row()));
            if (!rows.empty()) deleteRows(rows);
            // Delete and Backspace are consumed even with no selection, so the list never handles
            // those keys itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tickora
