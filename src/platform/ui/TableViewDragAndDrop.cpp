/*
 * Handles three drag interactions of TableView: moving a row within the table, dragging rows out
 * as items through QDrag, and taking drops from outside. A reorder runs beginReorder,
 * updateReorder on each move, then endReorder; reorder_ holds the source, target, grab offset and
 * a snapshot image that follows the pointer while the real cell is hidden. A drop runs
 * dragEnterEvent, dragMoveEvent, then dropEvent or dragLeaveEvent, with dropSession_ carrying the
 * session between them and the drop delegate ruling on each position. One lazily created
 * DropIndicator marks either a framed row or an insertion line.
 */
#include "platform/ui/TableView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QPainter>

#include <algorithm>

// Moving rows by dragging them, dragging rows out as items, and drops on the table.
namespace tickora {
namespace {

// Depth in pixels of the band at the top and bottom edges where reordering scrolls the list.
constexpr int kAutoScrollMargin = 24;

// The drop target: a frame around the row a drop lands on, or a line where it inserts.
class DropIndicator : public QWidget {
  public:
    // Hidden until showDropIndicator places it; mouse transparency keeps pointer events going to
    // the viewport underneath.
    explicit DropIndicator(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    // True frames a whole row; false fills the rectangle as a solid line, three pixels high as
    // callers size it.
    bool intoRow = true;
    QColor tint;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (intoRow) {
            QColor fill = tint;
            // An alpha of 40 out of 255 keeps the row readable under the fill.
            fill.setAlpha(40);
            painter.setPen(QPen(tint, 2));
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        } else {
            painter.fillRect(rect(), tint);
        }
    }
};

}  // namespace

// --- Reordering ---

void TableView::beginReorder(const IndexPath& indexPath, QPoint viewportPoint) {
    // Nothing starts when there is no cell for the path.
    TableViewCell* cell = cellForRowAtIndexPath(indexPath);
    if (!cell) return;
    closeSwipeActions(false);
    ReorderState state;
    state.from = state.target = indexPath;
    const QRect row = rowRectInViewport(indexPath);
    // The offset keeps the snapshot under the same spot of the pointer: a press at y 130 on a row
    // whose top is 110 gives 20, and the snapshot's top stays 20 above the pointer.
    state.grabOffset = viewportPoint.y() - row.top();
    auto* snapshot = new QLabel(viewport());
    snapshot->setObjectName("tableReorderSnapshot");
    snapshot->setPixmap(cell->grab());
    snapshot->setGeometry(row);
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    snapshot->show();
    snapshot->raise();
    state.snapshot = snapshot;
    reorder_ = std::move(state);
    // The cell is hidden, so the snapshot is the only image of the row while it moves.
    cell->hide();
    pointer_.mode = PointerMode::Reordering;
}

void TableView::updateReorder(QPoint viewportPoint) {
    if (!reorder_) return;
    // Near an edge the list scrolls so that rows out of sight can be reached.
    if (viewportPoint.y() < kAutoScrollMargin)
        setScrollValue(scrollValue() - (kAutoScrollMargin - viewportPoint.y()));
    else if (viewportPoint.y() > viewport()->height() - kAutoScrollMargin)
        setScrollValue(scrollValue() + viewportPoint.y() - (viewport()->height() - kAutoScrollMargin));

    const QRect from = rowRectInViewport(reorder_->from);
    const int snapshotTop = viewportPoint.y() - reorder_->grabOffset;
    if (reorder_->snapshot) reorder_->snapshot->move(from.left(), snapshotTop);
    // The middle of the snapshot, in content coordinates, picks the target row.
    const int centre = contentPointFromViewport({0, snapshotTop + from.height() / 2}).y();

    // The row under the middle of the dragged row, kept inside a section.
    IndexPath proposed = reorder_->from;
    // x is just inside the rows, so the hit test depends on height alone.
    if (auto row = indexPathForRowAtPoint({rowLeft() + 1, centre})) {
        proposed = *row;
    } else {
        for (int s = 0; s < int(sections_.size()); ++s) {
            const SectionLayout& section = sections_[std::size_t(s)];
            if (centre < section.top || centre >= section.bottom()) continue;
            const int rows = section.rowCount();
            // Within the source section the last position is rows - 1, since the moved row leaves
            // the section; a five-row section allows 4 there but 5 (an append) in any other
            // section.
            const int limit = s == reorder_->from.section ? rows - 1 : rows;
            proposed = {s, centre < section.rowsTop() ? 0 : std::max(0, limit)};
            break;
        }
        // Above every section the target is the first row; below the last section it is the end of
        // that section.
        if (centre < (sections_.empty() ? 0 : sections_.front().top)) proposed = {0, 0};
        if (!sections_.empty() && centre >= sections_.back().bottom()) {
            const int s = int(sections_.size()) - 1;
            const int rows = sections_.back().rowCount();
            proposed = {s, std::max(0, s == reorder_->from.section ? rows - 1 : rows)};
        }
    }
    // The delegate may redirect the proposal; whatever it returns is range-checked next.
    IndexPath target =
        delegate_ ? delegate_->targetIndexPathForMoveFromRowAtIndexPath(*this, reorder_->from, proposed)
                  : proposed;
    const int rows = numberOfRowsInSection(target.section);
    const int limit = target.section == reorder_->from.section ? rows - 1 : rows;
    // An out-of-range target falls back to the source, which means no move.
    if (target.section < 0 || target.section >= numberOfSections() || target.row < 0 || target.row > limit)
        target = reorder_->from;
    reorder_->target = target;

    // Returning to the source hides the line, and releasing there moves nothing.
    if (target == reorder_->from) {
        hideDropIndicator();
        return;
    }
    // The line shows where the row will land.
    const bool below = target.section == reorder_->from.section && target.row > reorder_->from.row;
    int y;
    if (isValid(target)) {
        const QRect row = rowRectInViewport(target);
        y = below ? row.bottom() + 1 : row.top();
    } else {
        const SectionLayout& section = sections_[std::size_t(target.section)];
        y = viewportPointFromContent(
                {0, section.rowsTop() + (section.rowTops.empty() ? 0 : section.rowTops.back())})
                .y();
    }
    // A three-pixel line centred on y across the row width.
    showDropIndicator(QRect(rowLeft(), y - 1, rowWidth(), 3), false);
}

void TableView::endReorder(bool commit) {
    if (!reorder_) return;
    // reorder_ is cleared before the data source is called, so any call back into updateReorder or
    // endReorder from there finds no reorder and returns.
    ReorderState state = std::move(*reorder_);
    reorder_.reset();
    hideDropIndicator();
    if (state.snapshot) state.snapshot->deleteLater();
    pointer_.mode = PointerMode::None;
    // The data source updates its model before the table moves its own rows; a cancelled or
    // unmoved reorder only lays the visible rows out again.
    if (commit && state.target != state.from) {
        if (dataSource_) dataSource_->moveRowAtIndexPath(*this, state.from, state.target);
        moveRowAtIndexPath(state.from, state.target);
    } else {
        layoutVisibleRows();
    }
}

bool TableView::beginItemDrag(const IndexPath& indexPath) {
    // False tells the caller no drag started: no drag delegate, or it offered no items.
    if (!dragDelegate_) return false;
    std::vector<DragItem> items = dragDelegate_->itemsForBeginningDragSession(*this, indexPath);
    if (items.empty()) return false;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeDataForDragItems(items));
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) drag->setPixmap(cell->grab());
    // exec runs the drag until it ends, offering copy or move with copy as the default.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    return true;
}

// --- Drops ---

void TableView::showDropIndicator(const QRect& rect, bool intoRow) {
    // Created once, then reused for every reorder line and drop target.
    if (!dropIndicator_) dropIndicator_ = new DropIndicator(viewport());
    auto* indicator = static_cast<DropIndicator*>(dropIndicator_);
    indicator->intoRow = intoRow;
    // The tint is read on each show, so the indicator follows the table's current tint.
    indicator->tint = tintColor();
    indicator->setGeometry(rect);
    indicator->show();
    indicator->raise();
    indicator->update();
}

void TableView::updateDropTarget(std::optional<IndexPath> row, DropProposal proposal) {
    // The row and proposal are stored even when the indicator ends up hidden.
    dropRow_ = row;
    dropProposal_ = proposal;
    if (!row || !isValid(*row)) {
        hideDropIndicator();
        return;
    }
    const QRect rect = rowRectInViewport(*row);
    // Inserting draws a line on the row's top edge; any other intent frames the whole row.
    if (proposal.intent == DropProposal::Intent::InsertAtDestinationIndexPath)
        showDropIndicator(QRect(rect.left(), rect.top() - 1, rect.width(), 3), false);
    else
        showDropIndicator(rect, true);
}

void TableView::clearDropTarget() {
    dropRow_.reset();
    // Resetting the session makes the next drag enter build a fresh one.
    dropSession_.reset();
    hideDropIndicator();
}

void TableView::dragEnterEvent(QDragEnterEvent* event) {
    if (!dropDelegate_) {
        event->ignore();
        return;
    }
    // Qt gives a drag a non-null source only when it started in this application.
    DropSession session = DropSession::fromMimeData(event->mimeData(), event->source() != nullptr);
    if (!dropDelegate_->canHandleDropSession(*this, session)) {
        event->ignore();
        return;
    }
    dropSession_ = std::move(session);
    event->acceptProposedAction();
}

void TableView::dragMoveEvent(QDragMoveEvent* event) {
    // A drag whose enter was rejected has no session, so each move is ignored.
    if (!dropDelegate_ || !dropSession_) {
        event->ignore();
        return;
    }
    const auto row = indexPathForRowAtPoint(contentPointFromViewport(event->position().toPoint()));
    const DropProposal proposal = dropDelegate_->dropSessionDidUpdate(*this, *dropSession_, row);
    // Only Copy and Move accept the position; any other operation ignores it and hides the
    // indicator while keeping the proposal.
    if (proposal.operation == DropProposal::Operation::Copy ||
        proposal.operation == DropProposal::Operation::Move) {
        event->setDropAction(proposal.operation == DropProposal::Operation::Move ? Qt::MoveAction
                                                                                 : Qt::CopyAction);
        event->accept();
        updateDropTarget(row, proposal);
    } else {
        event->ignore();
        updateDropTarget(std::nullopt, proposal);
    }
}

void TableView::dragLeaveEvent(QDragLeaveEvent* event) {
    clearDropTarget();
    event->accept();
}

void TableView::dropEvent(QDropEvent* event) {
    if (!dropDelegate_) {
        event->ignore();
        return;
    }
    // A drop that arrives without a session builds one here.
    if (!dropSession_)
        dropSession_ = DropSession::fromMimeData(event->mimeData(), event->source() != nullptr);
    const auto row = indexPathForRowAtPoint(contentPointFromViewport(event->position().toPoint()));
    // The delegate is asked again at the exact drop point rather than relying on the last proposal
    // from dragMoveEvent.
    const DropProposal proposal = dropDelegate_->dropSessionDidUpdate(*this, *dropSession_, row);
    const bool accepted = proposal.operation == DropProposal::Operation::Copy ||
                          proposal.operation == DropProposal::Operation::Move;
    if (accepted) {
        DropCoordinator coordinator(*dropSession_, row, proposal);
        // The indicator and session are cleared before the delegate performs the drop.
        clearDropTarget();
        dropDelegate_->performDropWithCoordinator(*this, coordinator);
        // The action reported back to Qt tells the drag's source whether the data was moved or
        // copied.
        event->setDropAction(proposal.operation == DropProposal::Operation::Move ? Qt::MoveAction
                                                                                 : Qt::CopyAction);
        event->accept();
    } else {
        clearDropTarget();
        event->ignore();
    }
}

void TableView::hideDropIndicator() {
    if (dropIndicator_) dropIndicator_->hide();
}

}  // namespace tickora
