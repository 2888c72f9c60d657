#include "platform/objectstore/FetchedResultsController.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/Locale.h"
#include "platform/objectstore/SortObjects.h"

namespace tickora {

namespace {

// Sections and rows never come near INT_MAX: a list of that many rows could
// not be shown.
IndexPath resultsIndexPath(std::size_t section, std::size_t row) {
    return IndexPath{static_cast<int>(section), static_cast<int>(row)};
}

}  // namespace

FetchedResultsController::FetchedResultsController(FetchRequest request,
                                                   std::shared_ptr<ManagedObjectContext> context,
                                                   std::string sectionNameKeyPath)
    : request_(std::move(request)),
      context_(std::move(context)),
      sectionNameKeyPath_(std::move(sectionNameKeyPath)) {
    observer_ = context_->addChangeObserver([this](const ObjectsDidChange& c) { contextChanged(c); });
}

FetchedResultsController::~FetchedResultsController() {
    context_->removeChangeObserver(observer_);
}

Status FetchedResultsController::performFetch() {
    auto result = context_->executeFetchRequest(request_);
    if (!result) return result.error();
    std::vector<SectionInfo> sections = makeSections(*result);
    if (requiresOrderedSections_) {
        std::set<std::string> seen;
        for (const SectionInfo& section : sections)
            if (!seen.insert(section.name).second)
                return Error("NSCocoaErrorDomain", 134060,
                             "The fetched object has an out of order section name '" + section.name +
                                 "'. Objects must be sorted by section name.");
    }
    objects_ = std::move(*result);
    sections_ = std::move(sections);
    fetched_ = true;
    return {};
}

std::string FetchedResultsController::sectionName(const ManagedObject& object) const {
    if (sectionNameKeyPath_.empty()) return {};
    const Value v = valueForKeyPath(object, sectionNameKeyPath_);
    if (v.isString()) return *v.asString();
    if (v.isBool()) return v.toBool() ? "1" : "0";
    if (v.isInteger()) return std::to_string(v.toInt());
    if (v.isReal() || v.isDate()) return v.debugDescription();
    return {};
}

std::vector<FetchedResultsController::SectionInfo> FetchedResultsController::makeSections(
    const std::vector<std::shared_ptr<ManagedObject>>& objects) const {
    std::vector<SectionInfo> sections;
    for (const auto& o : objects) {
        std::string name = sectionName(*o);
        if (sections.empty() || sections.back().name != name) {
            SectionInfo s;
            s.indexTitle = Locale::uppercased(Locale::firstGrapheme(name));
            s.name = std::move(name);
            sections.push_back(std::move(s));
        }
        sections.back().objects.push_back(o);
    }
    return sections;
}

std::vector<std::string> FetchedResultsController::sectionIndexTitles() const {
    std::vector<std::string> titles;
    for (const auto& s : sections_)
        if (titles.empty() || titles.back() != s.indexTitle) titles.push_back(s.indexTitle);
    return titles;
}

std::shared_ptr<ManagedObject> FetchedResultsController::objectAtIndexPath(const IndexPath& path) const {
    if (path.section < 0 || path.row < 0) return nullptr;
    const auto section = static_cast<std::size_t>(path.section), row = static_cast<std::size_t>(path.row);
    if (section >= sections_.size() || row >= sections_[section].objects.size()) return nullptr;
    return sections_[section].objects[row];
}

std::optional<IndexPath> FetchedResultsController::indexPathForObject(const ManagedObject& object) const {
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& objects = sections_[s].objects;
        for (std::size_t r = 0; r < objects.size(); ++r)
            if (objects[r]->objectID() == object.objectID()) return resultsIndexPath(s, r);
    }
    return std::nullopt;
}

void FetchedResultsController::contextChanged(const ObjectsDidChange& changes) {
    if (!fetched_) return;
    const std::unordered_set<ObjectID> deleted(changes.deleted.begin(), changes.deleted.end());
    const std::unordered_set<ObjectID> updated(changes.updated.begin(), changes.updated.end());
    auto matches = [&](const ManagedObject& o) {
        return !o.isDeleted() && o.managedObjectContext() &&
               (!request_.predicate || request_.predicate->evaluate(o));
    };

    std::vector<std::shared_ptr<ManagedObject>> next;
    std::unordered_set<ObjectID> members;
    bool touched = false;
    for (const auto& o : objects_) {
        const ObjectID& id = o->objectID();
        const bool changed = deleted.count(id) || updated.count(id) || o->isDeleted();
        touched = touched || changed;
        if (changed && (deleted.count(id) || !matches(*o))) continue;
        members.insert(id);
        next.push_back(o);
    }
    for (const auto* list : {&changes.inserted, &changes.updated}) {
        for (const ObjectID& id : *list) {
            if (members.count(id) || id.entity()->name() != request_.entityName) continue;
            auto o = context_->objectWithID(id);
            if (!o || !matches(*o)) continue;
            members.insert(id);
            next.push_back(std::move(o));
            touched = true;
        }
    }
    if (!touched) return;
    sortObjects(next, request_.sortDescriptors);
    if (request_.fetchLimit && next.size() > request_.fetchLimit) next.resize(request_.fetchLimit);

    std::vector<SectionInfo> oldSections = std::move(sections_);
    sections_ = makeSections(next);
    objects_ = std::move(next);

    std::unordered_map<ObjectID, IndexPath> oldPaths, newPaths;
    for (std::size_t s = 0; s < oldSections.size(); ++s)
        for (std::size_t r = 0; r < oldSections[s].objects.size(); ++r)
            oldPaths[oldSections[s].objects[r]->objectID()] = resultsIndexPath(s, r);
    for (std::size_t s = 0; s < sections_.size(); ++s)
        for (std::size_t r = 0; r < sections_[s].objects.size(); ++r)
            newPaths[sections_[s].objects[r]->objectID()] = resultsIndexPath(s, r);

    if (!delegate_) return;
    delegate_->controllerWillChangeContent(*this);
    auto hasSection = [](const std::vector<SectionInfo>& list, const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const SectionInfo& s) { return s.name == name; });
    };
    for (std::size_t s = 0; s < oldSections.size(); ++s)
        if (!hasSection(sections_, oldSections[s].name))
            delegate_->didChangeSection(*this, oldSections[s], s, ChangeType::Delete);
    for (std::size_t s = 0; s < sections_.size(); ++s)
        if (!hasSection(oldSections, sections_[s].name))
            delegate_->didChangeSection(*this, sections_[s], s, ChangeType::Insert);
    for (const auto& section : oldSections)
        for (const auto& o : section.objects)
            if (!newPaths.count(o->objectID()))
                delegate_->didChangeObject(*this, o, oldPaths[o->objectID()], ChangeType::Delete,
                                           std::nullopt);
    for (const auto& section : sections_) {
        for (const auto& o : section.objects) {
            const ObjectID& id = o->objectID();
            auto old = oldPaths.find(id);
            if (old == oldPaths.end()) {
                delegate_->didChangeObject(*this, o, std::nullopt, ChangeType::Insert, newPaths[id]);
            } else if (updated.count(id)) {
                if (old->second == newPaths[id])
                    delegate_->didChangeObject(*this, o, old->second, ChangeType::Update, std::nullopt);
                else
                    delegate_->didChangeObject(*this, o, old->second, ChangeType::Move, newPaths[id]);
            }
        }
    }
    delegate_->controllerDidChangeContent(*this);
}

}  // namespace tickora
