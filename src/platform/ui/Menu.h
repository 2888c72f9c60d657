// Pull-down menus in the platform's shape: a Menu holds actions and sub-menus,
// built fresh by the screen each time it opens, and rendered as a QMenu.
#pragma once

#include <QMenu>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tickora {

class MenuElement {
  public:
    virtual ~MenuElement() = default;
    std::string title;
    std::string image;  // a system-symbol name; empty for none
    std::string subtitle;
};
using MenuElementPtr = std::shared_ptr<MenuElement>;

class MenuAction : public MenuElement {
  public:
    enum class State { Off, On, Mixed };
    enum Attributes : unsigned {
        None = 0,
        Destructive = 1,
        Disabled = 2,
        Hidden = 4,
        KeepsMenuPresented = 8
    };
    using Handler = std::function<void(MenuAction&)>;

    static std::shared_ptr<MenuAction> actionWithTitle(std::string title, std::string image = {},
                                                       Handler handler = {}, State state = State::Off,
                                                       unsigned attributes = None);

    State state = State::Off;
    unsigned attributes = None;
    std::string identifier;
    Handler handler;

    bool isDestructive() const { return attributes & Destructive; }
    bool isDisabled() const { return attributes & Disabled; }
    bool isHidden() const { return attributes & Hidden; }
    // Runs the handler; an entry without one does nothing and says so in the log.
    void perform();
};
using MenuActionPtr = std::shared_ptr<MenuAction>;

class Menu : public MenuElement {
  public:
    enum Options : unsigned { None = 0, DisplayInline = 1, Destructive = 2, SingleSelection = 4 };

    static std::shared_ptr<Menu> menuWithTitle(std::string title, std::vector<MenuElementPtr> children,
                                               std::string image = {}, unsigned options = None);

    unsigned options = None;
    std::vector<MenuElementPtr> children;

    bool isInline() const { return options & DisplayInline; }

    // Builds the QMenu (owned by `parent`); inline menus become separated groups,
    // others submenus. Choosing an entry calls its handler.
    QMenu* makeQMenu(QWidget* parent) const;

    // Depth-first search by title through this menu and its sub-menus.
    MenuActionPtr findAction(const std::string& title) const;

  private:
    void fill(QMenu* qmenu) const;
};
using MenuPtr = std::shared_ptr<Menu>;

}  // namespace tickora
