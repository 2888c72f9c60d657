// The line handed to the rhythm-entry tools: as a notation pattern, and as the
// plain values its display rows are computed from.
#include "rhythm/tools/DisplayStringGenerator.h"
#include "rhythm/tools/RhythmPatternWrapper.h"
#include "rhythm/tools/StoredNumbers.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

// Without attachments only the groups, lengths and time signature are passed. With attachments
// both sticking lines and the accents are added as integer lists.
RhythmPatternWrapper Metronome::rhythmPatternForMetronome(const Metronome& met, bool includeAttachments) {
    if (!includeAttachments) {
        return RhythmPatternWrapper(met.rateList(), met.rateListNoteRates(), met.timeSignatureTopValue(),
                                    met.timeSignatureBottomValue());
    }
    return RhythmPatternWrapper(met.rateList(), met.rateListNoteRates(), met.timeSignatureTopValue(),
                                met.timeSignatureBottomValue(), integersOf(met.customRudimentA()),
                                integersOf(met.customRudimentB()), integersOf(met.customAccents()));
}

RhythmPatternWrapper Metronome::rhythmPattern() const {
    return rhythmPatternForMetronome(*this, false);
}

RhythmPatternWrapper Metronome::rhythmPatternIncludingAttachments() const {
    return rhythmPatternForMetronome(*this, true);
}

// Takes a plain snapshot of the line's values; the nested tuplet parent string is filled only when
// the line has an owning preset.
RhythmLineValues Metronome::rhythmLineValues() const {
    RhythmLineValues values;
    values.rateList = rateList();
    values.rateListNoteRates = rateListNoteRates();
    values.timeSignatureTop = timeSignatureTopValue();
    values.timeSignatureBottom = timeSignatureBottomValue();
    values.customAccents = customAccents();
    values.customRudimentA = customRudimentA();
    values.customRudimentB = customRudimentB();
    values.rudimentResetType = rudimentResetTypeValue();
    values.accentResetType = accentResetTypeValue();
    values.detachedAccents = detachedAccentsValue();
    values.sounds = sounds();
    if (auto owner = preset()) values.nestedTupletParentString = owner->nestedTupletParentString();
    return values;
}

// Forwards to the static form with this line.
DisplayStrings Metronome::getDisplayStringWithInitialDisplacement(
    std::int64_t initialDisplacement, const std::vector<std::int64_t>& soundDisplacements,
    DisplayLineType type, std::int64_t numberOfCycles, float startingBarLocation) const {
    return getDisplayStringWithInitialDisplacement(initialDisplacement, soundDisplacements, type,
                                                   numberOfCycles, *this, startingBarLocation);
}

// All rendering is done by DisplayStringGenerator from the line's plain values.
DisplayStrings Metronome::getDisplayStringWithInitialDisplacement(
    std::int64_t initialDisplacement, const std::vector<std::int64_t>& soundDisplacements,
    DisplayLineType type, std::int64_t numberOfCycles, const Metronome& met, float startingBarLocation) {
    return DisplayStringGenerator::getDisplayStringWithInitialDisplacement(
        initialDisplacement, soundDisplacements, type, numberOfCycles, met.rhythmLineValues(),
        startingBarLocation);
}

}  // namespace tickora
