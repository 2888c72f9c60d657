/*
 * Draws a fading round mark under each mouse press or touch begin while the touch indicator's
 * global mode is showAlways. install() creates the single filter as a child of the application and
 * installs it as an application-wide event filter. eventFilter() picks out presses, keeps only the
 * deepest widget under the point, and hands the global position to markPress(). markPress() places
 * a TouchMark on the pressed window and fades it out. The filter returns false on every path, so
 * presses still reach their widgets.
 */
#include "settings/views/TouchVisualizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTouchEvent>
#include <QWidget>

#include "platform/ui/Animator.h"
#include "preferences/TouchIndicator.h"

namespace tickora {
namespace {

// A round translucent ring kMarkDiameter across. It is transparent to mouse events, so a press
// that lands on an earlier mark still reaches the widget beneath it.
class TouchMark : public QWidget {
  public:
    explicit TouchMark(QWidget* parent) : QWidget(parent) {
        setObjectName("touchMark");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        resize(TouchVisualizer::kMarkDiameter, TouchVisualizer::kMarkDiameter);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
        painter.setBrush(QColor(128, 128, 128, 128));
        painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
    }
};

TouchVisualizer* gInstance = nullptr;

}  // namespace

void TouchVisualizer::install() {
    // A second call changes nothing, and so does a call made before a QApplication exists. The
    // instance is a child of qApp, so it is destroyed with it.
    if (gInstance || !qApp) return;
    gInstance = new TouchVisualizer(qApp);
    qApp->installEventFilter(gInstance);
}

TouchVisualizer* TouchVisualizer::instance() {
    return gInstance;
}

bool TouchVisualizer::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
    if (!press || TouchIndicator::globalMode() != TouchIndicator::Mode::showAlways) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // QMouseEvent and QTouchEvent both derive from QPointerEvent in Qt 6, so one cast serves both
    // kinds of press. The first point stands for the whole press.
    auto* input = static_cast<QPointerEvent*>(event);
    if (input->points().isEmpty()) return false;
    const QPointF global = input->points().first().globalPosition();
    // A press not taken travels up through the parents, each seeing a copy: only
    // the widget it was first given (no child of its own under the point) marks it.
    if (widget->childAt(widget->mapFromGlobal(global).toPoint())) return false;
    markPress(widget, global);
    return false;
}

void TouchVisualizer::markPress(QWidget* pressed, QPointF globalPosition) {
    QWidget* window = pressed->window();
    if (!window) return;
    // Parenting the mark to the top-level window lets it draw over every other child, and raise()
    // keeps it above siblings added earlier.
    auto* mark = new TouchMark(window);
    const QPoint centre = window->mapFromGlobal(globalPosition.toPoint());
    // Offsetting by half the diameter centres the circle on the press. With 44, a press at (100,
    // 60) in window coordinates puts the mark's corner at (78, 38).
    mark->move(centre - QPoint(kMarkDiameter / 2, kMarkDiameter / 2));
    mark->show();
    mark->raise();
    ++marksShown_;
    // The QPointer turns null if the mark is destroyed with its window before the fade ends, so
    // the completion then skips deleteLater.
    QPointer<QWidget> alive(mark);
    Animator::fade(mark, 0, kFadeSeconds, [alive](bool) {
        if (alive) alive->deleteLater();
    });
}

}  // namespace tickora
