/*
 * Makes the shared trash bar item with the "trash" image and the caller's action.
 */
#include "ui/TKStyledCustomViews/StyledBars.h"

namespace tickora {

std::shared_ptr<TrashBarButtonItem> TrashBarButtonItem::make(Action action) {
    auto item = std::make_shared<TrashBarButtonItem>();
    item->setImage("trash");
    item->setAction(std::move(action));
    return item;
}

}  // namespace tickora
