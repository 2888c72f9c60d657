/*
 * Keeps the time-signature rules in one static class. One process-wide reader supplies the
 * compound-time setting, and the forms without a setting argument ask that reader. Each of those
 * forms forwards to a sibling that takes the setting explicitly, so the logic lives in one place.
 * Bar-line arithmetic maps an irregular bottom onto a power-of-two bottom through the note-type
 * table.
 */
#include "rhythm/tools/TimeSignatureHelper.h"

#include <memory>
#include <mutex>

#include "notation/TimeSignature.h"

namespace tickora {

namespace {

std::mutex& readerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const TimeSignatureHelper::CompoundPreferenceReader>& installedReader() {
    // Holds the installed reader as a shared pointer to const, so a reader already fetched stays
    // alive after it is replaced.
    static std::shared_ptr<const TimeSignatureHelper::CompoundPreferenceReader> reader;
    return reader;
}

}  // namespace

void TimeSignatureHelper::setCompoundSignaturePreferenceReader(CompoundPreferenceReader reader) {
    std::lock_guard lock(readerMutex());
    // An empty function is stored as null, so the setting then reads as off.
    installedReader() =
        reader ? std::make_shared<const CompoundPreferenceReader>(std::move(reader)) : nullptr;
}

bool TimeSignatureHelper::compoundSignaturePrefIsOn() {
    std::shared_ptr<const CompoundPreferenceReader> reader;
    {
        std::lock_guard lock(readerMutex());
        // Only the pointer copy is locked, and the reader runs outside the lock, so it can take as
        // long as it needs without holding others up.
        reader = installedReader();
    }
    return reader && (*reader)();
}

bool TimeSignatureHelper::isRegularDenominator(int bottom) {
    // A bottom of 0 counts as regular.
    return bottom == 0 || notation::isPowerOfTwo(bottom);
}

bool TimeSignatureHelper::isCompoundSignature(int top, int bottom) {
    return top >= 4 && top % 3 == 0 && (bottom <= 1 || notation::isPowerOfTwo(bottom));
}

bool TimeSignatureHelper::useCompoundTimeSig(int top, int bottom) {
    return useCompoundTimeSig(top, bottom, compoundSignaturePrefIsOn());
}

bool TimeSignatureHelper::useCompoundTimeSig(int top, int bottom, bool compoundSettingOn) {
    return compoundSettingOn && isCompoundSignature(top, bottom);
}

int TimeSignatureHelper::defaultTempoMultiplierForSignature(int top, int bottom) {
    return defaultTempoMultiplierForSignature(top, bottom, compoundSignaturePrefIsOn());
}

int TimeSignatureHelper::defaultTempoMultiplierForSignature(int top, int bottom, bool compoundSettingOn) {
    // A bottom of 2 gives 3 whether or not the signature is compound.
    if (bottom == 2) return 3;
    if (useCompoundTimeSig(top, bottom, compoundSettingOn)) {
        if (bottom == 4) return 6;
        if (bottom == 16) return 8;
        // For example, 6/8 or 9/8 with the setting on gives 1; with it off, 0.
        return 1;
    }
    return 0;
}

int TimeSignatureHelper::noteTypeToUseGivenTimeSigBottomNumber(int bottom) {
    if (bottom <= 1) return 16;
    if (bottom <= 3) return 8;
    if (bottom <= 7) return 4;
    if (bottom <= 15) return 2;
    if (bottom == 16) return 1;
    // Bottoms above 16 give 4, the same as 4 to 7.
    return 4;
}

int TimeSignatureHelper::bottomNumberToUseForBarlineCalc(int bottom) {
    if (isRegularDenominator(bottom)) return bottom;
    // For example, a bottom of 3 gives 16 / 8 = 2, 6 gives 16 / 4 = 4, and 12 gives 16 / 2 = 8.
    return 16 / noteTypeToUseGivenTimeSigBottomNumber(bottom);
}

int TimeSignatureHelper::pulseIn16thsForTimeSig(int top, int bottom) {
    return pulseIn16thsForTimeSig(top, bottom, compoundSignaturePrefIsOn());
}

int TimeSignatureHelper::pulseIn16thsForTimeSig(int top, int bottom, bool compoundSettingOn) {
    // With the setting on, this branch is taken for every signature, compound or not.
    if (compoundSettingOn) {
        // With compound time on, the pulse is the counted beat of the metre.
        return notation::TimeSignature(top, bottom).beatLengthIn16ths();
    }
    if (bottom == 2) return 8;
    if (bottom >= 3 && bottom <= 7) return 4;
    if (bottom == 8) return 2;
    // Covers 16, 1, 0 and bottoms above 8 other than 16.
    return 4;
}

}  // namespace tickora
