// One stored object as a context sees it: attribute values by name, relationships
// as object IDs, and the change flags that decide what a save writes.
//
// Entity classes derive from it and wrap the generic accessors in typed ones
// (`Preset::tempoValue()` reads integerForKey("tempo")). An object belongs to one
// context and is used on that context's queue only. A fetched object carries its
// row; an object reached through a relationship or an ID starts as a fault and
// reads its row on first use. Changing one side of a relationship changes the
// inverse side too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Date.h"
#include "platform/Value.h"
#include "platform/objectstore/Model.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class ManagedObjectContext;

class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
  public:
    ManagedObject() = default;
    virtual ~ManagedObject() = default;
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    const EntityDescription& entity() const { return *entity_; }
    const ObjectID& objectID() const { return id_; }
    // Null once the context is gone or the object was deleted and saved.
    ManagedObjectContext* managedObjectContext() const { return context_; }

    bool isInserted() const { return inserted_; }
    bool isDeleted() const { return deleted_; }
    bool isUpdated() const { return updated_; }
    bool hasChanges() const { return inserted_ || deleted_ || updated_; }
    bool isFault() const { return fault_; }
    // False once the object was deleted (saved or not) or its context went away:
    // a page opened on it may outlive it and must then write nothing into it.
    bool isStillInContext() const { return context_ && !deleted_; }

    // --- Attributes (a relationship name here is a programming error).
    const Value& valueForKey(std::string_view key) const;
    void setValueForKey(std::string_view key, Value value);
    bool isNil(std::string_view key) const { return valueForKey(key).isNull(); }

    std::string stringForKey(std::string_view key) const { return valueForKey(key).toString(); }
    std::int64_t integerForKey(std::string_view key) const { return valueForKey(key).toInt(); }
    double doubleForKey(std::string_view key) const { return valueForKey(key).toDouble(); }
    bool boolForKey(std::string_view key) const { return valueForKey(key).toBool(); }
    std::optional<Date> dateForKey(std::string_view key) const { return valueForKey(key).toDate(); }
    Data dataForKey(std::string_view key) const;
    void setOptionalDate(std::string_view key, std::optional<Date> date) {
        setValueForKey(key, date ? Value(*date) : Value());
    }

    // --- Relationships.
    std::shared_ptr<ManagedObject> objectForKey(std::string_view key) const;  // to-one
    ObjectID objectIDForKey(std::string_view key) const;                      // to-one; invalid for nil
    void setObjectForKey(std::string_view key, const std::shared_ptr<ManagedObject>& object);

    std::vector<std::shared_ptr<ManagedObject>> objectsForKey(std::string_view key) const;  // to-many
    // One member of a to-many, null past the end: for a caller that needs only it.
    std::shared_ptr<ManagedObject> objectAtIndexForKey(std::string_view key, std::size_t index) const;
    const std::vector<ObjectID>& objectIDsForKey(std::string_view key) const;
    std::size_t countForKey(std::string_view key) const { return objectIDsForKey(key).size(); }
    void addObjectForKey(std::string_view key, const std::shared_ptr<ManagedObject>& object);
    void removeObjectForKey(std::string_view key, const std::shared_ptr<ManagedObject>& object);
    // Ordered to-many only; an index past the end appends.
    void insertObjectForKey(std::string_view key, const std::shared_ptr<ManagedObject>& object,
                            std::size_t index);
    void removeObjectAtIndexForKey(std::string_view key, std::size_t index);
    // Replaces the whole relationship (keeps the given order when it is ordered).
    void setObjectsForKey(std::string_view key, const std::vector<std::shared_ptr<ManagedObject>>& objects);

    template <class T>
    std::shared_ptr<T> relatedObject(std::string_view key) const {
        return std::static_pointer_cast<T>(objectForKey(key));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> relatedObjects(std::string_view key) const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& o : objectsForKey(key)) out.push_back(std::static_pointer_cast<T>(o));
        return out;
    }

    // Names of the properties changed since the last save.
    std::vector<std::string> changedKeys() const;
    // "<Entity: x-tickora://…> { name = …; }" for logs.
    std::string description() const;

    // Hooks for entity classes.
    virtual void awakeFromInsert() {}
    // Runs before the object and its relationships are taken apart by a delete.
    virtual void prepareForDeletion() {}

  private:
    friend class ManagedObjectContext;
    friend class SqliteStore;

    struct Relation {
        bool loaded = false;         // to-many: ids holds the members
        ObjectID one;                // to-one
        std::vector<ObjectID> many;  // to-many
        // A to-many not read yet: the objects inserted in this context and added
        // to it since. They join the stored members when it is read, so adding a
        // new object to a long list does not read the list.
        std::vector<ObjectID> added;
    };

    void fire() const;
    const RelationshipDescription& relationship(std::string_view key) const;
    Relation& loadedRelation(const RelationshipDescription& r) const;
    ManagedObjectContext& context() const;

    const EntityDescription* entity_ = nullptr;
    ObjectID id_;
    ManagedObjectContext* context_ = nullptr;
    bool fault_ = true;
    bool inserted_ = false;
    bool deleted_ = false;
    bool updated_ = false;
    mutable std::vector<Value> attributes_;
    mutable std::vector<Relation> relations_;
    std::vector<bool> changedAttributes_;
    std::vector<bool> changedRelations_;
    // What the properties changed here held before their first change since the
    // object was last saved: with the unchanged properties they are the row this
    // context last saw, which a save compares with the store to find conflicts.
    std::vector<std::pair<std::size_t, Value>> originalAttributes_;
    std::vector<std::pair<std::size_t, ObjectID>> originalToOne_;
};

using ManagedObjectPtr = std::shared_ptr<ManagedObject>;

}  // namespace tickora
