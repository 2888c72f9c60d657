/*
 * Answers the rhythm menu's questions about a line from its pattern and the sounds on its used
 * sound buttons. anyUsedSound is the shared check: an empty line is false, otherwise each used
 * slot is mapped to its sound index and tested against a range. Konnakol is the closed range 9001
 * to 9069; bass starts at 1000 and keys at 2000, each as wide as the engine's bank.
 */
#include "main/state/RhythmLineFacts.h"

#include <algorithm>

#include "engine/EngineConstants.h"
#include "rhythm/tools/RhythmPatternWrapper.h"

namespace tickora {

namespace {

constexpr std::int64_t kFirstKonnakolSound = 9001;
constexpr std::int64_t kLastKonnakolSound = 9069;
constexpr std::int64_t kFirstBassSound = 1000;
constexpr std::int64_t kFirstKeysSound = 2000;

template <class Test>
bool anyUsedSound(const Metronome& line, Test test) {
    if (line.isEmpty()) return false;
    const auto used = line.soundButtonsUsed();
    return std::any_of(used.begin(), used.end(),
                       [&](std::int64_t slot) { return test(line.soundIndexForStickingLetter(slot)); });
}

}  // namespace

bool RhythmLineFacts::containsKonnakolSounds(const Metronome& line) {
    return anyUsedSound(line,
                        [](std::int64_t s) { return s >= kFirstKonnakolSound && s <= kLastKonnakolSound; });
}

bool RhythmLineFacts::containsChromaticSounds(const Metronome& line) {
    return anyUsedSound(line, [](std::int64_t s) {
        // Each bank range is half-open: 1000 plus the bass bank size is already outside it.
        return (s >= kFirstBassSound && s < kFirstBassSound + std::int64_t(engine::kBassBankSize)) ||
               (s >= kFirstKeysSound && s < kFirstKeysSound + std::int64_t(engine::kKeysBankSize));
    });
}

bool RhythmLineFacts::canBeDisplacedOrShuffled(const Metronome& line) {
    // One note group, or none, gives false.
    return line.numberOfNoteGroups() > 1;
}

bool RhythmLineFacts::isSwingable(const Metronome& line) {
    return !line.isEmpty() && line.rhythmPattern().isSwingable();
}

void RhythmLineFacts::restoreSoundsAfterStrokeGuide(Metronome& line) {
    // Slot 1 takes slot 10's sound, and so on up to slot 4 taking slot 13's.
    for (std::int64_t slot = 1; slot <= 4; ++slot)
        line.changeSoundForStickingLetter(slot, line.soundIndexForStickingLetter(slot + 9));
}

}  // namespace tickora
