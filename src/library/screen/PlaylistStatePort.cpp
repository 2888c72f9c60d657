/*
 * Fills the plain cache from the loaded playlist's stored settings. The tempo boundaries come from
 * the playlist's dictionary of extra properties, and the class defaults stand in when an entry is
 * absent or null. The three transport flags are never assigned here, so a refresh keeps whatever
 * the transport last set in them.
 */
#include "library/screen/PlaylistStatePort.h"

#include "store/Setlist.h"

namespace tickora {

namespace {

// Answers the entry as an integer, or the fallback when the key is missing or holds null; a
// playlist with no lower-limit entry, for example, gets 50.
std::int64_t extraOr(const Setlist& playlist, const char* key, std::int64_t fallback) {
    const Dictionary& extra = playlist.dictionaryOfExtraProperties();
    const auto found = extra.find(key);
    return found == extra.end() || found->second.isNull() ? fallback : found->second.toInt();
}

}  // namespace

void PlaylistStateCache::updateWithPlaylist(const Setlist& playlist) {
    PlaylistTransportSettings& v = values;
    v.autoAdvance = playlist.autoAdvanceValue();
    v.playWhenAdvancing = playlist.autoAdvanceContinuePlayingValue();
    v.countInReps = playlist.countInReps();
    v.playSoundWhenAdvancing = playlist.shouldPlaySoundWhenAutoAdvancing();
    v.playSoundWhenLooping = playlist.shouldPlaySoundWhenLooping();
    v.autoVoiceCue = playlist.shouldPlayAutoVoiceCueWhenAdvancing();
    v.cue1Bar = playlist.shouldCue1BarAhead();
    v.setlistLoopingEnabled = playlist.autoAdvanceLoopingEnabledValue();
    v.loopNumber = playlist.autoAdvanceLoopNumberValue();
    v.bpmChangeEnabled = playlist.bpmChangeEnabledValue();
    // The stored change carries its direction in its sign.
    v.bpmChange = playlist.bpmChange().isNull() ? kDefaultChangeAmount : playlist.bpmChangeValue();
    v.usePercent = playlist.shouldUsePercentageChange();
    v.usePercentForBoundary = playlist.boundaryCheckWithPercentage();
    v.tempoBoundaryEnabled = playlist.tempoBoundaryIsEnabled();
    v.tempoBoundaryMin = extraOr(playlist, tempo_boundary_lower_limit, kDefaultBoundaryMin);
    v.tempoBoundaryMax = extraOr(playlist, tempo_boundary_upper_limit, kDefaultBoundaryMax);
    v.tempoBoundaryActionType = playlist.tempoBoundaryActionType();
}

}  // namespace tickora
