// One bar line laid over the glyph text of a rhythm line: a 1-pt light-grey
// line through the whole height of its row, with the number of the following
// bar written small, centred on the line, 4 pt above the row's top.
//
// The drawing lives in paintBarline, which the rhythm display also calls when
// it paints its own rows; the widget is for hosts that lay bar lines over
// their children.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tickora {

class BarlineView : public QWidget {
  public:
    // The line's colour, and the number's.
    static QColor lineColor() { return QColor(170, 170, 170); }

    // Creates a bar line with its left edge at `xOrigin` from the row's left.
    // The row is a part of `host` (the whole host when empty, and then the
    // line follows the host's height); the number sits above the row, so a
    // row below the host's top leaves room for it.
    static BarlineView* addBarlineTo(QWidget* host, double fontSize, int barNumber, bool isBarNumberHidden,
                                     double xOrigin, const QRectF& row = {});

    BarlineView(double fontSize, int barNumber, bool isBarNumberHidden, QWidget* parent = nullptr);

    void hideBarNumber();
    bool isBarNumberHidden() const { return numberHidden_; }
    int barNumber() const { return barNumber_; }
    // The number's font: the interface font at half the size.
    QFont barNumberFont() const;
    // Where the line is drawn, in the parent's coordinates.
    QRectF lineRect() const { return lineRect_; }

    // Draws a line `lineX`..`lineX` + 1 from `top` to `bottom`, and (when
    // shown) the number centred on it with its bottom 4 pt above `top`.
    static void paintBarline(QPainter& painter, double lineX, double top, double bottom,
                             const QFont& numberFont, int barNumber, bool numberShown,
                             const QColor& color = lineColor());
    static QFont barNumberFont(double fontSize);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place(const QRectF& row, double xOrigin);

    double fontSize_;
    int barNumber_;
    bool numberHidden_;
    QPointer<QWidget> followedHost_;
    double xOrigin_ = 0;
    QRectF lineRect_;
};

}  // namespace tickora
