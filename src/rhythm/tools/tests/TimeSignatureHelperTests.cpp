/*
 * Checks TimeSignatureHelper's static rules against tables of cases. Each row runs under
 * SCOPED_TRACE, so a failure names its signature. The tables cover compound detection, pulse
 * length and tempo multiplier with the compound setting on and off, and the handling of regular
 * and irregular bottom numbers. A last test checks that the setting comes from a registered reader
 * function.
 */
#include <gtest/gtest.h>

#include "rhythm/tools/TimeSignatureHelper.h"

namespace tickora {
namespace {

// Each row gives a signature, the setting, and the expected compound flag, multiplier type and
// pulse in sixteenths; for example 6/8 gives a pulse of 6 and type 1 with the setting on, but 2
// and type 0 with it off.
TEST(TimeSignatureHelper, PulseAndMultiplierFollowTheCompoundSetting) {
    struct Case {
        int top, bottom;
        bool settingOn;
        bool compound;
        int multiplierType, pulse;
    };
    const Case cases[] = {
        {6, 8, true, true, 1, 6},    {6, 8, false, true, 0, 2}, {12, 16, true, true, 8, 4},
        {12, 16, false, true, 0, 4}, {6, 4, true, true, 6, 12}, {6, 4, false, true, 0, 4},
        {4, 4, true, false, 0, 4},   {3, 8, true, false, 0, 2}, {3, 2, true, false, 3, 8},
        {6, 2, false, true, 3, 8},   {9, 1, true, true, 1, 4},  {7, 8, true, false, 0, 2},
        {5, 5, false, false, 0, 4},  {6, 3, true, false, 0, 4}, {6, 32, false, true, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.bottom) + (c.settingOn ? " on" : " off"));
        EXPECT_EQ(TimeSignatureHelper::isCompoundSignature(c.top, c.bottom), c.compound);
        // Compound handling applies only when the signature is compound and the setting is on, so
        // 4/4 with the setting on still gives false.
        EXPECT_EQ(TimeSignatureHelper::useCompoundTimeSig(c.top, c.bottom, c.settingOn),
                  c.compound && c.settingOn);
        EXPECT_EQ(TimeSignatureHelper::defaultTempoMultiplierForSignature(c.top, c.bottom, c.settingOn),
                  c.multiplierType);
        EXPECT_EQ(TimeSignatureHelper::pulseIn16thsForTimeSig(c.top, c.bottom, c.settingOn), c.pulse);
    }
}

// Irregular bottoms fall back to a nearby regular one for barline maths: 3 gives 2, 5 and 7 give
// 4, 9 and 12 give 8, and 17 gives 4.
TEST(TimeSignatureHelper, BottomNumberRules) {
    struct Case {
        int bottom;
        bool regular;
        int perBeat, barlineBottom;
    };
    const Case cases[] = {
        {0, true, 16, 0},  {1, true, 16, 1},  {2, true, 8, 2},   {3, false, 8, 2}, {4, true, 4, 4},
        {5, false, 4, 4},  {7, false, 4, 4},  {8, true, 2, 8},   {9, false, 2, 8}, {12, false, 2, 8},
        {16, true, 1, 16}, {17, false, 4, 4}, {32, true, 4, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        EXPECT_EQ(TimeSignatureHelper::isRegularDenominator(c.bottom), c.regular);
        EXPECT_EQ(TimeSignatureHelper::noteTypeToUseGivenTimeSigBottomNumber(c.bottom), c.perBeat);
        EXPECT_EQ(TimeSignatureHelper::bottomNumberToUseForBarlineCalc(c.bottom), c.barlineBottom);
    }
}

TEST(TimeSignatureHelper, ReadsTheRegisteredSetting) {
    // With no reader registered, the setting reads as off.
    EXPECT_FALSE(TimeSignatureHelper::compoundSignaturePrefIsOn());
    bool setting = true;
    TimeSignatureHelper::setCompoundSignaturePreferenceReader([&] { return setting; });
    EXPECT_TRUE(TimeSignatureHelper::compoundSignaturePrefIsOn());
    // These overloads take no setting argument and read the registered one.
    EXPECT_EQ(TimeSignatureHelper::pulseIn16thsForTimeSig(6, 8), 6);
    EXPECT_EQ(TimeSignatureHelper::defaultTempoMultiplierForSignature(6, 8), 1);
    EXPECT_TRUE(TimeSignatureHelper::useCompoundTimeSig(12, 8));
    setting = false;
    EXPECT_EQ(TimeSignatureHelper::pulseIn16thsForTimeSig(6, 8), 2);
    EXPECT_EQ(TimeSignatureHelper::defaultTempoMultiplierForSignature(6, 8), 0);
    // Passing nullptr returns to the unregistered state, so later tests see the setting off.
    TimeSignatureHelper::setCompoundSignaturePreferenceReader(nullptr);
    EXPECT_FALSE(TimeSignatureHelper::compoundSignaturePrefIsOn());
}

}  // namespace
}  // namespace tickora
