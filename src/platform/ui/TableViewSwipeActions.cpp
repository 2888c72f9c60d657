/*
 * Reveals a strip of action buttons behind a table row as the row is dragged sideways, and
 * animates it open, closed or through a full swipe that performs the first action. beginSwipe asks
 * the delegate for a leading or trailing configuration and creates a SwipeStrip in the viewport;
 * updateSwipeOffset clamps the offset, and positionSwipe slides and masks the cell and sizes the
 * strip beneath it. endSwipe chooses between the full-swipe action, snapping open and closing, and
 * closeSwipeActions tears the state down. Only one row's swipe exists at a time, held in swipe_,
 * and pointer_.mode is Swiping while a drag drives it.
 */
#include "platform/ui/TableView.h"

#include <QRegion>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

// The swipe actions of a row: the strip of buttons that a sideways drag reveals
// behind the row, opening, closing and the full swipe.
namespace tickora {
namespace {
constexpr int kSwipeButtonMinimumWidth = 74;
constexpr double kFullSwipeFraction = 0.6;  // of the row's width, for a full swipe
}  // namespace

// --- Swipe actions ---

class TableView::SwipeStrip : public QWidget {
  public:
    SwipeStrip(QWidget* parent, const SwipeActionsConfiguration& configuration, TableView* table)
        : QWidget(parent) {
        setObjectName("tableSwipeActions");
        for (const auto& action : configuration.actions) {
            auto* button = new QToolButton(this);
            button->setObjectName("swipeAction");
            button->setText(QString::fromStdString(action->title));
            button->setAccessibleName(QString::fromStdString(action->title));
            button->setToolButtonStyle(action->image.empty() ? Qt::ToolButtonTextOnly
                                                             : Qt::ToolButtonTextUnderIcon);
            if (!action->image.empty()) button->setIcon(Image::systemName(action->image, Qt::white));
            const QColor background = action->effectiveBackgroundColor();
            button->setStyleSheet(
                QString::fromStdString("QToolButton { background: " + styleSheetColor(background) +
                                       "; color: white; border: none; font-size: 15px; }"));
            const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
            // Each button is its text width plus 28 px of padding, but no less than the minimum:
            // 40 px of text gives 74, 60 px gives 88.
            widths.push_back(std::max(kSwipeButtonMinimumWidth, textWidth + 28));
            // The click handler holds a QPointer, so a click after the table is gone does nothing.
            // It also holds its own reference to the action. Once perform reports back, the swipe
            // closes animated whatever the bool says.
            QPointer<TableView> guard(table);
            ContextualActionPtr held = action;
            QObject::connect(button, &QToolButton::clicked, button, [guard, held, button] {
                if (!guard) return;
                held->perform(button, [guard](bool) {
                    if (guard) guard->closeSwipeActions(true);
                });
            });
            buttons.push_back(button);
        }
    }
    int fullWidth() const {
        int total = 0;
        for (int width : widths) total += width;
        return total;
    }
    // Lays the buttons out for `revealed` pixels; past the full width the first
    // button (nearest the edge) takes the extra, as a full swipe grows it.
    void arrange(int revealed, bool trailing) {
        // The floor of 1 keeps the division below defined when there are no buttons or all widths
        // are zero.
        const int full = std::max(1, fullWidth());
        // Below the full width, every button shrinks by the same scale. With buttons of 74 and 88
        // (full 162) and 81 revealed, they get 37 and 44.
        const double scale = revealed < full ? double(revealed) / full : 1.0;
        const int extra = std::max(0, revealed - full);
        std::vector<int> sizes;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            sizes.push_back(int(std::lround(widths[i] * scale)) + (i == 0 ? extra : 0));
        // The first action sits at the swiped edge: rightmost for trailing, leftmost for leading.
        int x = 0;
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            // x grows left to right, so for a trailing swipe the index runs backward and button 0
            // is placed last, against the right edge.
            const std::size_t i = trailing ? buttons.size() - 1 - k : k;
            buttons[i]->setGeometry(x, 0, sizes[i], height());
            x += sizes[i];
        }
    }
    std::vector<QToolButton*> buttons;
    std::vector<int> widths;
};

// The row whose swipe actions are open, being dragged or closing, if any.
std::optional<IndexPath> TableView::swipedRow() const {
    if (!swipe_) return std::nullopt;
    return swipe_->indexPath;
}

void TableView::beginSwipe(const IndexPath& indexPath, bool trailing) {
    // A swipe on another row, or on the other side of this row, first closes the current one at
    // once, without animation.
    if (swipe_ && (swipe_->indexPath != indexPath || swipe_->trailing != trailing)) closeSwipeActions(false);
    // Resuming a drag on the swipe already open keeps its strip and takes the current offset as
    // the drag's starting point.
    if (swipe_) {
        swipe_->startOffset = swipe_->offset;
        pointer_.mode = PointerMode::Swiping;
        return;
    }
    SwipeActionsConfigurationPtr configuration;
    if (delegate_)
        configuration = trailing
                            ? delegate_->trailingSwipeActionsConfigurationForRowAtIndexPath(*this, indexPath)
                            : delegate_->leadingSwipeActionsConfigurationForRowAtIndexPath(*this, indexPath);
    // With no delegate, a null configuration or no actions, nothing starts and the pointer mode is
    // left as it was.
    if (!configuration || configuration->actions.empty()) return;
    SwipeState state;
    state.indexPath = indexPath;
    state.trailing = trailing;
    state.configuration = configuration;
    auto* strip = new SwipeStrip(viewport(), *configuration, this);
    state.strip = strip;
    swipe_ = std::move(state);
    setHighlightedRow(std::nullopt);
    pointer_.mode = PointerMode::Swiping;
    strip->show();
    // Lays the new strip out for the state's current offset.
    positionSwipe();
}

void TableView::positionSwipe() {
    if (!swipe_ || !swipe_->strip) return;
    auto* strip = static_cast<SwipeStrip*>(swipe_->strip.data());
    TableViewCell* cell = cellForRowAtIndexPath(swipe_->indexPath);
    // A row without a cell, such as one scrolled out of view, only hides the strip. The swipe
    // state stays, so a later positionSwipe shows the strip again.
    if (!cell) {
        strip->hide();
        return;
    }
    const QRect row = rowRectInViewport(swipe_->indexPath);
    // The offset is negative for a trailing swipe and positive for a leading one. revealed is its
    // size and shift is the signed move of the cell.
    const int revealed = int(std::lround(std::abs(swipe_->offset)));
    const int shift = int(std::lround(swipe_->offset));
    cell->setGeometry(row.translated(shift, 0));
    // The part of the row that slid past the row's edge stays out of sight (inset groups have margins there).
    cell->setMask(QRegion(-shift, 0, row.width(), row.height()));
    if (swipe_->trailing)
        strip->setGeometry(row.right() + 1 - revealed, row.top(), revealed, row.height());
    else
        strip->setGeometry(row.left(), row.top(), revealed, row.height());
    strip->arrange(revealed, swipe_->trailing);
    strip->setVisible(revealed > 0);
    // The strip stays stacked below the cell, so the cell covers it until it slides aside.
    strip->stackUnder(cell);
}

void TableView::updateSwipeOffset(double offset) {
    if (!swipe_) return;
    const double limit = rowWidth();
    // The offset stays on its own side and within one row width: [-rowWidth, 0] for trailing, [0,
    // rowWidth] for leading.
    swipe_->offset = swipe_->trailing ? std::clamp(offset, -limit, 0.0) : std::clamp(offset, 0.0, limit);
    positionSwipe();
}

void TableView::endSwipe() {
    // The pointer mode is reset first, even when there is no swipe to finish.
    pointer_.mode = PointerMode::None;
    if (!swipe_ || !swipe_->strip) return;
    auto* strip = static_cast<SwipeStrip*>(swipe_->strip.data());
    const double revealed = std::abs(swipe_->offset);
    const int full = strip->fullWidth();
    // A full swipe is past 0.6 of the row's width, e.g. 240 px of a 400 px row. It performs the
    // first action with the first button as sender and closes only when the action reports back.
    if (swipe_->configuration->performsFirstActionWithFullSwipe &&
        revealed > kFullSwipeFraction * rowWidth()) {
        ContextualActionPtr first = swipe_->configuration->actions.front();
        QPointer<TableView> self(this);
        first->perform(strip->buttons.front(), [self](bool) {
            if (self) self->closeSwipeActions(true);
        });
        return;
    }
    // Half the strip or more snaps fully open over 0.2 s, anything less closes. With a full width
    // of 162, 81 px or more opens.
    if (revealed >= full / 2.0) {
        const double target = swipe_->trailing ? -full : full;
        const double start = swipe_->offset;
        QPointer<TableView> self(this);
        Animator::animate(
            0.2,
            [self, start, target](double f) {
                if (self) self->updateSwipeOffset(start + (target - start) * f);
            },
            {}, AnimationCurve::EaseOut, this);
    } else {
        closeSwipeActions(true);
    }
}

bool TableView::revealSwipeActions(const IndexPath& indexPath, bool trailing) {
    // The layout is brought up to date so that the cell lookups see the current rows. A row that
    // is off screen is scrolled in without animation.
    if (!layoutValid_) layoutVisibleRows();
    if (!cellForRowAtIndexPath(indexPath)) scrollToRowAtIndexPath(indexPath, ScrollPosition::None, false);
    if (!cellForRowAtIndexPath(indexPath)) return false;
    beginSwipe(indexPath, trailing);
    // beginSwipe leaves no state when the delegate offers no actions.
    if (!swipe_) return false;
    // This is not a drag, so the Swiping mode that beginSwipe set is cleared before the strip is
    // opened fully at once.
    pointer_.mode = PointerMode::None;
    auto* strip = static_cast<SwipeStrip*>(swipe_->strip.data());
    updateSwipeOffset(trailing ? -strip->fullWidth() : strip->fullWidth());
    return true;
}

void TableView::closeSwipeActions(bool animated) {
    if (!swipe_) return;
    // An animated close runs the offset from its current value to zero and then calls itself
    // unanimated. Both callbacks check the row's path, so a swipe on another row that replaced
    // this one in the meantime is left alone.
    if (animated && Animator::areAnimationsEnabled()) {
        const double start = swipe_->offset;
        const IndexPath path = swipe_->indexPath;
        QPointer<TableView> self(this);
        Animator::animate(
            0.2,
            [self, start, path](double f) {
                if (self && self->swipe_ && self->swipe_->indexPath == path)
                    self->updateSwipeOffset(start * (1 - f));
            },
            [self, path](bool) {
                if (self && self->swipe_ && self->swipe_->indexPath == path) self->closeSwipeActions(false);
            },
            AnimationCurve::EaseOut, this);
        return;
    }
    // The state is moved out and swipe_ reset before teardown, so swipedRow reports nothing from
    // here on.
    SwipeState state = std::move(*swipe_);
    swipe_.reset();
    if (state.strip) {
        state.strip->hide();
        // Deletion is deferred because this can run from inside the click of one of the strip's
        // own buttons.
        state.strip->deleteLater();
    }
    // A cell that is on screen gets its mask cleared and is put back at its unshifted row rect.
    if (TableViewCell* cell = cellForRowAtIndexPath(state.indexPath)) {
        cell->clearMask();
        cell->setGeometry(rowRectInViewport(state.indexPath));
    }
    // Only the Swiping mode is cleared; any other pointer mode is left untouched.
    if (pointer_.mode == PointerMode::Swiping) pointer_.mode = PointerMode::None;
}

// The strip's buttons in action order, or none when no swipe is open.
std::vector<QWidget*> TableView::swipeActionButtons() const {
    std::vector<QWidget*> buttons;
    if (!swipe_ || !swipe_->strip) return buttons;
    for (auto* button : static_cast<SwipeStrip*>(swipe_->strip.data())->buttons) buttons.push_back(button);
    return buttons;
}

}  // namespace tickora
