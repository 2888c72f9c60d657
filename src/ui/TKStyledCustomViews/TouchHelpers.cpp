/*
 * Routes mouse presses by widget masks, event forwarding and attributes. One container masks
 * itself to its visible children and redraws that mask whenever a child is added, removed, moved,
 * resized, shown or hidden. Another view re-sends each mouse event to a chosen target in that
 * target's coordinates. A button factory builds a menu button that opens on a tap or a long press,
 * and the close button paints itself and runs one stored closure.
 */
#include "ui/TKStyledCustomViews/TouchHelpers.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Menu.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {

// --- PassThroughUIView ---
// Qt sends a touch to the widget under it; a mask limited to the subviews makes
// the empty area not this widget's, so the touch lands on what lies behind.

PassThroughUIView::PassThroughUIView(QWidget* parent) : QWidget(parent) {
    updateTouchArea();
}

void PassThroughUIView::updateTouchArea() {
    QRegion area;
    // The mask is the union of the visible child widgets' frames in this view's coordinates, so
    // only those rectangles take presses.
    for (QObject* child : children())
        if (auto* view = qobject_cast<QWidget*>(child); view && !view->isHidden()) area += view->geometry();
    // An empty mask means "no mask" to Qt; one off-screen pixel stands for "nothing".
    setMask(area.isEmpty() ? QRegion(-1, -1, 1, 1) : area);
}

bool PassThroughUIView::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            // Watching each new widget child lets its moves, resizes, shows and hides redraw the
            // mask; a removed child only triggers a redraw.
            if (event->type() == QEvent::ChildAdded) child->installEventFilter(this);
            updateTouchArea();
        }
    } else if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
        updateTouchArea();
    }
    return QWidget::event(event);
}

bool PassThroughUIView::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
        updateTouchArea();
    // Returning the base result leaves every watched event to reach its child as usual.
    return QWidget::eventFilter(watched, event);
}

// --- UIViewPassThroughTouch ---

UIViewPassThroughTouch::UIViewPassThroughTouch(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void UIViewPassThroughTouch::setViewToReceiveTouches(QWidget* view) {
    target_ = view;
    // With no target the view lets every press through to what lies behind; with one it takes them
    // so they can be forwarded.
    setAttribute(Qt::WA_TransparentForMouseEvents, view == nullptr);
}

bool UIViewPassThroughTouch::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            // The target is a QPointer and becomes null once that widget is destroyed, so the
            // event is left unhandled instead of being sent to a dead widget.
            if (!target_) return false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the position is remapped, from global into the target's coordinates; the
            // button, buttons, modifiers and device are copied unchanged.
            const QPointF local = target_->mapFromGlobal(mouse->globalPosition());
            QMouseEvent forwarded(mouse->type(), local, mouse->scenePosition(), mouse->globalPosition(),
                                  mouse->button(), mouse->buttons(), mouse->modifiers(),
                                  mouse->pointingDevice());
            QApplication::sendEvent(target_, &forwarded);
            // Returning true marks the event as consumed here, so it does not also propagate to
            // this view's parent.
            return true;
        }
        default:
            return QWidget::event(event);
    }
}

// --- NoSwipeButton ---

NoSwipeButton::NoSwipeButton(QWidget* parent) : Button(parent) {}

void NoSwipeButton::mousePressEvent(QMouseEvent* event) {
    // The position is in the button's own coordinates and is stored before the base handler runs,
    // so it is already set when the press is processed.
    lastTouchLocation_ = event->position();
    Button::mousePressEvent(event);
}

NoSwipeButton* NoSwipeButton::buttonWithMenuAsPrimaryAction(bool menuOnTap) {
    auto* button = new NoSwipeButton();
    button->setMenu(Menu::menuWithTitle("", {MenuAction::actionWithTitle("")}));
    button->setShowsMenuAsPrimaryAction(menuOnTap);
    if (!menuOnTap) {
        // The guard lets a long press that arrives after the button is destroyed, or while it has
        // no menu, do nothing.
        QPointer<NoSwipeButton> guarded(button);
        auto* hold = new LongPressGestureRecognizer([guarded](GestureRecognizer& gesture) {
            if (gesture.state() != GestureRecognizer::State::Began || !guarded || !guarded->menu()) return;
            QMenu* menu = guarded->menu()->makeQMenu(guarded);
            // Each press builds a new QMenu that is deleted when it closes, so repeated holds do
            // not pile up menus; it opens at the button's bottom-left corner.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(guarded->mapToGlobal(QPoint(0, guarded->height())));
        });
        addGestureRecognizer(button, hold);
    }
    // Hugging 250 lets the button grow and compression 1000 stops it shrinking, so its size policy
    // becomes Minimum on both axes.
    UIView::setAlpha(button, 0.4);
    UIView::setHuggingToPriority(button, 250);
    UIView::setCompressionToPriority(button, 1000);
    return button;
}

// --- CloseButtonX ---

CloseButtonX::CloseButtonX(const QColor& background, const QColor& text, QWidget* parent)
    : StyledButton(parent), bgColor(background), txtColor(text) {
    setFixedSize(30, 30);
}

void CloseButtonX::whenButtonIsClickedWithAction(std::function<void()> closure) {
    action = std::move(closure);
    // Only the first call connects a tap to clicked(); later calls just replace the stored
    // closure, so one tap never runs it twice.
    if (wired_) return;
    wired_ = true;
    addAction([this] { clicked(); });
}

void CloseButtonX::clicked() {
    if (action) action();
}

void CloseButtonX::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    QColor disc = bgColor;
    disc.setAlphaF(0.1f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(bounds);
    // For the 30 × 30 button, r = 30 × 0.25 / √2 ≈ 5.3, so each stroke runs corner to corner of a
    // 10.6-wide square, 15 long, half the disc's diameter.
    const double r = std::min(bounds.width(), bounds.height()) * 0.5 * 0.5 / std::sqrt(2.0);
    const QPointF c = bounds.center();
    QColor cross = txtColor;
    cross.setAlphaF(0.5f);
    QPen pen(cross, 3);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
    painter.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
}

}  // namespace tickora
