#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSvgRenderer>

#include "platform/assets/Assets.h"
#include "platform/assets/SymbolTable.h"

namespace tickora::assets {
namespace {

// Our icons draw in "currentColor"; tinting replaces it before rendering.
QByteArray svgData(const QString& path) {
    static QHash<QString, QByteArray> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        QFile file(path);
        it = cache.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return *it;
}

QColor resolvedTint(const QColor& tint) {
    if (tint.isValid()) return tint;
    if (qGuiApp) return QGuiApplication::palette().color(QPalette::WindowText);
    return Qt::black;
}

void renderSvg(QPainter* painter, const QRectF& rect, const QString& path, const QColor& color) {
    QByteArray data = svgData(path);
    data.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(data);
    if (!renderer.isValid()) return;
    painter->save();
    painter->setOpacity(painter->opacity() * color.alphaF());
    // Keep the icon square and centred whatever the rectangle's shape.
    const qreal side = std::min(rect.width(), rect.height());
    renderer.render(painter, QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side));
    painter->restore();
}

class SymbolIconEngine : public QIconEngine {
  public:
    SymbolIconEngine(QString path, QColor tint) : path_(std::move(path)), tint_(std::move(tint)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QColor color = resolvedTint(tint_);
        if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.35);
        // Parsing and drawing the SVG on every paint made lists of icons slow to
        // draw: each size and colour is drawn once and kept in the pixmap cache.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize pixels = (QSizeF(rect.size()) * ratio).toSize();
        if (pixels.isEmpty()) return;
        const QString key = QStringLiteral("tickora-symbol:%1:%2:%3x%4")
                                .arg(path_, color.name(QColor::HexArgb))
                                .arg(pixels.width())
                                .arg(pixels.height());
        QPixmap cached;
        if (!QPixmapCache::find(key, &cached)) {
            cached = QPixmap(pixels);
            cached.fill(Qt::transparent);
            QPainter inner(&cached);
            inner.setRenderHint(QPainter::Antialiasing);
            renderSvg(&inner, QRectF(QPointF(), QSizeF(pixels)), path_, color);
            inner.end();
            QPixmapCache::insert(key, cached);
        }
        cached.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, cached);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(path_, tint_); }
    QString key() const override { return QStringLiteral("tickora-symbol"); }

  private:
    QString path_;
    QColor tint_;
};

}  // namespace

QString symbolPath(const std::string& systemName) {
    return SymbolTable::shared().pathFor(systemName);
}

bool hasSymbol(const std::string& systemName) {
    return SymbolTable::shared().contains(systemName);
}

QIcon symbolIcon(const std::string& systemName, const QColor& tint) {
    return QIcon(new SymbolIconEngine(symbolPath(systemName), tint));
}

// Buttons ask for their symbol at every paint, and a beat's flash repaints the
// play button many times a second: each symbol, size and colour is drawn from
// its SVG once and then taken from the pixmap cache.
QPixmap symbolPixmap(const std::string& systemName, const QSize& size, const QColor& tint) {
    const QString path = symbolPath(systemName);
    const QColor color = resolvedTint(tint);
    const QString key = QStringLiteral("tickora-symbol-pixmap:%1:%2:%3x%4")
                            .arg(path, color.name(QColor::HexArgb))
                            .arg(size.width())
                            .arg(size.height());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    pm = QPixmap(size);
    pm.fill(Qt::transparent);
    {
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        renderSvg(&painter, QRectF(QPointF(), size), path, color);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

}  // namespace tickora::assets
