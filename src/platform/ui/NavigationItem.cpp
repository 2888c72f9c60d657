/*
 * Stores what a screen shows in the bar; each setter replaces one value and then sends didChange,
 * which NavigationBar listens to in order to rebuild. The single-item setters wrap their item into
 * a one-element list, or an empty one for null, and pass it to the list setters, so
 * leftBarButtonItem and rightBarButtonItem read back the first element.
 */
#include "platform/ui/NavigationItem.h"

namespace tickora {

void NavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    didChange_.send();
}

void NavigationItem::setTitleView(QWidget* view) {
    titleView_ = view;
    didChange_.send();
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemPtr> items, bool) {
    left_ = std::move(items);
    didChange_.send();
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemPtr> items, bool) {
    right_ = std::move(items);
    didChange_.send();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item, bool animated) {
    setLeftBarButtonItems(
        item ? std::vector<BarButtonItemPtr>{std::move(item)} : std::vector<BarButtonItemPtr>{}, animated);
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item, bool animated) {
    setRightBarButtonItems(
        item ? std::vector<BarButtonItemPtr>{std::move(item)} : std::vector<BarButtonItemPtr>{}, animated);
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    hidesBackButton_ = hides;
    didChange_.send();
}

void NavigationItem::setBackButtonTitle(std::string title) {
    backButtonTitle_ = std::move(title);
    didChange_.send();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool supplement) {
    leftItemsSupplementBackButton_ = supplement;
    didChange_.send();
}

}  // namespace tickora
