/*
 * Turns one line's preset values into the fields of its slot in the engine record: sound roles,
 * time signature, swing type, delay and the level of unaccented notes. Several writers store a
 * converted form rather than the raw setting, so the render code reads derived values.
 */
#include "engine/LineSettings.h"

namespace tickora::engine {

std::int64_t sixteenthsPerBarFor(std::int64_t top, std::int64_t barlineBottom) {
    // Integer division truncates. For example, 7 over 8 gives 7*16/8 = 14 sixteenths, and 3 over
    // 32 gives 48/32 = 1.
    return barlineBottom != 0 ? top * 16 / barlineBottom : 0;
}

void writeSoundRoles(EngineState& state, std::size_t slot,
                     const std::array<SoundRoleSetting, kRolesPerSlot>& roles) {
    // Decoded before the callback can reach them through the roles.
    state.prepareRoleSounds(roles);
    // The loop starts at 1, so role 0 of the slot is never written here.
    for (std::size_t k = 1; k < kRolesPerSlot; ++k) {
        const SoundRoleSetting& role = roles[k];
        SoundRecord& record = state.soundRoles[slot][k];
        // An unknown sound plays the crash rather than reading past the catalogue.
        record.soundIndex = role.soundIndex > kMaxSoundIndex ? kUnknownSoundIndex : role.soundIndex;
        record.volume = role.volume;
        // A role with an index of 0 or above keeps whatever rotation size the record already held.
        if (role.soundIndex < 0) record.rotationSize = role.rotationSize;
    }
}

void writeTimeSignature(EngineState& state, std::size_t slot, std::int64_t top, std::int64_t barlineBottom) {
    state.timeSignatureTop[slot] = top;
    state.barlineBottom[slot] = barlineBottom;
    state.sixteenthsPerBar[slot] = sixteenthsPerBarFor(top, barlineBottom);
}

void writeSwingType(EngineState& state, std::size_t slot, std::int64_t swingType) {
    state.swingType[slot] = swingType == 0 ? 2 : swingType;
}

void writeDelayValue(EngineState& state, std::size_t slot, std::int64_t hundredths) {
    // For example, 150 hundredths are stored as 1.5.
    state.delayValue[slot] = float(hundredths) / 100.0f;
}

void calculateVolumesForMetronome(EngineState& state, std::size_t slot, float accentVolumeLevel) {
    const float override = float(state.accentVolumeOverride.load());
    // For example, with an override of 0 and a level of 30, the stored value is 1 - 30/100, about
    // 0.7.
    const float level = override > 0.0f ? override : accentVolumeLevel;
    state.unaccentedFactor[slot] = double(1.0f - level / 100.0f);
}

}  // namespace tickora::engine
