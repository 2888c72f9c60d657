/*
 * Lays data-source cells out left to right in a QScrollArea's content widget and drives the
 * horizontal scroll bar itself. reloadData pools every shown cell under its reuse identifier, asks
 * the data source for counts and cells, and calls layoutCells, which sizes the content to the row.
 * An event filter on the viewport turns presses into taps, drags and, with paging, page turns;
 * settleOnPage and setContentOffset animate the offset and tell the delegate when it comes to
 * rest.
 */
#include "platform/ui/CollectionView.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

#include "platform/ui/Animator.h"

namespace tickora {

namespace {
// How far a press may move and still count as a tap.
constexpr int kTapSlop = 6;
// Length of an animated offset change.
constexpr int kSettleMilliseconds = 250;
}  // namespace

CollectionView::CollectionView(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area does not resize the content; layoutCells sets its size.
    setWidgetResizable(false);
    content_ = new QWidget();
    content_->setObjectName("collectionContent");
    setWidget(content_);
    viewport()->installEventFilter(this);
    setStyleSheet("QScrollArea, #collectionContent { background: transparent; }");
    viewport()->setAutoFillBackground(false);
}

CollectionView::~CollectionView() {
    if (scroll_) scroll_->stop();
}

void CollectionView::registerCell(const std::string& reuseIdentifier, CellFactory factory) {
    factories_[reuseIdentifier] = std::move(factory);
}

CollectionViewCell* CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier,
                                                                          const IndexPath&) {
    auto& pool = reusable_[reuseIdentifier];
    if (!pool.empty()) {
        CollectionViewCell* cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = factories_.find(reuseIdentifier);
    // An unregistered identifier, or an empty factory, yields a plain CollectionViewCell.
    CollectionViewCell* cell = factory != factories_.end() && factory->second ? factory->second()
                                                                               : new CollectionViewCell();
    // Only new cells get the identifier stamped; pooled ones already carry it.
    cell->reuseIdentifier_ = reuseIdentifier;
    return cell;
}

void CollectionView::reloadData() {
    // Every shown cell goes back to its pool hidden, still parented to the content, so a later
    // dequeue may hand it out again.
    for (auto& [path, cell] : cells_) {
        cell->hide();
        reusable_[cell->reuseIdentifier()].push_back(cell);
    }
    cells_.clear();
    counts_.clear();
    if (!dataSource_) {
        layoutCells();
        return;
    }
    const int sections = std::max(0, dataSource_->numberOfSections(*this));
    // Negative counts from the data source are read as zero.
    for (int s = 0; s < sections; ++s) counts_.push_back(std::max(0, dataSource_->numberOfItemsInSection(*this, s)));
    for (int s = 0; s < sections; ++s)
        for (int i = 0; i < counts_[std::size_t(s)]; ++i) {
            const IndexPath path = IndexPath::indexPathForRow(i, s);
            CollectionViewCell* cell = dataSource_->cellForItemAtIndexPath(*this, path);
            // A null cell leaves its index path empty, and layoutCells simply skips it.
            if (!cell) continue;
            cell->setParent(content_);
            cells_[path] = cell;
        }
    layoutCells();
}

int CollectionView::numberOfItemsInSection(int section) const {
    return section >= 0 && std::size_t(section) < counts_.size() ? counts_[std::size_t(section)] : 0;
}

CollectionViewCell* CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const {
    const auto found = cells_.find(indexPath);
    return found != cells_.end() ? found->second : nullptr;
}

std::vector<CollectionViewCell*> CollectionView::visibleCells() const {
    std::vector<CollectionViewCell*> out;
    const QRect seen(contentOffset(), viewport()->size());
    for (const auto& [path, cell] : cells_)
        if (cell->geometry().intersects(seen)) out.push_back(cell);
    return out;
}

void CollectionView::setItemSize(QSize size) {
    itemSize_ = size;
    layoutCells();
}

void CollectionView::setMinimumLineSpacing(int spacing) {
    spacing_ = spacing;
    layoutCells();
}

void CollectionView::setShowsHorizontalScrollIndicator(bool shows) {
    setHorizontalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void CollectionView::layoutCells() {
    int x = 0;
    int height = viewport()->height();
    for (auto& [path, cell] : cells_) {
        QSize size = delegate_ ? delegate_->sizeForItemAtIndexPath(*this, path) : QSize();
        if (size.isEmpty()) size = itemSize_;
        cell->setGeometry(x, 0, size.width(), size.height());
        cell->show();
        x += size.width() + spacing_;
        height = std::max(height, size.height());
    }
    // The trailing spacing is not counted: three 50-wide cells 10 apart end with x at 180 and a
    // width of 170; the content is at least as wide and tall as the viewport.
    const int width = cells_.empty() ? 0 : x - spacing_;
    content_->resize(std::max(width, viewport()->width()), height);
}

QPoint CollectionView::contentOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CollectionView::setContentOffset(QPoint offset, bool animated) {
    if (scroll_) scroll_->stop();
    if (!animated || !Animator::areAnimationsEnabled()) {
        horizontalScrollBar()->setValue(offset.x());
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(horizontalScrollBar()->value());
    animation->setEndValue(offset.x());
    animation->setDuration(kSettleMilliseconds);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { horizontalScrollBar()->setValue(value.toInt()); });
    // Reached only when the animation runs to its end, not when a press or a new offset stops it.
    connect(animation, &QVariantAnimation::finished, this, [this] {
        if (delegate_) delegate_->scrollViewDidEndDecelerating(*this);
    });
    scroll_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool CollectionView::isDecelerating() const { return scroll_ && scroll_->state() == QAbstractAnimation::Running; }

int CollectionView::currentPage() const {
    const int width = std::max(1, viewport()->width());
    // Rounds to the nearest page: offset 250 with width 400 gives (250 + 200) / 400 = 1; the width
    // is at least 1 so an empty viewport does not divide by zero.
    return (horizontalScrollBar()->value() + width / 2) / width;
}

void CollectionView::settleOnPage(int page) {
    const int width = std::max(1, viewport()->width());
    // The last page is the maximum divided by the width, rounded up, and its offset is capped at
    // the maximum: maximum 1000 and width 400 give last page 3, placed at 1000 rather than 1200.
    const int last = std::max(0, (horizontalScrollBar()->maximum() + width - 1) / width);
    page = std::clamp(page, 0, last);
    setContentOffset({std::min(page * width, horizontalScrollBar()->maximum()), 0}, true);
    // When no animation is running, such as with animations off, the delegate is told at once,
    // since no finished signal will come.
    if (!isDecelerating() && delegate_) delegate_->scrollViewDidEndDecelerating(*this);
}

std::optional<IndexPath> CollectionView::indexPathAt(QPoint viewportPoint) const {
    const QPoint at = viewportPoint + contentOffset();
    for (const auto& [path, cell] : cells_)
        if (cell->isVisible() && cell->geometry().contains(at)) return path;
    return std::nullopt;
}

bool CollectionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport()) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            // A press stops a running settle, so the drag starts from where the content is.
            if (scroll_) scroll_->stop();
            pressAt_ = mouse->position().toPoint();
            pressOffset_ = horizontalScrollBar()->value();
            dragged_ = false;
            return true;
        }
        case QEvent::MouseMove: {
            if (!pressAt_) break;
            const int dx = static_cast<QMouseEvent*>(event)->position().toPoint().x() - pressAt_->x();
            // Once past the slop a press stays a drag; dragging right lowers the offset so the
            // content follows the pointer.
            if (std::abs(dx) > kTapSlop) dragged_ = true;
            if (dragged_) horizontalScrollBar()->setValue(pressOffset_ - dx);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!pressAt_) break;
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const bool tap = !dragged_;
            const int dx = at.x() - pressAt_->x();
            pressAt_.reset();
            if (tap) {
                if (const auto path = indexPathAt(at); path && delegate_) delegate_->didSelectItemAtIndexPath(*this, *path);
            } else if (paging_) {
                // A drag past a fifth of the page turns it.
                const int width = std::max(1, viewport()->width());
                // The page the drag began on; with width 400 the threshold is 80, so a release 100
                // pixels left of the press turns to the next page.
                const int startPage = (pressOffset_ + width / 2) / width;
                settleOnPage(dx < -width / 5 ? startPage + 1 : dx > width / 5 ? startPage - 1 : startPage);
            }
            return true;
        }
        case QEvent::Wheel: {
            if (!paging_) break;
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint delta = wheel->angleDelta();
            // The larger axis of the wheel turn decides; a negative step goes to the next page,
            // and a zero step is consumed with no move.
            const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
            if (step == 0) return true;
            settleOnPage(currentPage() + (step < 0 ? 1 : -1));
            return true;
        }
        default: break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void CollectionView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Layout depends on the viewport's width and height, so a resize lays the cells out again.
    layoutCells();
}

}  // namespace tickora
