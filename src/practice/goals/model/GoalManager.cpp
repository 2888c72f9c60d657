// The goal list and the owners behind it: pulling the list from user defaults,
// presets and playlists, turning goals on, storing edits in their owners, and
// keeping the owners' goal labels in step with what they store.
#include "practice/goals/model/GoalManager.h"

#include <algorithm>

#include "main/state/AppData.h"
#include "main/state/MainViewNotifications.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SystemTags.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// One process-wide manager slot, which stays empty until shared() is first called and is emptied
// again by resetSharedForTesting.
std::shared_ptr<GoalManager>& sharedInstance() {
    static std::shared_ptr<GoalManager> instance;
    return instance;
}

// On the main thread the work runs before the call returns; otherwise it is queued to run later on
// the main queue.
void onMainThread(std::function<void()> work) {
    if (isMainThread())
        work();
    else
        DispatchQueue::main().async(std::move(work));
}

// Stores a goal in its owner. A goal that cannot be written leaves the stored
// one as it is rather than wiping it.
template <class Owner>
void storeGoalIn(Owner& owner, Goal& goal, void (Owner::*store)(const std::optional<std::string>&)) {
    // goalAsJSONString gives nothing when a value has no JSON form, for example a non-finite
    // hoursForTarget.
    if (const auto json = goal.goalAsJSONString())
        (owner.*store)(*json);
    else
        devlog("Goal of %s not stored: it cannot be written", owner.name().c_str());
}

}  // namespace

// The first call builds the manager and registers its observers. Renames and library deletions
// only bump the stale mark. The tags-cleaned observer holds a weak pointer and re-pulls on the
// main thread, and does nothing once the instance is gone.
GoalManager& GoalManager::shared() {
    auto& instance = sharedInstance();
    if (!instance) {
        instance = std::make_shared<GoalManager>();
        GoalManager* manager = instance.get();
        instance->observers_.push_back(observe(kNC_PresetRenamed, [manager](const Notification&) {
            manager->setNeedsUpdate();
        }));
        instance->observers_.push_back(observe(kNC_PlaylistRenamed, [manager](const Notification&) {
            manager->setNeedsUpdate();
        }));
        // Presets and playlists deleted from the library take their goals with them:
        // the next look at the goals page pulls the list again instead of showing
        // rows whose owners are gone.
        instance->observers_.push_back(observe(kNC_SetlistsWereDeleted, [manager](const Notification&) {
            manager->setNeedsUpdate();
        }));
        instance->observers_.push_back(
            observe(kNC_tagsCleanedGoalsUpdated, [weak = std::weak_ptr<GoalManager>(instance)](const Notification&) {
                onMainThread([weak] {
                    if (auto self = weak.lock()) self->pullAllGoalsFromPresetsAndPlaylists();
                });
            }));
        // gatherGoalOwnerIDs uses shared_from_this, so it can only run after the instance is owned
        // by the shared_ptr above.
        instance->gatherGoalOwnerIDs();
    }
    // Runs on every call to shared(), not just the first.
    instance->watchPracticeLog();
    return *instance;
}

void GoalManager::resetSharedForTesting() {
    sharedInstance().reset();
}

GoalManager::GoalManager() = default;
GoalManager::~GoalManager() {
    stopWatchingPracticeLog();
}

std::shared_ptr<ManagedObjectContext> GoalManager::viewContext() const {
    return CoreDataManager::sharedManager().viewContext();
}

// ---------------------------------------------------------------- staleness

void GoalManager::setNeedsUpdate() {
    // Each mark bumps the counter; a plain mark also cancels any pending force-all request.
    ++marked_;
    forceUpdateAll_ = false;
}

// forceMarkedAt_ remembers which mark asked for force-all, so a later mark can be told apart from
// it.
void GoalManager::setUpdateWithForceAll(bool forceAll) {
    const std::uint64_t mark = ++marked_;
    forceUpdateAll_ = forceAll;
    if (forceAll) forceMarkedAt_ = mark;
}

// A stale list is pulled again in full; otherwise only practice marks trigger a pass over the
// goals already held.
void GoalManager::updateGoalsIfNeeded() {
    if (needsUpdate())
        pullAllGoalsFromPresetsAndPlaylists();
    else if (hasPracticeMarks())
        startPass(allGoals_, nullptr);
}

// ---------------------------------------------------------------- the list

void GoalManager::pullAllGoalsFromPresetsAndPlaylists() {
    auto view = viewContext();
    watchPracticeLog();
    allGoals_.clear();
    // Records the mark this pull answers before the list is rebuilt.
    pulledAt_ = marked_.load();
    // The goal for everything, when stored, is always first in the list.
    if (GoalPtr everything = goalForEverything()) {
        everything->ownerFilterType = PracticeFilterSettings::allPractice;
        everything->ownerDateCreated = goalForEverythingOwnerDate();
        // It stays one cached object across days; its schedule counts from today.
        everything->calculateActivityForNextMonth();
        allGoals_.push_back(everything);
    }
    // Without a view context the list holds at most the goal for everything, and no pass starts.
    if (!view) return;
    std::size_t presetGoals = 0;
    for (const auto& preset : Preset::presetsWithGoalsInManagedObjectContext(*view).value_or(Preset::List{})) {
        const auto json = preset->optionalGoalJSONString();
        // Owners without goal text are skipped; text that doesn't parse still yields a goal with a
        // new goal's values.
        if (!json) continue;
        GoalPtr goal = Goal::initWithJSONString(*json);
        updateDynamicPropertiesForGoal(*goal, *preset);
        allGoals_.push_back(goal);
        ++presetGoals;
    }
    std::size_t playlistGoals = 0;
    for (const auto& setlist : Setlist::setlistsWithGoalsInManagedObjectContext(*view).value_or(Setlist::List{})) {
        const auto json = setlist->optionalGoal();
        if (!json) continue;
        GoalPtr goal = Goal::initWithJSONString(*json);
        updateDynamicPropertiesForGoal(*goal, *setlist);
        allGoals_.push_back(goal);
        ++playlistGoals;
    }
    devlog("Goals pulled: %zu preset goals, %zu playlist goals", presetGoals, playlistGoals);
    // One pass over the whole rebuilt list, the goal for everything included.
    startPass(allGoals_, nullptr);
}

void GoalManager::addGoal(GoalPtr goal) {
    // A null goal is ignored; adding a goal doesn't start a pass.
    if (goal) allGoals_.push_back(std::move(goal));
}

// The search is by identity, so an equal copy isn't found and nothing is wiped. The owner is found
// by the goal's owner creation date.
void GoalManager::removeGoal(const GoalPtr& goal) {
    const auto it = std::find(allGoals_.begin(), allGoals_.end(), goal);
    if (!goal || it == allGoals_.end()) return;
    allGoals_.erase(it);
    auto view = viewContext();
    switch (goal->ownerFilterType) {
        case PracticeFilterSettings::submittedPlaylist:
            if (view)
                if (auto setlist = Setlist::getSetlistCreatedOnDate(goal->ownerDateCreated, *view)) setlist->wipeGoal();
            break;
        case PracticeFilterSettings::submittedPresets:
            if (view)
                if (auto preset = Preset::getPresetCreatedOnDate(goal->ownerDateCreated, *view)) preset->wipeGoal();
            break;
        case PracticeFilterSettings::allPractice: updateGoalForEverything(nullptr); break;
        // Goals that aren't attached to an owner are only logged; nothing stored changes.
        default: devlog("Invalid Goal Type"); break;
    }
}

// A null new goal removes the old one. The owner is located by the old goal's creation date, so an
// edited copy reaches the same owner. The store happens even when the old goal isn't in the list.
void GoalManager::updateGoal(const GoalPtr& oldGoal, const GoalPtr& newGoal) {
    if (!newGoal) {
        removeGoal(oldGoal);
        return;
    }
    auto view = viewContext();
    const Date ownerDate = oldGoal ? oldGoal->ownerDateCreated : newGoal->ownerDateCreated;
    switch (newGoal->ownerFilterType) {
        case PracticeFilterSettings::submittedPlaylist:
            if (auto setlist = view ? Setlist::getSetlistCreatedOnDate(ownerDate, *view) : nullptr) {
                updateDynamicPropertiesForGoal(*newGoal, *setlist);
                storeGoalIn(*setlist, *newGoal, &Setlist::setGoal);
            }
            break;
        case PracticeFilterSettings::submittedPresets:
            if (auto preset = view ? Preset::getPresetCreatedOnDate(ownerDate, *view) : nullptr) {
                updateDynamicPropertiesForGoal(*newGoal, *preset);
                storeGoalIn(*preset, *newGoal, &Preset::setGoalJSONString);
                // A loaded preset's change is announced so that its undo state can follow.
                if (preset->isCurrentlyLoaded())
                    NotificationCenter::defaultCenter().post(kNC_updateUndoOfCurrentlyLoadedPreset);
            }
            break;
        case PracticeFilterSettings::allPractice: updateGoalForEverything(newGoal); break;
        default: devlog("Invalid Goal Type"); break;
    }
    const auto it = std::find(allGoals_.begin(), allGoals_.end(), oldGoal);
    // Only a listed old goal is replaced, in place so that the order is kept, and only then is the
    // new goal passed.
    if (!oldGoal || it == allGoals_.end()) return;
    *it = newGoal;
    startPass({newGoal}, nullptr);
}

void GoalManager::updateAllGoalsFromDynamic() {
    // Iterates a copy, so changes to allGoals_ during updateGoal don't disturb the loop; each goal
    // is re-stored in its owner.
    const std::vector<GoalPtr> goals = allGoals_;
    for (const GoalPtr& goal : goals) updateGoal(goal, goal);
}

// ---------------------------------------------------------------- the goal for everything

GoalPtr GoalManager::goalForEverything() {
    // The cached object is returned as long as it is set; a missing or non-string default gives
    // null and leaves the cache empty.
    if (goalForEverything_) return goalForEverything_;
    const Value stored = UserDefaults::standardUserDefaults().objectForKey(kDefault_goalForEverything);
    const std::string* json = stored.asString();
    if (!json) return nullptr;
    goalForEverything_ = Goal::initWithJSONString(*json);
    goalForEverything_->ownerName = kGoalForEverythingTitle;
    return goalForEverything_;
}

GoalPtr GoalManager::createGoalForEverything() {
    // A new goal is only cached here; it reaches user defaults once it is passed to
    // updateGoalForEverything.
    if (GoalPtr existing = goalForEverything()) return existing;
    goalForEverything_ = Goal::make();
    return goalForEverything_;
}

void GoalManager::updateGoalForEverything(const GoalPtr& goal) {
    // Marks the list stale in every case. Null removes both the stored text and the cache.
    setNeedsUpdate();
    if (!goal) {
        UserDefaults::standardUserDefaults().removeObjectForKey(kDefault_goalForEverything);
        goalForEverything_.reset();
        return;
    }
    goalForEverything_ = goal;
    goal->ownerName = kGoalForEverythingTitle;
    // When the goal can't be written, the old stored text stays in user defaults while the cache
    // already holds the new goal.
    if (const auto json = goal->goalAsJSONString())
        UserDefaults::standardUserDefaults().setObject(Value(*json), kDefault_goalForEverything);
}

// ---------------------------------------------------------------- owners

void GoalManager::updateDynamicPropertiesForGoal(Goal& goal, const Preset& preset) const {
    goal.ownerName = preset.name();
    // An owner without a creation date leaves the goal's own creation date in place.
    goal.ownerDateCreated = preset.dateCreated().value_or(goal.ownerDateCreated);
    goal.ownerFilterType = PracticeFilterSettings::submittedPresets;
}

void GoalManager::updateDynamicPropertiesForGoal(Goal& goal, const Setlist& setlist) const {
    goal.ownerName = setlist.name();
    goal.ownerDateCreated = setlist.dateCreated().value_or(goal.ownerDateCreated);
    goal.ownerFilterType = PracticeFilterSettings::submittedPlaylist;
}

// Returns null when no preset has that creation date. Missing goal text gives a new goal. The goal
// is listed but not stored in the preset until updateGoal is called.
GoalPtr GoalManager::turnOnGoalWithPresetDateCreated(Date dateCreated) {
    auto view = viewContext();
    auto preset = view ? Preset::getPresetCreatedOnDate(dateCreated, *view) : nullptr;
    if (!preset) return nullptr;
    const auto json = preset->goalJSONString();
    GoalPtr goal = json ? Goal::initWithJSONString(*json) : Goal::make();
    updateDynamicPropertiesForGoal(*goal, *preset);
    allGoals_.push_back(goal);
    return goal;
}

// Same as the preset case, with the goal text read from the setlist.
GoalPtr GoalManager::turnOnGoalWithSetlistDateCreated(Date dateCreated) {
    auto view = viewContext();
    auto setlist = view ? Setlist::getSetlistCreatedOnDate(dateCreated, *view) : nullptr;
    if (!setlist) return nullptr;
    const auto json = setlist->goal();
    GoalPtr goal = json ? Goal::initWithJSONString(*json) : Goal::make();
    updateDynamicPropertiesForGoal(*goal, *setlist);
    allGoals_.push_back(goal);
    return goal;
}

void GoalManager::updateGoalTagsFromActualGoals() {
    gatherGoalOwnerIDs();
}

void GoalManager::gatherGoalOwnerIDs() {
    const auto& container = CoreDataManager::sharedManager().persistentContainer();
    // Does nothing until the persistent store is loaded.
    if (!container || !container->isLoaded()) return;
    // Runs on a background context and keeps the manager alive through the strong self. Only
    // object IDs cross to the main queue, where the view context resolves them.
    container->performBackgroundTask([self = shared_from_this()](ManagedObjectContext& context) {
        std::vector<ObjectID> presetIDs;
        for (const auto& preset :
             Preset::getAllNonePlaylistPresetsInManagedObjectContext(context).value_or(Preset::List{}))
            if (preset->hasGoal()) presetIDs.push_back(preset->objectID());
        std::vector<ObjectID> setlistIDs;
        for (const auto& setlist : Setlist::getAllSetlistsInManagedObjectContext(context))
            if (setlist->hasGoal()) setlistIDs.push_back(setlist->objectID());
        DispatchQueue::main().async([self, presetIDs = std::move(presetIDs), setlistIDs = std::move(setlistIDs)] {
            self->setGoalTagsForPresetIDs(presetIDs, setlistIDs);
        });
    });
}

// Only sets tags on; IDs that no longer resolve, or resolve to another type, are skipped. The list
// is pulled again even without a view context.
void GoalManager::setGoalTagsForPresetIDs(const std::vector<ObjectID>& presetIDs,
                                          const std::vector<ObjectID>& setlistIDs) {
    if (auto view = viewContext()) {
        for (const ObjectID& id : presetIDs) {
            auto object = view->existingObjectWithID(id);
            if (!object) continue;
            if (auto preset = std::dynamic_pointer_cast<Preset>(*object)) preset->setGoalTagState(true);
        }
        for (const ObjectID& id : setlistIDs) {
            auto object = view->existingObjectWithID(id);
            if (!object) continue;
            if (auto setlist = std::dynamic_pointer_cast<Setlist>(*object)) setlist->setGoalTagState(true);
        }
    }
    pullAllGoalsFromPresetsAndPlaylists();
}

// ---------------------------------------------------------------- the practice log's submissions

bool GoalManager::submittedPresetIsStandAlonePreset() const {
    // True only for exactly one non-null submitted preset that wasn't created by a setlist.
    return submittedPresetsToFilterOn && submittedPresetsToFilterOn->size() == 1 &&
           submittedPresetsToFilterOn->front() && !submittedPresetsToFilterOn->front()->createdBySetlistValue();
}

std::string GoalManager::timeDisplayForSecs(std::int64_t seconds) {
    const std::string text = timeHelperFunctions::practisedTimeFormatted(seconds);
    // An empty formatted time shows as "0m".
    return text.empty() ? "0m" : text;
}

}  // namespace tickora
