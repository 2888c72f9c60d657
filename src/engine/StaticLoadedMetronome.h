// A plain snapshot of one loaded rhythm line, built on the main thread from the
// store's line entity. It carries the computed pattern that the timing reads and
// the stored attributes that the engine plays; the engine never reads the store.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/EngineConstants.h"

namespace tickora::engine {

// One note group of the computed pattern: either `noteCount` equally spaced
// struck notes (a plain number; -1 means none), or `noteCount` grid positions
// with a value each (1 or more struck, 0 rest, negative tie).
struct RateListEntry {
    std::int64_t noteCount = 0;
    std::vector<std::int64_t> values;  // empty for a plain number
    bool isArray = false;

    static RateListEntry notes(std::int64_t n) { return {n, {}, false}; }
    static RateListEntry grid(std::vector<std::int64_t> v) {
        const auto n = static_cast<std::int64_t>(v.size());
        return {n, std::move(v), true};
    }
};

// A sound role as the line assigns it: the sound index already converted for
// spoken counts (negative: a voice bank) with the rotation size of that bank.
struct SoundRoleSetting {
    std::int64_t soundIndex = 0;
    std::int64_t volume = 0;
    std::int64_t rotationSize = 0;
};

struct StaticLoadedMetronome {
    // The computed pattern.
    std::int64_t numberOfNoteGroups = 0;
    std::vector<RateListEntry> rateList;
    std::vector<std::int64_t> rateListNoteRates;  // sixteenths per group
    std::int64_t numberOf16thsInPatternValue = 0;
    bool containsAccents = false;
    std::int64_t containsAccentsDiddlesTiesEtcValue = 0;
    std::int64_t longestLatencyRequired = 0;  // 0 none, 1 flams, 3 drags or ruffs, 4 five-stroke ruffs

    // The stored attributes, in the engine's terms.
    std::array<SoundRoleSetting, kRolesPerSlot> sounds{};  // roles 1-16; role 0 unused
    std::vector<std::int64_t> rudimentA;
    std::vector<std::int64_t> rudimentB;
    std::vector<std::int64_t> accents;
    std::int64_t timeSignatureTop = 1;
    std::int64_t barlineBottom = 1;  // the bottom used for bar lines
    float swingValue = 0.0f;
    std::int64_t swingType = 2;
    std::int64_t delayAmount = 0;  // the preset's delay for this line, in hundredths of a delay unit
    std::int64_t konnakolDrum = 0;
    std::int64_t lineVolumeA = 0;
    std::int64_t lineVolumeB = 0;
    std::int32_t rudimentResetType = 0;
    std::int32_t accentResetType = 0;
    double muteProbability = 0.0;
    std::int32_t randomType = 0;
    float accentVolumeLevel = 0.0f;
    std::int64_t overlayMarkerPeriod = 0;  // sixteenths between overlay markers (rhythm 1)
    std::int64_t autoCountingOnLine = 0;

    bool isEmpty() const { return numberOfNoteGroups <= 0; }
};

// What a holder plays: the holder-wide values of the loaded item and its two lines.
struct HolderSnapshot {
    float tempo = 120.0f;          // beats per minute, the note-value multiplier included
    float tempoMultiplier = 1.0f;  // the preset's tempo multiplier (roll spacings)
    std::int64_t repeats = 0;      // 0 = endless
    std::int64_t timerMode = 0;    // 1 = the item ends by its count-down timer
    std::int64_t timerSeconds = 0;
    std::int64_t delayUnitSixteenths = 1;
    std::int64_t metMuteLink = 0;
    std::int64_t overlayMuteLink = 0;
    std::int64_t overlaySwingLink = 0;
    std::int64_t playlistCompensationLock = 0;  // latency level shared by a playlist's items
    std::array<StaticLoadedMetronome, kLinesPerHolder> lines;
};

}  // namespace tickora::engine
