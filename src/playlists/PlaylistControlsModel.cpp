/*
 * Copies one playlist's playback settings into published fields on construction, lets the sheet
 * edit them, and writes them all back in `saveSettings`. The two boundary fields are corrected by
 * observers attached only after `load`. Each observer is guarded by its own flag so that its own
 * assignment does not recurse. The extras dictionary is kept from load time, and only the six keys
 * this model owns are overwritten on save, so any other key it held survives the round trip.
 */
#include "playlists/PlaylistControlsModel.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "preferences/PickerOption.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// A count-in is a whole number; anything else in the dictionary (a text, a
// fraction, a flag from an edited library file) counts as none.
std::int64_t wholeNumberOr0(const Dictionary& extras, const char* key) {
    const auto found = extras.find(key);
    if (found == extras.end()) return 0;
    const Value& value = found->second;
    // Integers pass through unchanged, and reals pass only if finite, whole and below the 32-bit
    // limit in magnitude: 3.0 gives 3, while 2.5, NaN or 1e12 give 0.
    if (value.isInteger()) return value.toInt();
    if (value.isReal()) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) &&
            std::abs(number) < double(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int64_t>(number);
    }
    return 0;
}

template <class E>
E caseOrRaw0(std::int64_t raw) {
    // A raw value with no matching case falls back to the case whose raw value is 0, so an unknown
    // stored action reads as that case instead of failing.
    return fromRawValue<E>(raw).value_or(static_cast<E>(0));
}

}  // namespace

PlaylistControlsModel::PlaylistControlsModel(std::shared_ptr<Setlist> setlist, std::function<void()> dismiss)
    : dismiss(std::move(dismiss)), localSetlist_(std::move(setlist)) {
    // Without a playlist nothing is loaded and the fields keep their declared defaults; saving
    // such a model only dismisses.
    if (localSetlist_) load(*localSetlist_);
    observeBoundaries();
}

PlaylistControlsModel::PlaylistControlsModel(const Setlist& setlist) {
    load(setlist);
    observeBoundaries();
}

PlaylistControlsModel::~PlaylistControlsModel() {
    DevLog::write("PlaylistControlsModel deinitialized");
}

// Initial values: the published fields are set before anyone observes them, and
// the boundary observers are attached only afterwards, so loading corrects nothing.
void PlaylistControlsModel::load(const Setlist& s) {
    dictionaryOfExtraProperties_ = s.dictionaryOfExtraProperties();
    playlistName = s.name();
    autoAdvance = s.autoAdvanceValue();
    playWhenAdvancing = s.autoAdvanceContinuePlayingValue();
    countInReps = wholeNumberOr0(dictionaryOfExtraProperties_, setlistKey_countInReps);
    playSoundWhenAdvancing = s.shouldPlaySoundWhenAutoAdvancing();
    playSoundWhenLooping = s.shouldPlaySoundWhenLooping();
    voiceCue34 = s.shouldCueVoice34();
    autoVoiceCue = s.shouldPlayAutoVoiceCueWhenAdvancing();
    cue1Bar = s.shouldCue1BarAhead();
    jumpAction = caseOrRaw0<PlaylistJumpAction>(s.jumpAction());
    setlistLoopingEnabled = s.autoAdvanceLoopingEnabledValue();
    loopNumber = std::int64_t{s.autoAdvanceLoopNumberValue()};
    bpmChangeEnabled = s.bpmChangeEnabledValue();
    tempoBoundaryEnabled = s.tempoBoundaryIsEnabled();
    const std::int64_t storedChange = s.bpmChangeValue();
    // A stored 0 means no amount was chosen and gives 5 upward; a stored -3 gives an amount of 3
    // with the negative direction set.
    bpmChange = storedChange == 0 ? kDefaultChangeAmount : std::abs(storedChange);
    bpmChangeIsNegative = storedChange < 0;
    usePercent = s.shouldUsePercentageChange();
    usePercentForBoundary = s.boundaryCheckWithPercentage();
    const std::int64_t lower = s.tempoBoundaryLowerLimit();
    const std::int64_t upper = s.tempoBoundaryUpperLimit();
    // A stored limit of 0 is treated as unset and replaced by 50 for the minimum or 200 for the
    // maximum.
    tempoBoundaryMin = lower == 0 ? kDefaultBoundaryMin : lower;
    tempoBoundaryMax = upper == 0 ? kDefaultBoundaryMax : upper;
    tempoBoundaryActionType = caseOrRaw0<BoundaryPassedActionType>(s.tempoBoundaryActionType());
}

void PlaylistControlsModel::observeBoundaries() {
    minObserver_ = tempoBoundaryMin.sink([this](const std::int64_t&) { minimumChanged(); });
    maxObserver_ = tempoBoundaryMax.sink([this](const std::int64_t&) { maximumChanged(); });
}

void PlaylistControlsModel::minimumChanged() {
    if (correctingMin_) return;
    correctingMin_ = true;
    // For example, a minimum of 150 against a maximum of 100 pushes the maximum to 151. That
    // assignment runs `maximumChanged`, which finds the pair in order and leaves it.
    if (tempoBoundaryMin() < 1) tempoBoundaryMin = 1;
    if (tempoBoundaryMax() < tempoBoundaryMin()) tempoBoundaryMax = tempoBoundaryMin() + 1;
    correctingMin_ = false;
}

void PlaylistControlsModel::maximumChanged() {
    // Mirrors `minimumChanged`: a maximum of 40 under a minimum of 50 pulls the minimum down to
    // 39.
    if (correctingMax_) return;
    correctingMax_ = true;
    if (tempoBoundaryMax() < 1) tempoBoundaryMax = 1;
    // The minimum's observer lifts a 0 back to 1, so a maximum of 1 gives 1 and 1.
    if (tempoBoundaryMax() < tempoBoundaryMin()) tempoBoundaryMin = tempoBoundaryMax() - 1;
    correctingMax_ = false;
}

void PlaylistControlsModel::saveSettings() {
    if (localSetlist_) {
        Setlist& s = *localSetlist_;
        // The sign is folded back in from the direction flag and narrowed to 16 bits as the
        // playlist stores it, so an amount of 5 going down is written as -5.
        const std::int64_t signedChange = bpmChangeIsNegative() ? -bpmChange() : bpmChange();
        s.setBpmChangeValue(static_cast<std::int16_t>(signedChange));
        Setlist::updateDateModifiedForSetlist(s);
        s.setAutoAdvanceValue(autoAdvance());
        // Playing on into the next item means nothing without advancing.
        s.setAutoAdvanceContinuePlayingValue(autoAdvance() && playWhenAdvancing());
        s.shouldPlaySoundWhenAutoAdvancing(playSoundWhenAdvancing());
        s.shouldPlayAutoVoiceCueWhenAdvancing(autoVoiceCue());
        s.shouldCue1BarAhead(cue1Bar());
        s.shouldCueVoice34(voiceCue34());
        s.shouldPlaySoundWhenLooping(playSoundWhenLooping());
        s.shouldUsePercentageChange(usePercent());
        s.setAutoAdvanceLoopingEnabledValue(setlistLoopingEnabled());
        // The loop-number flag is always written as on; whether looping counts is carried by the
        // enabled flag and by the number written below.
        s.setAutoAdvanceLoopNumberEnabledValue(true);
        s.setBpmChangeEnabledValue(bpmChangeEnabled());
        s.setJumpAction(rawValue(jumpAction()));
        // A negative loop count is reset to 0 on the model too, and with looping off 0 is stored
        // whatever the count.
        if (loopNumber() < 0) loopNumber = 0;
        s.setAutoAdvanceLoopNumberValue(
            static_cast<std::uint16_t>(setlistLoopingEnabled() ? loopNumber() : 0));

        // The dictionary read at creation, with this sheet's six keys replaced.
        Dictionary& extras = dictionaryOfExtraProperties_;
        extras[setlistKey_countInReps] = Value(countInReps());
        extras[tempo_boundary_enabled] = Value(tempoBoundaryEnabled());
        extras[tempo_boundary_lower_limit] = Value(tempoBoundaryMin());
        extras[tempo_boundary_upper_limit] = Value(tempoBoundaryMax());
        extras[tempo_boundary_action] = Value(rawValue(tempoBoundaryActionType()));
        extras[tempo_boundary_check_percentage] = Value(usePercentForBoundary());
        s.updateDictionaryOfExtraPropertiesTo(extras);

        // The store is saved and the library screen told only after the setters and the extras
        // have all been applied, so listeners read the complete new settings.
        CoreDataManager::sharedManager().saveContext();
        NotificationCenter::defaultCenter().post(kNC_playlistSettingsChanged);
    }
    // Dismissal runs whether or not there is a playlist to write to.
    if (dismiss) dismiss();
}

}  // namespace tickora
