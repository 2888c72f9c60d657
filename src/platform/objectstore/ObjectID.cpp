/*
 * Formats an ID as a URI; an ID with no entity gives an empty string.
 */
#include "platform/objectstore/ObjectID.h"

namespace tickora {

std::string ObjectID::uriRepresentation(const std::string& storeName) const {
    if (!entity_) return {};
    return "x-tickora://" + storeName + "/" + entity_->name() + "/p" + std::to_string(pk_);
}

}  // namespace tickora
