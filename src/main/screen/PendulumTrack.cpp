#include "main/screen/PendulumTrack.h"

#include <QPaintEvent>
#include <QPainter>

namespace tickora {

PendulumTrack::PendulumTrack(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PendulumTrack::setViewsAbove(std::vector<QWidget*> views) {
    viewsAbove_.assign(views.begin(), views.end());
}

void PendulumTrack::repaintOver(const QRegion& region) {
    own_ += region;
    update(region);
}

QRect PendulumTrack::inTrack(const QWidget* view, const QRect& rect) const {
    return rect.translated(view->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0)));
}

QRegion PendulumTrack::underViewsAbove() const {
    QRegion covered;
    for (const auto& view : viewsAbove_)
        if (view && view->isVisible()) covered += inTrack(view, view->rect());
    return covered;
}

void PendulumTrack::paintEvent(QPaintEvent* event) {
    const QRegion region = event->region();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
        // A new size or screen: nothing of the old picture stands.
        picture_ = QPixmap(pixels);
        picture_.setDevicePixelRatio(ratio);
        takePicture(rect());
    } else if (!(region - own_ - underViewsAbove()).isEmpty()) {
        takePicture(region);
    }
    own_ = QRegion();
    QPainter painter(this);
    for (const QRect& part : region)
        painter.drawPixmap(QRectF(part), picture_,
                           QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    paintOver(painter, region);
}

// Paints what Qt would paint beneath the track: each view from the window down
// to the track's parent paints itself, then those of its children that lie
// below the next view of that line, with all of theirs.
void PendulumTrack::takePicture(const QRegion& region) {
    ++pictures_;
    std::vector<QWidget*> line;
    for (QWidget* view = this; view; view = view->isWindow() ? nullptr : view->parentWidget())
        line.push_back(view);
    QPainter painter(&picture_);
    painter.setClipRegion(region);
    // What no view paints shows the window's colour, as in the window itself.
    painter.fillRect(rect(), palette().window());
    for (std::size_t level = line.size() - 1; level >= 1; --level) {
        QWidget* view = line[level];
        renderLevel(painter, view, line[level - 1], region);
    }
}

void PendulumTrack::renderLevel(QPainter& painter, QWidget* level, QWidget* stopAt, const QRegion& region) {
    auto render = [&](QWidget* view, QWidget::RenderFlags flags) {
        const QPoint at = inTrack(view, QRect()).topLeft();
        const QRegion source = region.translated(-at) & view->rect();
        // A render starts the region's bounding rect at the offset given.
        if (!source.isEmpty()) view->render(&painter, at + source.boundingRect().topLeft(), source, flags);
    };
    render(level, level->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    for (QObject* child : level->children()) {
        if (child == stopAt) break;
        auto* view = qobject_cast<QWidget*>(child);
        if (view && !view->isWindow() && view->isVisible()) render(view, QWidget::DrawChildren);
    }
}

}  // namespace tickora
