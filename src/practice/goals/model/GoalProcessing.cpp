// Processing passes: each goal's progress worked out from the practice log.
//
// A pass copies its goals on the main thread, sums the log for the copies on a
// background store context (two sums per goal at most), and sends the copies
// back to the main queue, where their progress goes into the listed goals just
// before "AllGoalsDidCompleteProcessing" is posted. A goal whose owner has not
// changed since its last pass is skipped unless every goal is forced.
#include <cmath>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "practice/goals/model/GoalManager.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateExtensions.h"

namespace tickora {

namespace {

using Presets = std::vector<std::shared_ptr<Preset>>;

// Whole seconds from a minutes figure; a figure that is not a usable number of
// seconds (an open goal with no period) counts as nothing due.
std::int64_t wholeSeconds(float minutes) {
    const double seconds = std::trunc(static_cast<double>(minutes) * 60.0);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 9.0e18) return 0;
    return static_cast<std::int64_t>(seconds);
}

}  // namespace

void GoalManager::refreshAllGoalStatsWithCompletion(std::function<void()> completion) {
    startPass(allGoals_, std::move(completion));
}

void GoalManager::startPass(std::vector<GoalPtr> goals, std::function<void()> completionOnWorker) {
    const auto& container = CoreDataManager::sharedManager().persistentContainer();
    if (!container || !container->isLoaded()) return;
    std::vector<Processed> work;
    work.reserve(goals.size());
    const bool keepMarks = passMustKeepPracticeMarks();
    for (GoalPtr& goal : goals) {
        if (!goal) continue;
        work.push_back({goal, *goal});
        // Practice changed since the goal's last pass: it is recomputed whatever its owner's date.
        if (takePracticeMark(*goal, keepMarks)) work.back().result.setNeedsUpdate();
    }
    const bool force = forceUpdateAll_.load();
    const std::uint64_t generation = pulledAt_;
    container->performBackgroundTask([self = shared_from_this(), work = std::move(work), force, generation,
                                      completion = std::move(completionOnWorker)](
                                         ManagedObjectContext& context) mutable {
        for (Processed& p : work) self->process(p.result, context, force);
        self->processingComplete(std::move(work), generation);
        if (completion) completion();
    });
}

void GoalManager::processingComplete(std::vector<Processed> processed, std::uint64_t generation) {
    DispatchQueue::main().async([processed = std::move(processed)] {
        for (const Processed& p : processed) p.goal->takeProgressFrom(p.result);
        NotificationCenter::defaultCenter().post(kNC_AllGoalsDidCompleteProcessing);
    });
    // Only the marks this pass's list was pulled after are answered; a rename
    // during the pass keeps the list stale.
    std::uint64_t cleared = cleared_.load();
    while (cleared < generation && !cleared_.compare_exchange_weak(cleared, generation)) {
    }
    if (forceMarkedAt_.load() <= generation) forceUpdateAll_ = false;
}

void GoalManager::process(Goal& goal, ManagedObjectContext& context) const {
    process(goal, context, forceUpdateAll());
}

void GoalManager::process(Goal& goal, ManagedObjectContext& context, bool forceAll) const {
    const Date now = CurrentDate::now();
    Presets presets;
    switch (goal.ownerFilterType) {
        case PracticeFilterSettings::submittedPlaylist: {
            auto setlist = Setlist::getSetlistCreatedOnDate(goal.ownerDateCreated, context);
            if (!setlist) {
                devlog("problem retrieving playlist");
                return;
            }
            const auto modified = setlist->dateModified();
            if (!forceAll && modified && *modified == goal.ownerLastModified) return;
            // An empty playlist sums nothing (not the whole log).
            presets = setlist->nonEmptySetlistSongPresetsAndThoseInLinkedSetlists();
            goal.ownerLastModified = modified.value_or(now);
            break;
        }
        case PracticeFilterSettings::submittedPresets: {
            auto preset = Preset::getPresetCreatedOnDate(goal.ownerDateCreated, context);
            if (!preset) {
                devlog("problem retrieving preset");
                return;
            }
            const auto modified = preset->dateModified();
            if (!forceAll && modified && *modified == goal.ownerLastModified) return;
            presets = {preset};
            goal.ownerLastModified = modified.value_or(now);
            break;
        }
        case PracticeFilterSettings::allPractice:
            presets = Preset::getAllPresetsInManagedObjectContext(context).value_or(Preset::List{});
            goal.ownerLastModified = now;
            break;
        default: devlog("NOTHING TO SEE HERE - NOT SURE WHAT KIND OF GOAL THIS WAS"); break;
    }
    devlog("Processing goal: %s", goal.ownerName.c_str());

    const Date endOfToday = DateExtensions::endOfDay(now);
    const auto sum = [&](Date from) {
        return PracticeEvent::getTotalTimeLoggedForPresets(presets, from, endOfToday, kMinTempo, kMaxTempo, context);
    };
    const std::int64_t type = goal.goalType();
    const bool todayLookedUp = type != Goal::kHoursTarget && type != Goal::kTempoGoal;
    const std::int64_t today = todayLookedUp ? sum(CalendarMath::startOfDay(now)) : 0;
    const Date from = goal.usingStartDate ? CalendarMath::startOfDay(goal.startDate()) : Goal::distantPast();
    const std::int64_t total = sum(from);
    const std::int64_t dueToday = wholeSeconds(goal.relevantMinsPerDayForProgressGoal(total, today, today, 1));

    goal.totalTimeLoggedSinceStartDate = static_cast<float>(total);
    const float targetSecs = goal.hoursForTarget * 3600.0f;
    // A goal without an hours target is 0 % of the way there, not a NaN.
    goal.percentOfTargetComplete = targetSecs > 0 ? static_cast<float>(total) / targetSecs : 0.0f;
    goal.reachedTarget = static_cast<float>(total) >= targetSecs && targetSecs > 0;
    if (goal.reachedTarget) goal.reachedTargetToday = static_cast<float>(total - today) < targetSecs;

    if (dueToday < 1) {
        goal.progressTitleForToday.clear();
        goal.targetGoalTimeTitleForOtherDay.clear();
        return;
    }
    if (todayLookedUp) {
        goal.timeLoggedToday = today;
        goal.goalTimeToday = dueToday;
    }
    goal.percentOfDayComplete = static_cast<float>(today) / static_cast<float>(dueToday);
    const std::string dueText = timeDisplayForSecs(dueToday);
    goal.progressTitleForToday = timeDisplayForSecs(today) + " of " + dueText;
    goal.targetGoalTimeTitleForOtherDay = dueText;
}

}  // namespace tickora
