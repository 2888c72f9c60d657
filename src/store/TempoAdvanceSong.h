// One song of another metronome app's setlist (".sla" files of "Tempo" and
// "Tempo Advance"), read from its property-list dictionary.
//
// The file is outside input. Every field is read with its kind and range
// checked, and a song with any field wrong is refused whole with an error that
// names the field: an import then makes nothing rather than a song half right.
// Missing numbers read as 0 and a missing title as empty, as the app leaves
// out what the user never set; a missing sound is the fixed one of its slot and
// a missing volume -1 (keep the slot's own).
//
// Two layouts exist: the newer one has "divisions"; the older one (the app's
// predecessor, "Tempo") names the subdivisions "numSubBeats"/"subBeatStates",
// numbers its beat states differently and says its time signature's bottom and
// tempo note value through "meterCode". States become the sticking slots of our
// rhythm lines and sound numbers our sound indexes, through the tables below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "store/TempoAdvanceSongSounds.h"

namespace tickora {

inline constexpr const char* kTempoAdvanceErrorDomain = "TempoAdvanceImport";

// What a song says about how long it plays and at what tempo.
struct TempoAdvanceSongPlayback {
    std::int64_t trackerState = 0;  // 1 bars, 2 timer
    std::int64_t stopAtCountEnd = 0;
    std::int64_t timerMax = 0;
    std::int64_t barTotal = 0;
    std::int64_t tempo = 0;
};

struct TempoAdvanceSong {
    // Which layout the song was read from (originalSetlistSource).
    static constexpr std::int64_t kTempoAdvanceLayout = 0;
    static constexpr std::int64_t kTempoLayout = 1;
    // Sounds of slots the file says nothing of: accent 1, accent 2, regular.
    static constexpr std::int64_t kDefaultAccent1Sound = 428;
    static constexpr std::int64_t kDefaultAccent2Sound = 429;
    static constexpr std::int64_t kDefaultRegularSound = 430;
    // The sound of a number the map has no entry for.
    static constexpr std::int64_t kUnknownSound = 38;

    // Bounds of the fields, beyond which a value is no real setting.
    static constexpr std::int64_t kMaximumTempo = 2000;
    static constexpr std::size_t kMaximumBeats = 64;
    static constexpr std::size_t kMaximumDivisions = 32;
    static constexpr std::size_t kMaximumTitleBytes = 1024;

    std::string title;
    std::int64_t originalSetlistSource = kTempoAdvanceLayout;
    std::int64_t divisions = 0;  // kept; the division states' count is what plays
    std::int64_t meterCode = 0;
    std::int64_t beatCode = 0;
    std::int64_t trackerHasMax = 0;
    std::int64_t resetAtCountEnd = 0;
    std::int64_t mutedBars = 0;
    std::int64_t unmutedBars = 0;
    bool isPolyrhythm = false;
    std::int64_t tempoMultiplier = 0;
    std::int64_t timeSigBottom = 4;
    std::int64_t timeSigBottom2 = 4;  // the second metronome's
    Array beatStates;                 // one per beat of the bar
    Array divisionStates;             // one per subdivision of a beat
    // "TempoAdv" for the newer layout (it has "divisions"), else "Tempo Setlist".
    std::string importTag;
    TempoAdvanceSongPlayback playback;
    std::int64_t countInBars = 0;
    std::int64_t automatorState = 0;  // 0 none, 1 a tempo step every autoStepBars, 2 every autoStepTime
    std::int64_t autoStepBPM = 0;
    std::int64_t autoStepBars = 0;
    std::int64_t autoStepTime = 0;
    TempoAdvanceSongSounds sounds;

    std::int64_t tempo() const { return playback.tempo; }
    std::int64_t timeSigBottomForMet(std::int64_t met) const {
        return met == 1 ? timeSigBottom2 : timeSigBottom;
    }

    static Result<TempoAdvanceSong> fromDictionary(const Value& song);

    // The other app's sound numbers in our catalogue, by number (45 entries);
    // the table the global state offers as its equivalent-sound map.
    static const std::vector<std::int64_t>& tempoAdvanceEquivalentSoundMap();
    static std::int64_t tkSoundForTempoAdvSound(std::int64_t number);
    // The sticking slot of a beat or division state (0 for a state outside 0-3).
    static std::int64_t slotForState(std::int64_t state, std::int64_t layout);
    // The time signature's bottom and the tempo's note-value type of a meter code.
    static std::int64_t timeSigBottomForMeterCode(std::int64_t meterCode, std::int64_t layout);
    static std::int64_t tempoMultiplierForMeterCode(std::int64_t meterCode, std::int64_t layout);
};

// A text from another app's file that may name a playlist, a preset or a label:
// bounded UTF-8 with no control characters and no path separators, since names
// become file names when the library is exported.
Status checkTempoAdvanceName(const Value& name, const std::string& field);

}  // namespace tickora
