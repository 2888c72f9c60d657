#include "ui/controls/NavigationModifiers.h"

namespace tickora {

std::shared_ptr<ViewController> NavigationModifier::body(std::shared_ptr<ViewController> content) const {
    if (!dismiss) return content;
    content->setTitle(title.value_or(""));
    auto close = BarButtonItem::withImage(kCloseSymbol, BarButtonItem::Style::Plain, dismiss);
    close->setIdentifier("close");
    // The first right item is the trailing-most: the close button, then the trailing button before it.
    std::vector<BarButtonItemPtr> items = {close};
    for (auto& item : OptionalToolbarItem{trailingButton}.items()) items.push_back(item);
    content->navigationItem().setRightBarButtonItems(items);
    return std::make_shared<NavigationController>(content);
}

}  // namespace tickora
