// A scratch pad of objects over the store. Each object appears once per context;
// changes stay here until save() writes them in one transaction. A context runs
// on one queue: the view context on the main queue, a private context on a
// serial strand of the worker pool. Touch it only inside perform/performAndWait
// (or on the main thread for the view context).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Error.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/ManagedObject.h"
#include "platform/objectstore/ObjectIDsWithValues.h"

namespace tickora {

class PersistentContainer;
class SqliteStore;
struct SavedChanges;
struct StoredRow;
class ContextQueue;

// Announced after a context's objects changed: by a merge of another context's
// save, by its own save, or when its pending edits are processed.
struct ObjectsDidChange {
    std::vector<ObjectID> inserted;
    std::vector<ObjectID> updated;
    std::vector<ObjectID> deleted;
    bool empty() const { return inserted.empty() && updated.empty() && deleted.empty(); }
};

// What a save does when an object it writes was changed in the store since this
// context last saw it (another context saved it in between). Conflicts are found
// by comparing, inside the save's transaction, the stored row with the values the
// context last saw: attributes and to-one relationships; to-many membership is
// written as edited.
enum class MergePolicy {
    // A conflicting save fails with NSManagedObjectMergeError (133020); nothing is
    // written and the changes stay in the context. A new context's policy.
    Error,
    // The saving context's changed values win property by property; the properties
    // it did not change take what the store holds.
    MergeByPropertyObjectTrump,
    // The store's values win for every property changed there; the saving context's
    // other changes are written.
    MergeByPropertyStoreTrump,
};

class ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
  public:
    enum class ConcurrencyType { MainQueue, PrivateQueue };
    using ChangeObserver = std::function<void(const ObjectsDidChange&)>;

    ManagedObjectContext(PersistentContainer& container, ConcurrencyType type);
    ~ManagedObjectContext();
    ManagedObjectContext(const ManagedObjectContext&) = delete;
    ManagedObjectContext& operator=(const ManagedObjectContext&) = delete;

    ConcurrencyType concurrencyType() const { return type_; }
    PersistentContainer& container() const { return container_; }

    // Runs on the context's queue later / now (inline when already on it).
    void perform(std::function<void()> block);
    void performAndWait(const std::function<void()>& block);

    MergePolicy mergePolicy() const { return mergePolicy_; }
    void setMergePolicy(MergePolicy policy) { mergePolicy_ = policy; }
    bool automaticallyMergesChangesFromParent() const { return autoMerge_; }
    void setAutomaticallyMergesChangesFromParent(bool on);

    // --- Objects.
    std::shared_ptr<ManagedObject> insertNewObject(std::string_view entityName);
    template <class T>
    std::shared_ptr<T> insert() {
        return std::static_pointer_cast<T>(insertNewObject(T::entityName()));
    }
    // The object for an ID, as a fault when not yet registered (never null for a valid ID).
    std::shared_ptr<ManagedObject> objectWithID(const ObjectID& id);
    // The objects for these IDs (null for an invalid one), as objectWithID gives
    // them, except that the rows of those not yet read are read a chunk of IDs per
    // query instead of one query each on first use. Objects already read keep what
    // they hold (pending edits stay); an ID without a row stays a fault, as it would.
    std::vector<std::shared_ptr<ManagedObject>> objectsWithIDs(const std::vector<ObjectID>& ids);
    // What relationship `key` of each object leads to, read for all of them in a
    // few queries: the members of a to-many (membership and rows), or the object
    // of a to-one. For walking a long list's related objects; hold the result to
    // keep them in memory.
    std::vector<std::shared_ptr<ManagedObject>> prefetchRelationship(
        const std::vector<std::shared_ptr<ManagedObject>>& objects, std::string_view key);
    // The object only when its row exists (or it is inserted here); else an error.
    Result<std::shared_ptr<ManagedObject>> existingObjectWithID(const ObjectID& id);
    // Deletes now in memory (relationships follow their delete rules); the row goes at save.
    void deleteObject(const std::shared_ptr<ManagedObject>& object);
    void deleteObject(ManagedObject& object);

    bool hasChanges() const { return !inserted_.empty() || !updated_.empty() || !deleted_.empty(); }
    std::vector<std::shared_ptr<ManagedObject>> insertedObjects() const;
    std::vector<std::shared_ptr<ManagedObject>> updatedObjects() const;
    std::vector<std::shared_ptr<ManagedObject>> deletedObjects() const;

    // Writes only what changed, in one transaction, resolving conflicts by the
    // merge policy. On failure nothing is written and the changes stay in the context.
    Status save();
    // Drops every unsaved change and forgets all objects.
    void reset();
    // Announces pending local edits to change observers (the view context does
    // this by itself on the next main-queue turn after an edit).
    void processPendingChanges();

    // --- Fetching.
    Result<std::vector<std::shared_ptr<ManagedObject>>> executeFetchRequest(const FetchRequest& request);
    template <class T>
    Result<std::vector<std::shared_ptr<T>>> fetch(const FetchRequest& request) {
        auto r = executeFetchRequest(request);
        if (!r) return r.error();
        std::vector<std::shared_ptr<T>> out;
        out.reserve(r->size());
        for (auto& o : *r) out.push_back(std::static_pointer_cast<T>(o));
        return out;
    }
    Result<std::size_t> countForFetchRequest(const FetchRequest& request);
    // The IDs of what the request matches, in its order and limit, as a fetch
    // gives them (unsaved inserts, changes and deletions included), reading no
    // saved row's values: for long lists whose objects are read only when shown
    // (objectWithID / objectsWithIDs then). Only the objects changed here are
    // judged in memory; they take their places among the saved rows by the sort
    // keys, read with the IDs.
    Result<std::vector<ObjectID>> fetchObjectIDs(const FetchRequest& request);
    // The same, each ID with the values of `keyPaths` (to-one key paths; a
    // relationship reads as the related row's key): what a sectioned list needs.
    // Key paths or sorts through relationships while anything is unsaved are
    // answered from the fetched objects, whose related objects may have changed.
    Result<ObjectIDsWithValues> fetchObjectIDsWithValues(const FetchRequest& request,
                                                         const std::vector<std::string>& keyPaths);
    Result<std::vector<Dictionary>> executeDictionaryFetch(const FetchRequest& request);
    // The rows of an aggregate fetch as values in the order of `propertiesToFetch`,
    // handed to `visit` one at a time (a grouped fetch may return thousands of
    // rows that the caller folds into a few series). `visit` must not use the store.
    Status visitDictionaryFetchRows(const FetchRequest& request,
                                    const std::function<void(std::vector<Value>& row)>& visit);

    // --- Change observation.
    std::uint64_t addChangeObserver(ChangeObserver observer);
    void removeChangeObserver(std::uint64_t token);

    // Applies another context's committed save; called on this context's queue.
    void mergeChanges(const SavedChanges& changes);

  private:
    friend class ManagedObject;
    friend class PersistentContainer;

    struct Entry {
        std::weak_ptr<ManagedObject> weak;
        std::shared_ptr<ManagedObject> strong;  // held while the object has changes
    };

    std::shared_ptr<ManagedObject> registered(const ObjectID& id) const;
    std::shared_ptr<ManagedObject> makeObject(const ObjectID& id);
    void applyRow(ManagedObject& object, StoredRow&& row);
    std::shared_ptr<ManagedObject> materialise(StoredRow&& row);
    void fulfil(ManagedObject& object);
    // Fills the faults among `objects` with rows read in batches.
    void fulfilAll(const std::vector<ManagedObject*>& objects);
    void loadToMany(ManagedObject& object, const RelationshipDescription& r);
    static void joinAddedMembers(ManagedObject::Relation& rel);
    void markUpdated(ManagedObject& object);
    void markChanged(ManagedObject& object, const RelationshipDescription& r);
    void setToOne(ManagedObject& object, const RelationshipDescription& r, const ObjectID& target);
    struct Conflict;
    Result<std::vector<Conflict>> findConflicts(
        const std::function<Result<bool>(const ObjectID&, StoredRow&)>& read);
    Status resolveConflicts(const std::vector<Conflict>& conflicts);
    void link(ManagedObject& a, const RelationshipDescription& r, ManagedObject& b, std::size_t index);
    void unlink(ManagedObject& a, const RelationshipDescription& r, ManagedObject& b);
    void addMember(ManagedObject& owner, const RelationshipDescription& r, ManagedObject& member,
                   std::size_t index);
    void removeMember(ManagedObject& owner, const RelationshipDescription& r, const ObjectID& member);
    void recordJoin(const RelationshipDescription& r, const ObjectID& a, const ObjectID& b, bool add);
    void cascadeDelete(ManagedObject& object);
    void scheduleProcessPendingChanges();
    void announce(const ObjectsDidChange& changes);
    void sweepRegistry();
    bool touchesEntity(const EntityDescription& entity) const;
    std::size_t changedCount(const EntityDescription& entity) const;
    // The pending objects of the entity a fetch must judge in memory: every one,
    // or, when the predicate asks for an indexed date to equal a constant, the
    // few in that date's bucket (see pendingIndexes_). Calls `judge` for each.
    void forEachPendingCandidate(const EntityDescription& entity, const std::optional<Predicate>& predicate,
                                 const std::function<void(ManagedObject&)>& judge);
    void indexPendingValue(ManagedObject& object, std::size_t attribute);
    void indexPendingObject(ManagedObject& object);
    void clearChanges();

    PersistentContainer& container_;
    SqliteStore& store_;
    ConcurrencyType type_;
    std::shared_ptr<ContextQueue> queue_;
    MergePolicy mergePolicy_ = MergePolicy::Error;
    bool autoMerge_ = false;

    std::unordered_map<ObjectID, Entry> registry_;
    std::size_t sweepAt_ = 1024;
    std::unordered_set<ManagedObject*> inserted_, updated_, deleted_;
    // The same objects by entity, so a fetch looks only at its own entity's edits.
    std::unordered_map<const EntityDescription*, std::unordered_set<ManagedObject*>> pendingByEntity_;
    // Pending objects by the value of an indexed date attribute (a creation date
    // is how records are found again), made at the first fetch for such a date
    // and kept up to date while objects become pending or change that date, so
    // that a look-up among thousands of unsaved inserts (an import) reads one
    // bucket instead of judging every object. Entries may go stale (an object
    // saved or changed since): a candidate counts only while it is still pending
    // and matches. Paths that rewrite values wholesale (merges, conflicts) drop
    // the indexes, to be made again.
    std::unordered_map<const AttributeDescription*, std::unordered_map<double, std::unordered_set<ManagedObject*>>>
        pendingIndexes_;
    // Many-to-many edits not yet saved, in order: (owner-side relationship, src, dst, add?).
    struct JoinEdit {
        const RelationshipDescription* relation;
        ObjectID src, dst;
        bool add;
    };
    std::vector<JoinEdit> joinEdits_;
    // Objects inserted and deleted again before a save: they never reach the store.
    std::unordered_set<ObjectID> discarded_;
    // Changes since the last announcement.
    ObjectsDidChange unannounced_;
    bool processScheduled_ = false;

    std::mutex observersMutex_;
    std::vector<std::pair<std::uint64_t, ChangeObserver>> observers_;
    std::uint64_t nextObserver_ = 1;
};

}  // namespace tickora
