/*
 * Drives the program's windows with random user input; every choice comes from a generator seeded
 * at construction. step picks a root (the open menu, then the modal dialog, else a visible
 * top-level window) and notes the screens shown, then rolls one action. Most actions pick a
 * visible, enabled, on-screen child of that root and a point in it. Each action is written to the
 * ActionLog before it is sent through QTest or a synthetic event. A QPointer holds the target
 * where an event may destroy it part way through an action.
 */
#include "app/monkey/WindowMonkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace tickora::monkey {
namespace {

// Keys a user presses, Escape apart (it has its own action).
const std::array<Qt::Key, 22> kKeys = {
    Qt::Key_Space,  Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
    Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Tab,       Qt::Key_0,      Qt::Key_1,    Qt::Key_5,
    Qt::Key_9,      Qt::Key_A,      Qt::Key_N,         Qt::Key_T,      Qt::Key_Plus, Qt::Key_Minus,
    Qt::Key_Period, Qt::Key_M,      Qt::Key_PageDown,  Qt::Key_Home,
};

// Matching on the class name also catches custom controls that do not derive from QAbstractButton.
// Any class whose name contains one of these words counts.
bool isButtonOrRow(const QWidget* widget) {
    if (qobject_cast<const QAbstractButton*>(widget)) return true;
    const QString kind = QString::fromLatin1(widget->metaObject()->className());
    return kind.contains("Button") || kind.contains("Cell") || kind.contains("Segmented") ||
           kind.contains("Row") || kind.contains("Switch") || kind.contains("Stepper");
}

// Labels are cut to 40 characters. The text serves both the log and the quit check.
std::string textOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text().toStdString();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text().left(40).toStdString();
    return widget->accessibleName().toStdString();
}

}  // namespace

// The match ignores case, so "Quit" and "Exit Tickora" both match.
bool quitsTheProgram(const std::string& text) {
    const QString t = QString::fromStdString(text).toLower();
    return t.contains("quit") || t.contains("exit tickora");
}

QWidget* openMenu() {
    // If several menus are visible, the order of topLevelWidgets decides which one is returned.
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(widget) && widget->isVisible()) return widget;
    return nullptr;
}

WindowMonkey::WindowMonkey(std::uint64_t seed, ActionLog& log) : random_(seed), log_(log) {}

QWidget* WindowMonkey::root() {
    // A menu or modal dialog takes the input, so an action sent behind it would be lost.
    if (QWidget* popup = openMenu()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !widget->isMinimized() && widget->width() > 0 && widget->height() > 0)
            windows.push_back(widget);
    if (windows.empty()) return nullptr;
    // The active window most of the time, as a user works in the window in front.
    QWidget* active = QApplication::activeWindow();
    // The 0..3 roll is above zero three times in four; otherwise any visible window is picked, the
    // active one included.
    if (active && active->isVisible() && std::uniform_int_distribution<int>(0, 3)(random_) > 0) return active;
    return windows[std::uniform_int_distribution<std::size_t>(0, windows.size() - 1)(random_)];
}

std::vector<QWidget*> WindowMonkey::candidates(QWidget* root, bool preferButtons) {
    std::vector<QWidget*> found;
    const QRect area = root->rect();
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->width() < 2 || widget->height() < 2)
            continue;
        // Children that are windows of their own are skipped: their coordinates do not lie in the
        // root.
        if (widget->window() != root->window()) continue;
        // Only what lies on screen: a widget scrolled or laid out of sight is not there to click.
        const QRect inRoot(widget->mapTo(root, QPoint(0, 0)), widget->size());
        // A widget at y 900 in a root 600 high does not intersect it and is skipped.
        if (!area.intersects(inRoot)) continue;
        if (quitsTheProgram(textOf(widget))) continue;
        if (preferButtons && !isButtonOrRow(widget)) continue;
        found.push_back(widget);
    }
    return found;
}

QWidget* WindowMonkey::pickWidget(QWidget* root) {
    // Three times in four a button or a row, as a user mostly clicks those.
    const bool buttons = std::uniform_int_distribution<int>(0, 3)(random_) > 0;
    std::vector<QWidget*> found = candidates(root, buttons);
    // Without buttons or rows, any candidate will do; with none at all, the root itself takes the
    // action.
    if (found.empty() && buttons) found = candidates(root, false);
    if (found.empty()) return root;
    return found[std::uniform_int_distribution<std::size_t>(0, found.size() - 1)(random_)];
}

QPoint WindowMonkey::pointIn(QWidget* widget) {
    // The middle most of the time (where a button takes a click), else anywhere in it.
    if (std::uniform_int_distribution<int>(0, 2)(random_) > 0) return widget->rect().center();
    return QPoint(std::uniform_int_distribution<int>(0, std::max(0, widget->width() - 1))(random_),
                  std::uniform_int_distribution<int>(0, std::max(0, widget->height() - 1))(random_));
}

// Reads like QPushButton 'ok' "OK" in QDialog, skipping any part that is empty.
std::string WindowMonkey::describe(QWidget* widget) const {
    if (!widget) return "(nothing)";
    std::string out = widget->metaObject()->className();
    if (!widget->objectName().isEmpty()) out += " '" + widget->objectName().toStdString() + "'";
    const std::string text = textOf(widget);
    if (!text.empty()) out += " \"" + text + "\"";
    out += " in ";
    out += widget->window()->metaObject()->className();
    return out;
}

// The action is logged before it is sent, so an action that crashes is still in the dump.
void WindowMonkey::record(const std::string& what, QWidget* widget) {
    log_.record(what + " " + describe(widget));
    ++sent_;
}

void WindowMonkey::click(QWidget* root) {
    QPointer<QWidget> target = pickWidget(root);
    const QPoint at = pointIn(target);
    record("click at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " on", target);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    // The press may close or delete the target (a button that closes its dialog), and then the
    // release is skipped.
    if (target) QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

void WindowMonkey::doubleClick(QWidget* root) {
    QPointer<QWidget> target = pickWidget(root);
    const QPoint at = pointIn(target);
    record("double click on", target);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
}

void WindowMonkey::rightClick(QWidget* root) {
    QPointer<QWidget> target = pickWidget(root);
    const QPoint at = pointIn(target);
    record("right click on", target);
    QTest::mousePress(target, Qt::RightButton, {}, at);
    if (!target) return;
    QTest::mouseRelease(target, Qt::RightButton, {}, at);
    if (!target) return;
    // The context-menu event is sent explicitly, after the release, so widgets that open a menu on
    // it get one at the same point.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &menu);
}

void WindowMonkey::drag(QWidget* root) {
    QPointer<QWidget> target = pickWidget(root);
    const QPoint from = pointIn(target);
    // Each offset lies in -200..200. The six moves split it evenly: dx -120 gives -20, -40, and so
    // on to -120.
    const int dx = std::uniform_int_distribution<int>(-200, 200)(random_);
    const int dy = std::uniform_int_distribution<int>(-200, 200)(random_);
    record("drag by " + std::to_string(dx) + "," + std::to_string(dy) + " from", target);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    // Moves sent as the window system sends them, button held (the test
    // library's move only sets the cursor and runs the event loop).
    for (int i = 1; i <= 6 && target; ++i) {
        const QPoint at = from + QPoint(dx * i / 6, dy * i / 6);
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    // The button is released at the end point even when that lies outside the widget.
    if (target) QTest::mouseRelease(target, Qt::LeftButton, {}, from + QPoint(dx, dy));
}

void WindowMonkey::wheel(QWidget* root) {
    QPointer<QWidget> target = pickWidget(root);
    const QPoint at = pointIn(target);
    // Each notch is 120 units of angle delta; a roll of zero sends a wheel event that does not
    // move.
    const int notches = std::uniform_int_distribution<int>(-3, 3)(random_);
    record("wheel " + std::to_string(notches) + " on", target);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void WindowMonkey::keyPress(QWidget* root) {
    const Qt::Key key = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
    // Keys go where the user's keyboard goes: the focused widget of the window in front.
    QWidget* focus = QApplication::focusWidget();
    // The focused widget is used only if it belongs to the root's window; otherwise the root takes
    // the key.
    QWidget* target = focus && focus->window() == root->window() ? focus : root;
    // Shift is held one time in ten.
    const bool shift = std::uniform_int_distribution<int>(0, 9)(random_) == 0;
    record(std::string("key ") + QKeySequence(key).toString().toStdString() + (shift ? " with Shift" : "") +
               " to",
           target);
    QTest::keyClick(target, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void WindowMonkey::escape(QWidget* root) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && focus->window() == root->window() ? focus : root;
    record("Escape to", target);
    QTest::keyClick(target, Qt::Key_Escape);
}

void WindowMonkey::menuChoice() {
    auto* menu = qobject_cast<QMenu*>(openMenu());
    if (!menu) return;
    std::vector<QAction*> actions;
    for (QAction* action : menu->actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
            !quitsTheProgram(action->text().toStdString()))
            actions.push_back(action);
    // A menu with nothing to choose is left with Escape, so it does not stay open.
    if (actions.empty()) {
        escape(menu);
        return;
    }
    QAction* action = actions[std::uniform_int_distribution<std::size_t>(0, actions.size() - 1)(random_)];
    // Logged directly rather than through record, so the line names the action's text along with
    // the menu.
    log_.record("menu choice \"" + action->text().toStdString() + "\" in " + describe(menu));
    ++sent_;
    // Clicked where the item is drawn, as a user chooses it (a submenu opens).
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

bool WindowMonkey::step() {
    QWidget* target = root();
    if (!target) return false;
    noteScreens();
    // An open menu is chosen from, or left with Escape.
    if (qobject_cast<QMenu*>(target)) {
        // One time in six the menu is left with Escape.
        if (std::uniform_int_distribution<int>(0, 5)(random_) == 0)
            escape(target);
        else
            menuChoice();
        return true;
    }
    // Out of 100: 55 clicks, 6 double clicks, 6 right clicks, 7 drags, 6 wheel turns, 15 key
    // presses and 5 Escapes.
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    if (roll < 55)
        click(target);
    else if (roll < 61)
        doubleClick(target);
    else if (roll < 67)
        rightClick(target);
    else if (roll < 74)
        drag(target);
    else if (roll < 80)
        wheel(target);
    else if (roll < 95)
        keyPress(target);
    else
        escape(target);
    return true;
}

void WindowMonkey::noteScreens(const std::string& extra) {
    // The extra name lets a caller count a screen that is not a top-level widget.
    if (!extra.empty()) screens_.insert(extra);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible()) continue;
        std::string name = widget->metaObject()->className();
        // The title is part of the name, so two dialogs of one class with different titles count
        // as two screens.
        if (!widget->windowTitle().isEmpty()) name += " \"" + widget->windowTitle().toStdString() + "\"";
        screens_.insert(name);
    }
}

}  // namespace tickora::monkey
