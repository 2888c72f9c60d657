/*
 * Turns a tree of Menu and MenuAction elements into QMenus and finds actions in it by title.
 * makeQMenu creates the top QMenu and fill walks the children: inline submenus are flattened into
 * the current menu between separators or section headers, other submenus become nested QMenus, and
 * each visible action becomes a QAction whose trigger calls perform. Destructive actions are
 * marked with a dynamic property that a shared proxy style reads to paint them red. findAction
 * searches the same tree depth-first.
 */
#include "platform/ui/Menu.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "platform/DevLog.h"
#include "platform/ui/ButtonTitle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace tickora {
namespace {

// Name of the dynamic property that fill sets on each QAction and drawControl reads back.
constexpr const char* kDestructiveProperty = "tickoraDestructive";

// QMenu cannot colour one entry; this style paints entries whose action is marked
// destructive in the destructive red, whatever the base style is.
class DestructiveMenuStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem && widget) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                const auto* menu = qobject_cast<const QMenu*>(widget);
                // The style option does not carry the QAction, so it is found by the item
                // rectangle's centre within the menu.
                const QAction* action = menu ? menu->actionAt(item->rect.center()) : nullptr;
                if (action && action->property(kDestructiveProperty).toBool()) {
                    // A copy of the option with every text role set to red, so the entry stays red
                    // in its normal and highlighted states.
                    QStyleOptionMenuItem red(*item);
                    const QColor color = Color::systemRed();
                    red.palette.setColor(QPalette::Text, color);
                    red.palette.setColor(QPalette::ButtonText, color);
                    red.palette.setColor(QPalette::WindowText, color);
                    red.palette.setColor(QPalette::HighlightedText, color);
                    QProxyStyle::drawControl(element, &red, painter, widget);
                    return;
                }
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QStyle* destructiveMenuStyle() {
    // Created once and shared by every QMenu and submenu the code builds.
    static DestructiveMenuStyle* style = new DestructiveMenuStyle();
    return style;
}

}  // namespace

void MenuAction::perform() {
    // An action without a handler only writes a developer log line naming its title.
    if (handler)
        handler(*this);
    else
        DevLog::write("Menu item \"" + title + "\" has no action");
}

std::shared_ptr<MenuAction> MenuAction::actionWithTitle(std::string title, std::string image, Handler handler,
                                                        State state, unsigned attributes) {
    auto action = std::make_shared<MenuAction>();
    action->title = std::move(title);
    action->image = std::move(image);
    action->handler = std::move(handler);
    action->state = state;
    action->attributes = attributes;
    return action;
}

std::shared_ptr<Menu> Menu::menuWithTitle(std::string title, std::vector<MenuElementPtr> children,
                                          std::string image, unsigned options) {
    auto menu = std::make_shared<Menu>();
    menu->title = std::move(title);
    menu->children = std::move(children);
    menu->image = std::move(image);
    menu->options = options;
    return menu;
}

QMenu* Menu::makeQMenu(QWidget* parent) const {
    auto* qmenu = new QMenu(QString::fromStdString(title), parent);
    qmenu->setStyle(destructiveMenuStyle());
    qmenu->setToolTipsVisible(true);
    fill(qmenu);
    return qmenu;
}

void Menu::fill(QMenu* qmenu) const {
    // Set after an inline group, so the next ordinary entry or submenu is separated from the
    // group's last entry.
    bool needsSeparator = false;
    for (const auto& element : children) {
        if (auto sub = std::dynamic_pointer_cast<Menu>(element)) {
            if (sub->isInline()) {
                // An inline group stands apart from its neighbours on both sides.
                if (!qmenu->actions().isEmpty()) {
                    if (sub->title.empty())
                        qmenu->addSeparator();
                    else
                        qmenu->addSection(QString::fromStdString(sub->title));
                } else if (!sub->title.empty()) {
                    qmenu->addSection(QString::fromStdString(sub->title));
                }
                sub->fill(qmenu);
                needsSeparator = true;
                continue;
            }
            if (needsSeparator) qmenu->addSeparator();
            needsSeparator = false;
            // Non-inline submenus get their own QMenu, styled like the parent so destructive
            // entries are also red there.
            QMenu* child = qmenu->addMenu(QString::fromStdString(sub->title));
            child->setStyle(destructiveMenuStyle());
            if (!sub->image.empty()) child->setIcon(Image::systemName(sub->image));
            sub->fill(child);
            continue;
        }
        auto action = std::dynamic_pointer_cast<MenuAction>(element);
        // Hidden actions are skipped, and so is any element that is neither a Menu nor a
        // MenuAction.
        if (!action || action->isHidden()) continue;
        if (needsSeparator) qmenu->addSeparator();
        needsSeparator = false;
        QAction* qaction = qmenu->addAction(buttonText(action->title));
        if (!action->image.empty())
            qaction->setIcon(
                Image::systemName(action->image, action->isDestructive() ? Color::systemRed() : QColor()));
        if (!action->subtitle.empty()) qaction->setToolTip(QString::fromStdString(action->subtitle));
        // Any state other than Off shows the entry as checked; Off leaves it uncheckable.
        if (action->state != MenuAction::State::Off) {
            qaction->setCheckable(true);
            qaction->setChecked(true);
        }
        qaction->setEnabled(!action->isDisabled());
        // Set on every entry, false included, for the style to read when it paints.
        qaction->setProperty(kDestructiveProperty, action->isDestructive());
        // The QMenu holds the element alive for as long as the entry can be chosen.
        QObject::connect(qaction, &QAction::triggered, qaction, [action] { action->perform(); });
    }
}

// Depth-first, in child order, through inline and nested submenus alike; returns the first action
// whose title matches exactly, hidden ones included, or null.
MenuActionPtr Menu::findAction(const std::string& wanted) const {
    for (const auto& element : children) {
        if (auto sub = std::dynamic_pointer_cast<Menu>(element)) {
            if (auto found = sub->findAction(wanted)) return found;
        } else if (auto action = std::dynamic_pointer_cast<MenuAction>(element)) {
            if (action->title == wanted) return action;
        }
    }
    return nullptr;
}

}  // namespace tickora
