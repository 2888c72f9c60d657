/*
 * Predicates are handles to shared node trees. Builders make one node each; && and || flatten
 * operands of the same kind, and ! wraps one child. evaluate walks a tree in memory against a
 * ManagedObject, following key paths through relationships and loading members through the
 * object's context. description renders the tree as text. Copies share nodes, so withoutIndex
 * builds new nodes rather than changing existing ones.
 */
#include "platform/objectstore/Predicate.h"

#include <algorithm>

#include "platform/objectstore/ManagedObject.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "platform/objectstore/SqlBuilder.h"
#include "platform/objectstore/TextMatch.h"

namespace tickora {

namespace {

std::shared_ptr<Predicate::Node> makeNode(Predicate::Kind kind) {
    auto n = std::make_shared<Predicate::Node>();
    n->kind = kind;
    return n;
}

// What a key path reaches on one object: a value, or an object (an ID, invalid for nil).
struct Term {
    // Chooses whether id or value is the meaningful member; Term{} is a null value, not an object.
    bool isObject = false;
    ObjectID id;
    Value value;
};

// Cases run in order: object operands, then object lists, object left sides, constant lists, a
// null constant, a null left side, ordered comparisons, and finally string operators.
bool test(const Predicate::Node& n, const Term& lhs) {
    using Op = Predicate::Operator;
    using K = Predicate::Operand::Kind;
    const auto& rhs = n.rhs;
    if (rhs.kind == K::Object) {
        // Any operator other than NotEqual is treated as equality here.
        const bool same = lhs.isObject && lhs.id == rhs.objects.front();
        return n.op == Op::NotEqual ? !same : same;
    }
    if (rhs.kind == K::ObjectList)
        return lhs.isObject && std::find(rhs.objects.begin(), rhs.objects.end(), lhs.id) != rhs.objects.end();
    if (lhs.isObject) {
        // An object can be compared only with a nil constant: "owner == nil" holds when the ID is
        // not valid.
        if (!rhs.constant.isNull() || rhs.kind != K::Constant) return false;
        if (n.op == Op::Equal) return !lhs.id.isValid();
        if (n.op == Op::NotEqual) return lhs.id.isValid();
        return false;
    }
    const unsigned f = n.options;
    auto folded = [&](const Value& v) {
        // Folding applies only when some option bit is set and only to strings; other values pass
        // unchanged.
        return f && v.isString() ? Value(TextMatch::fold(*v.asString(), f)) : v;
    };
    if (rhs.kind == K::ConstantList) {
        // A null left side never matches an IN list.
        if (lhs.value.isNull()) return false;
        const Value l = folded(lhs.value);
        return std::any_of(rhs.constants.begin(), rhs.constants.end(),
                           [&](const Value& c) { return TextMatch::equal(l, folded(c)); });
    }
    const Value& r = rhs.constant;
    if (r.isNull()) {
        if (n.op == Op::Equal) return lhs.value.isNull();
        if (n.op == Op::NotEqual) return !lhs.value.isNull();
        return false;
    }
    // Against a non-null constant, a null left side satisfies only !=; with title nil, title ==
    // "a" is false and title != "a" is true.
    if (lhs.value.isNull()) return n.op == Op::NotEqual;
    const Value l = folded(lhs.value);
    switch (n.op) {
        case Op::Equal:
            return TextMatch::compare(l, folded(r)) == 0;
        case Op::NotEqual:
            return TextMatch::compare(l, folded(r)) != 0;
        case Op::Less:
            return TextMatch::compare(l, folded(r)) < 0;
        case Op::LessEqual:
            return TextMatch::compare(l, folded(r)) <= 0;
        case Op::Greater:
            return TextMatch::compare(l, folded(r)) > 0;
        case Op::GreaterEqual:
            return TextMatch::compare(l, folded(r)) >= 0;
        default:
            break;
    }
    // String operators need strings on both sides. The text is already folded; the pattern is
    // folded here with the same options.
    if (!l.isString() || !r.isString()) return false;
    const std::string& text = *l.asString();
    const std::string pattern = TextMatch::fold(*r.asString(), f);
    switch (n.op) {
        case Op::Like:
            return TextMatch::like(text, pattern);
        case Op::BeginsWith:
            return TextMatch::beginsWith(text, pattern);
        case Op::EndsWith:
            return TextMatch::endsWith(text, pattern);
        case Op::Contains:
            return TextMatch::contains(text, pattern);
        default:
            return false;
    }
}

// "text.length" as SQLite's length() reads it: code points of a text, null for no text.
Value textLength(const Value& v) {
    const std::string* text = v.asString();
    if (!text) return Value();
    std::int64_t points = 0;
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx). "é" is C3 A9, so only C3
    // counts and the length is 1.
    for (const unsigned char ch : *text) points += (ch & 0xC0) != 0x80;
    return Value(points);
}

// Mirrors SqlBuilder::comparison: to-one steps follow the relationship (nil reads
// as null), a to-many step matches when any member does, "@count" counts.
bool evaluatePath(const Predicate::Node& n, const ManagedObject& object, const std::vector<std::string>& path,
                  std::size_t i) {
    const ManagedObject* o = &object;
    // Keeps the current to-one destination alive while o points into it.
    std::shared_ptr<ManagedObject> hold;
    for (; i < path.size(); ++i) {
        const std::string& c = path[i];
        const bool last = i + 1 == path.size();
        // "self" matches only as the final step.
        if (c == "self" || c == "SELF") return last && test(n, Term{true, o->objectID(), {}});
        if (o->entity().attributeNamed(c)) {
            // "name.length" is accepted only when length is the last step; any other step after an
            // attribute fails.
            if (!last && path[i + 1] == "length" && i + 2 == path.size())
                return test(n, Term{false, {}, textLength(o->valueForKey(c))});
            return last && test(n, Term{false, {}, o->valueForKey(c)});
        }
        const RelationshipDescription* r = o->entity().relationshipNamed(c);
        // An unknown key makes the comparison false rather than null.
        if (!r) return false;
        if (!r->toMany) {
            if (last) return test(n, Term{true, o->objectIDForKey(c), {}});
            hold = o->objectForKey(c);
            // A nil to-one in mid-path tests a null value, so "owner.name == nil" holds when owner
            // is nil.
            if (!hold) return test(n, Term{});
            o = hold.get();
            continue;
        }
        // "@count" must end the path.
        if (!last && path[i + 1] == "@count")
            return i + 2 == path.size() &&
                   test(n, Term{false, {}, Value(static_cast<std::int64_t>(o->countForKey(c)))});
        // The loop walks a copy of the IDs, independent of the object's own list while members are
        // loaded. It succeeds when any member matches, so an empty to-many is false even for !=.
        for (const ObjectID& id : std::vector<ObjectID>(o->objectIDsForKey(c))) {
            if (last) {
                if (test(n, Term{true, id, {}})) return true;
                continue;
            }
            auto member = o->managedObjectContext()->objectWithID(id);
            // The rest of the path is evaluated from the member, one step further on.
            if (member && evaluatePath(n, *member, path, i + 1)) return true;
        }
        return false;
    }
    return false;
}

// SUBQUERY(path, $x, member).@count: to-one steps lead to the to-many whose
// matching members are counted; a nil step counts nothing.
bool evaluateSubqueryCount(const Predicate::Node& n, const ManagedObject& object) {
    const std::vector<std::string> path = splitKeyPath(n.keyPath);
    const ManagedObject* o = &object;
    std::shared_ptr<ManagedObject> hold;
    std::int64_t count = 0;
    // The path must be to-one steps ending in one to-many; any other shape is false, not a count
    // of 0.
    for (std::size_t i = 0; i < path.size(); ++i) {
        const RelationshipDescription* r = o->entity().relationshipNamed(path[i]);
        if (!r) return false;
        const bool last = i + 1 == path.size();
        if (!r->toMany) {
            if (last) return false;
            hold = o->objectForKey(path[i]);
            // A nil step leaves count at 0, which is then compared, so "< 1" holds.
            if (!hold) break;
            o = hold.get();
            continue;
        }
        if (!last) return false;
        for (const ObjectID& id : std::vector<ObjectID>(o->objectIDsForKey(path[i]))) {
            auto member = o->managedObjectContext()->objectWithID(id);
            if (member && n.children[0].evaluate(*member)) ++count;
        }
    }
    return test(n, Term{false, {}, Value(count)});
}

const char* opText(Predicate::Operator op) {
    using Op = Predicate::Operator;
    switch (op) {
        case Op::Equal:
            return "==";
        case Op::NotEqual:
            return "!=";
        case Op::Less:
            return "<";
        case Op::LessEqual:
            return "<=";
        case Op::Greater:
            return ">";
        case Op::GreaterEqual:
            return ">=";
        case Op::Like:
            return "LIKE";
        case Op::BeginsWith:
            return "BEGINSWITH";
        case Op::EndsWith:
            return "ENDSWITH";
        case Op::Contains:
            return "CONTAINS";
        case Op::In:
            return "IN";
    }
    return "?";
}

// nil, quoted strings, or the value's debug text.
std::string valueText(const Value& v) {
    if (v.isNull()) return "nil";
    if (v.isString()) return "\"" + *v.asString() + "\"";
    return v.debugDescription();
}

}  // namespace

// A default predicate matches everything.
Predicate::Predicate() : node_(makeNode(Kind::True)) {}

Predicate Predicate::truePredicate() {
    return Predicate(makeNode(Kind::True));
}
Predicate Predicate::falsePredicate() {
    return Predicate(makeNode(Kind::False));
}

Predicate Predicate::compare(std::string keyPath, Operator op, Value value, unsigned options) {
    auto n = makeNode(Kind::Comparison);
    n->keyPath = std::move(keyPath);
    n->op = op;
    n->rhs.constant = std::move(value);
    n->options = options;
    return Predicate(n);
}

Predicate Predicate::withoutIndex(const Predicate& predicate) {
    const Node& n = *predicate.node_;
    // True and False have nothing to mark, so they are returned shared.
    if (n.kind != Kind::Comparison && n.children.empty()) return predicate;
    auto copy = std::make_shared<Node>(n);
    if (n.kind == Kind::Comparison) copy->withoutIndex = true;
    // A subquery's members are rows of another table: their index stays theirs.
    if (n.kind != Kind::SubqueryCount)
        for (Predicate& child : copy->children) child = withoutIndex(child);
    return Predicate(std::move(copy));
}

Predicate Predicate::in(std::string keyPath, Array values, unsigned options) {
    auto n = makeNode(Kind::Comparison);
    n->keyPath = std::move(keyPath);
    n->op = Operator::In;
    n->rhs.kind = Operand::Kind::ConstantList;
    n->rhs.constants = std::move(values);
    n->options = options;
    return Predicate(n);
}

// The single ID goes in objects; test reads front(). objectIDOf(nullptr) gives an invalid ID,
// which matches a nil to-one.
Predicate Predicate::equals(std::string keyPath, const ObjectID& object) {
    auto n = makeNode(Kind::Comparison);
    n->keyPath = std::move(keyPath);
    n->op = Operator::Equal;
    n->rhs.kind = Operand::Kind::Object;
    n->rhs.objects = {object};
    return Predicate(n);
}

ObjectID Predicate::objectIDOf(const ManagedObject* object) {
    return object ? object->objectID() : ObjectID();
}

Predicate Predicate::in(std::string keyPath, std::vector<ObjectID> objects) {
    auto n = makeNode(Kind::Comparison);
    n->keyPath = std::move(keyPath);
    n->op = Operator::In;
    n->rhs.kind = Operand::Kind::ObjectList;
    n->rhs.objects = std::move(objects);
    return Predicate(n);
}

// The count is stored as the constant and the member predicate as child 0, where
// evaluateSubqueryCount reads them.
Predicate Predicate::subqueryCount(std::string toManyKeyPath, Predicate memberPredicate, Operator op,
                                   std::int64_t count) {
    auto n = makeNode(Kind::SubqueryCount);
    n->keyPath = std::move(toManyKeyPath);
    n->op = op;
    n->rhs.constant = Value(count);
    n->children.push_back(std::move(memberPredicate));
    return Predicate(n);
}

Predicate operator&&(const Predicate& a, const Predicate& b) {
    auto n = makeNode(Predicate::Kind::And);
    for (const Predicate* p : {&a, &b}) {
        // Operands of the same kind are spliced in, so (a && b) && c becomes one And node with
        // children a, b and c.
        if (p->kind() == Predicate::Kind::And)
            n->children.insert(n->children.end(), p->node().children.begin(), p->node().children.end());
        else
            n->children.push_back(*p);
    }
    return Predicate(n);
}

Predicate operator||(const Predicate& a, const Predicate& b) {
    auto n = makeNode(Predicate::Kind::Or);
    for (const Predicate* p : {&a, &b}) {
        if (p->kind() == Predicate::Kind::Or)
            n->children.insert(n->children.end(), p->node().children.begin(), p->node().children.end());
        else
            n->children.push_back(*p);
    }
    return Predicate(n);
}

Predicate operator!(const Predicate& a) {
    auto n = makeNode(Predicate::Kind::Not);
    n->children.push_back(a);
    return Predicate(n);
}

bool Predicate::evaluate(const ManagedObject& object) const {
    const Node& n = *node_;
    switch (n.kind) {
        case Kind::True:
            return true;
        case Kind::False:
            return false;
        case Kind::Not:
            return !n.children[0].evaluate(object);
        case Kind::And:
            // An empty child list would give true for And and false for Or.
            return std::all_of(n.children.begin(), n.children.end(),
                               [&](const Predicate& p) { return p.evaluate(object); });
        case Kind::Or:
            return std::any_of(n.children.begin(), n.children.end(),
                               [&](const Predicate& p) { return p.evaluate(object); });
        case Kind::Comparison:
            // The key path is split again on every call.
            return evaluatePath(n, object, splitKeyPath(n.keyPath), 0);
        case Kind::SubqueryCount:
            return evaluateSubqueryCount(n, object);
    }
    return false;
}

std::string Predicate::description() const {
    const Node& n = *node_;
    switch (n.kind) {
        case Kind::True:
            return "TRUEPREDICATE";
        case Kind::False:
            return "FALSEPREDICATE";
        case Kind::Not:
            return "NOT (" + n.children[0].description() + ")";
        case Kind::And:
        case Kind::Or: {
            std::string out;
            for (std::size_t i = 0; i < n.children.size(); ++i) {
                if (i) out += n.kind == Kind::And ? " AND " : " OR ";
                // After flattening, only a different kind nests, so (a || b) && c prints as "(a OR
                // b) AND c".
                const bool group = n.children[i].kind() == Kind::And || n.children[i].kind() == Kind::Or;
                if (group) out += '(';
                out += n.children[i].description();
                if (group) out += ')';
            }
            return out;
        }
        case Kind::Comparison:
            break;
        case Kind::SubqueryCount:
            return "SUBQUERY(" + n.keyPath + ", $x, " + n.children[0].description() + ").@count " + opText(n.op) +
                   " " + valueText(n.rhs.constant);
    }
    std::string flags;
    // Option flags print in brackets, as "==[cd]".
    if (n.options & CaseInsensitive) flags += "c";
    if (n.options & DiacriticInsensitive) flags += "d";
    std::string out = n.keyPath + " " + opText(n.op) + (flags.empty() ? "" : "[" + flags + "]") + " ";
    switch (n.rhs.kind) {
        case Operand::Kind::Constant:
            return out + valueText(n.rhs.constant);
        case Operand::Kind::Object:
            // Objects print as URIs under the default store name, and an invalid ID prints as nil.
            return out +
                   (n.rhs.objects.front().isValid() ? n.rhs.objects.front().uriRepresentation() : "nil");
        case Operand::Kind::ConstantList: {
            std::string list;
            for (const Value& v : n.rhs.constants) list += (list.empty() ? "" : ", ") + valueText(v);
            return out + "{" + list + "}";
        }
        case Operand::Kind::ObjectList:
            // Object lists print only their size.
            return out + "{" + std::to_string(n.rhs.objects.size()) + " objects}";
    }
    return out;
}

}  // namespace tickora
