/*
 * Paints a widget as a QGraphicsEffect through its ViewLayer's presentation opacity, scale,
 * rotation, translation and shadow. transformFor builds the matrix about the anchor point,
 * boundingRectFor widens the painted area to hold the transformed view and its shadow, and draw
 * paints with that matrix. layerChanged is to be called after those layer values change, so the
 * bounds are recomputed before the repaint.
 */
#include "ui/TKStyledCustomViews/LayerEffect.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

LayerEffect::LayerEffect(ViewLayer* layer, QObject* parent) : QGraphicsEffect(parent), layer_(layer) {}

QTransform LayerEffect::transformFor(const QRectF& source) const {
    const QPointF anchor(source.left() + source.width() * layer_->anchorPoint().x(),
                         source.top() + source.height() * layer_->anchorPoint().y());
    const double scale = layer_->presentationScale();
    QTransform transform;
    // Points take these steps in reverse: moved so the anchor is the origin, scaled, rotated,
    // moved back, then translated. Scale 2 about anchor (50, 20) sends (60, 20) to (70, 20).
    transform.translate(layer_->translation().x(), layer_->translation().y());
    transform.translate(anchor.x(), anchor.y());
    transform.rotateRadians(layer_->presentationRotation());
    transform.scale(scale, scale);
    transform.translate(-anchor.x(), -anchor.y());
    return transform;
}

QRectF LayerEffect::boundingRectFor(const QRectF& sourceRect) const {
    // United with the plain rect, so a scale below 1 never shrinks the area.
    QRectF bounds = transformFor(sourceRect).mapRect(sourceRect) | sourceRect;
    if (layer_->shadowOpacity() > 0) {
        const double spread = layer_->shadowRadius() + 1;
        bounds |= bounds.translated(layer_->shadowOffset()).adjusted(-spread, -spread, spread, spread);
    }
    return bounds;
}

void LayerEffect::layerChanged() {
    updateBoundingRect();
    update();
}

void LayerEffect::draw(QPainter* painter) {
    const double opacity = layer_->presentationOpacity();
    // A fully transparent layer draws nothing, shadow included.
    if (opacity <= 0) return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const QTransform transform = transformFor(source);
    const bool hasShadow = layer_->shadowOpacity() > 0 && layer_->shadowColor().alpha() > 0;
    // With nothing to apply, the source draws directly, with no pixmap.
    if (opacity >= 1 && transform.isIdentity() && !hasShadow) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->save();
    if (pixmap.isNull()) {
        // Some paths (rendering a widget straight into an image) give no pixmap;
        // the source then draws itself through the transformed painter.
        painter->setOpacity(painter->opacity() * opacity);
        painter->setTransform(transform, true);
        drawSource(painter);
        painter->restore();
        return;
    }
    painter->setOpacity(painter->opacity() * opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setTransform(transform, true);
    if (hasShadow) {
        // A soft glow: the view's silhouette in the shadow colour, spread in rings
        // out to the radius, each ring fainter than the one inside it.
        QPixmap silhouette(pixmap.size());
        silhouette.setDevicePixelRatio(pixmap.devicePixelRatio());
        silhouette.fill(Qt::transparent);
        {
            // Scoped so this painter ends before the silhouette is used.
            QPainter tint(&silhouette);
            tint.drawPixmap(0, 0, pixmap);
            // SourceIn keeps the view's alpha but fills it with the shadow colour.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(silhouette.rect(), layer_->shadowColor());
        }
        const double radius = std::max(1.0, layer_->shadowRadius());
        const int rings = std::max(1, int(std::ceil(radius)));
        const QPointF base = QPointF(offset) + layer_->shadowOffset();
        for (int ring = rings; ring >= 1; --ring) {
            const double distance = radius * ring / rings;
            // Fainter outward: three rings at shadow opacity 1 give 3/30, 2/30 and 1/30 from the
            // inside out, and each ring is drawn at eight points around the circle.
            const double alpha = layer_->shadowOpacity() * (1.0 - double(ring - 1) / rings) / 10.0;
            painter->save();
            painter->setOpacity(painter->opacity() * alpha);
            for (int step = 0; step < 8; ++step) {
                const double angle = step * M_PI / 4;
                painter->drawPixmap(base + QPointF(std::cos(angle), std::sin(angle)) * distance, silhouette);
            }
            painter->restore();
        }
    }
    // The view goes last, over its shadow.
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

}  // namespace tickora
