// The time-signature rules the rhythm lines, the engine loader and the preset
// share: regular bottoms, compound metres, the compound-time setting, the
// default tempo multiplier, bar-line arithmetic, beat length and play pulse.
//
// The compound-time setting belongs to the preferences; they register a
// reader at start-up (until then the setting reads as off). Every rule that
// depends on it also has a form taking the setting, for callers that hold it.
#pragma once

#include <functional>

namespace tickora {

class TimeSignatureHelper {
  public:
    using CompoundPreferenceReader = std::function<bool()>;
    // Installs the reader of the "kDefault_CompoundTimeSigOn" setting; null removes it.
    static void setCompoundSignaturePreferenceReader(CompoundPreferenceReader reader);

    static bool isRegularDenominator(int bottom);
    static bool compoundSignaturePrefIsOn();
    static bool isCompoundSignature(int top, int bottom);
    static bool useCompoundTimeSig(int top, int bottom);
    static bool useCompoundTimeSig(int top, int bottom, bool compoundSettingOn);
    // The preset's tempo-multiplier type: 0 x1.0, 1 x1.5, 3 x2.0, 6 x3.0, 8 x0.75.
    static int defaultTempoMultiplierForSignature(int top, int bottom);
    static int defaultTempoMultiplierForSignature(int top, int bottom, bool compoundSettingOn);
    static int bottomNumberToUseForBarlineCalc(int bottom);
    // Sixteenths per beat for a bottom number.
    static int noteTypeToUseGivenTimeSigBottomNumber(int bottom);
    static int pulseIn16thsForTimeSig(int top, int bottom);
    static int pulseIn16thsForTimeSig(int top, int bottom, bool compoundSettingOn);
};

}  // namespace tickora
