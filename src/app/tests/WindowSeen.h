// What a user can see of the launched program, as one comparable value: the
// screens shown (and what each presents), the visible widgets' texts and
// switches in every top-level window, the settings and what is stored. Tests
// that ask "did this click do anything?" compare it before and after.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "platform/Value.h"
#include "platform/data/UserDefaults.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "store/CoreDataManager.h"

namespace tickora::apptest {

struct WindowSeen {
    std::string screens;
    std::string widgets;
    Dictionary settings;
    std::string stored;
    bool operator==(const WindowSeen&) const = default;
};

inline void describeScreen(const std::shared_ptr<ViewController>& screen, std::ostringstream& out, int depth = 0) {
    if (!screen || depth > 8) return;
    const ViewController& shown = *screen;
    out << typeid(shown).name() << ":" << screen->title() << "[";
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(screen))
        for (const auto& inner : navigation->viewControllers()) describeScreen(inner, out, depth + 1);
    for (const auto& child : screen->childViewControllers()) describeScreen(child, out, depth + 1);
    out << "]";
    if (auto presented = screen->presentedViewController()) {
        out << "^";
        describeScreen(presented, out, depth + 1);
    }
}

inline void describeWidgets(QWidget* widget, std::ostringstream& out) {
    if (!widget->isVisible()) return;
    if (auto* label = qobject_cast<QLabel*>(widget)) out << "L" << label->text().toStdString() << ";";
    if (auto* field = qobject_cast<QLineEdit*>(widget)) out << "F" << field->text().toStdString() << ";";
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        out << "B" << button->text().toStdString() << button->isChecked() << button->isEnabled() << ";";
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isWindow()) describeWidgets(inner, out);
}

// What shows under `root` and in every visible top-level window (menus, sheets, tips).
inline WindowSeen windowSeen(const std::shared_ptr<ViewController>& root) {
    WindowSeen s;
    std::ostringstream screens, widgets;
    describeScreen(root, screens);
    s.screens = screens.str();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        widgets << "#" << top->metaObject()->className() << ":";
        describeWidgets(top, widgets);
    }
    s.widgets = widgets.str();
    s.settings = UserDefaults::standardUserDefaults().dictionaryRepresentation();
    auto view = CoreDataManager::sharedManager().viewContext();
    for (const char* entity : {"Preset", "Setlist", "SetlistSong", "PracticeEvent", "Tag"})
        s.stored += std::to_string(*view->countForFetchRequest(FetchRequest(entity))) + "/";
    s.stored += std::to_string(view->hasChanges());
    return s;
}

}  // namespace tickora::apptest
