// One tuplet bracket: two horizontal line pieces along the top of its area
// with end caps hanging down a third of the font's line height, and the
// tuplet's number (or ratio) centred on the area, 4 pt clear of each piece.
// Without a bracket line (showLine false) only the text is drawn; without a
// label the two pieces meet with an 8-pt gap.
//
// paintBracket holds the drawing, for the rhythm display's own painting and
// for this widget alike.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>
#include <memory>

#include "notation/TupletUI.h"

class QPainter;

namespace tickora {

class TupletView : public QWidget {
    Q_OBJECT
  public:
    // `area` is the bracket's own rectangle in `parent`'s coordinates; the
    // widget is made large enough for the text and caps that reach past it.
    TupletView(const notation::TupletUI& tuplet, const QFont& font, const QColor& color, const QRectF& area,
               QWidget* parent);

    // The bracket and its number always share one colour.
    void updateColor(const QColor& color);
    QColor color() const { return color_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    QRectF area() const { return area_; }
    void setArea(const QRectF& area);

    static void paintBracket(QPainter& painter, const QRectF& area, const std::optional<std::string>& label,
                             bool showLine, const QFont& font, const QColor& color);
    // What paintBracket covers for that area: the area, the caps and the text.
    static QRectF paintedRect(const QRectF& area, const std::optional<std::string>& label, bool showLine,
                              const QFont& font);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<std::string> label_;
    bool showLine_;
    QFont font_;
    QColor color_;
    QRectF area_;
    int tag_ = 0;
};

}  // namespace tickora
