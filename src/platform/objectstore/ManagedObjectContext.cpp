/*
 * Keeps one object per ID for a context, builds objects from stored rows, and tracks every insert,
 * change, deletion and many-to-many join edit until a save writes them. Objects sit in `registry_`
 * under weak pointers; an object with pending changes is also held strongly there until
 * `clearChanges` or `reset`, so edits survive callers dropping it. A save runs
 * `processPendingChanges`, finds and resolves conflicts inside the store's transaction, builds a
 * `SaveBatch`, then clears the change state and passes a `SavedChanges` to the container, whose
 * other contexts take it through `mergeChanges`. Fetches that include pending changes drop the
 * stored rows of locally changed objects and judge those objects by their in-memory values
 * instead.
 */
#include "platform/objectstore/ManagedObjectContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/objectstore/ContextQueue.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/SavedChanges.h"
#include "platform/objectstore/SortObjects.h"
#include "platform/objectstore/SqliteStore.h"

namespace tickora {

namespace {

// The domain of every error this context builds itself; errors from the store are passed through
// unchanged.
constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";

}  // namespace

// `store_` is a reference to the container's store, so the container must outlive the context. The
// queue is told whether this context is the main-queue kind.
ManagedObjectContext::ManagedObjectContext(PersistentContainer& container, ConcurrencyType type)
    : container_(container),
      store_(container.store()),
      type_(type),
      queue_(std::make_shared<ContextQueue>(type == ConcurrencyType::MainQueue)) {}

// Objects that callers still hold lose their context pointer, so `managedObjectContext()` returns
// null and `isStillInContext()` returns false instead of pointing at a destroyed context.
ManagedObjectContext::~ManagedObjectContext() {
    for (auto& [id, e] : registry_)
        if (auto o = e.weak.lock()) o->context_ = nullptr;
}

// The block runs later on the context's queue; the call does not wait for it.
void ManagedObjectContext::perform(std::function<void()> block) {
    queue_->async(std::move(block));
}

void ManagedObjectContext::performAndWait(const std::function<void()>& block) {
    queue_->runAndWait(block);
}

// `shared_from_this` requires the context to be owned by a `shared_ptr`. Turning the flag off does
// not remove the context from the container's merge targets here.
void ManagedObjectContext::setAutomaticallyMergesChangesFromParent(bool on) {
    autoMerge_ = on;
    if (on) container_.addMergeTarget(shared_from_this());
}

// ---- Registry

std::shared_ptr<ManagedObject> ManagedObjectContext::registered(const ObjectID& id) const {
    // Null both for an ID never registered and for one whose object has since been destroyed,
    // because the entry keeps only a weak pointer unless the object has pending changes.
    auto it = registry_.find(id);
    return it == registry_.end() ? nullptr : it->second.weak.lock();
}

// Drops the entries of destroyed objects, then sets the next sweep at twice the survivors, at
// least 1024. For example, 3000 live entries put the next sweep at 6000, while 100 put it at 1024,
// so sweeps stay rare as the registry grows.
void ManagedObjectContext::sweepRegistry() {
    for (auto it = registry_.begin(); it != registry_.end();)
        it = it->second.weak.expired() ? registry_.erase(it) : std::next(it);
    sweepAt_ = std::max<std::size_t>(1024, registry_.size() * 2);
}

// Every object of this context is built here: the entity makes its own subclass, and the object
// starts as a fault with no attribute values. It is registered weakly only, so a clean object
// lives just as long as some caller holds it. An existing entry for the same ID is replaced.
std::shared_ptr<ManagedObject> ManagedObjectContext::makeObject(const ObjectID& id) {
    const EntityDescription& e = *id.entity();
    auto o = e.makeObject();
    o->entity_ = &e;
    o->id_ = id;
    o->context_ = this;
    // A fault's values come with its row (or stay empty until it is read): a
    // chunk of an imported log links to thousands of presets it never reads.
    o->relations_.resize(e.relationships().size());
    o->changedAttributes_.assign(e.attributes().size(), false);
    o->changedRelations_.assign(e.relationships().size(), false);
    // The sweep runs before the new entry is added, so it never removes the object being made.
    if (registry_.size() >= sweepAt_) sweepRegistry();
    registry_[id] = Entry{o, nullptr};
    return o;
}

// A row read for this object alone is taken over rather than copied: a long
// list's first fetch reads thousands of them.
void ManagedObjectContext::applyRow(ManagedObject& o, StoredRow&& row) {
    // Attribute values are moved out of the row, and to-one targets are copied by relationship
    // index. To-many lists are untouched and stay unread until first used.
    o.attributes_ = std::move(row.attributes);
    for (const auto& r : o.entity_->relationships())
        if (!r.toMany) o.relations_[r.index].one = row.toOne[r.index];
    o.fault_ = false;
    // A fault changed here (a member waits to join one of its lists) was
    // pending without values; fetches find it by them from now on.
    if (o.updated_) indexPendingObject(o);
}

// Keeps one object per ID: a registered object receives the row (or keeps its edits), and only an
// unknown ID gets a new object.
std::shared_ptr<ManagedObject> ManagedObjectContext::materialise(StoredRow&& row) {
    if (auto o = registered(row.id)) {
        // Pending edits win over what the store says; clean objects take the
        // fresh row, and so does a fault, whose only change can be a member
        // waiting to join a list: its values are still its row's.
        if (!o->hasChanges() || o->fault_) applyRow(*o, std::move(row));
        return o;
    }
    auto o = makeObject(row.id);
    applyRow(*o, std::move(row));
    return o;
}

// Reads nothing: an unknown ID yields an unread fault whether or not its row exists, and a
// registered object is returned even when deleted here.
std::shared_ptr<ManagedObject> ManagedObjectContext::objectWithID(const ObjectID& id) {
    if (!id.isValid()) return nullptr;
    if (auto o = registered(id)) return o;
    return makeObject(id);
}

// Unlike `objectWithID`, this checks the store. A loaded, undeleted registered object is returned
// without a read, one deleted here is reported missing, and a registered fault is filled from the
// row it reads.
Result<std::shared_ptr<ManagedObject>> ManagedObjectContext::existingObjectWithID(const ObjectID& id) {
    auto notFound = [&] {
        return Error(kCocoaErrorDomain, 133000, "The object " + id.uriRepresentation() + " does not exist.");
    };
    if (!id.isValid()) return notFound();
    if (auto o = registered(id)) {
        if (o->deleted_) return notFound();
        if (!o->fault_) return o;
    }
    StoredRow row;
    // The result is an error on a failed read, false for a missing row, and true with `row`
    // filled.
    auto found = store_.loadRow(id, row);
    if (!found) return found.error();
    if (!*found) return notFound();
    return materialise(std::move(row));
}

// Fills one fault with its row. On a missing row or a failed read the object is logged and left
// with all attributes null and no to-one targets, and it stops being a fault, so the read is not
// tried again on every access.
void ManagedObjectContext::fulfil(ManagedObject& o) {
    if (!o.fault_) return;
    StoredRow row;
    auto found = store_.loadRow(o.id_, row);
    if (found && *found) {
        applyRow(o, std::move(row));
        return;
    }
    devlog("object store: no row for %s%s", o.id_.uriRepresentation().c_str(),
           found ? "" : (", " + found.error().localizedDescription).c_str());
    o.attributes_.assign(o.entity_->attributes().size(), Value());
    o.fault_ = false;  // reads as an object with no values
}

// Groups the faults by entity and reads each group with one `loadRows` call. For example, three
// preset faults and one log fault give one read of three preset rows, while the log stays a fault.
// Rows are applied only to objects that are still registered and still faults.
void ManagedObjectContext::fulfilAll(const std::vector<ManagedObject*>& objects) {
    std::unordered_map<const EntityDescription*, std::vector<std::int64_t>> keys;
    for (ManagedObject* o : objects)
        if (o && o->fault_) keys[o->entity_].push_back(o->id_.primaryKey());
    for (auto& [entity, pks] : keys) {
        if (pks.size() < 2) continue;  // a lone fault fills itself when used
        auto rows = store_.loadRows(*entity, pks);
        if (!rows) {
            // Each fault then reads its own row when used, and reports its own failure.
            devlog("object store: could not read %zu %s rows: %s", pks.size(), entity->name().c_str(),
                   rows.error().localizedDescription.c_str());
            continue;
        }
        for (StoredRow& row : *rows)
            if (auto o = registered(row.id); o && o->fault_) applyRow(*o, std::move(row));
    }
}

// The result keeps the order of `ids`, with null for each invalid ID; the faults among the results
// are filled together instead of one by one.
std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::objectsWithIDs(const std::vector<ObjectID>& ids) {
    std::vector<std::shared_ptr<ManagedObject>> out;
    out.reserve(ids.size());
    std::vector<ManagedObject*> faults;
    for (const ObjectID& id : ids) {
        out.push_back(objectWithID(id));
        if (out.back() && out.back()->fault_) faults.push_back(out.back().get());
    }
    fulfilAll(faults);
    return out;
}

// Reads one relationship for many objects with few store queries and returns its targets as filled
// objects. Null objects and objects of other contexts are skipped, the relationship is looked up
// on the first remaining owner, and owners of any other entity are skipped. Owners are filled
// first so their to-one targets are known.
std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::prefetchRelationship(
    const std::vector<std::shared_ptr<ManagedObject>>& objects, std::string_view key) {
    std::vector<ManagedObject*> owners;
    owners.reserve(objects.size());
    for (const auto& o : objects)
        if (o && o->context_ == this) owners.push_back(o.get());
    if (owners.empty()) return {};
    const RelationshipDescription& r = owners.front()->relationship(key);
    fulfilAll(owners);
    std::vector<ObjectID> targets;
    // To-one: only valid targets are kept, one per owner, so the same target can appear more than
    // once.
    if (!r.toMany) {
        for (ManagedObject* o : owners)
            if (o->entity_ == r.entity && o->relations_[r.index].one.isValid()) targets.push_back(o->relations_[r.index].one);
        return objectsWithIDs(targets);
    }
    // Inserted owners have no stored members and already-loaded lists need no read, so only the
    // rest are asked for.
    std::vector<std::int64_t> unloaded;
    for (ManagedObject* o : owners)
        if (o->entity_ == r.entity && !o->relations_[r.index].loaded && !o->inserted_)
            unloaded.push_back(o->id_.primaryKey());
    // An owner passed twice would otherwise be asked for twice.
    std::sort(unloaded.begin(), unloaded.end());
    unloaded.erase(std::unique(unloaded.begin(), unloaded.end()), unloaded.end());
    // With a single owner there is nothing to batch; its list goes through `loadedRelation` below
    // like any other.
    if (unloaded.size() > 1) {
        auto members = store_.relatedIDsOfOwners(unloaded, r);
        if (!members) {
            devlog("object store: could not read %s.%s of %zu objects: %s", r.entity->name().c_str(), r.name.c_str(),
                   unloaded.size(), members.error().localizedDescription.c_str());
        } else {
            std::unordered_map<std::int64_t, std::vector<ObjectID>> byOwner;
            // The store returns (owner, member) pairs; an owner with no members gets no entry and
            // an empty list below.
            for (auto& [owner, member] : *members) byOwner[owner].push_back(member);
            for (ManagedObject* o : owners) {
                auto& rel = o->relations_[r.index];
                if (o->entity_ != r.entity || rel.loaded || o->inserted_) continue;
                rel.loaded = true;
                auto found = byOwner.find(o->id_.primaryKey());
                rel.many = found == byOwner.end() ? std::vector<ObjectID>{} : found->second;
                // Members added to this list before it was read join the stored ones here.
                joinAddedMembers(rel);
                // As in loadToMany: objects deleted here are gone from every relationship.
                if (!deleted_.empty() || !discarded_.empty())
                    std::erase_if(rel.many, [&](const ObjectID& id) {
                        auto m = registered(id);
                        return m && m->deleted_;
                    });
            }
        }
    }
    // Every owner's list is gathered, including lists that were already loaded and any left unread
    // above, so the result is all members of all owners in owner order.
    for (ManagedObject* o : owners)
        if (o->entity_ == r.entity) {
            const auto& many = o->loadedRelation(r).many;
            targets.insert(targets.end(), many.begin(), many.end());
        }
    return objectsWithIDs(targets);
}

// Members added before the list was read that a save since has not stored
// already come after the stored ones, in the order they were added.
void ManagedObjectContext::joinAddedMembers(ManagedObject::Relation& rel) {
    if (rel.added.empty()) return;
    if (rel.many.empty()) {
        rel.many = std::move(rel.added);
    } else {
        const std::unordered_set<ObjectID> stored(rel.many.begin(), rel.many.end());
        for (const ObjectID& id : rel.added)
            if (!stored.count(id)) rel.many.push_back(id);
    }
    rel.added.clear();
}

// Reads one to-many list. It is marked loaded before the read, so a failed read is not retried:
// the list then holds only the members waiting to join it.
void ManagedObjectContext::loadToMany(ManagedObject& o, const RelationshipDescription& r) {
    auto& rel = o.relations_[r.index];
    rel.loaded = true;
    // An inserted object has no stored members; its list is exactly what was edited here.
    if (o.inserted_) return;
    auto ids = store_.relatedIDs(o.id_, r);
    if (!ids) {
        devlog("object store: could not read %s.%s: %s", o.entity_->name().c_str(), r.name.c_str(),
               ids.error().localizedDescription.c_str());
        rel.many.clear();
        joinAddedMembers(rel);
        return;
    }
    rel.many = std::move(*ids);
    joinAddedMembers(rel);
    // Objects deleted here are gone from every relationship at once.
    if (!deleted_.empty() || !discarded_.empty())
        std::erase_if(rel.many, [&](const ObjectID& id) {
            auto m = registered(id);
            return m && m->deleted_;
        });
}

// ---- Changes

std::shared_ptr<ManagedObject> ManagedObjectContext::insertNewObject(std::string_view entityName) {
    const EntityDescription* e = store_.model().entity(entityName);
    if (!e) {
        std::fprintf(stderr, "object store misuse: no entity %s\n", std::string(entityName).c_str());
        std::abort();
    }
    auto o = makeObject(ObjectID(e, store_.newPrimaryKey(*e)));
    o->fault_ = false;
    o->inserted_ = true;
    o->attributes_.resize(e->attributes().size());
    for (const auto& a : e->attributes()) o->attributes_[a.index] = a.defaultValue;
    for (auto& rel : o->relations_) rel.loaded = true;
    // The registry holds the new object strongly until it is saved or discarded, so the caller may
    // drop it without losing it.
    registry_[o->id_].strong = o;
    inserted_.insert(o.get());
    pendingByEntity_[e].insert(o.get());
    indexPendingObject(*o);
    unannounced_.inserted.push_back(o->id_);
    scheduleProcessPendingChanges();
    // The hook runs last, on a fully registered object; edits it makes count as part of the
    // insert, because `markUpdated` ignores inserted objects.
    o->awakeFromInsert();
    return o;
}

// Acts only on the first change of a clean object: inserted and deleted objects are already
// pending, so later changes add nothing here. The strong registry reference keeps the edited
// object alive until save or reset.
void ManagedObjectContext::markUpdated(ManagedObject& o) {
    if (o.inserted_ || o.deleted_ || o.updated_) return;
    o.updated_ = true;
    updated_.insert(&o);
    pendingByEntity_[o.entity_].insert(&o);
    indexPendingObject(o);
    registry_[o.id_].strong = o.shared_from_this();
    unannounced_.updated.push_back(o.id_);
    scheduleProcessPendingChanges();
}

// Marks which relationship changed, so a save writes only its column (or positions) and a merge
// leaves it alone.
void ManagedObjectContext::markChanged(ManagedObject& o, const RelationshipDescription& r) {
    o.changedRelations_[r.index] = true;
    markUpdated(o);
}

void ManagedObjectContext::addMember(ManagedObject& owner, const RelationshipDescription& r,
                                     ManagedObject& member, std::size_t index) {
    // An object inserted here cannot be among the stored members, and an
    // unordered list has no place to keep: it waits to join them when read.
    // Nothing of the owner's row is needed for that, so a fault stays one (an
    // imported log adds to thousands of presets without reading them).
    ManagedObject::Relation& rel = owner.relations_[r.index];
    if (!rel.loaded && member.inserted_ && !r.ordered && !r.isManyToMany()) {
        if (std::find(rel.added.begin(), rel.added.end(), member.id_) != rel.added.end()) return;
        rel.added.push_back(member.id_);
        markChanged(owner, r);
        return;
    }
    // Adding twice is ignored. The index is clamped to the end: with three members, index 10 (or
    // `SIZE_MAX` from `link`) inserts at 3.
    auto& many = owner.loadedRelation(r).many;
    if (std::find(many.begin(), many.end(), member.id_) != many.end()) return;
    many.insert(many.begin() + static_cast<std::ptrdiff_t>(std::min(index, many.size())), member.id_);
    markChanged(owner, r);
}

// Removing a member that is absent changes nothing and marks nothing. For a to-many, the members
// waiting to join are checked before the list is read.
void ManagedObjectContext::removeMember(ManagedObject& owner, const RelationshipDescription& r,
                                        const ObjectID& member) {
    if (r.toMany) {
        // One that waits to join a list not read yet leaves without the list being read.
        auto& added = owner.relations_[r.index].added;
        if (auto waiting = std::find(added.begin(), added.end(), member); waiting != added.end()) {
            added.erase(waiting);
            markChanged(owner, r);
            return;
        }
        auto& many = owner.loadedRelation(r).many;
        auto it = std::find(many.begin(), many.end(), member);
        if (it == many.end()) return;
        many.erase(it);
    } else {
        // The owner's row is needed to know its current target; the to-one is cleared only when it
        // points at `member`, so a stale removal cannot clear a newer link.
        owner.fire();
        if (owner.relations_[r.index].one != member) return;
        setToOne(owner, r, ObjectID());
        return;
    }
    markChanged(owner, r);
}

// The value from before the first change since the last save is remembered once, and not for
// inserted objects, which have no stored row. For example, X changed to B and then to C remembers
// X, the value a save compares with the store.
void ManagedObjectContext::setToOne(ManagedObject& o, const RelationshipDescription& r,
                                    const ObjectID& target) {
    if (!o.inserted_ && !o.changedRelations_[r.index])
        o.originalToOne_.emplace_back(r.index, o.relations_[r.index].one);
    o.relations_[r.index].one = target;
    markChanged(o, r);
}

// Each many-to-many edit is stored from the side marked `joinOwner`, swapping ends otherwise, so
// linking A to B from either side records the same edit.
void ManagedObjectContext::recordJoin(const RelationshipDescription& r, const ObjectID& a, const ObjectID& b,
                                      bool add) {
    if (r.joinOwner)
        joinEdits_.push_back({&r, a, b, add});
    else
        joinEdits_.push_back({r.inverse, b, a, add});
}

// Keeps both sides of a relationship in step. For example, moving child c from parent P to Q
// removes c from P's list, points c at Q and adds c to Q's list; for a one-to-one, the new
// partner's previous partner is also cleared.
void ManagedObjectContext::link(ManagedObject& a, const RelationshipDescription& r, ManagedObject& b,
                                std::size_t index) {
    const RelationshipDescription& inv = *r.inverse;
    if (r.toMany) {
        const auto& many = a.loadedRelation(r).many;
        // Already a member: both sides are already linked, so nothing changes and no join edit is
        // recorded.
        if (std::find(many.begin(), many.end(), b.id_) != many.end()) return;
        addMember(a, r, b, index);
    } else {
        a.fire();
        const ObjectID current = a.relations_[r.index].one;
        // Already pointing at `b`: nothing changes.
        if (current == b.id_) return;
        if (current.isValid()) removeMember(*objectWithID(current), inv, a.id_);
        setToOne(a, r, b.id_);
    }
    // The inverse side is always appended at the end of `b`'s list when it is a to-many.
    if (inv.toMany) {
        addMember(b, inv, a, SIZE_MAX);
    } else {
        b.fire();
        const ObjectID partner = b.relations_[inv.index].one;
        if (partner.isValid() && partner != a.id_) removeMember(*objectWithID(partner), r, b.id_);
        setToOne(b, inv, a.id_);
    }
    if (r.isManyToMany()) recordJoin(r, a.id_, b.id_, true);
}

// Each side is removed on its own; `removeMember` ignores a side that does not hold the other.
void ManagedObjectContext::unlink(ManagedObject& a, const RelationshipDescription& r, ManagedObject& b) {
    removeMember(a, r, b.id_);
    removeMember(b, *r.inverse, a.id_);
    if (r.isManyToMany()) recordJoin(r, a.id_, b.id_, false);
}

void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    if (object) deleteObject(*object);
}

// Deleting twice is a no-op; deleting an object of another context is a programming error and ends
// the process. `keep` holds the object through the cascade, during which the registry entry of an
// inserted object is erased. Setting `deleted_` before the cascade ends delete cycles at the check
// above.
void ManagedObjectContext::deleteObject(ManagedObject& o) {
    if (o.deleted_) return;
    if (o.context_ != this) {
        std::fprintf(stderr, "object store misuse: deleting %s from another context\n",
                     o.id_.uriRepresentation().c_str());
        std::abort();
    }
    auto keep = o.shared_from_this();
    // The row must be present so the hook and the cascade see the object's real relationships.
    o.fire();
    o.prepareForDeletion();
    const bool wasInserted = o.inserted_;
    o.deleted_ = true;
    // An object inserted here has no row to delete: it simply stops being pending, and its ID in
    // `discarded_` filters it from announcements and join edits.
    if (wasInserted) {
        o.inserted_ = false;
        inserted_.erase(&o);
        pendingByEntity_[o.entity_].erase(&o);
        discarded_.insert(o.id_);
    } else {
        if (o.updated_) updated_.erase(&o);
        o.updated_ = false;
        deleted_.insert(&o);
        pendingByEntity_[o.entity_].insert(&o);
        registry_[o.id_].strong = keep;
        unannounced_.deleted.push_back(o.id_);
        scheduleProcessPendingChanges();
    }
    cascadeDelete(o);
    if (wasInserted) registry_.erase(o.id_);
}

// Every relationship is emptied. Targets under a cascade rule are deleted first and then unlinked;
// targets under any other rule are only unlinked, which clears or shrinks their inverse side.
void ManagedObjectContext::cascadeDelete(ManagedObject& o) {
    for (const auto& r : o.entity_->relationships()) {
        // A copy, because `unlink` edits the list being walked.
        std::vector<ObjectID> targets;
        if (r.toMany)
            targets = o.loadedRelation(r).many;
        else if (o.relations_[r.index].one.isValid())
            targets.push_back(o.relations_[r.index].one);
        for (const ObjectID& id : targets) {
            auto t = objectWithID(id);
            if (r.deleteRule == DeleteRule::Cascade) deleteObject(*t);
            unlink(o, r, *t);
        }
    }
}

// Each call builds a fresh list of shared pointers to the pending objects.
std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::insertedObjects() const {
    std::vector<std::shared_ptr<ManagedObject>> out;
    for (auto* o : inserted_) out.push_back(o->shared_from_this());
    return out;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::updatedObjects() const {
    std::vector<std::shared_ptr<ManagedObject>> out;
    for (auto* o : updated_) out.push_back(o->shared_from_this());
    return out;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::deletedObjects() const {
    std::vector<std::shared_ptr<ManagedObject>> out;
    for (auto* o : deleted_) out.push_back(o->shared_from_this());
    return out;
}

// Runs after a successful save: memory now matches the store. Inserted and updated objects become
// clean, lose their remembered originals and waiting members, and are no longer held strongly, so
// they live only while callers hold them. Deleted objects are detached and unregistered.
void ManagedObjectContext::clearChanges() {
    for (auto* set : {&inserted_, &updated_}) {
        for (ManagedObject* o : *set) {
            o->inserted_ = o->updated_ = false;
            std::fill(o->changedAttributes_.begin(), o->changedAttributes_.end(), false);
            std::fill(o->changedRelations_.begin(), o->changedRelations_.end(), false);
            for (auto& rel : o->relations_) rel.added.clear();  // stored now: read with the rest
            o->originalAttributes_.clear();
            o->originalToOne_.clear();
            registry_[o->id_].strong = nullptr;
        }
        set->clear();
    }
    // After this, `managedObjectContext()` returns null for each saved deletion.
    for (ManagedObject* o : deleted_) {
        o->context_ = nullptr;
        registry_.erase(o->id_);
    }
    deleted_.clear();
    pendingByEntity_.clear();
    pendingIndexes_.clear();
    joinEdits_.clear();
    discarded_.clear();
}

// Detaches every live object and forgets all state, including unsaved edits and changes not yet
// announced; nothing is written and nothing is announced.
void ManagedObjectContext::reset() {
    for (auto& [id, e] : registry_)
        if (auto o = e.weak.lock()) o->context_ = nullptr;
    registry_.clear();
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
    pendingByEntity_.clear();
    pendingIndexes_.clear();
    joinEdits_.clear();
    discarded_.clear();
    unannounced_ = {};
}

// ---- Conflicts

struct ManagedObjectContext::Conflict {
    // `stored` is the store's current row, filled only when the row was found.
    ManagedObject* object = nullptr;
    bool rowMissing = false;  // deleted in the store meanwhile
    StoredRow stored;
};

namespace {

// What the context last saw of a property: the remembered value for one changed
// here, else the value it holds.
template <class T>
const T& lastSeen(const std::vector<std::pair<std::size_t, T>>& originals, bool changed, std::size_t index,
                  const T& current) {
    // Linear search: for example, a changed attribute 2 with originals [(2, "a")] gives "a", while
    // an unchanged property gives its current value.
    if (changed)
        for (const auto& [i, value] : originals)
            if (i == index) return value;
    return current;
}

}  // namespace

// Runs inside the store's transaction with `read` as the store's row reader. An object conflicts
// when the row it last saw, its remembered originals plus its unchanged values, differs in any
// attribute or to-one from the row now stored, meaning something else wrote the row since this
// context read it.
Result<std::vector<ManagedObjectContext::Conflict>> ManagedObjectContext::findConflicts(
    const std::function<Result<bool>(const ObjectID&, StoredRow&)>& read) {
    std::vector<Conflict> conflicts;
    auto matchesStore = [](const ManagedObject& o, const StoredRow& row) {
        for (std::size_t i = 0; i < o.attributes_.size(); ++i)
            if (lastSeen(o.originalAttributes_, o.changedAttributes_[i], i, o.attributes_[i]) !=
                row.attributes[i])
                return false;
        for (const auto& r : o.entity_->relationships())
            if (!r.toMany && lastSeen(o.originalToOne_, o.changedRelations_[r.index], r.index,
                                      o.relations_[r.index].one) != row.toOne[r.index])
                return false;
        return true;
    };
    // Only unordered to-many membership changed: it is written as edited, and
    // no column of the object's own row is, so there is nothing to compare.
    auto changedOnlyMembership = [](const ManagedObject& o) {
        if (std::find(o.changedAttributes_.begin(), o.changedAttributes_.end(), true) !=
            o.changedAttributes_.end())
            return false;
        for (const auto& r : o.entity_->relationships())
            if (o.changedRelations_[r.index] && (!r.toMany || r.ordered)) return false;
        return true;
    };
    // A failed read stops the whole check and the save. A missing row is a conflict for an update
    // but not for a deletion.
    auto check = [&](ManagedObject& o, bool isDeletion) -> Status {
        // A fault changed only to-many membership, which is written as edited.
        if (o.fault_) return {};
        if (!isDeletion && changedOnlyMembership(o)) return {};
        Conflict c{&o, false, {}};
        auto found = read(o.id_, c.stored);
        if (!found) return found.error();
        if (!*found) {
            // Deleting what is already gone changes nothing.
            if (!isDeletion) conflicts.push_back({&o, true, {}});
        } else if (!matchesStore(o, c.stored)) {
            conflicts.push_back(std::move(c));
        }
        return {};
    };
    for (ManagedObject* o : updated_)
        if (Status s = check(*o, false); !s) return s.error();
    // Under the trump policies a deletion wins whatever the store holds.
    if (mergePolicy_ == MergePolicy::Error)
        for (ManagedObject* o : deleted_)
            if (Status s = check(*o, true); !s) return s.error();
    return conflicts;
}

// Under the error policy any conflict refuses the save, and the objects are logged. Under the
// other policies each property is settled alone: a property changed here keeps its local value
// unless the store-trump policy is used and the store's value differs from the one last seen;
// every other property takes the stored value and counts as unchanged.
Status ManagedObjectContext::resolveConflicts(const std::vector<Conflict>& conflicts) {
    if (conflicts.empty()) return {};
    if (mergePolicy_ == MergePolicy::Error) {
        std::string objects;
        for (const Conflict& c : conflicts) objects += " " + c.object->id_.uriRepresentation();
        devlog("object store: save refused, changed in the store meanwhile:%s", objects.c_str());
        return Error(kCocoaErrorDomain, 133020, "Could not merge changes.");
    }
    // For example, a title changed here from "A" to "B" while the store now holds "C": under store
    // trump the title becomes "C" and unchanged; otherwise "B" stays. Had the store still held
    // "A", "B" stays under both.
    const bool storeWins = mergePolicy_ == MergePolicy::MergeByPropertyStoreTrump;
    // The pending date indexes are rebuilt on the next fetch that needs them, from the values as
    // they stand then.
    pendingIndexes_.clear();  // stored values may replace pending ones below
    for (const Conflict& c : conflicts) {
        ManagedObject& o = *c.object;
        if (c.rowMissing) continue;  // deleted elsewhere: the update finds no row to write
        std::vector<std::pair<std::size_t, Value>> originals;
        for (std::size_t i = 0; i < o.attributes_.size(); ++i) {
            const Value& stored = c.stored.attributes[i];
            const bool changedInStore =
                lastSeen(o.originalAttributes_, o.changedAttributes_[i], i, o.attributes_[i]) != stored;
            if (o.changedAttributes_[i] && !(storeWins && changedInStore)) {
                // The stored value becomes the new original, so the next save compares with the
                // row seen now.
                originals.emplace_back(i, stored);
                continue;
            }
            o.attributes_[i] = stored;
            o.changedAttributes_[i] = false;
        }
        std::vector<std::pair<std::size_t, ObjectID>> originalToOne;
        for (const auto& r : o.entity_->relationships()) {
            if (r.toMany) continue;
            const ObjectID& stored = c.stored.toOne[r.index];
            const bool changedInStore = lastSeen(o.originalToOne_, o.changedRelations_[r.index], r.index,
                                                 o.relations_[r.index].one) != stored;
            if (o.changedRelations_[r.index] && !(storeWins && changedInStore)) {
                originalToOne.emplace_back(r.index, stored);
                continue;
            }
            o.relations_[r.index].one = stored;
            o.changedRelations_[r.index] = false;
        }
        // The object has now seen the stored row.
        o.originalAttributes_ = std::move(originals);
        o.originalToOne_ = std::move(originalToOne);
    }
    return {};
}

// ---- Saving

Status ManagedObjectContext::save() {
    processPendingChanges();
    if (!hasChanges()) return {};
    SaveBatch batch;
    // Changes are gathered for other contexts only when one of them merges saves.
    const bool announceSave = container_.hasMergeTargetsBesides(*this);
    auto changes = std::make_shared<SavedChanges>();
    changes->source = this;
    // Every to-many whose membership this save may change, on either side, so that merging
    // contexts drop their loaded copies of it.
    std::unordered_set<const RelationshipDescription*> touched;
    auto touch = [&](const RelationshipDescription& r) {
        if (r.toMany) touched.insert(&r);
        if (r.inverse->toMany) touched.insert(r.inverse);
    };
    // The child's index in its parent's ordered list as loaded here: for example, 2 for a parent
    // whose list is [X, Y, child]. It is null when the parent is not registered, its list is not
    // loaded, or the child is not in it.
    auto positionOf = [&](const ManagedObject& child, const RelationshipDescription& r) -> Value {
        const ObjectID parent = child.relations_[r.index].one;
        auto p = registered(parent);
        if (!p || !p->relations_[r.inverse->index].loaded) return {};
        const auto& many = p->relations_[r.inverse->index].many;
        auto it = std::find(many.begin(), many.end(), child.id_);
        return it == many.end() ? Value() : Value(static_cast<std::int64_t>(it - many.begin()));
    };
    // Merging takes only the changed properties, so only those are copied: an
    // object whose only change is list membership (each preset an imported log
    // adds to) carries no copy of its values.
    auto changedRowOf = [](const ManagedObject& o) {
        StoredRow row{o.id_, {}, {}};
        if (std::find(o.changedAttributes_.begin(), o.changedAttributes_.end(), true) !=
            o.changedAttributes_.end()) {
            row.attributes.resize(o.attributes_.size());
            for (std::size_t i = 0; i < o.attributes_.size(); ++i)
                if (o.changedAttributes_[i]) row.attributes[i] = o.attributes_[i];
        }
        // All to-one targets are copied; the merging side applies only those flagged as changed.
        row.toOne.reserve(o.relations_.size());
        for (const auto& rel : o.relations_) row.toOne.push_back(rel.one);
        return row;
    };

    // The batch is made inside the store's transaction, after the conflicts are
    // found and resolved there, so nothing can change the rows in between.
    auto makeBatch = [&](const SqliteStore::RowReader& read) -> Result<const SaveBatch*> {
        auto conflicts = findConflicts(read);
        if (!conflicts) return conflicts.error();
        if (Status resolved = resolveConflicts(*conflicts); !resolved) return resolved.error();

        // Deletions go first in the batch, each touching every relationship of the deleted object.
        for (ManagedObject* o : deleted_) {
            batch.deletes.push_back(o->id_);
            changes->deleted.push_back(o->id_);
            for (const auto& r : o->entity_->relationships()) touch(r);
        }
        for (ManagedObject* o : inserted_) {
            const TableLayout& l = store_.layout(*o->entity_);
            const std::size_t attributeCount = o->attributes_.size();
            // The attribute values are referenced, not copied; `values` holds only the columns
            // after the attributes. For example, 5 attributes and 8 layout columns give 3 values,
            // and relation column 6 lands in `values[1]`.
            SaveBatch::Write w{o->id_, {}, {}, &o->attributes_};
            w.values.resize(l.columns.size() - attributeCount);
            for (const auto& r : o->entity_->relationships()) {
                if (r.toMany) {
                    // An inserted object's to-many is written through the rows of its members, so
                    // it only marks the relationship touched.
                    if (!o->relations_[r.index].many.empty()) touch(r);
                    continue;
                }
                const ObjectID& one = o->relations_[r.index].one;
                if (!one.isValid()) continue;
                touch(r);
                w.values[l.relationColumn[r.index] - attributeCount] = one.primaryKey();
                // A negative position column means the relationship is not ordered.
                if (l.positionColumn[r.index] >= 0)
                    w.values[l.positionColumn[r.index] - attributeCount] = positionOf(*o, r);
            }
            batch.inserts.push_back(std::move(w));
            if (announceSave) changes->inserted.push_back(o->id_);
        }
        // Updates write only changed attribute columns, whose column numbers are the attribute
        // indexes, plus the changed to-one columns.
        for (ManagedObject* o : updated_) {
            const TableLayout& l = store_.layout(*o->entity_);
            SaveBatch::Write w{o->id_, {}, {}};
            for (std::size_t i = 0; i < o->attributes_.size(); ++i) {
                if (!o->changedAttributes_[i]) continue;
                w.columns.push_back(static_cast<int>(i));
                w.values.push_back(o->attributes_[i]);
            }
            for (const auto& r : o->entity_->relationships()) {
                if (!o->changedRelations_[r.index]) continue;
                touch(r);
                if (r.toMany) {
                    if (!r.ordered) continue;
                    // A reordered (or regrown) ordered relationship rewrites its members' positions.
                    const auto& many = o->relations_[r.index].many;
                    // Positions live on the member's row, in the column of the inverse to-one.
                    // Inserted members are skipped because their own insert writes their position.
                    const int column = store_.layout(*r.destination).positionColumn[r.inverse->index];
                    for (std::size_t i = 0; i < many.size(); ++i) {
                        auto m = registered(many[i]);
                        if (m && m->inserted_) continue;
                        batch.updates.push_back({many[i], {column}, {static_cast<std::int64_t>(i)}});
                    }
                    continue;
                }
                const ObjectID& one = o->relations_[r.index].one;
                w.columns.push_back(l.relationColumn[r.index]);
                w.values.push_back(one.isValid() ? Value(one.primaryKey()) : Value());
                if (l.positionColumn[r.index] >= 0) {
                    w.columns.push_back(l.positionColumn[r.index]);
                    w.values.push_back(positionOf(*o, r));
                }
            }
            // An object whose only changes are to-many lists writes no row of its own.
            if (!w.columns.empty()) batch.updates.push_back(std::move(w));
            if (announceSave)
                changes->updated.push_back({changedRowOf(*o), o->changedAttributes_, o->changedRelations_});
        }
        // Join edits that involve an object deleted or discarded here are left out of the batch.
        std::unordered_set<ObjectID> gone(discarded_);
        for (ManagedObject* o : deleted_) gone.insert(o->id_);
        for (const JoinEdit& j : joinEdits_) {
            if (gone.count(j.src) || gone.count(j.dst)) continue;
            batch.joins.push_back({j.relation, j.src.primaryKey(), j.dst.primaryKey(), j.add});
        }
        return &batch;
    };

    // `store_.save` calls `makeBatch` inside its transaction and writes the batch it returns.
    if (Status s = store_.save(makeBatch); !s) return s;

    clearChanges();
    // The touched list is filled only now, after the batch has been built and written.
    changes->touchedToMany.assign(touched.begin(), touched.end());
    container_.contextDidSave(*this, changes);
    return {};
}

// ---- Announcements and merges

void ManagedObjectContext::scheduleProcessPendingChanges() {
    if (type_ != ConcurrencyType::MainQueue || processScheduled_) return;
    processScheduled_ = true;
    DispatchQueue::main().async([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->processPendingChanges();
    });
}

// An object inserted and then discarded since the last announcement is announced neither as
// inserted nor as updated.
void ManagedObjectContext::processPendingChanges() {
    processScheduled_ = false;
    if (unannounced_.empty()) return;
    ObjectsDidChange changes = std::move(unannounced_);
    unannounced_ = {};
    if (!discarded_.empty()) {
        auto gone = [&](const ObjectID& id) { return discarded_.count(id) > 0; };
        std::erase_if(changes.inserted, gone);
        std::erase_if(changes.updated, gone);
    }
    // An object both inserted and changed since the last announcement is only inserted.
    std::unordered_set<ObjectID> inserted(changes.inserted.begin(), changes.inserted.end());
    std::erase_if(changes.updated, [&](const ObjectID& id) { return inserted.count(id) > 0; });
    announce(changes);
}

// The observer list alone is guarded by a mutex. Tokens count up from `nextObserver_`, so each
// call returns a new one.
std::uint64_t ManagedObjectContext::addChangeObserver(ChangeObserver observer) {
    std::lock_guard lock(observersMutex_);
    observers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void ManagedObjectContext::removeChangeObserver(std::uint64_t token) {
    std::lock_guard lock(observersMutex_);
    std::erase_if(observers_, [&](const auto& o) { return o.first == token; });
}

// Observers are called on a copy made under the lock, so an observer may add or remove observers
// without deadlock; one removed meanwhile still receives this announcement.
void ManagedObjectContext::announce(const ObjectsDidChange& changes) {
    if (changes.empty()) return;
    std::vector<std::pair<std::uint64_t, ChangeObserver>> observers;
    {
        std::lock_guard lock(observersMutex_);
        observers = observers_;
    }
    for (auto& [token, observer] : observers) observer(changes);
}

// Applies another context's saved changes. Inserted IDs are only announced, not loaded. Updated
// properties reach registered, loaded, undeleted objects, except properties changed here. Deleted
// objects are dropped whatever their local edits, and loaded to-many lists the save touched are
// emptied so they are read again.
void ManagedObjectContext::mergeChanges(const SavedChanges& changes) {
    pendingIndexes_.clear();  // merged values may replace pending ones
    ObjectsDidChange announced;
    announced.inserted = changes.inserted;
    for (const auto& u : changes.updated) {
        announced.updated.push_back(u.row.id);
        auto o = registered(u.row.id);
        if (!o || o->fault_ || o->deleted_) continue;
        // Local edits stay on top of the merged values, property by property.
        for (std::size_t i = 0; i < u.changedAttributes.size(); ++i)
            if (u.changedAttributes[i] && !o->changedAttributes_[i]) o->attributes_[i] = u.row.attributes[i];
        for (const auto& r : o->entity_->relationships())
            if (!r.toMany && u.changedRelations[r.index] && !o->changedRelations_[r.index])
                o->relations_[r.index].one = u.row.toOne[r.index];
    }
    for (const ObjectID& id : changes.deleted) {
        announced.deleted.push_back(id);
        auto o = registered(id);
        if (!o) continue;
        // The object leaves the pending sets but not `deleted_`, so a later save neither writes
        // nor deletes it.
        inserted_.erase(o.get());
        updated_.erase(o.get());
        pendingByEntity_[o->entity_].erase(o.get());
        o->deleted_ = true;
        o->updated_ = false;
        o->context_ = nullptr;
        registry_.erase(id);
    }
    if (!changes.touchedToMany.empty()) {
        std::unordered_set<const RelationshipDescription*> touched(changes.touchedToMany.begin(),
                                                                   changes.touchedToMany.end());
        for (auto& [id, e] : registry_) {
            auto o = e.weak.lock();
            // An inserted object's lists hold only local members, so there is nothing stored to
            // reread.
            if (!o || o->inserted_) continue;
            for (const auto& r : o->entity_->relationships())
                if (r.toMany && touched.count(&r) && o->relations_[r.index].loaded &&
                    !o->changedRelations_[r.index]) {
                    o->relations_[r.index].loaded = false;
                    o->relations_[r.index].many.clear();
                }
        }
    }
    announce(announced);
}

// ---- Fetching

bool ManagedObjectContext::touchesEntity(const EntityDescription& entity) const {
    auto it = pendingByEntity_.find(&entity);
    return it != pendingByEntity_.end() && !it->second.empty();
}

// Counts updated and deleted objects of the entity, those whose stored rows a fetch may drop in
// favour of their in-memory values; inserted objects have no stored rows.
std::size_t ManagedObjectContext::changedCount(const EntityDescription& entity) const {
    std::size_t n = 0;
    auto it = pendingByEntity_.find(&entity);
    if (it != pendingByEntity_.end())
        for (auto* o : it->second) n += !o->inserted_;
    return n;
}

namespace {

// Dates equal as the in-memory comparison sees them share a key.
double dateKey(const Value& value) {
    // -0.0 compares equal to 0.0 and is turned into 0.0, so both land in one bucket. Callers pass
    // only date values.
    const double seconds = value.toDate()->timeIntervalSinceReferenceDate;
    return seconds == 0 ? 0.0 : seconds;
}

// Only indexed date attributes get an index over pending objects.
bool indexable(const AttributeDescription* a) {
    return a && a->indexed && a->type == AttributeType::Date;
}

// The comparison "indexed date attribute == constant date" that the predicate
// requires (itself or one of its AND terms), if any.
const Predicate::Node* indexedDateEquality(const EntityDescription& entity, const Predicate& predicate) {
    const Predicate::Node& n = predicate.node();
    if (n.kind == Predicate::Kind::And) {
        for (const Predicate& child : n.children)
            if (const Predicate::Node* found = indexedDateEquality(entity, child)) return found;
        return nullptr;
    }
    if (n.kind != Predicate::Kind::Comparison || n.op != Predicate::Operator::Equal ||
        n.options != Predicate::None || n.rhs.kind != Predicate::Operand::Kind::Constant || !n.rhs.constant.isDate())
        return nullptr;
    return indexable(entity.attributeNamed(n.keyPath)) ? &n : nullptr;
}

}  // namespace

// Adds to an index only once a fetch has built it; until then there is nothing to keep up. An
// object whose date changes may stay in its old bucket too, which costs only an extra predicate
// evaluation, since every bucket member is judged in full.
void ManagedObjectContext::indexPendingValue(ManagedObject& o, std::size_t attribute) {
    const AttributeDescription& a = o.entity_->attributes()[attribute];
    if (!indexable(&a) || pendingIndexes_.empty()) return;
    auto index = pendingIndexes_.find(&a);
    // A fault has no values yet: it is indexed once its row is read.
    if (index == pendingIndexes_.end() || attribute >= o.attributes_.size() ||
        !o.attributes_[attribute].isDate())
        return;
    index->second[dateKey(o.attributes_[attribute])].insert(&o);
}

// Does nothing while no index has been built.
void ManagedObjectContext::indexPendingObject(ManagedObject& o) {
    if (pendingIndexes_.empty()) return;
    for (const auto& a : o.entity_->attributes()) indexPendingValue(o, static_cast<std::size_t>(a.index));
}

// Calls `judge` for each pending object of the entity that may match the predicate; `judge`
// applies the full predicate itself. Pending faults are filled first so their values can be
// judged.
void ManagedObjectContext::forEachPendingCandidate(const EntityDescription& entity,
                                                   const std::optional<Predicate>& predicate,
                                                   const std::function<void(ManagedObject&)>& judge) {
    const auto& pending = pendingByEntity_[&entity];
    // Pending faults (owners of members waiting to join a list) are judged by
    // their stored values, read for all of them together.
    std::vector<ManagedObject*> faults;
    for (ManagedObject* o : pending)
        if (o->fault_) faults.push_back(o);
    if (!faults.empty()) {
        fulfilAll(faults);
        for (ManagedObject* o : faults) o->fire();  // a lone one, or one whose batch read failed
    }
    // Without an indexed date equality every pending object is a candidate.
    const Predicate::Node* equality = predicate ? indexedDateEquality(entity, *predicate) : nullptr;
    if (!equality) {
        for (ManagedObject* o : pending) judge(*o);
        return;
    }
    const AttributeDescription* a = entity.attributeNamed(equality->keyPath);
    auto index = pendingIndexes_.find(a);
    // The index is built on first use from the pending objects' current values and kept up by
    // `indexPendingValue` until the next save, reset, merge or conflict resolution.
    if (index == pendingIndexes_.end()) {
        index = pendingIndexes_.emplace(a, std::unordered_map<double, std::unordered_set<ManagedObject*>>{}).first;
        for (ManagedObject* o : pending) {
            const auto i = static_cast<std::size_t>(a->index);
            if (i < o->attributes_.size() && o->attributes_[i].isDate())
                index->second[dateKey(o->attributes_[i])].insert(o);
        }
    }
    auto bucket = index->second.find(dateKey(equality->rhs.constant));
    if (bucket == index->second.end()) return;
    // Entries of objects no longer pending go; the rest are judged in full.
    for (auto it = bucket->second.begin(); it != bucket->second.end();) {
        if (!pending.count(*it)) {
            it = bucket->second.erase(it);
            continue;
        }
        judge(**it);
        ++it;
    }
}

// With pending changes for the entity, the store's rows of changed or deleted objects are dropped
// and those objects are judged in memory instead. The store's limit is raised by their count: for
// example, a limit of 20 with 3 such objects asks for 23, so 20 rows remain after the drop. The
// merged list is sorted and cut to the limit.
Result<std::vector<std::shared_ptr<ManagedObject>>> ManagedObjectContext::executeFetchRequest(
    const FetchRequest& request) {
    const EntityDescription* e = store_.model().entity(request.entityName);
    if (!e) return Error(kCocoaErrorDomain, 134060, "No entity named " + request.entityName);
    const bool pending = request.includesPendingChanges && touchesEntity(*e);
    const std::size_t limit = request.fetchLimit;
    auto rows = store_.fetchRows(request, *e, pending && limit ? limit + changedCount(*e) : limit);
    if (!rows) return rows.error();
    std::vector<std::shared_ptr<ManagedObject>> out;
    out.reserve(rows->size());
    for (StoredRow& row : *rows) {
        auto o = materialise(std::move(row));
        // A registered object keeps its edits over the fresh row (see `materialise`), so its
        // stored row is not evidence of a match.
        if (!pending || !o->hasChanges()) out.push_back(std::move(o));
    }
    if (!pending) return out;

    // Pending objects of the entity are judged by their values in memory.
    forEachPendingCandidate(*e, request.predicate, [&](ManagedObject& o) {
        if (!o.deleted_ && (!request.predicate || request.predicate->evaluate(o))) out.push_back(o.shared_from_this());
    });
    sortObjects(out, request.sortDescriptors);
    if (limit && out.size() > limit) out.resize(limit);
    return out;
}

// Without pending changes the store counts alone. Otherwise stored matches of objects changed here
// are left out and the pending objects judged instead: for example, 10 stored matches, 2 of them
// updated here, and 1 matching new object count 8 plus the pending objects that match, 3 if both
// updated ones still do. The count is capped at the fetch limit.
Result<std::size_t> ManagedObjectContext::countForFetchRequest(const FetchRequest& request) {
    const EntityDescription* e = store_.model().entity(request.entityName);
    if (!e) return Error(kCocoaErrorDomain, 134060, "No entity named " + request.entityName);
    if (!request.includesPendingChanges || !touchesEntity(*e)) {
        auto n = store_.count(request, *e);
        if (!n) return n.error();
        return request.fetchLimit ? std::min(*n, request.fetchLimit) : *n;
    }
    auto ids = store_.fetchIDs(request, *e);
    if (!ids) return ids.error();
    std::size_t n = 0;
    for (const ObjectID& id : *ids) {
        auto o = registered(id);
        n += !(o && o->hasChanges());
    }
    forEachPendingCandidate(*e, request.predicate, [&](ManagedObject& o) {
        n += !o.deleted_ && (!request.predicate || request.predicate->evaluate(o));
    });
    return request.fetchLimit ? std::min(n, request.fetchLimit) : n;
}

// Runs as a fetch of IDs with no extra values.
Result<std::vector<ObjectID>> ManagedObjectContext::fetchObjectIDs(const FetchRequest& request) {
    auto fetched = fetchObjectIDsWithValues(request, {});
    if (!fetched) return fetched.error();
    return std::move(fetched->ids);
}

// Returns IDs with the values of `keyPaths`, row by row, in one of three ways. With unsaved
// changes anywhere and a key path or sort key through a relationship, whole objects are fetched
// and asked. With no pending changes for the entity, the store answers alone. Otherwise stored
// rows and matching pending objects are merged in sort order.
Result<ObjectIDsWithValues> ManagedObjectContext::fetchObjectIDsWithValues(const FetchRequest& request,
                                                                           const std::vector<std::string>& keyPaths) {
    const EntityDescription* e = store_.model().entity(request.entityName);
    if (!e) return Error(kCocoaErrorDomain, 134060, "No entity named " + request.entityName);
    const std::size_t limit = request.fetchLimit;
    const auto throughRelationship = [](const std::string& k) { return k.find('.') != std::string::npos; };
    if (request.includesPendingChanges && hasChanges() &&
        (std::any_of(keyPaths.begin(), keyPaths.end(), throughRelationship) ||
         std::any_of(request.sortDescriptors.begin(), request.sortDescriptors.end(),
                     [&](const SortDescriptor& s) { return throughRelationship(s.keyPath); }))) {
        // A related object may have unsaved values that the saved rows do not
        // know: the objects are fetched and asked, as a fetch would.
        auto objects = executeFetchRequest(request);
        if (!objects) return objects.error();
        ObjectIDsWithValues out;
        out.width = keyPaths.size();
        for (const auto& o : *objects) {
            out.ids.push_back(o->objectID());
            for (const std::string& k : keyPaths) out.values.push_back(valueForKeyPath(*o, k));
        }
        return out;
    }
    if (!request.includesPendingChanges || !touchesEntity(*e))
        return store_.fetchIDsWithValues(request, *e, keyPaths, limit);

    // The sort keys come with the saved rows, so that each unsaved object can
    // take its place among them without reading them.
    const std::vector<SortDescriptor>& sorts = request.sortDescriptors;
    std::vector<std::string> columns = keyPaths;
    std::vector<std::size_t> sortColumn;
    // Each sort key is found among the requested columns or appended: for example, key paths
    // [name] and sorts [date, name] give columns [name, date] and sort columns [1, 0].
    for (const SortDescriptor& s : sorts) {
        const auto at = std::find(columns.begin(), columns.end(), s.keyPath);
        sortColumn.push_back(static_cast<std::size_t>(at - columns.begin()));
        if (at == columns.end()) columns.push_back(s.keyPath);
    }
    // A fetch limit of 0 means none, so the stored fetch is then unlimited too.
    auto stored = store_.fetchIDsWithValues(request, *e, columns, limit ? limit + changedCount(*e) : 0);
    if (!stored) return stored.error();

    // Rows of objects changed or deleted here are judged by their values in memory instead.
    const auto& pendingObjects = pendingByEntity_[e];
    std::unordered_set<std::int64_t> changed;
    for (const ManagedObject* o : pendingObjects) changed.insert(o->id_.primaryKey());
    std::vector<std::size_t> kept;
    kept.reserve(stored->size());
    // A pending object's stored row is dropped even if it no longer matches; if it does match, it
    // comes back through the in-memory judgement.
    for (std::size_t i = 0; i < stored->size(); ++i)
        if (!changed.count(stored->ids[i].primaryKey())) kept.push_back(i);

    ObjectIDsWithValues unsaved;
    unsaved.width = columns.size();
    forEachPendingCandidate(*e, request.predicate, [&](ManagedObject& o) {
        if (o.deleted_ || (request.predicate && !request.predicate->evaluate(o))) return;
        unsaved.ids.push_back(o.id_);
        for (const std::string& c : columns) unsaved.values.push_back(valueForKeyPath(o, c));
    });
    // The order of the sort descriptors with primary key breaking ties, the same order for stored
    // and unsaved rows. `partition_point` below needs the stored rows already in this order.
    auto before = [&](const ObjectIDsWithValues& a, std::size_t i, const ObjectIDsWithValues& b, std::size_t j) {
        for (std::size_t k = 0; k < sorts.size(); ++k)
            if (const int c = compareForSort(a.value(i, sortColumn[k]), b.value(j, sortColumn[k]), sorts[k]))
                return c < 0;
        return a.ids[i].primaryKey() < b.ids[j].primaryKey();
    };
    std::vector<std::size_t> unsavedOrder(unsaved.size());
    for (std::size_t j = 0; j < unsavedOrder.size(); ++j) unsavedOrder[j] = j;
    std::sort(unsavedOrder.begin(), unsavedOrder.end(),
              [&](std::size_t x, std::size_t y) { return before(unsaved, x, unsaved, y); });

    // The few unsaved objects are placed by binary search, so that a long list
    // costs a handful of comparisons per unsaved object, not one per row.
    ObjectIDsWithValues out;
    out.width = keyPaths.size();
    const std::size_t total = kept.size() + unsaved.size();
    const std::size_t wanted = limit ? std::min(limit, total) : total;
    out.ids.reserve(wanted);
    out.values.reserve(wanted * out.width);
    // Stops at the limit and copies only the requested values; the appended sort columns are left
    // behind.
    auto take = [&](ObjectIDsWithValues& from, std::size_t row) {
        if (out.size() >= wanted) return;
        out.ids.push_back(from.ids[row]);
        for (std::size_t k = 0; k < out.width; ++k) out.values.push_back(std::move(from.value(row, k)));
    };
    // A single merge pass: for example, stored dates [1, 3, 5] and unsaved [2, 4] come out as 1,
    // 2, 3, 4, 5. Each search starts where the previous one ended.
    auto next = kept.begin();
    for (std::size_t j : unsavedOrder) {
        const auto place = std::partition_point(next, kept.end(),
                                                [&](std::size_t i) { return before(*stored, i, unsaved, j); });
        for (; next != place; ++next) take(*stored, *next);
        take(unsaved, j);
    }
    // The stored rows after the last unsaved object come last, up to the limit.
    for (; next != kept.end(); ++next) take(*stored, *next);
    return out;
}

// Answered by the store alone: unsaved changes in this context are not reflected.
Result<std::vector<Dictionary>> ManagedObjectContext::executeDictionaryFetch(const FetchRequest& request) {
    const EntityDescription* e = store_.model().entity(request.entityName);
    if (!e) return Error(kCocoaErrorDomain, 134060, "No entity named " + request.entityName);
    return store_.fetchDictionaries(request, *e);
}

// Each result row goes to `visit` as the store reads it; as with dictionary fetches, only saved
// data is seen.
Status ManagedObjectContext::visitDictionaryFetchRows(const FetchRequest& request,
                                                      const std::function<void(std::vector<Value>& row)>& visit) {
    const EntityDescription* e = store_.model().entity(request.entityName);
    if (!e) return Error(kCocoaErrorDomain, 134060, "No entity named " + request.entityName);
    return store_.visitAggregateRows(request, *e, visit);
}

}  // namespace tickora
