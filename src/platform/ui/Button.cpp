/*
 * A QToolButton whose clicked signal goes to tapped, which opens the menu when it is the primary
 * action and runs the added actions otherwise. Its look comes from a style sheet built from the
 * tint, and its tool-button style from whether it has an image and a title.
 */
#include "platform/ui/Button.h"

#include "platform/DevLog.h"
#include "platform/ui/ButtonTitle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace tickora {

Button::Button(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(22, 22));
    connect(this, &QToolButton::clicked, this, [this] { tapped(); });
    applyStyle();
}

Button::Button(const std::string& title, QWidget* parent) : Button(parent) {
    setTitle(title);
}

void Button::setTitle(const std::string& title) {
    setText(buttonText(title));
    // No image shows text only; an image with an empty title shows the icon only.
    setToolButtonStyle(imageName_.empty() ? Qt::ToolButtonTextOnly
                       : title.empty()    ? Qt::ToolButtonIconOnly
                                          : Qt::ToolButtonTextBesideIcon);
}

std::string Button::title() const {
    return plainTitle(text());
}

void Button::setImage(const std::string& systemName, const QColor& tint) {
    imageName_ = systemName;
    if (tint.isValid()) tint_ = tint;
    setIcon(systemName.empty()
                ? QIcon()
                : Image::systemName(systemName, tintColor().isValid() ? tint_ : Color::tint()));
    // Re-applying the title sets the tool-button style for the new image; title() undoes the '&'
    // escaping so it is not doubled.
    setTitle(title());
}

void Button::setTintColor(const QColor& color) {
    tint_ = color;
    if (!imageName_.empty()) setImage(imageName_);
    applyStyle();
}

void Button::applyStyle() {
    const QColor color = tint_.isValid() ? tint_ : Color::tint();
    setStyleSheet(QString::fromStdString("QToolButton { color: " + styleSheetColor(color) +
                                         "; border: none; padding: 4px 6px; font-size: 15px; }"
                                         "QToolButton:disabled { color: " +
                                         styleSheetColor(Color::systemGray()) + "; }"));
}

void Button::addAction(std::function<void()> action) {
    // A button given nothing to do stays a button that does nothing: an empty
    // action would end the program at the first click.
    if (!action) {
        DevLog::write("Button " + objectName().toStdString() + " \"" + text().toStdString() + "\" was given no action");
        return;
    }
    actions_.push_back(std::move(action));
}

void Button::setMenu(MenuPtr menu) {
    menu_ = std::move(menu);
}

void Button::addMenuProvider(std::function<MenuPtr()> provider) {
    menuProviders_.push_back(std::move(provider));
}

void Button::tapped() {
    // With no menu and no provider, a button marked for menus still runs its actions.
    if (showsMenuAsPrimaryAction_ && (menu_ || !menuProviders_.empty())) {
        presentMenu();
        return;
    }
    // Iterates a copy so an action that adds actions does not invalidate the loop.
    auto actions = actions_;
    for (auto& action : actions) action();
}

void Button::presentMenu() {
    for (auto& provider : menuProviders_) {
        // Providers run in order and the last non-null answer wins.
        if (auto rebuilt = provider()) menu_ = rebuilt;
    }
    if (!menu_) return;
    // Only one menu is open at a time; WA_DeleteOnClose frees the closed one and the QPointer then
    // reads null.
    if (openMenu_) openMenu_->close();
    QMenu* qmenu = menu_->makeQMenu(this);
    qmenu->setAttribute(Qt::WA_DeleteOnClose);
    openMenu_ = qmenu;
    qmenu->popup(mapToGlobal(QPoint(0, height())));
}

}  // namespace tickora
