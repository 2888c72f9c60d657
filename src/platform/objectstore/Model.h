// The object model: entity descriptions written in code. An entity has typed,
// nullable attributes and relationships that always name their inverse, so that
// the store can keep both sides of every link in step. The model also decides
// how each relationship is stored:
//   - a to-one is a foreign-key column on its own entity's table (a one-to-one
//     keeps a column on both sides, which keeps key-path joins simple);
//   - a to-many whose inverse is to-one is read back through that column, with
//     a position column beside it when the to-many is ordered;
//   - a many-to-many is a two-column join table owned by one side.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class ManagedObject;

enum class AttributeType {
    Integer16,
    Integer32,
    Integer64,
    Float,
    Double,
    Boolean,
    String,
    Date,
    Binary,
    // Arrays (of numbers, or of arrays) and other Values, kept as one blob.
    Transformable,
};

enum class DeleteRule { Nullify, Cascade, Deny, NoAction };

class EntityDescription;

struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::String;
    Value defaultValue;  // what a new object starts with; null for none
    bool indexed = false;
    int index = -1;  // position in the entity's attribute list
};

struct RelationshipDescription {
    std::string name;
    std::string destinationName;
    std::string inverseName;
    bool toMany = false;
    bool ordered = false;
    DeleteRule deleteRule = DeleteRule::Nullify;

    // Resolved when the model is finalised.
    int index = -1;
    const EntityDescription* entity = nullptr;
    const EntityDescription* destination = nullptr;
    const RelationshipDescription* inverse = nullptr;
    // Many-to-many only: the join table and whether this side is its "src" column.
    std::string joinTable;
    bool joinOwner = false;

    bool isManyToMany() const { return toMany && inverse && inverse->toMany; }
    // The position column of an ordered to-many lives on the destination's table.
    std::string orderColumn() const { return inverseName + "_order"; }
};

class EntityDescription {
  public:
    using Factory = std::function<std::shared_ptr<ManagedObject>()>;

    explicit EntityDescription(std::string name, Factory factory = {});

    EntityDescription& attribute(std::string name, AttributeType type, Value defaultValue = {},
                                 bool indexed = false);
    EntityDescription& toOne(std::string name, std::string destination, std::string inverse,
                             DeleteRule rule = DeleteRule::Nullify);
    EntityDescription& toMany(std::string name, std::string destination, std::string inverse,
                              DeleteRule rule = DeleteRule::Nullify, bool ordered = false);
    // A compound index over attribute or to-one names, e.g. {"preset", "timeStamp"}.
    EntityDescription& index(std::vector<std::string> columns);

    const std::string& name() const { return name_; }
    const std::vector<AttributeDescription>& attributes() const { return attributes_; }
    const std::vector<RelationshipDescription>& relationships() const { return relationships_; }
    const std::vector<std::vector<std::string>>& indexes() const { return indexes_; }

    // -1 / null when the entity has no such property.
    int attributeIndex(std::string_view name) const;
    const AttributeDescription* attributeNamed(std::string_view name) const;
    const RelationshipDescription* relationshipNamed(std::string_view name) const;

    std::shared_ptr<ManagedObject> makeObject() const;

  private:
    friend class ManagedObjectModel;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string name_;
    Factory factory_;
    std::vector<AttributeDescription> attributes_;
    std::vector<RelationshipDescription> relationships_;
    std::vector<std::vector<std::string>> indexes_;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> attributeIndex_;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> relationshipIndex_;
};

// A finished model: entities are fixed and their relationships resolved. Build
// it once and share it; descriptions never move after finalise().
class ManagedObjectModel {
  public:
    explicit ManagedObjectModel(std::string name = {}) : name_(std::move(name)) {}

    void addEntity(EntityDescription entity);
    // Resolves destinations and inverses; a broken model is a programming error
    // and aborts with a message naming the property.
    void finalise();

    const std::string& name() const { return name_; }
    const EntityDescription* entity(std::string_view name) const;
    const std::vector<std::unique_ptr<EntityDescription>>& entities() const { return entities_; }

  private:
    std::string name_;
    std::vector<std::unique_ptr<EntityDescription>> entities_;
    bool finalised_ = false;
};

}  // namespace tickora
