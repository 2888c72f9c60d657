#include "app/monkey/NestedLoops.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QPointer>
#include <QThread>

#include <utility>

#include "app/monkey/WindowMonkey.h"

namespace tickora::monkey {
namespace {

// QThread::exec on the main thread, only to clear the "every loop ends" state
// that QThread::exit leaves (it returns at once while that state is set). Its
// pointer is formed through a class of our own, as the call is protected.
struct LoopState : QThread {
    static void clearAfterExit() {
        int (QThread::*exec)() = &LoopState::exec;
        (QThread::currentThread()->*exec)();
    }
};

std::string named(const QWidget* widget) {
    if (!widget) return "nothing";
    return std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString() + "'";
}

}  // namespace

QWidget* frontmostOpen() {
    if (QWidget* menu = openMenu()) return menu;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
}

void NestedLoops::noteAction(int depth) {
    if (depth > 1) {
        ++actionsInside_;
        return;
    }
    actionsInside_ = 0;
    tries_ = 0;
}

bool NestedLoops::shouldLeave(int depth, bool timeUp) const {
    if (depth <= 1) return false;
    return timeUp || depth > 6 || actionsInside_ > kMostActionsInside;
}

std::string NestedLoops::leave(QWidget* fallback) {
    const int way = tries_++ / kTriesEachWay;
    QWidget* open = frontmostOpen();
    if (!open) open = fallback;
    if (way == 0) {
        QPointer<QWidget> escaped = open;
        if (escaped) QTest::keyClick(escaped, Qt::Key_Escape);
        ++escapes_;
        return "Escape out of nested menus and dialogs to " + named(escaped);
    }
    QWidget* popup = openMenu();
    QWidget* modal = QApplication::activeModalWidget();
    if (way == 1 && (popup || modal)) {
        // Escape did not reach it (a key filter of the program took it): it
        // closes as a click outside a menu or the window's close button would.
        QWidget* closing = popup ? popup : modal;
        const std::string what = "close " + named(closing) + " that Escape did not close";
        ++closes_;
        if (auto* dialog = qobject_cast<QDialog*>(closing))
            dialog->reject();
        else
            closing->close();
        return what;
    }
    if (popup || modal) {
        tries_ = kTriesEachWay;  // back to closing it, which may have opened the next
        return "close again what opens in front";
    }
    // Nothing on screen holds the loop: only ending every loop leaves it.
    endedEveryLoop_ = true;
    ++loopsEnded_;
    QThread::currentThread()->exit(0);
    return "end every event loop: a nested loop runs on with nothing on screen";
}

void NestedLoops::allowLoopsAgain() {
    if (!std::exchange(endedEveryLoop_, false)) return;
    LoopState::clearAfterExit();
    actionsInside_ = 0;
    tries_ = 0;
}

}  // namespace tickora::monkey
