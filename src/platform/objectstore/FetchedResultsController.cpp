/*
 * Keeps a sorted, sectioned list of the IDs a fetch request matches, and rebuilds it when the
 * context reports changes that concern it. fetch() runs one query for IDs and section names and
 * splits the result into contiguous runs. performFetch installs that result and sets fetched_,
 * which gates all change handling. ResultList holds the IDs and reads objects lazily in aligned
 * batches; the controller and every Objects run it hands out share it, so a run kept by a caller
 * stays readable. On a relevant change, contextChanged fetches again, carries over objects already
 * read and swaps in the new list, then reports to the delegate between its will-change and
 * did-change calls.
 */
#include "platform/objectstore/FetchedResultsController.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/SqliteStore.h"

namespace tickora {

namespace {

// Sections and rows never come near INT_MAX: a list of that many rows could
// not be shown.
IndexPath resultsIndexPath(std::size_t section, std::size_t row) {
    return IndexPath{static_cast<int>(section), static_cast<int>(row)};
}

// Strings are kept as they are, booleans become "1" or "0", integers become decimal, and reals and
// dates use their debug description. Any other kind, null included, gives the empty name, so such
// rows share one section when they are adjacent.
std::string sectionNameOf(const Value& v) {
    if (v.isString()) return *v.asString();
    if (v.isBool()) return v.toBool() ? "1" : "0";
    if (v.isInteger()) return std::to_string(v.toInt());
    if (v.isReal() || v.isDate()) return v.debugDescription();
    return {};
}

}  // namespace

// The IDs of one fetch, and the objects read for them so far. Shared by the
// controller and the runs (sections) handed out, so that a run kept by a
// caller still reads what was fetched when it was made.
class FetchedResultsController::ResultList {
  public:
    // objects_ starts with one null slot per ID, and a null slot means the object has not been
    // read yet. The context is held weakly, so the list never keeps it alive; once the context is
    // gone, reads return null.
    ResultList(const std::shared_ptr<ManagedObjectContext>& context, std::vector<ObjectID> ids)
        : context_(context), ids_(std::move(ids)), objects_(ids_.size()) {}

    std::size_t size() const { return ids_.size(); }
    const std::vector<ObjectID>& ids() const { return ids_; }

    // Batches are aligned to multiples of the batch size. For i = 40 with a batch of 32, first is
    // 32 and the read covers [32, 64), clipped to the list's size. read() skips slots already
    // filled.
    std::shared_ptr<ManagedObject> object(std::size_t i) {
        if (i >= ids_.size()) return nullptr;
        if (!objects_[i]) {
            const std::size_t first = i / kFetchBatchSize * kFetchBatchSize;
            read(first, std::min(ids_.size(), first + kFetchBatchSize));
        }
        return objects_[i];
    }

    // The object when it was read, else a fault that reads itself if touched.
    std::shared_ptr<ManagedObject> objectOrFault(std::size_t i) {
        if (i >= ids_.size()) return nullptr;
        if (objects_[i]) return objects_[i];
        // The object from objectWithID is returned but not stored in objects_, so this never
        // starts a batch read.
        auto context = context_.lock();
        return context ? context->objectWithID(ids_[i]) : nullptr;
    }

    // Reads the objects of [first, last) not read yet, in a few queries.
    void read(std::size_t first, std::size_t last) {
        auto context = context_.lock();
        // With the context gone, the slots stay null and object() yields null.
        if (!context) return;
        std::vector<ObjectID> missing;
        std::vector<std::size_t> at;
        for (std::size_t k = first; k < last; ++k)
            if (!objects_[k]) {
                missing.push_back(ids_[k]);
                at.push_back(k);
            }
        if (missing.empty()) return;
        // Results are matched back by position: the n-th object read fills slot at[n]. This
        // expects objectsWithIDs to return one entry per requested ID, in order.
        auto read = context->objectsWithIDs(missing);
        for (std::size_t n = 0; n < at.size(); ++n) objects_[at[n]] = std::move(read[n]);
    }

    // Keeps the objects another list had read, for the IDs both hold.
    void adoptObjectsOf(const ResultList& other) {
        // Maps each ID the other list had read to its slot by pointer, so no shared_ptr is copied
        // except on a match. An ID that moved to another position in the new list still finds its
        // object.
        std::unordered_map<ObjectID, const std::shared_ptr<ManagedObject>*> read;
        for (const auto& o : other.objects_)
            if (o) read.emplace(o->objectID(), &o);
        if (read.empty()) return;
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (auto found = read.find(ids_[i]); found != read.end()) objects_[i] = *found->second;
    }

  private:
    std::weak_ptr<ManagedObjectContext> context_;
    std::vector<ObjectID> ids_;
    std::vector<std::shared_ptr<ManagedObject>> objects_;
};

// ---------------------------------------------------------------- runs of objects

std::shared_ptr<ManagedObject> FetchedResultsController::Objects::operator[](std::size_t i) const {
    // Indices are relative to the run and shifted by offset_ into the shared list. An index past
    // the run, or a default-constructed run, yields null.
    return list_ && i < count_ ? list_->object(offset_ + i) : nullptr;
}

ObjectID FetchedResultsController::Objects::objectIDAt(std::size_t i) const {
    // Returns a default ObjectID past the end or for an empty run, and reads no object.
    return list_ && i < count_ ? list_->ids()[offset_ + i] : ObjectID();
}

std::vector<std::shared_ptr<ManagedObject>> FetchedResultsController::Objects::all() const {
    std::vector<std::shared_ptr<ManagedObject>> out;
    if (!list_) return out;
    // Fills every missing slot of the run in one read() call, so the loop below only collects
    // objects that are already there.
    list_->read(offset_, offset_ + count_);
    out.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) out.push_back(list_->object(offset_ + i));
    return out;
}

// ---------------------------------------------------------------- the controller

FetchedResultsController::FetchedResultsController(FetchRequest request,
                                                   std::shared_ptr<ManagedObjectContext> context,
                                                   std::string sectionNameKeyPath)
    : request_(std::move(request)),
      context_(std::move(context)),
      sectionNameKeyPath_(std::move(sectionNameKeyPath)) {
    // The callback captures this, so it must be removed before the controller dies, which the
    // destructor does.
    observer_ = context_->addChangeObserver([this](const ObjectsDidChange& c) { contextChanged(c); });
}

FetchedResultsController::~FetchedResultsController() {
    context_->removeChangeObserver(observer_);
}

Result<FetchedResultsController::Fetched> FetchedResultsController::fetch() const {
    std::vector<std::string> keyPaths;
    // When a section key path is set, it is requested as value column 0 beside the IDs.
    if (!sectionNameKeyPath_.empty()) keyPaths.push_back(sectionNameKeyPath_);
    auto result = context_->fetchObjectIDsWithValues(request_, keyPaths);
    if (!result) return result.error();
    Fetched fetched;
    fetched.list = std::make_shared<ResultList>(context_, std::move(result->ids));
    const std::size_t n = fetched.list->size();
    std::string previous;
    // Each change of name closes the previous run by setting its count, then opens a run at offset
    // i. For names A, A, B, A this gives three sections: A [0,2), B [2,3) and A [3,4). Without a
    // key path every name is empty, so one section covers all rows, and an empty result gives no
    // sections.
    for (std::size_t i = 0; i < n; ++i) {
        std::string name = keyPaths.empty() ? std::string() : sectionNameOf(result->value(i, 0));
        if (i == 0 || name != previous) {
            if (!fetched.sections.empty()) {
                Objects& run = fetched.sections.back().objects;
                run.count_ = i - run.offset_;
            }
            SectionInfo s;
            s.indexTitle = Locale::uppercased(Locale::firstGrapheme(name));
            s.name = name;
            // The count starts at 0 and is set when the next run opens, or after the loop for the
            // last run.
            s.objects = Objects(fetched.list, i, 0);
            fetched.sections.push_back(std::move(s));
            previous = std::move(name);
        }
    }
    if (!fetched.sections.empty()) {
        Objects& run = fetched.sections.back().objects;
        run.count_ = n - run.offset_;
    }
    // When the check is on, a name already seen in an earlier run makes the fetch fail with an
    // error naming that section, as in the A, B, A case.
    if (requiresOrderedSections_) {
        std::set<std::string> seen;
        for (const SectionInfo& section : fetched.sections)
            if (!seen.insert(section.name).second)
                return Error("NSCocoaErrorDomain", 134060,
                             "The fetched object has an out of order section name '" + section.name +
                                 "'. Objects must be sorted by section name.");
    }
    return fetched;
}

// The list and sections are replaced, and fetched_ is set, only on success. A failure keeps the
// earlier results, and before any success it keeps change handling off.
Status FetchedResultsController::performFetch() {
    auto fetched = fetch();
    if (!fetched) return fetched.error();
    list_ = std::move(fetched->list);
    sections_ = std::move(fetched->sections);
    fetched_ = true;
    return {};
}

FetchedResultsController::Objects FetchedResultsController::fetchedObjects() const {
    return list_ ? Objects(list_, 0, list_->size()) : Objects();
}

std::size_t FetchedResultsController::numberOfFetchedObjects() const {
    return list_ ? list_->size() : 0;
}

// Only adjacent sections with the same title are merged, so "apple" followed by "Avocado" gives a
// single "A".
std::vector<std::string> FetchedResultsController::sectionIndexTitles() const {
    std::vector<std::string> titles;
    for (const auto& s : sections_)
        if (titles.empty() || titles.back() != s.indexTitle) titles.push_back(s.indexTitle);
    return titles;
}

std::shared_ptr<ManagedObject> FetchedResultsController::objectAtIndexPath(const IndexPath& path) const {
    // Negative components are rejected before the cast to size_t, where they would wrap to huge
    // values. A row past the section's end yields null from the run.
    if (path.section < 0 || path.row < 0) return nullptr;
    const auto section = static_cast<std::size_t>(path.section), row = static_cast<std::size_t>(path.row);
    if (section >= sections_.size()) return nullptr;
    return sections_[section].objects[row];
}

std::optional<IndexPath> FetchedResultsController::indexPathForObject(const ManagedObject& object) const {
    // A linear scan that compares IDs only, so no object is read.
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Objects& run = sections_[s].objects;
        for (std::size_t r = 0; r < run.size(); ++r)
            if (run.objectIDAt(r) == object.objectID()) return resultsIndexPath(s, r);
    }
    return std::nullopt;
}

// Only objects of the request's entity can enter, leave, move in or change
// the list; inserts it already holds change nothing (it was fetched after they
// were saved, before their merge came round, as at launch after an import).
bool FetchedResultsController::concernsList(const ObjectsDidChange& changes) const {
    const EntityDescription* entity = context_->container().store().model().entity(request_.entityName);
    auto ours = [&](const ObjectID& id) { return id.entity() == entity; };
    // Any update or deletion of an object of this entity counts, listed or not, because an update
    // may change whether it matches.
    if (std::any_of(changes.updated.begin(), changes.updated.end(), ours) ||
        std::any_of(changes.deleted.begin(), changes.deleted.end(), ours))
        return true;
    if (std::none_of(changes.inserted.begin(), changes.inserted.end(), ours)) return false;
    // list_ is dereferenced here, so this must only run once fetched_ is set, which contextChanged
    // checks first.
    const std::unordered_set<ObjectID> listed(list_->ids().begin(), list_->ids().end());
    return std::any_of(changes.inserted.begin(), changes.inserted.end(),
                       [&](const ObjectID& id) { return ours(id) && !listed.count(id); });
}

// The list is fetched again (IDs and section names only, one query) and
// compared with what it held: cheaper than judging and sorting objects in
// memory, and the same answer, since a fetch sees the context's unsaved edits.
void FetchedResultsController::contextChanged(const ObjectsDidChange& changes) {
    if (!fetched_ || !concernsList(changes)) return;
    auto next = fetch();
    // A failed fetch is logged, and the old list stays in place.
    if (!next) {
        devlog("fetched results: the list could not be fetched again: %s",
               next.error().localizedDescription.c_str());
        return;
    }
    const std::unordered_set<ObjectID> deleted(changes.deleted.begin(), changes.deleted.end());
    const std::unordered_set<ObjectID> updated(changes.updated.begin(), changes.updated.end());
    // touched is set when the ID sequence differs, or when any listed object was deleted or
    // updated. This way an edit that moves no row still reaches the delegate as an Update.
    bool touched = list_->ids() != next->list->ids();
    for (std::size_t i = 0; !touched && i < list_->size(); ++i)
        touched = deleted.count(list_->ids()[i]) || updated.count(list_->ids()[i]);
    if (!touched) return;

    // Objects already read are carried over, so rows kept across the fetch are not read again.
    next->list->adoptObjectsOf(*list_);
    // The old list and sections are kept to the end, so Delete reports can still give the objects
    // and paths of rows that left.
    std::vector<SectionInfo> oldSections = std::move(sections_);
    const std::shared_ptr<ResultList> oldList = std::move(list_);
    list_ = std::move(next->list);
    sections_ = std::move(next->sections);
    // The new list is installed even without a delegate; only the reporting below is skipped.
    if (!delegate_) return;

    // Maps each ID to its section and row; if an ID appeared twice, its later position wins.
    auto pathsOf = [](const std::vector<SectionInfo>& sections) {
        std::unordered_map<ObjectID, IndexPath> paths;
        for (std::size_t s = 0; s < sections.size(); ++s)
            for (std::size_t r = 0; r < sections[s].objects.size(); ++r)
                paths[sections[s].objects.objectIDAt(r)] = resultsIndexPath(s, r);
        return paths;
    };
    std::unordered_map<ObjectID, IndexPath> oldPaths = pathsOf(oldSections), newPaths = pathsOf(sections_);

    delegate_->controllerWillChangeContent(*this);
    auto hasSection = [](const std::vector<SectionInfo>& list, const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const SectionInfo& s) { return s.name == name; });
    };
    // Sections are matched by name, not index. A name that is gone is reported deleted at its old
    // index, and a new name is reported inserted at its new index. Section deletes go out first,
    // then section inserts, then object changes.
    for (std::size_t s = 0; s < oldSections.size(); ++s)
        if (!hasSection(sections_, oldSections[s].name))
            delegate_->didChangeSection(*this, oldSections[s], s, ChangeType::Delete);
    for (std::size_t s = 0; s < sections_.size(); ++s)
        if (!hasSection(oldSections, sections_[s].name))
            delegate_->didChangeSection(*this, sections_[s], s, ChangeType::Insert);
    for (const auto& section : oldSections) {
        const Objects& run = section.objects;
        for (std::size_t r = 0; r < run.size(); ++r) {
            const ObjectID id = run.objectIDAt(r);
            // Rows missing from the new list are reported deleted at their old path. The object
            // comes from the old list, which may still hold it.
            if (!newPaths.count(id))
                delegate_->didChangeObject(*this, oldList->objectOrFault(run.offset_ + r), oldPaths[id],
                                           ChangeType::Delete, std::nullopt);
        }
    }
    for (const auto& section : sections_) {
        const Objects& run = section.objects;
        for (std::size_t r = 0; r < run.size(); ++r) {
            const ObjectID id = run.objectIDAt(r);
            auto old = oldPaths.find(id);
            // A row with no old path is an insert. A row in both lists is reported only if it was
            // updated: as an Update when its path is unchanged, or as a Move otherwise. Rows that
            // shifted only because others came or went get no report.
            if (old == oldPaths.end()) {
                delegate_->didChangeObject(*this, list_->objectOrFault(run.offset_ + r), std::nullopt,
                                           ChangeType::Insert, newPaths[id]);
            } else if (updated.count(id)) {
                const auto object = list_->objectOrFault(run.offset_ + r);
                if (old->second == newPaths[id])
                    delegate_->didChangeObject(*this, object, old->second, ChangeType::Update, std::nullopt);
                else
                    delegate_->didChangeObject(*this, object, old->second, ChangeType::Move, newPaths[id]);
            }
        }
    }
    delegate_->controllerDidChangeContent(*this);
}

}  // namespace tickora
