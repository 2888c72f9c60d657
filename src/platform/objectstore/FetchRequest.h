// What to fetch: an entity, an optional predicate, sort descriptors and a limit,
// and for aggregate fetches the properties and expressions to return as
// dictionaries (no objects are loaded for those).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/objectstore/Predicate.h"

namespace tickora {

struct SortDescriptor {
    enum class Comparison {
        Default,            // numbers numerically, text by code points
        CaseInsensitive,    // text ignoring case
        LocalizedStandard,  // the Finder-like order: case-insensitive, "2" before "10"
    };

    std::string keyPath;  // an attribute, possibly through to-one relationships
    bool ascending = true;
    Comparison comparison = Comparison::Default;

    static SortDescriptor by(std::string keyPath, bool ascending = true) {
        return {std::move(keyPath), ascending, Comparison::Default};
    }
    static SortDescriptor caseInsensitive(std::string keyPath, bool ascending = true) {
        return {std::move(keyPath), ascending, Comparison::CaseInsensitive};
    }
    static SortDescriptor localizedStandard(std::string keyPath, bool ascending = true) {
        return {std::move(keyPath), ascending, Comparison::LocalizedStandard};
    }
};

// One column of an aggregate fetch: a key path, or a function over one.
struct PropertyToFetch {
    enum class Function { None, Sum, Min, Max, Count, Average };

    std::string name;     // key of the result dictionary
    std::string keyPath;  // attribute or to-one key path
    Function function = Function::None;
    // A function over only the rows that also match this (SQL's FILTER clause), so
    // that one fetch can total several periods of the same rows.
    std::optional<Predicate> filter;

    static PropertyToFetch property(std::string keyPath) { return {keyPath, keyPath, Function::None, {}}; }
    static PropertyToFetch expression(std::string name, Function f, std::string keyPath,
                                      std::optional<Predicate> filter = std::nullopt) {
        return {std::move(name), std::move(keyPath), f, std::move(filter)};
    }
};

class FetchRequest {
  public:
    explicit FetchRequest(std::string entityName) : entityName(std::move(entityName)) {}

    std::string entityName;
    std::optional<Predicate> predicate;
    std::vector<SortDescriptor> sortDescriptors;
    std::size_t fetchLimit = 0;  // 0: no limit
    // Object fetches and counts see the context's unsaved inserts, changes and
    // deletions unless this is switched off.
    bool includesPendingChanges = true;

    // Aggregate fetches (ManagedObjectContext::executeDictionaryFetch) read what is saved.
    std::vector<PropertyToFetch> propertiesToFetch;
    std::vector<std::string> propertiesToGroupBy;
    bool returnsDistinctResults = false;
};

}  // namespace tickora
