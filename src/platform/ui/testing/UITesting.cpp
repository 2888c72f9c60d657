#include "platform/ui/testing/UITesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/Form.h"
#include "platform/ui/PresentationLayer.h"
#include "platform/ui/Transition.h"

namespace tickora::uitest {
namespace {

QString textOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* row = qobject_cast<FormRow*>(widget)) return QString::fromStdString(row->title());
    return {};
}

bool matches(QWidget* widget, const QString& wanted) {
    return textOf(widget) == wanted || widget->accessibleName() == wanted || widget->objectName() == wanted;
}

bool shown(QWidget* widget, QWidget* root) {
    for (QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        if (w->isHidden()) return false;
    }
    return true;
}

Window* resolve(Window* window) {
    return window ? window : Window::keyWindow();
}

QAction* findAction(QMenu* menu, const QString& title) {
    for (QAction* action : menu->actions()) {
        if (action->text() == title && !action->isSeparator()) return action;
        if (QMenu* sub = action->menu()) {
            if (QAction* found = findAction(sub, title)) return found;
        }
    }
    return nullptr;
}

}  // namespace

void ensureApplication() {
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "tickora-tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    Animations::setEnabled(false);
}

QWidget* findControl(QWidget* root, const std::string& titleOrName) {
    if (!root) return nullptr;
    const QString wanted = QString::fromStdString(titleOrName);
    // Search the topmost presentation layers first, as a user sees them.
    std::vector<QWidget*> roots;
    if (auto* window = qobject_cast<Window*>(root)) {
        auto layers = window->presentationLayers();
        roots.assign(layers.rbegin(), layers.rend());
    }
    roots.push_back(root);
    for (QWidget* base : roots) {
        if (matches(base, wanted)) return base;
        for (QWidget* child : base->findChildren<QWidget*>()) {
            if (matches(child, wanted) && shown(child, base)) return child;
        }
    }
    return nullptr;
}

bool tap(QWidget* control) {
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
    std::sort(buttons.begin(), buttons.end(),
              [](QWidget* a, QWidget* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    for (auto* button : buttons) titles.push_back(button->text().toStdString());
    return titles;
}

bool chooseMenuItem(const std::string& title) {
    const QString wanted = QString::fromStdString(title);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (!menu || menu->isHidden()) continue;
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
    QTest::keyClick(layers.back(), Qt::Key_Escape);
}

bool saveScreenshot(QWidget* widget, const std::string& path) {
    if (!widget) return false;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return widget->grab().save(QString::fromStdString(path), "PNG");
}

std::string screenshotPath(const std::string& fileName) {
    const char* dir = std::getenv("TICKORA_SCREENSHOT_DIR");
    std::filesystem::path base = dir && *dir ? dir : std::filesystem::current_path();
    return (base / fileName).string();
}

}  // namespace tickora::uitest
