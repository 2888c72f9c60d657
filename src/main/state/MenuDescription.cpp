/*
 * Builds menu descriptions as a plain tree of MenuItem values and answers queries on them. The
 * factory functions all build on action or submenu and then set one flag. The queries walk the
 * children depth-first. findAction and actions look inside every sub-menu. titles flattens only
 * the inline groups. choose finds an action by title and runs it unless it is disabled. onlyWhile
 * consumes the item and wraps every handler in the tree behind one validity check.
 */
#include "main/state/MenuDescription.h"

namespace tickora {

MenuItem MenuItem::action(std::string title, std::string image, std::function<void()> handler) {
    // A default item is an enabled, unchecked, non-destructive action.
    MenuItem item;
    item.title = std::move(title);
    item.image = std::move(image);
    item.handler = std::move(handler);
    return item;
}

MenuItem MenuItem::destructiveAction(std::string title, std::string image, std::function<void()> handler) {
    MenuItem item = action(std::move(title), std::move(image), std::move(handler));
    item.destructive = true;
    return item;
}

MenuItem MenuItem::checkedAction(std::string title, std::string image, bool checked,
                                 std::function<void()> handler) {
    MenuItem item = action(std::move(title), std::move(image), std::move(handler));
    item.checked = checked;
    return item;
}

MenuItem MenuItem::submenu(std::string title, std::string image, std::vector<MenuItem> children) {
    MenuItem item;
    item.kind = Kind::Submenu;
    item.title = std::move(title);
    item.image = std::move(image);
    item.children = std::move(children);
    return item;
}

MenuItem MenuItem::disabledAction(std::string title, std::string image, std::string reason) {
    MenuItem item = action(std::move(title), std::move(image), {});
    // An empty reason is replaced with a default, so the item always counts as disabled even when
    // no reason is given.
    item.disabledReason = reason.empty() ? std::string("Not available") : std::move(reason);
    return item;
}

MenuItem MenuItem::inlineGroup(std::vector<MenuItem> children, std::string title) {
    // An inline group is a sub-menu with no image, marked to show inside its parent. Its title
    // defaults to empty.
    MenuItem item = submenu(std::move(title), {}, std::move(children));
    item.displayInline = true;
    return item;
}

const MenuItem* MenuItem::findAction(const std::string& wanted) const {
    for (const MenuItem& child : children) {
        // A sub-menu's own title is never matched; only its actions are searched. Among duplicate
        // titles, the first found depth-first wins.
        if (child.isSubmenu()) {
            if (const MenuItem* found = child.findAction(wanted)) return found;
        } else if (child.title == wanted) {
            return &child;
        }
    }
    return nullptr;
}

std::vector<std::string> MenuItem::titles() const {
    std::vector<std::string> out;
    for (const MenuItem& child : children) {
        // Non-inline sub-menus contribute only their own title, not their children's.
        if (child.isSubmenu() && child.displayInline) {
            for (std::string& title : child.titles()) out.push_back(std::move(title));
        } else {
            out.push_back(child.title);
        }
    }
    return out;
}

bool MenuItem::choose(const std::string& wanted) const {
    const MenuItem* found = findAction(wanted);
    // A disabled or missing action returns false without running. An enabled action with no
    // handler still returns true.
    if (!found || found->isDisabled()) return false;
    found->perform();
    return true;
}

std::vector<const MenuItem*> MenuItem::actions() const {
    std::vector<const MenuItem*> out;
    for (const MenuItem& child : children) {
        // Unlike titles, this descends into every sub-menu, inline or not.
        if (child.isSubmenu()) {
            for (const MenuItem* inner : child.actions()) out.push_back(inner);
        } else {
            out.push_back(&child);
        }
    }
    return out;
}

MenuItem MenuItem::onlyWhile(std::function<bool()> stillValid) && {
    if (handler) {
        // The predicate runs each time the handler fires, not when the menu is built. Items
        // without a handler stay as they are.
        handler = [valid = stillValid, run = std::move(handler)] {
            if (valid()) run();
        };
    }
    // Every child, at any depth, gets a copy of the same predicate.
    for (MenuItem& child : children) child = std::move(child).onlyWhile(stillValid);
    return std::move(*this);
}

}  // namespace tickora
