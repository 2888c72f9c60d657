// An item of a navigation bar or toolbar: a titled or symbol button, a menu button,
// a custom view, or a fixed or flexible space. The bar that shows the item makes
// its widget; changes to the item after that update the widget in place.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"

namespace tickora {

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
  public:
    enum class Style { Plain, Done };
    enum class SystemItem { Done, Cancel, Close, Add, Edit, Save, Action, FixedSpace, FlexibleSpace };
    using Action = std::function<void()>;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, Style style = Style::Plain,
                                                    Action action = {});
    static std::shared_ptr<BarButtonItem> withImage(std::string systemName, Style style = Style::Plain,
                                                    Action action = {});
    static std::shared_ptr<BarButtonItem> withSystemItem(SystemItem item, Action action = {});
    static std::shared_ptr<BarButtonItem> withCustomView(QWidget* view);
    // A button whose menu opens on the first tap.
    static std::shared_ptr<BarButtonItem> withMenu(std::string title, std::string systemName, MenuPtr menu);
    static std::shared_ptr<BarButtonItem> fixedSpace(int width);
    static std::shared_ptr<BarButtonItem> flexibleSpace();

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& image() const { return image_; }
    void setImage(std::string systemName);
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    void setTintColor(QColor color);
    MenuPtr menu() const { return menu_; }
    void setMenu(MenuPtr menu);
    // The button opens a menu on a tap from the moment it has a provider.
    void setMenuProvider(std::function<MenuPtr()> provider) {
        menuProvider_ = std::move(provider);
        refresh();
    }
    void setAction(Action action) { action_ = std::move(action); }
    int width() const { return width_; }
    bool isFlexibleSpace() const { return kind_ == Kind::Flexible; }
    bool isFixedSpace() const { return kind_ == Kind::Fixed; }
    QWidget* customView() const { return customView_; }
    // The object name of the widget, so tests and style sheets can find it.
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // The widget that shows the item (made on first call, owned by `parent`).
    QWidget* makeWidget(QWidget* parent);
    QWidget* widget() const { return widget_; }

  private:
    enum class Kind { Button, Custom, Fixed, Flexible };
    void refresh();

    Kind kind_ = Kind::Button;
    std::string title_;
    std::string image_;
    std::string identifier_;
    Style style_ = Style::Plain;
    bool enabled_ = true;
    bool hidden_ = false;
    QColor tint_;
    MenuPtr menu_;
    std::function<MenuPtr()> menuProvider_;
    Action action_;
    int width_ = 0;
    QPointer<QWidget> customView_;
    QPointer<QWidget> widget_;
};
using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace tickora
