/*
 * Drives the UI from tests. It creates the application, finds widgets by text, accessible name or
 * object name, taps them, walks presented screens and alerts, and synthesizes mouse, context-menu
 * and drop events. A file-wide clock stamps every synthetic mouse event and only moves forward, so
 * gestures that depend on speed see repeatable intervals. Colour helpers measure contrast in
 * captured images, and the screenshot helpers write PNG files under a directory taken from the
 * environment.
 */
#include "platform/ui/testing/UITesting.h"

#include "platform/ui/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ui/ButtonTitle.h"
#include "platform/ui/Form.h"
#include "platform/ui/PresentationLayer.h"
#include "platform/ui/Transition.h"

namespace tickora::uitest {
namespace {

QString textOf(QWidget* widget) {
    // Button titles go through plainTitle before comparison. Labels give their text, form rows
    // their title, and any other widget gives an empty QString.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return QString::fromStdString(plainTitle(button->text()));
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* row = qobject_cast<FormRow*>(widget)) return QString::fromStdString(row->title());
    return {};
}

bool matches(QWidget* widget, const QString& wanted) {
    // A widget matches on its text, its accessible name or its object name, whichever fits.
    return textOf(widget) == wanted || widget->accessibleName() == wanted || widget->objectName() == wanted;
}

bool shown(QWidget* widget, QWidget* root) {
    // Shown relative to root: every widget from this one up to root, but not root itself, must be
    // unhidden.
    for (QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        if (w->isHidden()) return false;
    }
    return true;
}

Window* resolve(Window* window) {
    // A null window means the key window.
    return window ? window : Window::keyWindow();
}

QAction* findAction(QMenu* menu, const QString& title) {
    for (QAction* action : menu->actions()) {
        // Separators are never returned. Submenus are searched depth-first, so the first match in
        // menu order wins.
        if (QString::fromStdString(plainTitle(action->text())) == title && !action->isSeparator())
            return action;
        if (QMenu* sub = action->menu()) {
            if (QAction* found = findAction(sub, title)) return found;
        }
    }
    return nullptr;
}

}  // namespace

void ensureApplication() {
    if (!QApplication::instance()) {
        // argc and argv are static because QApplication keeps references to them for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "tickora-tests";
        static char* argv[] = {name, nullptr};
        // The application is created once and not deleted here; later calls reuse it.
        new QApplication(argc, argv);
    }
    // Runs on every call, so each test that calls this gets instant transitions.
    Animations::setEnabled(false);
}

ApplicationLook::ApplicationLook() {
    // Installs the default theme over a reset one for this object's lifetime; the destructor
    // resets and reapplies the theme.
    Theme::reset();
    Theme::installDefaults();
    Theme::apply();
}

ApplicationLook::~ApplicationLook() {
    Theme::reset();
    Theme::apply();
}

QWidget* findControl(QWidget* root, const std::string& titleOrName) {
    if (!root) return nullptr;
    const QString wanted = QString::fromStdString(titleOrName);
    // Search the topmost presentation layers first, as a user sees them.
    std::vector<QWidget*> roots;
    if (auto* window = qobject_cast<Window*>(root)) {
        auto layers = window->presentationLayers();
        // Layers come lowest first, so they are reversed to search the topmost first. The root
        // itself is searched last.
        roots.assign(layers.rbegin(), layers.rend());
    }
    roots.push_back(root);
    for (QWidget* base : roots) {
        // The base matches with no visibility check, while its descendants must also be shown
        // relative to it.
        if (matches(base, wanted)) return base;
        for (QWidget* child : base->findChildren<QWidget*>()) {
            if (matches(child, wanted) && shown(child, base)) return child;
        }
    }
    return nullptr;
}

bool tap(QWidget* control) {
    // A null or disabled control is refused. Buttons are clicked through their own API, and any
    // other widget gets a left click at its centre.
    if (!control || !control->isEnabled()) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
        return true;
    }
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    return true;
}

bool tapControl(QWidget* root, const std::string& titleOrName) {
    return tap(findControl(root, titleOrName));
}

std::shared_ptr<ViewController> topPresented(Window* window) {
    window = resolve(window);
    if (!window || !window->rootViewController()) return nullptr;
    std::shared_ptr<ViewController> top;
    // Follows presentedViewController from the root to the last screen in the chain; the result is
    // null when nothing is presented.
    for (auto vc = window->rootViewController()->presentedViewController(); vc;
         vc = vc->presentedViewController())
        top = vc;
    return top;
}

std::shared_ptr<AlertController> topAlert(Window* window) {
    return std::dynamic_pointer_cast<AlertController>(topPresented(window));
}

bool tapAlertAction(const std::string& title, Window* window) {
    auto alert = topAlert(window);
    if (!alert) return false;
    auto action = alert->actionWithTitle(title);
    // Fails when the top presentation is not an alert, has no action with that title, or the
    // action has no button.
    if (!action || !action->button()) return false;
    return tap(action->button());
}

std::vector<std::string> alertButtonTitles(Window* window) {
    std::vector<std::string> titles;
    auto alert = topAlert(window);
    if (!alert) return titles;
    std::vector<QAbstractButton*> buttons;
    for (auto* button : alert->view()->findChildren<QAbstractButton*>("alertAction"))
        buttons.push_back(button);
    // Sorted by y and then x, so titles read row by row and left to right within a row.
    std::sort(buttons.begin(), buttons.end(),
              [](QWidget* a, QWidget* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    for (auto* button : buttons) titles.push_back(plainTitle(button->text()));
    return titles;
}

bool chooseMenuItem(const std::string& title) {
    const QString wanted = QString::fromStdString(title);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (!menu || menu->isHidden()) continue;
        // Only visible menus and enabled actions count. The first open menu that holds the action
        // wins, and that menu is closed before the action fires.
        if (QAction* action = findAction(menu, wanted); action && action->isEnabled()) {
            menu->close();
            action->trigger();
            return true;
        }
    }
    return false;
}

std::string labelText(QWidget* root, const std::string& objectNameOrTitle) {
    return textOf(findControl(root, objectNameOrTitle)).toStdString();
}

void pressEscape(Window* window) {
    window = resolve(window);
    if (!window) return;
    auto layers = window->presentationLayers();
    if (layers.empty()) return;
    // Escape goes only to the topmost layer; with nothing presented, nothing is sent.
    QTest::keyClick(layers.back(), Qt::Key_Escape);
}

namespace {

// Input events carry times; a drag's speed comes from them, so tests set them.
ulong gEventTime = 1000000;

void sendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
               Qt::MouseButtons buttons, ulong time) {
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, buttons,
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    // Stamped with the test clock rather than the current time.
    event.setTimestamp(time);
    QApplication::sendEvent(widget, &event);
}

// The widget a press at `point` reaches first, as the window system would pick it.
QWidget* target(QWidget* widget, QPoint& point) {
    // Finds the child under the point and rewrites the point in that child's coordinates for the
    // caller.
    QWidget* child = widget->childAt(point);
    if (!child) return widget;
    point = child->mapFrom(widget, point);
    return child;
}

}  // namespace

void drag(QWidget* widget, QPoint from, QPoint to, int steps, bool pauseBeforeRelease) {
    if (!widget || steps < 1) return;
    QPoint local = from;
    // The receiver is chosen once, at the press. A QPointer is used because the receiver may be
    // deleted during the drag.
    QPointer<QWidget> receiver = target(widget, local);
    // The receiver keeps the pointer for the whole drag, and may move meanwhile (a
    // swiped row does): each point is mapped into it as it stands at that moment.
    auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // If the receiver has been deleted, the rest of the drag goes to widget.
        QWidget* to = receiver ? receiver.data() : widget;
        sendMouse(to, type, to == widget ? point : to->mapFrom(widget, point), button, buttons, gEventTime);
    };
    // The press comes 1000 ms after the previous event and the moves follow 100 ms apart.
    gEventTime += 1000;
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        gEventTime += 100;
        // Multiplying before dividing keeps integer points on the line, and the last step lands
        // exactly on to. Example: with steps 3 from (0,0) to (30,0), the moves reach x 10, 20 and
        // 30.
        send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    }
    // The release comes 10 ms after the last move, or 500 ms after it when pausing. A 500 ms pause
    // leaves the last move outside VelocityTracker's 150 ms window, so such a tracker reads no
    // speed.
    gEventTime += pauseBeforeRelease ? 500 : 10;
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void press(QWidget* widget, QPoint point) {
    QWidget* receiver = target(widget, point);
    gEventTime += 1000;
    sendMouse(receiver, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, gEventTime);
}

void release(QWidget* widget, QPoint point) {
    QWidget* receiver = target(widget, point);
    gEventTime += 100;
    sendMouse(receiver, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, gEventTime);
}

void rightClick(QWidget* widget, QPoint point) {
    QWidget* receiver = target(widget, point);
    gEventTime += 1000;
    sendMouse(receiver, QEvent::MouseButtonPress, point, Qt::RightButton, Qt::RightButton, gEventTime);
    // The order is press, then context-menu event, then release, and the release is stamped 50 ms
    // after the press.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, point, receiver->mapToGlobal(point));
    QApplication::sendEvent(receiver, &menu);
    sendMouse(receiver, QEvent::MouseButtonRelease, point, Qt::RightButton, Qt::NoButton, gEventTime + 50);
}

double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            // Linearises each sRGB channel into luminance. The ratio is (lighter + 0.05) / (darker
            // + 0.05), so black against white gives 1.05 / 0.05 = 21 and equal colours give 1.
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor inkColor(const QImage& image, const QRect& rect, const QColor& background) {
    QColor ink = background;
    // With a start of 1.0, a pixel is taken only when it differs in luminance from the background;
    // if none does, the background is returned.
    double most = 1.0;
    // The rect is clipped to the image, so a rect wholly outside it scans nothing.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor here = image.pixelColor(x, y);
            const double ratio = contrastRatio(here, background);
            if (ratio > most) {
                most = ratio;
                ink = here;
            }
        }
    return ink;
}

bool dropMimeData(QWidget* widget, QPoint point, QMimeData* mime) {
    // Takes ownership of mime at once, so it is deleted on every return, including the early ones.
    std::unique_ptr<QMimeData> owned(mime);
    if (!widget || !mime) return false;
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // A refused enter stops the drop. A refused move is followed by a leave event before returning
    // false.
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(point, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(widget, &leave);
        return false;
    }
    QDropEvent drop(QPointF(point), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

bool saveScreenshot(QWidget* widget, const std::string& path) {
    if (!widget) return false;
    // Creates the parent directories first. The result says whether the PNG was written.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return widget->grab().save(QString::fromStdString(path), "PNG");
}

std::string screenshotPath(const std::string& fileName) {
    const char* dir = std::getenv("TICKORA_SCREENSHOT_DIR");
    // When TICKORA_SCREENSHOT_DIR is unset or empty, the working directory is used.
    std::filesystem::path base = dir && *dir ? dir : std::filesystem::current_path();
    return (base / fileName).string();
}

bool mapsFileHolding(const std::string& part) {
    // Scans this process's Linux memory map line by line for the substring. If the file cannot be
    // opened, nothing is read and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tickora::uitest
