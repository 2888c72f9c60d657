// A pull-down menu as the main screen's models describe it, without Qt: titled
// actions with a symbol name, a check mark or the destructive look, and
// sub-menus that open beside the menu or stand inline as a separated group. The
// widget side turns a description into the interface layer's Menu (and so a
// QMenu); tests read it directly. Menus are built fresh each time they open,
// so a description holds the state of the moment it was made.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tickora {

struct MenuItem {
    enum class Kind { Action, Submenu };

    Kind kind = Kind::Action;
    std::string title;
    // A system-symbol name (the icon factory's names); empty for none.
    std::string image;
    bool checked = false;
    bool destructive = false;
    // Submenus: a separated group inside the parent rather than a menu of its own.
    bool displayInline = false;
    std::vector<MenuItem> children;
    std::function<void()> handler;
    // Why the entry cannot be chosen now; empty while it can. A disabled entry
    // shows greyed out with the reason as its tip, so no entry does nothing silently.
    std::string disabledReason;

    static MenuItem action(std::string title, std::string image, std::function<void()> handler);
    static MenuItem destructiveAction(std::string title, std::string image, std::function<void()> handler);
    static MenuItem checkedAction(std::string title, std::string image, bool checked,
                                  std::function<void()> handler);
    static MenuItem submenu(std::string title, std::string image, std::vector<MenuItem> children);
    static MenuItem disabledAction(std::string title, std::string image, std::string reason);
    static MenuItem inlineGroup(std::vector<MenuItem> children, std::string title = {});

    bool isSubmenu() const { return kind == Kind::Submenu; }
    bool isDisabled() const { return !disabledReason.empty(); }
    void perform() const {
        if (handler) handler();
    }

    // Depth-first through the sub-menus; null when no action has the title.
    const MenuItem* findAction(const std::string& wanted) const;
    // The titles of the actions, inline groups flattened, sub-menus by their own title.
    std::vector<std::string> titles() const;
    // The action's handler, run as a choice in the open menu would; false when missing.
    bool choose(const std::string& wanted) const;
    // Every action, depth-first through sub-menus and inline groups, in menu order:
    // what a walk over each entry of a menu needs.
    std::vector<const MenuItem*> actions() const;

    // A menu can stay open while what it was built for is deleted elsewhere
    // (the library's other pane, an import, a sync). Every handler below this
    // entry then checks `stillValid` first and does nothing once it is false.
    MenuItem onlyWhile(std::function<bool()> stillValid) &&;
};

// The menu a button opens: a title (empty for none) and its entries.
using MenuDescription = MenuItem;

}  // namespace tickora
