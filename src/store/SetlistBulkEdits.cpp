// Changes to many items of a playlist at once: repetitions, timers and tempi of
// every item, looping items cut to one pass, and timers scaled or spread so that the
// playlist takes a given total time. Nothing here saves.
#include "platform/DevLog.h"
#include "store/Preset.h"
#include "store/ReachedAction.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

// Count-ins follow their item, and rows without rhythm have nothing to play.
bool isEligible(const SetlistSong& item) {
    return !item.hasEmptyPreset() && !item.isACountIn();
}

using reached_action::kSkipWhenReached;

}  // namespace

void Setlist::updateAllRepsTo(std::int64_t repetitions) {
    for (const auto& item : setlistSongs())
        if (isEligible(*item)) item->useOverriddenRepsWithValue(repetitions);
}

void Setlist::updateAllTimersToTime(std::int64_t seconds) {
    for (const auto& item : setlistSongs())
        if (isEligible(*item)) item->useOverriddenTimerWithValue(seconds);
}

void Setlist::updateAllTemposToTempo(std::int64_t tempo) {
    for (const auto& item : setlistSongs()) {
        if (item->hasEmptyPreset()) continue;
        item->setOverrideTempoEnabledValue(true);
        item->setOverrideTempoValue(static_cast<std::uint16_t>(tempo));
    }
}

void Setlist::updateAllItemsToOverridden() {
    for (const auto& item : setlistSongs())
        if (!item->hasEmptyPreset()) item->updateToUseOverriddenValues();
}

void Setlist::overrideAnyLoopingPresets() {
    for (const auto& item : setlistSongs())
        if (isEligible(*item) && item->isLooping()) item->useOverriddenRepsWithValue(1);
}

void Setlist::convertOldCountInsToNewStyle() {
    DevLog::write("updating old count ins to new way");
    for (const auto& item : setlistSongs()) {
        if (!item->isACountIn()) continue;
        if (auto preset = item->preset()) preset->updateAutoAdvanceActionWhenReached(kSkipWhenReached);
    }
}

bool Setlist::updateTimersRelativelyToAchieveTotalTime(std::int64_t totalSeconds, std::int64_t tempo) {
    if (containsPresetsThatLoop()) return false;
    const std::int64_t runThrough = totalTimerLengthAtTempoLock(tempo, 0, 100);
    // Without any playing time there is nothing to scale from.
    if (runThrough <= 0) return false;
    for (const auto& item : setlistSongs()) {
        if (!isEligible(*item)) continue;
        const std::int64_t itemTempo = tempo != 0 ? tempo : item->overrideTempoValue();
        const double share = item->playbackTimeAtTempo(itemTempo) / static_cast<double>(runThrough);
        item->updateToTakeTime(static_cast<std::int64_t>(share * static_cast<double>(totalSeconds)),
                               itemTempo);
    }
    return true;
}

bool Setlist::updateTimersEvenlyToAchieveTotalTime(std::int64_t totalSeconds) {
    const auto items = setlistSongs();
    std::int64_t eligible = 0;
    for (const auto& item : items)
        if (isEligible(*item)) ++eligible;
    if (eligible == 0) return true;
    const auto each = static_cast<std::int16_t>(totalSeconds / eligible);
    for (const auto& item : items) {
        if (!isEligible(*item)) continue;
        item->setOverrideRepeatsEnabledValue(false);
        item->setOverrideTimerEnabledValue(true);
        item->setOverrideTimerValue(each);
    }
    return true;
}

}  // namespace tickora
