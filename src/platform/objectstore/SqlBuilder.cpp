/*
 * Compiles a Predicate tree, sort descriptors and key paths into SQL text for one root entity
 * aliased t0, collecting constants in `binds`. compile dispatches on node kind; comparison walks a
 * key path step by step, adding LEFT JOINs to a Scope for to-one steps and opening EXISTS or COUNT
 * subqueries with their own Scope for to-many steps; render then writes the operator and binds the
 * right-hand side. Joins in the root scope build up across where, orderBy and valueExpression, so
 * from() must be called after them. Only the first failure is kept, and the failing fragment
 * becomes "0" or "NULL".
 */
#include "platform/objectstore/SqlBuilder.h"

#include <cstdio>

#include "platform/objectstore/TextMatch.h"

namespace tickora {

namespace {

// Only the operators SQL spells directly; null here sends render to tk_match for the string
// operators.
const char* sqlOperator(Predicate::Operator op) {
    switch (op) {
        case Predicate::Operator::Equal:
            return " = ";
        case Predicate::Operator::NotEqual:
            // IS NOT rather than <> so that a NULL column counts as different from a non-null
            // constant instead of unknown.
            return " IS NOT ";
        case Predicate::Operator::Less:
            return " < ";
        case Predicate::Operator::LessEqual:
            return " <= ";
        case Predicate::Operator::Greater:
            return " > ";
        case Predicate::Operator::GreaterEqual:
            return " >= ";
        default:
            return nullptr;
    }
}

void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace

// Splits at every dot and keeps empty pieces: "preset.name" gives {"preset", "name"}, "" gives
// {""} and "a." gives {"a", ""}. On the last piece dot is npos, and substr clamps the oversized
// count to the rest of the string.
std::vector<std::string> splitKeyPath(const std::string& keyPath) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = keyPath.find('.', start);
        parts.push_back(keyPath.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

SqlBuilder::SqlBuilder(const SqliteStore& /*store*/, const EntityDescription& root) : root_(root) {}

// Wraps the name in double quotes and doubles any quote inside it: ab"c becomes "ab""c".
std::string SqlBuilder::quote(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string SqlBuilder::from() const {
    return quote(root_.name()) + " t0" + rootScope_.joins;
}

// The parameter number is the value's 1-based position in binds, so ?3 is binds[2]; statements
// must bind them in this order.
std::string SqlBuilder::bind(Value v) {
    binds.push_back(std::move(v));
    std::string parameter = "?";  // appended, not prefixed: GCC 12 misreports "x" + string as overlapping
    parameter += std::to_string(binds.size());
    return parameter;
}

std::string SqlBuilder::where(const std::optional<Predicate>& predicate) {
    // No predicate gives "1", which matches every row.
    if (!predicate) return "1";
    return compile(*predicate, rootScope_, root_, "t0");
}

std::string SqlBuilder::compile(const Predicate& p, Scope& scope, const EntityDescription& entity,
                                const std::string& alias) {
    const auto& n = p.node();
    switch (n.kind) {
        case Predicate::Kind::True:
            return "1";
        case Predicate::Kind::False:
            return "0";
        case Predicate::Kind::Not:
            // A comparison with NULL is unknown in SQL and false in memory; IFNULL
            // keeps NOT of it true in both.
            return "NOT IFNULL((" + compile(n.children[0], scope, entity, alias) + "), 0)";
        case Predicate::Kind::And:
        case Predicate::Kind::Or: {
            std::string out = "(";
            for (std::size_t i = 0; i < n.children.size(); ++i) {
                if (i) out += n.kind == Predicate::Kind::And ? " AND " : " OR ";
                out += compile(n.children[i], scope, entity, alias);
            }
            return out + ")";
        }
        case Predicate::Kind::Comparison:
            // Each comparison walks its own split path from the current entity and alias, with an
            // empty join-key prefix.
            return comparison(n, scope, &entity, alias, splitKeyPath(n.keyPath), 0, "");
        case Predicate::Kind::SubqueryCount:
            return subqueryCount(n, scope, entity, alias);
    }
    return "0";
}

// Follows to-one steps with joins in the caller's scope, then requires the last step to be
// to-many. The members' predicate compiles in a fresh Scope, so its joins land inside the
// subquery's FROM. The count is rendered as a non-object left side and compared with node.op and
// rhs.constant.
std::string SqlBuilder::subqueryCount(const Predicate::Node& node, Scope& scope, const EntityDescription& root,
                                      std::string alias) {
    const auto path = splitKeyPath(node.keyPath);
    const EntityDescription* entity = &root;
    std::string prefix;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const RelationshipDescription* r = entity->relationshipNamed(path[i]);
        // A name that is not a relationship, a to-one last step, or a to-many step before the end
        // all leave the loop and end in the failure below.
        if (!r) break;
        const bool last = i + 1 == path.size();
        if (!r->toMany) {
            if (last) break;
            prefix += path[i] + ".";
            alias = joinToOne(scope, *r, alias, prefix);
            entity = r->destination;
            continue;
        }
        if (!last) break;
        const std::string member = newAlias();
        std::string fromClause, link;
        toManySource(*r, alias, member, fromClause, link);
        Scope inner;
        const std::string cond = compile(node.children[0], inner, *r->destination, member);
        return render(node,
                      "(SELECT COUNT(*)" + fromClause + inner.joins + " WHERE " + link + " AND (" + cond + "))",
                      false);
    }
    fail("'" + node.keyPath + "' is not a to-many relationship of " + root.name() + " to count");
    return "0";
}

// Joins are keyed by the path prefix, so "preset.name" and "preset.tempo" share one join under
// "preset.", while "preset.owner." gets its own; a second lookup returns the existing alias.
std::string SqlBuilder::joinToOne(Scope& scope, const RelationshipDescription& r, const std::string& alias,
                                  const std::string& key) {
    auto it = scope.aliases.find(key);
    if (it != scope.aliases.end()) return it->second;
    const std::string a = newAlias();
    scope.joins += " LEFT JOIN " + quote(r.destination->name()) + " " + a + " ON " + a + ".pk = " + alias +
                   "." + quote(r.name);
    scope.aliases.emplace(key, a);
    return a;
}

void SqlBuilder::toManySource(const RelationshipDescription& r, const std::string& alias,
                              const std::string& member, std::string& fromClause, std::string& link) {
    // Many-to-many goes through the join table: joinOwner decides whether this side's key sits in
    // its src or dst column, and the member is joined on the other one.
    if (r.isManyToMany()) {
        const std::string j = newAlias();
        const char* mine = r.joinOwner ? "src" : "dst";
        const char* theirs = r.joinOwner ? "dst" : "src";
        fromClause = " FROM " + quote(r.joinTable) + " " + j + " JOIN " + quote(r.destination->name()) + " " +
                     member + " ON " + member + ".pk = " + j + "." + theirs;
        link = j + "." + mine + " = " + alias + ".pk";
    } else {
        // One-to-many: the member's inverse foreign-key column holds this row's pk.
        fromClause = " FROM " + quote(r.destination->name()) + " " + member;
        link = member + "." + quote(r.inverseName) + " = " + alias + ".pk";
    }
}

std::string SqlBuilder::comparison(const Predicate::Node& node, Scope& scope, const EntityDescription* entity,
                                   std::string alias, const std::vector<std::string>& path, std::size_t i,
                                   std::string prefix) {
    for (; i < path.size(); ++i) {
        const std::string& c = path[i];
        const bool last = i + 1 == path.size();
        // "self" only as the last step; it compares the row's own pk as an object.
        if (c == "self" || c == "SELF") {
            if (!last) break;
            return render(node, alias + ".pk", true);
        }
        if (entity->attributeNamed(c)) {
            // "note.length": the text's length in characters (code points).
            if (!last && path[i + 1] == "length" && i + 2 == path.size())
                return render(node, "length(" + alias + "." + quote(c) + ")", false);
            if (!last) break;
            // A unary plus leaves the value as it is but keeps the column from
            // choosing an index; only for numbers and dates, whose comparisons
            // need no column affinity.
            const AttributeType type = entity->attributeNamed(c)->type;
            const bool plain = node.withoutIndex && type != AttributeType::String &&
                               type != AttributeType::Binary && type != AttributeType::Transformable;
            return render(node, (plain ? "+" : "") + alias + "." + quote(c), false);
        }
        // A to-one relationship as the last step compares its foreign-key column with objects;
        // otherwise the walk joins its destination and continues there.
        const RelationshipDescription* r = entity->relationshipNamed(c);
        if (!r) break;
        if (!r->toMany) {
            if (last) return render(node, alias + "." + quote(c), true);
            prefix += c + ".";
            alias = joinToOne(scope, *r, alias, prefix);
            entity = r->destination;
            continue;
        }
        // The member alias is taken before the @count check, so counting also consumes an alias
        // number.
        const std::string member = newAlias();
        std::string fromClause, link;
        toManySource(*r, alias, member, fromClause, link);
        // "@count" must be the final step: "metronomes.@count" counts every member, with no
        // condition of its own.
        if (!last && path[i + 1] == "@count") {
            if (i + 2 != path.size()) break;
            return render(node, "(SELECT COUNT(*)" + fromClause + " WHERE " + link + ")", false);
        }
        // The rest of the path compiles inside the EXISTS with a fresh scope and prefix, so one
        // matching member makes the row match (ANY); a to-many as the last step compares member.pk
        // with the objects.
        Scope inner;
        const std::string cond = last ? render(node, member + ".pk", true)
                                      : comparison(node, inner, r->destination, member, path, i + 1, "");
        return "EXISTS (SELECT 1" + fromClause + inner.joins + " WHERE " + link + " AND (" + cond + "))";
    }
    fail("unknown key path '" + node.keyPath + "' on " + root_.name());
    return "0";
}

std::string SqlBuilder::render(const Predicate::Node& node, const std::string& lhs, bool isObject) {
    using Op = Predicate::Operator;
    using K = Predicate::Operand::Kind;
    const auto& rhs = node.rhs;
    // Object operands need a relationship or "self" on the left. An invalid ID means nil, and any
    // operator other than NotEqual is written as equality.
    if (rhs.kind == K::Object || rhs.kind == K::ObjectList) {
        if (!isObject) {
            fail("key path '" + node.keyPath + "' is compared with an object but is not a relationship");
            return "0";
        }
        if (rhs.kind == K::Object) {
            const ObjectID& id = rhs.objects.front();
            if (!id.isValid()) return lhs + (node.op == Op::NotEqual ? " IS NOT NULL" : " IS NULL");
            return lhs + (node.op == Op::NotEqual ? " IS NOT " : " = ") + bind(id.primaryKey());
        }
        // One object is a plain comparison: cheaper per row than probing a list.
        if (rhs.objects.size() == 1) return lhs + " = " + bind(rhs.objects.front().primaryKey());
        // Two or more IDs are bound as one JSON array of primary keys, e.g. "[4,9]". An empty list
        // gives "[]", an IN over no rows, which matches nothing.
        std::string json = "[";
        for (std::size_t k = 0; k < rhs.objects.size(); ++k) {
            if (k) json += ',';
            json += std::to_string(rhs.objects[k].primaryKey());
        }
        return lhs + " IN (SELECT value FROM json_each(" + bind(json + "]") + "))";
    }
    const unsigned f = node.options;
    if (rhs.kind == K::ConstantList) {
        // Strings, integers and bools can go in one JSON array; bools become 0 or 1 through toInt.
        bool jsonable = true;
        for (const Value& v : rhs.constants)
            jsonable = jsonable && (v.isString() || v.isInteger() || v.isBool());
        if (jsonable) {
            std::string json = "[";
            for (std::size_t k = 0; k < rhs.constants.size(); ++k) {
                if (k) json += ',';
                const Value& v = rhs.constants[k];
                if (v.isString())
                    appendJsonString(json, f ? TextMatch::fold(*v.asString(), f) : *v.asString());
                else
                    json += std::to_string(v.toInt());
            }
            const std::string lhsFolded = f ? "tk_fold(" + lhs + ", " + std::to_string(f) + ")" : lhs;
            return lhsFolded + " IN (SELECT value FROM json_each(" + bind(json + "]") + "))";
        }
        // Reals and dates keep their exact bits as parameters of their own.
        std::string out = lhs + " IN (";
        for (std::size_t k = 0; k < rhs.constants.size(); ++k)
            out += (k ? ", " : "") + bind(rhs.constants[k]);
        return out + ")";
    }
    const Value& v = rhs.constant;
    // Null with Equal or NotEqual becomes an IS test; any ordering or string operator against null
    // matches nothing.
    if (v.isNull()) {
        if (node.op == Op::Equal) return lhs + " IS NULL";
        if (node.op == Op::NotEqual) return lhs + " IS NOT NULL";
        return "0";
    }
    if (const char* op = sqlOperator(node.op)) {
        // Folding applies only to string constants; a number compared with options set binds as it
        // is.
        if (f && v.isString())
            return "tk_fold(" + lhs + ", " + std::to_string(f) + ")" + op +
                   bind(TextMatch::fold(*v.asString(), f));
        return lhs + op + bind(v);
    }
    // LIKE, BEGINSWITH, ENDSWITH, CONTAINS: one function shared with in-memory evaluation.
    return "tk_match(" + std::to_string(static_cast<int>(node.op)) + ", " + lhs + ", " + bind(v) + ", " +
           std::to_string(f) + ")";
}

// A member's place in an ordered to-many ("preset_order" of a rhythm line): a
// column of the member's table, so that aggregate fetches can sort by it.
bool SqlBuilder::isPositionColumn(const EntityDescription& entity, const std::string& name) {
    // The name matches when any to-one relationship of the entity has an ordered inverse whose
    // order column carries that name.
    for (const auto& r : entity.relationships())
        if (!r.toMany && r.inverse && r.inverse->ordered && r.inverse->orderColumn() == name) return true;
    return false;
}

// Joins go into the root scope, so a sort or fetched property through "preset.name" shares the
// join the where clause made for the same prefix.
std::string SqlBuilder::valueExpression(const std::string& keyPath, const AttributeDescription** attribute) {
    const auto path = splitKeyPath(keyPath);
    const EntityDescription* entity = &root_;
    std::string alias = "t0", prefix;
    *attribute = nullptr;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool last = i + 1 == path.size();
        if (const AttributeDescription* a = entity->attributeNamed(path[i]); a && last) {
            *attribute = a;
            return alias + "." + quote(path[i]);
        }
        const RelationshipDescription* r = entity->relationshipNamed(path[i]);
        // A position column counts only as the last step and only when the name is not a
        // relationship.
        if (!r && last && isPositionColumn(*entity, path[i])) return alias + "." + quote(path[i]);
        if (!r || r->toMany) break;
        // A to-one relationship as the last step yields its foreign-key column, with attribute
        // left null.
        if (last) return alias + "." + quote(path[i]);
        prefix += path[i] + ".";
        alias = joinToOne(rootScope_, *r, alias, prefix);
        entity = r->destination;
    }
    fail("key path '" + keyPath + "' is not an attribute or to-one path of " + root_.name());
    return "NULL";
}

// Collations apply only to string attributes, so a key path ending in a relationship or position
// column sorts by its raw value. Example: name, case-insensitive, ascending gives ` ORDER BY
// t0."name" COLLATE tk_nocase ASC, t0.pk`.
std::string SqlBuilder::orderBy(const std::vector<SortDescriptor>& sorts) {
    std::string out = " ORDER BY ";
    for (const auto& s : sorts) {
        const AttributeDescription* a = nullptr;
        out += valueExpression(s.keyPath, &a);
        if (a && a->type == AttributeType::String) {
            if (s.comparison == SortDescriptor::Comparison::CaseInsensitive) out += " COLLATE tk_nocase";
            if (s.comparison == SortDescriptor::Comparison::LocalizedStandard) out += " COLLATE tk_localized";
        }
        out += s.ascending ? " ASC, " : " DESC, ";
    }
    // The trailing comma left by the loop is closed by t0.pk; with no sorts the result is " ORDER
    // BY t0.pk".
    return out + "t0.pk";
}

}  // namespace tickora
