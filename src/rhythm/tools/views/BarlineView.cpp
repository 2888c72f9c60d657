/*
 * Draws one bar line and the bar number above it. It works either through the static paintBarline,
 * which callers use with their own painter, or through a transparent child widget placed over a
 * host. addBarlineTo creates that widget. When it is given no row, it watches the host's resizes
 * so the line keeps the host's height. place keeps lineRect_ in the host's coordinates and sizes
 * the widget to hold both the line and the number above it. paintEvent turns lineRect_ into widget
 * coordinates and calls paintBarline.
 */
#include "rhythm/tools/views/BarlineView.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tickora {

namespace {

// Gap between the number's bottom and the line's top.
constexpr double kNumberGap = 4;

}  // namespace

// The pixel size is half the given size, rounded and at least 1: 15 gives lround(7.5) = 8, and 1
// or 0 gives 1.
QFont BarlineView::barNumberFont(double fontSize) {
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize / 2))));
    return font;
}

QFont BarlineView::barNumberFont() const {
    return barNumberFont(fontSize_);
}

void BarlineView::paintBarline(QPainter& painter, double lineX, double top, double bottom,
                               const QFont& numberFont, int barNumber, bool numberShown,
                               const QColor& color) {
    // The line is always 1 wide, filled rather than stroked, so it covers exact pixels.
    painter.fillRect(QRectF(lineX, top, 1, bottom - top), color);
    if (!numberShown) return;
    const QFontMetricsF metrics(numberFont);
    const QString text = QString::number(barNumber);
    // The extra 2 leaves a little room on each side of the digits. The box is centred on lineX +
    // 0.5, the middle of the 1-wide line.
    const double width = metrics.horizontalAdvance(text) + 2;
    const double height = metrics.height();
    painter.setFont(numberFont);
    painter.setPen(color);
    // The text box ends kNumberGap above `top`, so the number sits above the row rather than over
    // it.
    painter.drawText(QRectF(lineX + 0.5 - width / 2, top - kNumberGap - height, width, height),
                     Qt::AlignCenter, text);
}

BarlineView::BarlineView(double fontSize, int barNumber, bool isBarNumberHidden, QWidget* parent)
    : QWidget(parent), fontSize_(fontSize), barNumber_(barNumber), numberHidden_(isBarNumberHidden) {
    // Clicks and touches pass through to the host's children underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

BarlineView* BarlineView::addBarlineTo(QWidget* host, double fontSize, int barNumber, bool isBarNumberHidden,
                                       double xOrigin, const QRectF& row) {
    auto* view = new BarlineView(fontSize, barNumber, isBarNumberHidden, host);
    // With no row, the line spans the whole host. The event filter lets eventFilter re-place it on
    // every host resize.
    if (row.isEmpty()) {
        view->followedHost_ = host;
        host->installEventFilter(view);
    }
    view->xOrigin_ = xOrigin;
    // The widget is a child of host, so row and host->rect() are both in the host's coordinates.
    view->place(row.isEmpty() ? QRectF(host->rect()) : row, xOrigin);
    view->show();
    return view;
}

void BarlineView::hideBarNumber() {
    numberHidden_ = true;
    update();
}

void BarlineView::place(const QRectF& row, double xOrigin) {
    // The line's rect stays in parent coordinates, which is what lineRect() returns and what
    // paintEvent converts from.
    lineRect_ = QRectF(row.left() + xOrigin, row.top(), 1, row.height());
    // The widget covers the line and the number above it, whichever is wider.
    const QFontMetricsF metrics(barNumberFont());
    const double numberWidth = metrics.horizontalAdvance(QString::number(barNumber_)) + 2;
    const double width = std::max(1.0, numberWidth);
    // The number's height plus the gap is added above the row; that is why a row starting at the
    // host's top leaves the number clipped.
    const double numberSpace = metrics.height() + kNumberGap;
    const QRectF area(lineRect_.left() + 0.5 - width / 2, row.top() - numberSpace, width,
                      row.height() + numberSpace);
    // toAlignedRect rounds outwards, so the integer geometry still contains the fractional area.
    setGeometry(area.toAlignedRect());
    update();
}

bool BarlineView::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the followed host re-place the line. The event is then passed on to the base
    // class, not consumed.
    if (watched == followedHost_ && event->type() == QEvent::Resize)
        place(QRectF(followedHost_->rect()), xOrigin_);
    return QWidget::eventFilter(watched, event);
}

void BarlineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Subtracting the widget's own position turns lineRect_ from parent coordinates into painting
    // coordinates.
    const QPointF origin = geometry().topLeft();
    paintBarline(painter, lineRect_.left() - origin.x(), lineRect_.top() - origin.y(),
                 lineRect_.bottom() - origin.y(), barNumberFont(), barNumber_, !numberHidden_);
}

}  // namespace tickora
