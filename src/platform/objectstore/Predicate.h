// A typed predicate tree for fetches. Each node is a comparison of a key path
// ("name", "preset.name", "presetHasTags.tagName", "metronomes.@count", "note.length", "self")
// with a constant, an object or a list, joined by AND, OR and NOT.
//
// The same tree runs in two places: it becomes SQL for what is saved (every
// constant is a bound parameter, never text in the statement) and it is
// evaluated in memory for a context's unsaved objects. Both use the same string
// rules, so a pending object matches exactly when its saved form would.
//
// A key path that passes through a to-many relationship matches when ANY of the
// related objects matches ("presetHasTags.tagName == x"); `Predicate::any` only
// spells that out. `subqueryCount` counts the related objects that match a
// predicate of their own and compares the count with a number (the platform's
// SUBQUERY(rel, $x, …).@count), so "carries every chosen label" and "carries no
// user label" stay one statement in the database. LIKE takes `*` (any run) and `?` (one character) and, like
// every string operator here, is case-sensitive unless asked otherwise.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class ManagedObject;

class Predicate {
  public:
    enum class Kind { True, False, Comparison, And, Or, Not, SubqueryCount };
    enum class Operator {
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        Like,
        BeginsWith,
        EndsWith,
        Contains,
        In
    };
    // [c] and [d] of the platform's predicate syntax.
    enum Options : unsigned { None = 0, CaseInsensitive = 1, DiacriticInsensitive = 2 };

    // The right-hand side of a comparison.
    struct Operand {
        enum class Kind { Constant, Object, ConstantList, ObjectList } kind = Kind::Constant;
        Value constant;                 // Constant (null tests compare with null)
        Array constants;                // ConstantList
        std::vector<ObjectID> objects;  // Object (one entry, maybe invalid for nil) and ObjectList
    };

    struct Node {
        Kind kind = Kind::True;
        // Comparison
        std::string keyPath;
        Operator op = Operator::Equal;
        Operand rhs;
        unsigned options = None;
        // Set by `withoutIndex`: the database finds the rows by other means.
        bool withoutIndex = false;
        // And, Or, Not; SubqueryCount: the members' predicate (keyPath is the
        // to-many relationship, op and rhs.constant the count's comparison)
        std::vector<Predicate> children;
    };

    // The predicate that matches everything.
    Predicate();

    static Predicate truePredicate();
    static Predicate falsePredicate();

    static Predicate compare(std::string keyPath, Operator op, Value value, unsigned options = None);
    static Predicate equals(std::string keyPath, Value value, unsigned options = None) {
        return compare(std::move(keyPath), Operator::Equal, std::move(value), options);
    }
    static Predicate notEquals(std::string keyPath, Value value, unsigned options = None) {
        return compare(std::move(keyPath), Operator::NotEqual, std::move(value), options);
    }
    static Predicate less(std::string keyPath, Value value) {
        return compare(std::move(keyPath), Operator::Less, std::move(value));
    }
    static Predicate lessOrEqual(std::string keyPath, Value value) {
        return compare(std::move(keyPath), Operator::LessEqual, std::move(value));
    }
    static Predicate greater(std::string keyPath, Value value) {
        return compare(std::move(keyPath), Operator::Greater, std::move(value));
    }
    static Predicate greaterOrEqual(std::string keyPath, Value value) {
        return compare(std::move(keyPath), Operator::GreaterEqual, std::move(value));
    }
    static Predicate like(std::string keyPath, std::string pattern, unsigned options = None) {
        return compare(std::move(keyPath), Operator::Like, std::move(pattern), options);
    }
    static Predicate beginsWith(std::string keyPath, std::string prefix, unsigned options = None) {
        return compare(std::move(keyPath), Operator::BeginsWith, std::move(prefix), options);
    }
    static Predicate endsWith(std::string keyPath, std::string suffix, unsigned options = None) {
        return compare(std::move(keyPath), Operator::EndsWith, std::move(suffix), options);
    }
    static Predicate contains(std::string keyPath, std::string part, unsigned options = None) {
        return compare(std::move(keyPath), Operator::Contains, std::move(part), options);
    }
    static Predicate isNil(std::string keyPath) { return equals(std::move(keyPath), Value()); }
    static Predicate isNotNil(std::string keyPath) { return notEquals(std::move(keyPath), Value()); }
    // keyPath IN values: one bound array however long the list is.
    static Predicate in(std::string keyPath, Array values, unsigned options = None);
    // A relationship (or "self") compared with objects; an invalid ID stands for nil.
    static Predicate equals(std::string keyPath, const ObjectID& object);
    // Templates so that a literal 0 never turns into a null object.
    template <class T>
    requires std::derived_from<T, ManagedObject>
    static Predicate equals(std::string keyPath, const T* object) {
        return equals(std::move(keyPath), objectIDOf(object));
    }
    template <class T>
    requires std::derived_from<T, ManagedObject>
    static Predicate equals(std::string keyPath, const std::shared_ptr<T>& object) {
        return equals(std::move(keyPath), objectIDOf(object.get()));
    }
    static Predicate notEquals(std::string keyPath, const ObjectID& object) {
        return !equals(std::move(keyPath), object);
    }
    static Predicate in(std::string keyPath, std::vector<ObjectID> objects);
    // SUBQUERY(toManyKeyPath, $x, memberPredicate).@count op count. The key path
    // may pass through to-one steps and ends in a to-many relationship; inside
    // `memberPredicate`, key paths start at the member and "self" is the member.
    static Predicate subqueryCount(std::string toManyKeyPath, Predicate memberPredicate, Operator op,
                                   std::int64_t count);
    // toManyKeyPath.@count op count.
    static Predicate count(std::string toManyKeyPath, Operator op, std::int64_t count) {
        return compare(std::move(toManyKeyPath) + ".@count", op, Value(count));
    }
    // The same condition, whose comparisons of number and date attributes the
    // database may not answer through an index on them (in memory nothing
    // changes). For a range that holds for most rows: without statistics the
    // database takes any range for a narrow one, and reading most of a table
    // through an index, one row at a time, costs several times reading it in order.
    static Predicate withoutIndex(const Predicate& predicate);
    // Readability only: to-many key paths already match when any related object does.
    static Predicate any(Predicate comparison) { return comparison; }

    Kind kind() const { return node_->kind; }
    const Node& node() const { return *node_; }

    // In-memory evaluation (fires faults along key paths as needed).
    bool evaluate(const ManagedObject& object) const;

    // The platform's format, for logs: name LIKE "Ab*" AND preset.tempo > 100
    std::string description() const;

    friend Predicate operator&&(const Predicate& a, const Predicate& b);
    friend Predicate operator||(const Predicate& a, const Predicate& b);
    friend Predicate operator!(const Predicate& a);

  private:
    static ObjectID objectIDOf(const ManagedObject* object);
    explicit Predicate(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

}  // namespace tickora
