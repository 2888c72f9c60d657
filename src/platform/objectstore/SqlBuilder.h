// Turns predicates, sort descriptors and fetched properties into SQL over the
// store's tables. Constants become numbered parameters (?1, ?2, …) collected in
// `binds`; the statement text holds only identifiers from the model. Lists of
// IDs or strings are bound as one JSON array read back with json_each, so a
// filter over thousands of presets is still one parameter.
//
// Key paths: to-one steps become LEFT JOINs (nil reads as NULL), a to-many step
// becomes an EXISTS subquery (ANY), and "@count" a counting subquery; a
// counted sub-query counts the members that match its own condition.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/SqliteStore.h"

namespace tickora {

class SqlBuilder {
  public:
    SqlBuilder(const SqliteStore& store, const EntityDescription& root);

    // The condition for a predicate ("1" for none).
    std::string where(const std::optional<Predicate>& predicate);
    // " ORDER BY …, t0.pk" — the key is the final tie-break, as in memory.
    std::string orderBy(const std::vector<SortDescriptor>& sorts);
    // A to-one key path ending in an attribute, a relationship or the position
    // column of an ordered to-many's member ("preset_order"); sets `attribute`
    // for the first (null for the others).
    std::string valueExpression(const std::string& keyPath, const AttributeDescription** attribute);
    // `"Entity" t0` followed by the joins that the other calls needed.
    std::string from() const;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::vector<Value> binds;

    static std::string quote(const std::string& identifier);

  private:
    struct Scope {
        std::string joins;
        std::map<std::string, std::string> aliases;
    };

    std::string compile(const Predicate& p, Scope& scope, const EntityDescription& entity,
                        const std::string& alias);
    std::string comparison(const Predicate::Node& node, Scope& scope, const EntityDescription* entity,
                           std::string alias, const std::vector<std::string>& path, std::size_t i,
                           std::string prefix);
    std::string render(const Predicate::Node& node, const std::string& lhs, bool isObject);
    std::string subqueryCount(const Predicate::Node& node, Scope& scope, const EntityDescription& entity,
                              std::string alias);
    std::string joinToOne(Scope& scope, const RelationshipDescription& r, const std::string& alias,
                          const std::string& key);
    // FROM clause and link condition of a to-many step from `alias`.
    void toManySource(const RelationshipDescription& r, const std::string& alias, const std::string& member,
                      std::string& fromClause, std::string& link);
    std::string bind(Value v);
    static bool isPositionColumn(const EntityDescription& entity, const std::string& name);
    std::string newAlias() {
        std::string alias = "t";
        alias += std::to_string(nextAlias_++);
        return alias;
    }
    void fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }

    const EntityDescription& root_;
    Scope rootScope_;
    int nextAlias_ = 1;
    std::string error_;
};

std::vector<std::string> splitKeyPath(const std::string& keyPath);

}  // namespace tickora
