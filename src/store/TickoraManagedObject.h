// The base of every stored entity class. Each entity class is named exactly like
// its entity and gets class operations that find, make and fetch its own objects
// without naming the entity: `Preset::allInstancesInManagedObjectContext(ctx)`.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/ManagedObject.h"
#include "platform/objectstore/ManagedObjectContext.h"

namespace tickora {

// Every attribute of `from` not listed, written into `to` as the stored value
// (no setter runs); relationships are not touched. Both are of one entity.
void copyAttributeValues(const ManagedObject& from, ManagedObject& to,
                         const std::vector<std::string>& excludingKeys);

class TickoraManagedObject : public ManagedObject {
  public:
    // A 16-bit attribute's value held to its range: a longer timer than 32,767 s
    // reads and stores as 32,767 s, never as a negative time.
    static std::int16_t clampedInt16(std::int64_t value) {
        return static_cast<std::int16_t>(value < INT16_MIN   ? INT16_MIN
                                         : value > INT16_MAX ? INT16_MAX
                                                             : value);
    }

  protected:
    // Logs "Error loading <predicate>: <error>" for a failed fetch.
    static void logFetchError(const std::optional<Predicate>& predicate, const Error& error);
};

template <class Derived>
class TickoraEntity : public TickoraManagedObject {
  public:
    using Ptr = std::shared_ptr<Derived>;
    using List = std::vector<Ptr>;

    static std::string entityName() { return Derived::kEntityName; }
    static FetchRequest fetchRequest() { return FetchRequest(entityName()); }

    static Ptr newInstanceInManagedObjectContext(ManagedObjectContext& context) {
        return std::static_pointer_cast<Derived>(context.insertNewObject(Derived::kEntityName));
    }

    // Matching objects, or nothing when the fetch fails (logged). A limit of 0 or
    // less means no limit; sort descriptors apply only when given.
    static std::optional<List> allInstancesWithPredicate(
        const std::optional<Predicate>& predicate,
        const std::optional<std::vector<SortDescriptor>>& sortDescriptors, std::int64_t fetchLimit,
        ManagedObjectContext& context) {
        FetchRequest request = fetchRequest();
        request.predicate = predicate;
        if (sortDescriptors) request.sortDescriptors = *sortDescriptors;
        if (fetchLimit >= 1) request.fetchLimit = static_cast<std::size_t>(fetchLimit);
        auto result = context.fetch<Derived>(request);
        if (!result) {
            logFetchError(predicate, result.error());
            return std::nullopt;
        }
        return std::move(*result);
    }
    static std::optional<List> allInstancesWithPredicate(const std::optional<Predicate>& predicate,
                                                         ManagedObjectContext& context) {
        return allInstancesWithPredicate(predicate, std::nullopt, 0, context);
    }
    static std::optional<List> allInstancesInManagedObjectContext(ManagedObjectContext& context) {
        return allInstancesWithPredicate(std::nullopt, std::nullopt, 0, context);
    }
};

}  // namespace tickora
