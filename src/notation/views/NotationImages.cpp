/*
 * Loads the notation font into a QRawFont, keeps one QPainterPath outline per named image, and
 * paints an outline scaled to fit a frame around a centre point. shared() builds one instance from
 * the compiled-in resource on its first call. The constructor is the only writer of the
 * name-to-outline hash; hasImage, outline and paint only read it. A name whose code point maps to
 * no glyph, or to more than one, is left out, so it reads as absent instead of failing the whole
 * set.
 */
#include "notation/views/NotationImages.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/DevLog.h"

namespace tickora::notation {

namespace {

// Image name to the character of "Rhythms" that draws it. The open head and
// the ghost-note brackets are ours at SMuFL's code points.
const std::pair<const char*, char32_t> kImages[] = {
    {"noteRegular", U'D'},  {"noteX", U'F'},         {"noteHalf", U'\uE0A3'},  {"noteWhole", U'w'},
    {"restWhole", U'W'},    {"restHalf", U'H'},      {"restQuarter", U'Q'},    {"rest8", U'E'},
    {"rest16", U'S'},       {"rest32", U'u'},        {"rest64", U'U'},         {"tail8", U'o'},
    {"tail16", U'T'},       {"tail32", U'R'},        {"tail64", U'['},         {"tie", U'-'},
    {"noteBracket", U'\uE0CE'}, {"accentRegular", U'>'}, {"accentTenuto", U'_'}, {"accentStrong", U'^'},
    {"slash1", U'5'},       {"slash2", U'6'},        {"slash3", U'7'},         {"slashZ", U'8'},
    {"flam", U'\u00E6'},    {"drag", U'\u00E7'},     {"ruff3", U'\u00E8'},     {"ruff4", U'\u00E9'},
};

// The pixel size the raw font is opened at, so every outline comes out in units of a 1000-unit em.
constexpr double kEm = 1000;

}  // namespace

QString NotationImages::fontResource() {
    return QStringLiteral(":/notation/fonts/Rhythms.otf");
}

NotationImages& NotationImages::shared() {
    // Built on the first call and kept for the program's life; a failed load is not retried.
    static NotationImages images(fontResource());
    return images;
}

NotationImages::NotationImages(const QString& fontPath) {
    QFile file(fontPath);
    if (!file.open(QIODevice::ReadOnly)) {
        DevLog::write("❌ Could not open the notation font " + fontPath.toStdString());
        return;
    }
    QRawFont font(file.readAll(), kEm);
    if (!font.isValid()) {
        DevLog::write("❌ Could not read the notation font " + fontPath.toStdString());
        return;
    }
    for (const auto& [name, codePoint] : kImages) {
        const QString text = QString::fromUcs4(&codePoint, 1);
        const QList<quint32> glyphs = font.glyphIndexesForString(text);
        // Glyph index 0 is the font's missing-glyph slot, so a code point the font lacks is
        // skipped instead of being stored as a placeholder outline.
        if (glyphs.size() != 1 || glyphs.front() == 0) continue;
        outlines_.insert(QString::fromLatin1(name), font.pathForGlyph(glyphs.front()));
    }
    // True as soon as at least one image was found, even if others were skipped.
    loaded_ = !outlines_.isEmpty();
}

bool NotationImages::hasImage(const QString& name) const {
    return outlines_.contains(name);
}

QPainterPath NotationImages::outline(const QString& name) const {
    return outlines_.value(name);
}

void NotationImages::paint(QPainter& painter, const QString& name, QPointF center, double width, double height,
                           const QColor& color) const {
    const auto it = outlines_.constFind(name);
    if (it == outlines_.constEnd() || it->isEmpty()) return;
    const QRectF bounds = it->boundingRect();
    // Scale starts at infinity so that each finite side with a positive extent can only narrow it.
    // For example, a 500 x 1000 outline in a 20 x infinite frame scales by 20 / 500 = 0.04. If
    // both sides are infinite, the scale stays infinite and nothing is drawn.
    double scale = std::numeric_limits<double>::infinity();
    if (bounds.width() > 0 && std::isfinite(width)) scale = std::min(scale, width / bounds.width());
    if (bounds.height() > 0 && std::isfinite(height)) scale = std::min(scale, height / bounds.height());
    if (!std::isfinite(scale) || scale <= 0) return;
    painter.save();
    // The transforms are applied in reverse: the outline's box centre is first moved to the
    // origin, then scaled, then placed at `center`, so the image is centred there whatever its own
    // offset.
    painter.translate(center);
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    painter.fillPath(*it, color);
    painter.restore();
}

}  // namespace tickora::notation
