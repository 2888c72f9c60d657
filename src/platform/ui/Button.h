// The platform's button: a title and/or symbol image, actions run on a tap, and an
// optional menu that opens on the first tap when it is the primary action. A menu
// provider, when set, builds the menu again each time it is about to open, so it
// always shows the current state.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"

namespace tickora {

class Button : public QToolButton {
    Q_OBJECT
  public:
    explicit Button(QWidget* parent = nullptr);
    Button(const std::string& title, QWidget* parent = nullptr);

    void setTitle(const std::string& title);
    std::string title() const;
    void setImage(const std::string& systemName, const QColor& tint = QColor());
    void setTintColor(const QColor& color);
    QColor tintColor() const { return tint_; }

    // Runs on every tap (touch-up-inside); actions run in the order they were added.
    void addAction(std::function<void()> action);

    void setMenu(MenuPtr menu);
    MenuPtr menu() const { return menu_; }
    void setShowsMenuAsPrimaryAction(bool shows) { showsMenuAsPrimaryAction_ = shows; }
    bool showsMenuAsPrimaryAction() const { return showsMenuAsPrimaryAction_; }
    // Asked each time the menu is about to open; a null answer keeps the previous menu.
    void addMenuProvider(std::function<MenuPtr()> provider);

    // The QMenu currently open from this button, if any (tests choose from it).
    QMenu* openMenu() const { return openMenu_; }

  private:
    void tapped();
    void presentMenu();
    void applyStyle();

    std::vector<std::function<void()>> actions_;
    std::vector<std::function<MenuPtr()>> menuProviders_;
    MenuPtr menu_;
    bool showsMenuAsPrimaryAction_ = false;
    QColor tint_;
    std::string imageName_;
    // Watched rather than told of its end: the menu is the button's child, so a
    // button going with a menu open ends it inside the button's own destruction.
    QPointer<QMenu> openMenu_;
};

}  // namespace tickora
