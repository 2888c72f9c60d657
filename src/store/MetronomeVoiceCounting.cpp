// Spoken counting on a line: the automatic counting list put on a sticking line,
// and the line's own rules for which count a position speaks.
//
// Counts are direct sound numbers in a sticking line: 7000 + k - 1 speaks k for
// k up to 12, 7012 "e", 7013 "and", 7014 "a", and 7005 + k speaks k from 13 on.
#include <cmath>

#include "rhythm/tools/RhythmPatternWrapper.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

constexpr std::int64_t kSyllableE = 7012;
constexpr std::int64_t kSyllableAnd = 7013;
constexpr std::int64_t kSyllableA = 7014;

}  // namespace

std::vector<std::int64_t> Metronome::voiceCountingSoundIndexes() const {
    const auto owner = preset();
    return voiceCountingSoundIndexesForTempMultiplier(owner ? owner->tempoMultiplierType() : 0);
}

// The notation model counts from the rhythm itself; the multiplier is not needed.
std::vector<std::int64_t> Metronome::voiceCountingSoundIndexesForTempMultiplier(std::int64_t) const {
    return rhythmPattern().voiceCountingSoundIndexes();
}

std::vector<std::int64_t> Metronome::applyAutoVoiceCountingToLine(std::int64_t line) {
    if (line != 1 && line != 2) {
        setAutoCountingOnLineValue(0);
        return {};
    }
    std::vector<std::int64_t> counting = voiceCountingSoundIndexes();
    Value list(Array(counting.begin(), counting.end()));
    if (line == 1)
        setCustomRudimentA(std::move(list));
    else
        setCustomRudimentB(std::move(list));
    setAutoCountingOnLineValue(static_cast<std::int16_t>(line));
    return counting;
}

// A bottom above 16 (or not above 0) gives no whole beat in sixteenths, and a
// top of 0 no bar to count in: such lines speak nothing rather than divide by zero.
std::int64_t Metronome::staticVoiceCountSoundIndexForPositionAtNumberOf16ths(
    std::int64_t position, std::int64_t tempoMultiplier) const {
    const std::int64_t bottom = timeSignatureBottomValue();
    const std::int64_t top = timeSignatureTopValue();
    const std::int64_t beat = bottom > 0 ? 16 / bottom : 0;
    if (beat <= 0 || top <= 0) return 0;
    if (tempoMultiplier == 1) {
        // A dotted beat of three notes, as in compound time.
        const std::int64_t span = 3 * beat;
        const std::int64_t h = position / span, r = position - h * span;
        if (r == 0) return staticVoiceCountSoundIndexForNumber(h % top + 1);
        if (r == 2) return kSyllableAnd;
        if (r == 4) return kSyllableA;
        return 0;
    }
    const std::int64_t h = position / beat, r = position - h * beat;
    switch (r) {
        case 0:
            return staticVoiceCountSoundIndexForNumber(h % top + 1);
        case 1:
            return beat == 2 ? kSyllableAnd : kSyllableE;
        case 2:
            return kSyllableAnd;
        case 3:
            return kSyllableA;
        default:
            return 0;
    }
}

std::int64_t Metronome::staticVoiceCountSoundIndexForNumber(std::int64_t number) {
    const std::int64_t a = number % 20;
    return a < 13 ? a + 6999 : a + 7005;
}

std::int64_t Metronome::actualCountingNumberForNoteAtPositionWithNum16ths(std::int64_t position,
                                                                          std::int64_t) const {
    const std::int64_t bottom = timeSignatureBottomValue();
    const std::int64_t top = timeSignatureTopValue();
    const std::int64_t beat = bottom > 0 ? 16 / bottom : 0;
    if (beat <= 0 || top <= 0 || position % beat != 0) return 0;
    return position / beat % top + 1;
}

bool Metronome::closeEnoughToBeAnActual16thNote(float sixteenths) {
    const double x = sixteenths;
    return std::fabs(std::floor(x) - x) < 1e-7;
}

bool Metronome::isTripletForNoteRate(std::int64_t noteRate, std::int64_t lengthIn16ths) {
    return noteRate == 3 && lengthIn16ths == 4;
}

bool Metronome::isSextupletForNoteRate(std::int64_t noteRate, std::int64_t lengthIn16ths) {
    return noteRate == 6 && lengthIn16ths == 4;
}

void Metronome::muteLine2IfUnusedAndNoVoiceCountingPresent() {
    if (customRudimentB().size() == 0 && autoCountingOnLineValue() == 0) setCountMainVolumeLevelBValue(0);
}

}  // namespace tickora
