/*
 * Builds entity descriptions through chained calls, then fixes them in a model whose finalise step
 * resolves relationships into pointers. Each attribute or relationship takes its insertion
 * position as its index, and a name-to-index map serves lookups. Every entity must be added before
 * finalise: a later addEntity aborts, and finalise looks up each destination and inverse by name.
 * Any inconsistency prints a message and aborts the process.
 */
#include "platform/objectstore/Model.h"

#include <cstdio>
#include <cstdlib>

#include "platform/objectstore/ManagedObject.h"

namespace tickora {

namespace {

// Only model errors come here. Because it never returns, finalise can dereference a pointer
// straight after testing it.
[[noreturn]] void modelFault(const std::string& what) {
    std::fprintf(stderr, "object model: %s\n", what.c_str());
    std::abort();
}

}  // namespace

EntityDescription::EntityDescription(std::string name, Factory factory)
    : name_(std::move(name)), factory_(std::move(factory)) {}

EntityDescription& EntityDescription::attribute(std::string name, AttributeType type, Value defaultValue,
                                                bool indexed) {
    AttributeDescription a;
    // The index equals the attribute's position in attributes_. A repeated name keeps its first
    // index in the map, because emplace leaves an existing key alone.
    a.index = static_cast<int>(attributes_.size());
    a.name = std::move(name);
    a.type = type;
    a.defaultValue = std::move(defaultValue);
    a.indexed = indexed;
    attributeIndex_.emplace(a.name, a.index);
    attributes_.push_back(std::move(a));
    return *this;
}

EntityDescription& EntityDescription::toOne(std::string name, std::string destination, std::string inverse,
                                            DeleteRule rule) {
    RelationshipDescription r;
    r.index = static_cast<int>(relationships_.size());
    r.name = std::move(name);
    r.destinationName = std::move(destination);
    r.inverseName = std::move(inverse);
    r.deleteRule = rule;
    relationshipIndex_.emplace(r.name, r.index);
    relationships_.push_back(std::move(r));
    return *this;
}

EntityDescription& EntityDescription::toMany(std::string name, std::string destination, std::string inverse,
                                             DeleteRule rule, bool ordered) {
    // toOne always appends, so back() is the relationship it just added.
    toOne(std::move(name), std::move(destination), std::move(inverse), rule);
    relationships_.back().toMany = true;
    relationships_.back().ordered = ordered;
    return *this;
}

EntityDescription& EntityDescription::index(std::vector<std::string> columns) {
    indexes_.push_back(std::move(columns));
    return *this;
}

int EntityDescription::attributeIndex(std::string_view name) const {
    auto it = attributeIndex_.find(name);
    return it == attributeIndex_.end() ? -1 : it->second;
}

const AttributeDescription* EntityDescription::attributeNamed(std::string_view name) const {
    const int i = attributeIndex(name);
    return i < 0 ? nullptr : &attributes_[i];
}

const RelationshipDescription* EntityDescription::relationshipNamed(std::string_view name) const {
    auto it = relationshipIndex_.find(name);
    return it == relationshipIndex_.end() ? nullptr : &relationships_[it->second];
}

std::shared_ptr<ManagedObject> EntityDescription::makeObject() const {
    // An entity built without a factory gets a plain ManagedObject.
    return factory_ ? factory_() : std::make_shared<ManagedObject>();
}

void ManagedObjectModel::addEntity(EntityDescription entity) {
    if (finalised_) modelFault("entity added after finalise: " + entity.name());
    entities_.push_back(std::make_unique<EntityDescription>(std::move(entity)));
}

const EntityDescription* ManagedObjectModel::entity(std::string_view name) const {
    for (const auto& e : entities_)
        if (e->name() == name) return e.get();
    return nullptr;
}

void ManagedObjectModel::finalise() {
    if (finalised_) return;
    for (auto& e : entities_) {
        for (auto& r : e->relationships_) {
            r.entity = e.get();
            // The lookup is by name over every entity, so the destination may have been added
            // after this one.
            r.destination = entity(r.destinationName);
            if (!r.destination) modelFault(e->name() + "." + r.name + ": no entity " + r.destinationName);
            r.inverse = r.destination->relationshipNamed(r.inverseName);
            if (!r.inverse) modelFault(e->name() + "." + r.name + ": no inverse " + r.inverseName);
            // Both sides must name each other. If A.items points to B with inverse owner, then
            // B.owner must have destination A and inverse items.
            if (r.inverse->destinationName != e->name() || r.inverse->inverseName != r.name)
                modelFault(e->name() + "." + r.name + ": inverse does not point back");
            if (r.ordered && r.inverse->toMany)
                modelFault(e->name() + "." + r.name + ": ordered many-to-many");
            if (e->attributeIndex(r.name) >= 0) modelFault(e->name() + "." + r.name + ": name used twice");
        }
    }
    // Join tables: the side whose "Entity.relation" sorts first owns the table.
    for (auto& e : entities_) {
        // This is a second pass because isManyToMany reads inverse->toMany, which needs every side
        // resolved first.
        for (auto& r : e->relationships_) {
            if (!r.isManyToMany()) continue;
            const std::string mine = e->name() + "_" + r.name;
            const std::string theirs = r.destinationName + "_" + r.inverseName;
            // The two sides compute the same pair of strings swapped, so when they differ only one
            // side owns the table and both get the same name. For Item.tags and Tag.items,
            // "Item_tags" sorts first, so both use J_Item_tags.
            r.joinOwner = mine < theirs;
            r.joinTable = "J_" + (r.joinOwner ? mine : theirs);
        }
    }
    // Later calls return at once, so relationships are resolved once.
    finalised_ = true;
}

}  // namespace tickora
