/*
 * Implements the attribute and relationship accessors of a managed object. Every accessor checks
 * its key against the entity and aborts on misuse. Reads fire the fault first, so the context
 * fills in the row. Attribute writes coerce the value to the attribute's type, store the original
 * value once per attribute for objects not newly inserted, and tell the context about the change.
 * Relationship edits go through the context's link and unlink, and to-many members are loaded
 * through the context on first access.
 */
#include "platform/objectstore/ManagedObject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/objectstore/ManagedObjectContext.h"

namespace tickora {

namespace {

// Misuse is never returned as an error: the message is printed and the process aborts.
[[noreturn]] void misuse(const std::string& what) {
    std::fprintf(stderr, "object store misuse: %s\n", what.c_str());
    std::abort();
}

// Values take the attribute's type on the way in, the way the platform's typed
// number accessors narrow them, so what is read back is what a save would keep.
Value coerce(AttributeType type, Value v) {
    // Null passes through for every type, and a value of the wrong kind becomes null instead of
    // failing. Integers are narrowed by a cast, so 70000 stored in an Integer16 wraps to 4464.
    if (v.isNull()) return v;
    switch (type) {
        case AttributeType::Integer16:
            return v.isNumber() ? Value(std::int64_t{static_cast<std::int16_t>(v.toInt())}) : Value();
        case AttributeType::Integer32:
            return v.isNumber() ? Value(std::int64_t{static_cast<std::int32_t>(v.toInt())}) : Value();
        case AttributeType::Integer64:
            return v.isNumber() ? Value(v.toInt()) : Value();
        case AttributeType::Float:
            // Float values go through float and back, so what is kept is the nearest float, not
            // the original double.
            return v.isNumber() ? Value(static_cast<double>(static_cast<float>(v.toDouble()))) : Value();
        case AttributeType::Double:
            return v.isNumber() ? Value(v.toDouble()) : Value();
        case AttributeType::Boolean:
            // Booleans accept any number, converted through toBool.
            return v.isNumber() ? Value(v.toBool()) : Value();
        case AttributeType::String:
            return v.isString() ? v : Value();
        case AttributeType::Date:
            return v.isDate() ? v : Value();
        case AttributeType::Binary:
            return v.isData() ? v : Value();
        case AttributeType::Transformable:
            // Transformable values are kept unchanged, whatever their kind.
            return v;
    }
    return {};
}

}  // namespace

ManagedObjectContext& ManagedObject::context() const {
    // Every write path goes through here, so an object whose context pointer was cleared aborts
    // instead of writing.
    if (!context_) misuse(entity_->name() + " object used after its context went away or it was deleted");
    return *context_;
}

void ManagedObject::fire() const {
    // Only a fault with a live context is filled. Otherwise it stays a fault, and its storage
    // stays empty.
    if (fault_ && context_) context_->fulfil(const_cast<ManagedObject&>(*this));
}

const RelationshipDescription& ManagedObject::relationship(std::string_view key) const {
    const RelationshipDescription* r = entity_->relationshipNamed(key);
    if (!r) misuse(entity_->name() + " has no relationship " + std::string(key));
    return *r;
}

ManagedObject::Relation& ManagedObject::loadedRelation(const RelationshipDescription& r) const {
    // Fires the fault first so that relations_ is filled. A to-many relationship not yet loaded is
    // then loaded by the context; a to-one needs nothing more.
    fire();
    Relation& rel = relations_[r.index];
    if (r.toMany && !rel.loaded) context().loadToMany(const_cast<ManagedObject&>(*this), r);
    return rel;
}

const Value& ManagedObject::valueForKey(std::string_view key) const {
    const int i = entity_->attributeIndex(key);
    if (i < 0) misuse(entity_->name() + " has no attribute " + std::string(key));
    fire();
    // A known key beyond the stored values, as in a fault whose row could not be read, reads as
    // null.
    return static_cast<std::size_t>(i) < attributes_.size() ? attributes_[i] : Value::null();
}

void ManagedObject::setValueForKey(std::string_view key, Value value) {
    const int i = entity_->attributeIndex(key);
    if (i < 0) misuse(entity_->name() + " has no attribute " + std::string(key));
    fire();
    // A fault whose row could not be read holds no values: it is given empty ones.
    if (attributes_.size() != entity_->attributes().size()) attributes_.resize(entity_->attributes().size());
    value = coerce(entity_->attributes()[i].type, std::move(value));
    // Setting an equal value, after coercion, changes nothing and marks nothing.
    if (attributes_[i] == value) return;
    // Only the first change to an attribute records its original, so repeated edits keep the value
    // as it was read. Inserted objects record no originals.
    if (!inserted_ && !changedAttributes_[i]) originalAttributes_.emplace_back(i, attributes_[i]);
    attributes_[i] = std::move(value);
    changedAttributes_[i] = true;
    // The context is told only after the value is stored, so its pending index sees the new value.
    context().markUpdated(*this);
    context().indexPendingValue(*this, static_cast<std::size_t>(i));
}

Data ManagedObject::dataForKey(std::string_view key) const {
    const Value& v = valueForKey(key);
    return v.asData() ? *v.asData() : Data();
}

ObjectID ManagedObject::objectIDForKey(std::string_view key) const {
    const RelationshipDescription& r = relationship(key);
    if (r.toMany) misuse(entity_->name() + "." + r.name + " is to-many");
    fire();
    // An object with no relations loaded yields an invalid ID.
    return relations_.empty() ? ObjectID() : relations_[r.index].one;
}

std::shared_ptr<ManagedObject> ManagedObject::objectForKey(std::string_view key) const {
    const ObjectID id = objectIDForKey(key);
    // Returns null when the key is unset or the context is gone.
    return id.isValid() && context_ ? context_->objectWithID(id) : nullptr;
}

void ManagedObject::setObjectForKey(std::string_view key, const std::shared_ptr<ManagedObject>& object) {
    const RelationshipDescription& r = relationship(key);
    if (r.toMany) misuse(entity_->name() + "." + r.name + " is to-many");
    ManagedObjectContext& ctx = context();
    const ObjectID current = objectIDForKey(key);
    // Setting the current target again changes nothing. Setting null unlinks only when there is a
    // current target.
    if (object && object->objectID() == current) return;
    if (object) {
        if (object->context_ != context_)
            misuse("relationship across contexts: " + entity_->name() + "." + r.name);
        // SIZE_MAX asks for no particular position.
        ctx.link(*this, r, *object, SIZE_MAX);
    } else if (current.isValid()) {
        ctx.unlink(*this, r, *ctx.objectWithID(current));
    }
}

const std::vector<ObjectID>& ManagedObject::objectIDsForKey(std::string_view key) const {
    const RelationshipDescription& r = relationship(key);
    if (!r.toMany) misuse(entity_->name() + "." + r.name + " is to-one");
    static const std::vector<ObjectID> none;
    // A fault whose context is gone yields an empty list instead of aborting in context().
    if (!context_ && fault_) return none;
    return loadedRelation(r).many;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObject::objectsForKey(std::string_view key) const {
    const auto& ids = objectIDsForKey(key);
    if (ids.empty()) return {};
    // The members not yet read come in a few queries, not one each on first use.
    return context().objectsWithIDs(std::vector<ObjectID>(ids));
}

std::shared_ptr<ManagedObject> ManagedObject::objectAtIndexForKey(std::string_view key, std::size_t index) const {
    const auto& ids = objectIDsForKey(key);
    // An index past the end yields null.
    return index < ids.size() ? context().objectWithID(ids[index]) : nullptr;
}

void ManagedObject::addObjectForKey(std::string_view key, const std::shared_ptr<ManagedObject>& object) {
    insertObjectForKey(key, object, SIZE_MAX);
}

void ManagedObject::insertObjectForKey(std::string_view key, const std::shared_ptr<ManagedObject>& object,
                                       std::size_t index) {
    const RelationshipDescription& r = relationship(key);
    if (!r.toMany) misuse(entity_->name() + "." + r.name + " is to-one");
    if (!object) return;
    if (object->context_ != context_)
        misuse("relationship across contexts: " + entity_->name() + "." + r.name);
    ManagedObjectContext& ctx = context();
    const auto& ids = loadedRelation(r).many;
    const bool member = std::find(ids.begin(), ids.end(), object->objectID()) != ids.end();
    // An existing member is left alone unless the relationship is ordered and a position is given.
    // In that case it is unlinked and then relinked at the index, which moves it.
    if (member) {
        if (!r.ordered || index == SIZE_MAX) return;
        ctx.unlink(*this, r, *object);  // a move within an ordered relationship
    }
    ctx.link(*this, r, *object, index);
}

void ManagedObject::removeObjectForKey(std::string_view key, const std::shared_ptr<ManagedObject>& object) {
    const RelationshipDescription& r = relationship(key);
    if (!r.toMany) misuse(entity_->name() + "." + r.name + " is to-one");
    if (object) context().unlink(*this, r, *object);
}

void ManagedObject::removeObjectAtIndexForKey(std::string_view key, std::size_t index) {
    const auto& ids = objectIDsForKey(key);
    // An index past the end does nothing.
    if (index >= ids.size()) return;
    context().unlink(*this, relationship(key), *context().objectWithID(ids[index]));
}

void ManagedObject::setObjectsForKey(std::string_view key,
                                     const std::vector<std::shared_ptr<ManagedObject>>& objects) {
    const RelationshipDescription& r = relationship(key);
    if (!r.toMany) misuse(entity_->name() + "." + r.name + " is to-one");
    ManagedObjectContext& ctx = context();
    // Copied by value, because unlink changes the stored members while this loop runs.
    const std::vector<ObjectID> current = loadedRelation(r).many;
    for (const ObjectID& id : current) {
        const bool kept = std::any_of(objects.begin(), objects.end(),
                                      [&](const auto& o) { return o && o->objectID() == id; });
        if (!kept) ctx.unlink(*this, r, *ctx.objectWithID(id));
    }
    // Adds each new object through insertObjectForKey, which skips current members because the
    // index is SIZE_MAX.
    for (const auto& o : objects)
        if (o) insertObjectForKey(key, o, SIZE_MAX);
    // For ordered relationships, the member order is then set to the given one, with nulls and
    // duplicates dropped, and marked changed only if it differs. For example, members [a, b] with
    // objects [b, c, b] unlink a, add c, and end in order [b, c].
    if (r.ordered) {
        std::vector<ObjectID> order;
        for (const auto& o : objects)
            if (o && std::find(order.begin(), order.end(), o->objectID()) == order.end())
                order.push_back(o->objectID());
        if (relations_[r.index].many != order) {
            relations_[r.index].many = std::move(order);
            ctx.markChanged(*this, r);
        }
    }
}

std::vector<std::string> ManagedObject::changedKeys() const {
    std::vector<std::string> keys;
    // Attributes come first, then relationships, each in the entity's model order.
    for (std::size_t i = 0; i < changedAttributes_.size(); ++i)
        if (changedAttributes_[i]) keys.push_back(entity_->attributes()[i].name);
    for (std::size_t i = 0; i < changedRelations_.size(); ++i)
        if (changedRelations_[i]) keys.push_back(entity_->relationships()[i].name);
    return keys;
}

std::string ManagedObject::description() const {
    std::string out = "<" + entity_->name() + ": " + id_.uriRepresentation() + ">";
    // Never fires a fault: a fault is shown as one, and other objects list their stored attribute
    // values.
    if (fault_) return out + " (fault)";
    out += " { ";
    for (const auto& a : entity_->attributes())
        out += a.name + " = " + attributes_[a.index].debugDescription() + "; ";
    return out + "}";
}

}  // namespace tickora
