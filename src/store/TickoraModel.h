// The object model "Tickora": the eight stored entities with their attributes,
// relationships, delete rules and indexes.
#pragma once

#include <memory>

#include "platform/objectstore/Model.h"

namespace tickora {

class TickoraModel {
  public:
    static std::shared_ptr<const ManagedObjectModel> model();
};

}  // namespace tickora
