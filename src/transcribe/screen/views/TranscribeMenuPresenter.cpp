/*
 * Turns a transcribe menu table into the platform's menu elements, recursively, and pops the
 * result up as a QMenu under a widget. Actions and toggles become menu actions carrying their
 * flags and on state. Submenus nest under their titles. Groups become untitled inline menus, and a
 * divider is such a menu with no children.
 */
#include "transcribe/screen/views/TranscribeMenuPresenter.h"

namespace tickora {

namespace {

std::vector<MenuElementPtr> elements(const std::vector<TranscribeMenuItem>& items) {
    std::vector<MenuElementPtr> out;
    for (const TranscribeMenuItem& item : items) {
        switch (item.kind) {
            case TranscribeMenuItem::Kind::action:
            case TranscribeMenuItem::Kind::toggle: {
                // The flags are combined, so an item that is both destructive and disabled gets
                // both attributes.
                unsigned attributes = MenuAction::None;
                if (item.destructive) attributes |= MenuAction::Destructive;
                if (!item.enabled) attributes |= MenuAction::Disabled;
                const auto state = item.isOn ? MenuAction::State::On : MenuAction::State::Off;
                // The callback is copied into the closure, so the menu does not depend on the item
                // table that built it. An empty callback makes the entry do nothing.
                auto run = item.action;
                auto entry = MenuAction::actionWithTitle(item.title, item.image, [run](MenuAction&) {
                    if (run) run();
                }, state, attributes);
                // The reason shows as the greyed entry's tip.
                entry->subtitle = item.disabledReason;
                out.push_back(std::move(entry));
                break;
            }
            case TranscribeMenuItem::Kind::submenu:
                // Children are converted the same way, however deep they nest.
                out.push_back(Menu::menuWithTitle(item.title, elements(item.children), item.image));
                break;
            case TranscribeMenuItem::Kind::group:
                out.push_back(Menu::menuWithTitle("", elements(item.children), "", Menu::DisplayInline));
                break;
            case TranscribeMenuItem::Kind::divider:
                // An empty inline group: a separator between its neighbours.
                out.push_back(Menu::menuWithTitle("", {}, "", Menu::DisplayInline));
                break;
        }
    }
    return out;
}

}  // namespace

MenuPtr makeTranscribeMenu(const std::vector<TranscribeMenuItem>& items) {
    return Menu::menuWithTitle("", elements(items));
}

QMenu* popUpTranscribeMenu(QWidget* anchor, const std::vector<TranscribeMenuItem>& items) {
    MenuPtr menu = makeTranscribeMenu(items);
    QMenu* qmenu = menu->makeQMenu(anchor);
    qmenu->setAttribute(Qt::WA_DeleteOnClose);
    // Opens at the anchor's bottom-left corner in screen coordinates. popup() returns at once
    // without waiting for a choice.
    qmenu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    return qmenu;
}

}  // namespace tickora
