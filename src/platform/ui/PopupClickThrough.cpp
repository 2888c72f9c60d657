#include "platform/ui/PopupClickThrough.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tickora {

namespace {

// The replay runs once the menu has closed, from the event queue.
const QEvent::Type kReplayEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

bool isPopup(const QWidget* widget) {
    return widget && widget->windowType() == Qt::Popup;
}

// Whether a shown popup (a menu or one of its submenus) lies under `global`.
bool popupAt(QPoint global) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (isPopup(top) && top->isVisible() && top->geometry().contains(global)) return true;
    return false;
}

// The widget under `global`. Where the platform cannot say which window lies
// there (the offscreen one), the shown windows are asked in turn, front first.
QWidget* widgetAt(QPoint global) {
    if (QWidget* found = QApplication::widgetAt(global)) return found;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        QWidget* top = *it;
        if (!top->isVisible() || isPopup(top) || !top->geometry().contains(global)) continue;
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        return child ? child : top;
    }
    return nullptr;
}

}  // namespace

void PopupClickThrough::install() {
    static QPointer<PopupClickThrough> installed;
    if (installed || !qApp) return;
    installed = new PopupClickThrough();
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}

bool PopupClickThrough::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && pending_) {
        if (static_cast<QMouseEvent*>(event)->button() == pending_->button) pending_->released = true;
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    // Only menus: a popover or picker shown as a popup window closes on its own terms.
    auto* popup = qobject_cast<QMenu*>(watched);
    if (!popup) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (popupAt(global)) return false;  // on a menu: the menu's own click
    // Qt's replay (where it works) would deliver the press a second time.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    pending_ = Press{global,
                     mouse->button(),
                     mouse->buttons(),
                     mouse->modifiers(),
                     mouse->timestamp(),
                     popup->parentWidget()};
    QCoreApplication::postEvent(this, new QEvent(kReplayEvent));
    return false;
}

void PopupClickThrough::customEvent(QEvent* event) {
    if (event->type() == kReplayEvent) replay();
}

void PopupClickThrough::replay() {
    if (!pending_) return;
    const Press press = *pending_;
    pending_.reset();
    // Still inside a menu (it did not close, or another opened): nothing to replay.
    if (QApplication::activePopupWidget()) return;
    QWidget* under = widgetAt(press.global);
    if (!under || !under->isEnabled()) return;
    if (auto* opener = qobject_cast<QAbstractButton*>(press.opener);
        opener && (under == opener || opener->isAncestorOf(under)))
        return;
    QWidget* top = under->window();
    if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != top) return;
    QWindow* window = top->windowHandle();
    if (!window) return;
    const QPointF local = window->mapFromGlobal(press.global);
    QMouseEvent down(QEvent::MouseButtonPress, local, local, QPointF(press.global), press.button,
                     press.buttons, press.modifiers);
    down.setTimestamp(press.timestamp);
    QCoreApplication::sendEvent(window, &down);
    if (!press.released) return;  // the window system's own release follows
    QMouseEvent up(QEvent::MouseButtonRelease, local, local, QPointF(press.global), press.button,
                   press.buttons & ~press.button, press.modifiers);
    up.setTimestamp(press.timestamp + 1);
    QCoreApplication::sendEvent(window, &up);
}

}  // namespace tickora
