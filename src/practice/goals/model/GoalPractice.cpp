// Goals following the practice log. A pass skips a preset or playlist goal whose
// owner has not changed since its last pass; practice does not change the owner,
// so the manager watches the store's view context instead. Every practice event
// logged, edited, imported or deleted marks the goals that count it: the goal of
// its preset and those of the playlists that hold that preset (directly or
// through a linked playlist). The goal for everything is recomputed on every
// pass anyway. Owners whose practice did not change stay skipped.
//
// The marks are kept by owner (kind and creation date), not by goal object, so
// they survive a pull and a mark made while a pass runs is still there for the
// next pass. A pass takes the marks of the goals it processes when it starts,
// unless the view context holds unsaved edits: a pass reads only what is saved,
// so marks made from pending edits wait for a pass that can see them.
#include <unordered_set>

#include "platform/DispatchQueue.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "practice/goals/model/GoalManager.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// Beyond this many events in one change (an import, an archive run) their
// presets are not looked up one by one: every owner is marked instead.
constexpr std::size_t kEventsLookedUpOneByOne = 256;

bool isEntity(const ObjectID& id, const char* name) {
    return id.entity() && id.entity()->name() == name;
}

}  // namespace

GoalManager::OwnerKey GoalManager::ownerKeyOf(const Goal& goal) {
    return {goal.ownerFilterType, goal.ownerDateCreated};
}

void GoalManager::watchPracticeLog() {
    // The view context announces on the main thread, where the marks are kept.
    if (!isMainThread()) return;
    auto view = viewContext();
    if (!view || watchedContext_.lock() == view) return;
    if (auto old = watchedContext_.lock()) old->removeChangeObserver(watchToken_);
    watchedContext_ = view;
    watchToken_ = view->addChangeObserver([weak = weak_from_this()](const ObjectsDidChange& changes) {
        if (auto self = weak.lock()) self->practiceLogChanged(changes);
    });
}

void GoalManager::stopWatchingPracticeLog() {
    if (auto view = watchedContext_.lock()) view->removeChangeObserver(watchToken_);
    watchedContext_.reset();
}

void GoalManager::practiceLogChanged(const ObjectsDidChange& changes) {
    std::vector<ObjectID> events;
    for (const auto* ids : {&changes.inserted, &changes.updated})
        for (const ObjectID& id : *ids)
            if (isEntity(id, PracticeEvent::kEntityName)) events.push_back(id);
    bool deletedEvents = false;
    for (const ObjectID& id : changes.deleted)
        deletedEvents = deletedEvents || isEntity(id, PracticeEvent::kEntityName);
    if (events.empty() && !deletedEvents) return;
    if (events.size() > kEventsLookedUpOneByOne) {
        markEveryOwnerPractised();
        return;
    }
    auto view = viewContext();
    if (!view) return;
    std::vector<std::shared_ptr<Preset>> presets;
    for (const ObjectID& id : events) {
        auto object = view->existingObjectWithID(id);
        if (!object) continue;
        if (auto event = std::dynamic_pointer_cast<PracticeEvent>(*object))
            if (auto preset = event->preset()) presets.push_back(std::move(preset));
    }
    // A deleted event can no longer say whose it was; taking its seconds off its
    // preset's total changed that preset in the same change.
    if (deletedEvents)
        for (const ObjectID& id : changes.updated) {
            if (!isEntity(id, Preset::kEntityName)) continue;
            auto object = view->existingObjectWithID(id);
            if (object)
                if (auto preset = std::dynamic_pointer_cast<Preset>(*object))
                    presets.push_back(std::move(preset));
        }
    practiceChangedForPresets(presets);
}

void GoalManager::practiceChangedForPresets(const std::vector<std::shared_ptr<Preset>>& presets) {
    if (presets.empty()) return;
    std::unordered_set<ObjectID> changed;
    bool playlistItems = false;
    for (const auto& preset : presets) {
        if (!preset) continue;
        changed.insert(preset->objectID());
        if (const auto created = preset->dateCreated())
            practised_.insert({PracticeFilterSettings::submittedPresets, *created});
        playlistItems = playlistItems || preset->createdBySetlistValue();
    }
    practised_.insert({PracticeFilterSettings::allPractice, goalForEverythingOwnerDate()});
    if (!playlistItems) return;
    auto view = viewContext();
    if (!view) return;
    for (const GoalPtr& goal : allGoals_) {
        if (!goal || goal->ownerFilterType != PracticeFilterSettings::submittedPlaylist) continue;
        auto setlist = Setlist::getSetlistCreatedOnDate(goal->ownerDateCreated, *view);
        if (!setlist) continue;
        for (const auto& item : setlist->nonEmptySetlistSongPresetsAndThoseInLinkedSetlists())
            if (item && changed.count(item->objectID())) {
                practised_.insert(ownerKeyOf(*goal));
                break;
            }
    }
}

void GoalManager::markEveryOwnerPractised() {
    for (const GoalPtr& goal : allGoals_)
        if (goal) practised_.insert(ownerKeyOf(*goal));
}

bool GoalManager::hasPracticeMarks() const {
    for (const GoalPtr& goal : allGoals_)
        if (goal && practised_.count(ownerKeyOf(*goal))) return true;
    return false;
}

bool GoalManager::takePracticeMark(const Goal& goal, bool keepMarks) {
    const auto it = practised_.find(ownerKeyOf(goal));
    if (it == practised_.end()) return false;
    if (!keepMarks) practised_.erase(it);
    return true;
}

bool GoalManager::passMustKeepPracticeMarks() const {
    auto view = viewContext();
    return view && view->hasChanges();
}

}  // namespace tickora
