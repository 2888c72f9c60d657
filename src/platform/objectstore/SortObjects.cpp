/*
 * Walks key paths through to-one relationships to get sort keys, and orders objects in memory the
 * way the store's ORDER BY does. valueForKeyPath and sortObjects both go through valueAlong, which
 * splits paths with the same splitKeyPath the SQL builder uses. compareForSort picks a locale
 * comparison or the shared TextMatch ordering, then applies the direction. sortObjects computes
 * every key once per object before sorting and breaks the remaining ties by primary key.
 */
#include "platform/objectstore/SortObjects.h"

#include <algorithm>

#include "platform/Locale.h"
#include "platform/objectstore/SqlBuilder.h"
#include "platform/objectstore/TextMatch.h"

namespace tickora {

namespace {

Value valueAlong(const ManagedObject& object, const std::vector<std::string>& path) {
    const ManagedObject* o = &object;
    // Keeps each intermediate related object alive while `o` points into it; reassigning it at the
    // next step releases the previous one.
    std::shared_ptr<ManagedObject> hold;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (o->entity().attributeNamed(path[i])) return o->valueForKey(path[i]);
        // A name that is neither an attribute nor a relationship of the current entity yields null
        // rather than failing.
        if (!o->entity().relationshipNamed(path[i])) return {};
        // A relationship as the last step yields the related row's primary key (null for nil), the
        // same value its foreign-key column holds in SQL.
        if (i + 1 == path.size()) {
            const ObjectID id = o->objectIDForKey(path[i]);
            return id.isValid() ? Value(id.primaryKey()) : Value();
        }
        hold = o->objectForKey(path[i]);
        if (!hold) return {};
        o = hold.get();
    }
    return {};
}

}  // namespace

Value valueForKeyPath(const ManagedObject& object, const std::string& keyPath) {
    return valueAlong(object, splitKeyPath(keyPath));
}

int compareForSort(const Value& x, const Value& y, const SortDescriptor& sort) {
    int c;
    // Locale comparisons apply only when both values are strings; mixed or non-string pairs fall
    // back to TextMatch::compare even under a non-default comparison.
    if (x.isString() && y.isString() && sort.comparison != SortDescriptor::Comparison::Default) {
        c = sort.comparison == SortDescriptor::Comparison::CaseInsensitive
                ? Locale::compareIgnoringCase(*x.asString(), *y.asString())
                : Locale::localizedStandardCompare(*x.asString(), *y.asString());
    } else {
        c = TextMatch::compare(x, y);
    }
    return sort.ascending ? c : -c;
}

void sortObjects(std::vector<std::shared_ptr<ManagedObject>>& objects,
                 const std::vector<SortDescriptor>& sorts) {
    struct Keyed {
        std::vector<Value> values;
        std::int64_t pk;
        std::shared_ptr<ManagedObject> object;
    };
    std::vector<std::vector<std::string>> paths;
    for (const auto& s : sorts) paths.push_back(splitKeyPath(s.keyPath));
    std::vector<Keyed> keyed;
    keyed.reserve(objects.size());
    // Keys are computed once per object, so faults along a path fire n times rather than on every
    // comparison; each shared_ptr is moved out here and put back after sorting.
    for (auto& o : objects) {
        Keyed k{{}, o->objectID().primaryKey(), std::move(o)};
        for (const auto& p : paths) k.values.push_back(valueAlong(*k.object, p));
        keyed.push_back(std::move(k));
    }
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        for (std::size_t i = 0; i < sorts.size(); ++i)
            if (const int c = compareForSort(a.values[i], b.values[i], sorts[i])) return c < 0;
        // The primary key tie-break makes the order total, so the unstable std::sort still gives
        // one result, like the store's trailing t0.pk.
        return a.pk < b.pk;
    });
    objects.clear();
    for (auto& k : keyed) objects.push_back(std::move(k.object));
}

}  // namespace tickora
