// The identity of a stored object: its entity and a primary key handed out when
// the object is inserted, so an ID is permanent from the start and can be passed
// between contexts before the object has been saved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/objectstore/Model.h"

namespace tickora {

class ObjectID {
  public:
    ObjectID() = default;
    ObjectID(const EntityDescription* entity, std::int64_t primaryKey) : entity_(entity), pk_(primaryKey) {}

    const EntityDescription* entity() const { return entity_; }
    std::int64_t primaryKey() const { return pk_; }
    bool isValid() const { return entity_ != nullptr && pk_ > 0; }
    explicit operator bool() const { return isValid(); }

    // "x-tickora://<store>/<Entity>/p<key>"; read back by
    // PersistentContainer::managedObjectIDForURIRepresentation.
    std::string uriRepresentation(const std::string& storeName = "Tickora") const;

    friend bool operator==(const ObjectID& a, const ObjectID& b) {
        return a.entity_ == b.entity_ && a.pk_ == b.pk_;
    }
    friend bool operator<(const ObjectID& a, const ObjectID& b) {
        return a.entity_ != b.entity_ ? std::less<const void*>{}(a.entity_, b.entity_) : a.pk_ < b.pk_;
    }

  private:
    const EntityDescription* entity_ = nullptr;
    std::int64_t pk_ = 0;
};

}  // namespace tickora

template <>
struct std::hash<tickora::ObjectID> {
    std::size_t operator()(const tickora::ObjectID& id) const noexcept {
        return std::hash<std::int64_t>{}(id.primaryKey()) ^ (std::hash<const void*>{}(id.entity()) << 1);
    }
};
