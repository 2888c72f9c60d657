// A line of text shaped once and drawn as often as needed. Qt shapes a label's
// text anew at every paint, and a fallback glyph from the colour-emoji font is
// even decoded from its picture each time; views that repaint on every frame
// while their text stays (a title under the pendulum's sweep, a label under a
// beat's light) keep their line shaped here instead. Drawn in a plain painter
// (one that only moves), the line is also kept as a picture: a repaint copies
// the part asked for instead of looking up and blending each glyph again.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

namespace tickora {

class ShapedTextLine {
  public:
    ShapedTextLine() = default;
    // A copy shapes its line anew when first set.
    ShapedTextLine(const ShapedTextLine&) {}
    ShapedTextLine& operator=(const ShapedTextLine&) {
        layout_.reset();
        return *this;
    }
    ShapedTextLine(ShapedTextLine&&) noexcept = default;
    ShapedTextLine& operator=(ShapedTextLine&&) noexcept = default;

    // Shapes the line again only when the text or the font changed.
    void set(const QString& text, const QFont& font);
    const QString& text() const { return text_; }
    double width() const;
    // Of the line as shaped: a glyph from a fallback font may make it taller
    // than the font's own.
    double ascent() const;
    double descent() const;
    // Draws the line in the painter's pen with its baseline starting at `baselineLeft`.
    void draw(QPainter& painter, QPointF baselineLeft) const;

  private:
    // The line drawn in one colour, at one offset from the device's pixels
    // (in quarters) and one pixel ratio, with room around it for glyphs that
    // reach past their advance.
    struct Picture {
        QPixmap pixmap;
        QColor color;
        double pixelRatio = 0;
        QPointF fraction;
        double margin = 0;
    };
    const Picture& pictureFor(const QColor& color, double pixelRatio, QPointF fraction) const;

    QString text_;
    QFont font_;
    std::unique_ptr<QTextLayout> layout_;
    // A scrolling line comes by a few offsets in turn; each keeps its picture.
    mutable std::vector<Picture> pictures_;
};

}  // namespace tickora
