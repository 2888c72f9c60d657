/*
 * Static factories build shared bar items, and makeWidget turns one into its widget when a bar
 * asks for it. Setters store the value and call refresh, which does nothing until the widget
 * exists, so an item can be set up before or after it is shown. Button items get a Button whose
 * callbacks reach the item through a weak pointer, so the item must live in a shared_ptr, as every
 * factory ensures.
 */
#include "platform/ui/BarButtonItem.h"

#include <QFont>
#include <QLayout>

namespace tickora {
namespace {

// A bar takes an item's widget out of its row when another screen's items
// replace them, and hides it there. A later change to the item (enabled, title)
// must not show it again at its old place over the new items: only a bar that
// lays the widget out shows it.
bool isLaidOutByItsBar(const QWidget* widget) {
    // A widget with no parent, or whose parent has no layout, counts as laid out; indexOf gives -1
    // only when the parent's layout no longer holds it.
    const QWidget* parent = widget->parentWidget();
    return !parent || !parent->layout() || parent->layout()->indexOf(widget) >= 0;
}

}  // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Style style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = std::move(title);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::string systemName, Style style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->image_ = std::move(systemName);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

// Done and Save get Style::Done, which refresh shows in bold.
std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(SystemItem system, Action action) {
    switch (system) {
        case SystemItem::Done:
            return withTitle("Done", Style::Done, std::move(action));
        case SystemItem::Cancel:
            return withTitle("Cancel", Style::Plain, std::move(action));
        case SystemItem::Save:
            return withTitle("Save", Style::Done, std::move(action));
        case SystemItem::Edit:
            return withTitle("Edit", Style::Plain, std::move(action));
        case SystemItem::Close:
            return withImage("xmark", Style::Plain, std::move(action));
        case SystemItem::Add:
            return withImage("plus", Style::Plain, std::move(action));
        case SystemItem::Action:
            return withImage("square.and.arrow.up", Style::Plain, std::move(action));
        case SystemItem::FixedSpace:
            return fixedSpace(8);
        case SystemItem::FlexibleSpace:
            return flexibleSpace();
    }
    // A value outside the listed cases gets an untitled plain button.
    return withTitle("");
}

// The view is held through a QPointer: if it is deleted before makeWidget runs, an empty QWidget
// stands in for it.
std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(QWidget* view) {
    auto item = std::make_shared<BarButtonItem>();
    item->kind_ = Kind::Custom;
    item->customView_ = view;
    return item;
}

// The kind stays Button, so refresh makes the menu the primary action because menu_ is set.
std::shared_ptr<BarButtonItem> BarButtonItem::withMenu(std::string title, std::string systemName,
                                                       MenuPtr menu) {
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = std::move(title);
    item->image_ = std::move(systemName);
    item->menu_ = std::move(menu);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(int width) {
    auto item = std::make_shared<BarButtonItem>();
    item->kind_ = Kind::Fixed;
    item->width_ = width;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    auto item = std::make_shared<BarButtonItem>();
    item->kind_ = Kind::Flexible;
    return item;
}

void BarButtonItem::setTitle(std::string title) {
    title_ = std::move(title);
    refresh();
}

void BarButtonItem::setImage(std::string systemName) {
    image_ = std::move(systemName);
    refresh();
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    refresh();
}

void BarButtonItem::setHidden(bool hidden) {
    hidden_ = hidden;
    refresh();
}

void BarButtonItem::setTintColor(QColor color) {
    tint_ = color;
    refresh();
}

void BarButtonItem::setMenu(MenuPtr menu) {
    menu_ = std::move(menu);
    refresh();
}

QWidget* BarButtonItem::makeWidget(QWidget* parent) {
    // Later calls return the first widget and ignore parent; once that widget is destroyed the
    // QPointer is null and a new one is made.
    if (widget_) return widget_;
    switch (kind_) {
        case Kind::Custom:
            widget_ = customView_ ? customView_.data() : new QWidget(parent);
            widget_->setParent(parent);
            break;
        case Kind::Fixed: {
            auto* spacer = new QWidget(parent);
            spacer->setFixedWidth(width_);
            widget_ = spacer;
            break;
        }
        case Kind::Flexible: {
            auto* spacer = new QWidget(parent);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            widget_ = spacer;
            break;
        }
        case Kind::Button: {
            auto* button = new Button(parent);
            // The callbacks hold a weak pointer, so a tap on a button that outlives its item does
            // nothing; action and provider are read at tap time, so setAction after this still
            // takes effect.
            std::weak_ptr<BarButtonItem> weak = weak_from_this();
            button->addAction([weak] {
                if (auto self = weak.lock(); self && self->action_) self->action_();
            });
            button->addMenuProvider([weak]() -> MenuPtr {
                auto self = weak.lock();
                if (!self) return nullptr;
                if (self->menuProvider_) {
                    // A null answer from the provider keeps the menu it gave before.
                    if (auto menu = self->menuProvider_()) self->menu_ = menu;
                }
                return self->menu_;
            });
            widget_ = button;
            break;
        }
    }
    // The object name is set only here, so setIdentifier must come before the first makeWidget.
    if (!identifier_.empty()) widget_->setObjectName(QString::fromStdString(identifier_));
    refresh();
    return widget_;
}

void BarButtonItem::refresh() {
    if (!widget_) return;
    widget_->setVisible(!hidden_ && isLaidOutByItsBar(widget_));
    widget_->setEnabled(enabled_);
    auto* button = qobject_cast<Button*>(widget_.data());
    if (!button) return;
    if (tint_.isValid()) button->setTintColor(tint_);
    // The image goes first: Button::setTitle picks text-only, icon-only or text-beside-icon from
    // the image name it holds.
    button->setImage(image_);
    button->setTitle(image_.empty() ? title_ : "");
    if (!image_.empty() && !title_.empty()) button->setToolTip(QString::fromStdString(title_));
    // A name set elsewhere is kept unless the item has a title; otherwise the title, or else the
    // symbol name, is used.
    if (button->accessibleName().isEmpty() || !title_.empty())
        button->setAccessibleName(QString::fromStdString(title_.empty() ? image_ : title_));
    QFont font = button->font();
    font.setBold(style_ == Style::Done);
    button->setFont(font);
    button->setMenu(menu_);
    button->setShowsMenuAsPrimaryAction(menu_ != nullptr || menuProvider_ != nullptr);
}

}  // namespace tickora
