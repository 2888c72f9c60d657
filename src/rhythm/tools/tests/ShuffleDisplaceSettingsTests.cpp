/*
 * Tests the dictionary form of ShuffleDisplaceSettings. It checks the defaults exported under
 * their stored keys and an exact round trip through updateValuesWithShuffleLockDict. It also
 * checks how that update treats stored dictionaries that are partial, mistyped or out of range,
 * including a page read as an unsigned 32-bit number.
 */
#include <gtest/gtest.h>

// The main screen includes both headers; this file does too, so a second
// definition of the locked-action enumeration fails to compile here.
#include "preferences/MoreOptionEnumerations.h"
#include "rhythm/tools/ShuffleDisplaceSettings.h"

namespace tickora {
namespace {

Dictionary fieldsOf(const ShuffleDisplaceSettings& s) {
    return s.dictOfValues();
}

TEST(ShuffleDisplaceSettings, DefaultsExportUnderTheStoredKeys) {
    const Dictionary expected = {
        {"shuffleSettings_LockOn", Value(false)},     {"shuffleSettings_repsBeforeAction", Value(2)},
        {"shuffleSettings_page", Value(0)},           {"shuffleSettings_lockButton", Value(0)},
        {"shuffleSettings_lockCallingMet", Value(0)}, {"shuffleSettings_linkAccents", Value(false)},
        {"shuffleSettings_linkSounds", Value(false)}, {"shuffleSettings_linkMets", Value(false)},
        {"shuffleSettings_linesSelected", Value(2)},
    };
    // Wrapping both dictionaries in Value lets one equality compare all nine keys and their values
    // at once.
    EXPECT_EQ(Value(ShuffleDisplaceSettings().dictOfValues()), Value(expected));
}

TEST(ShuffleDisplaceSettings, ExportedValuesReadBackIdentically) {
    ShuffleDisplaceSettings edited;
    edited.shuffleLockIsOn = true;
    edited.repsBeforeAction = 0;
    edited.page = RhythmSoundOrAccent::accents;
    edited.lockButton = DisplaceShuffleAction::shiftLeft;
    edited.lockCallingMet = 1;
    edited.linkAccents = edited.linkSounds = edited.linkMets = true;
    edited.linesSelected = 1;

    for (const ShuffleDisplaceSettings& source : {ShuffleDisplaceSettings(), edited}) {
        ShuffleDisplaceSettings target;
        // Flipping the lock flag first shows that the update writes it, rather than leaving a
        // value that already matches.
        target.shuffleLockIsOn = !source.shuffleLockIsOn;  // something to overwrite
        target.updateValuesWithShuffleLockDict(source.dictOfValues());
        EXPECT_EQ(Value(fieldsOf(target)), Value(fieldsOf(source)));
    }
}

TEST(ShuffleDisplaceSettings, StoredDictionariesChangeOnlyWhatTheyHold) {
    struct Case {
        const char* name;
        Dictionary stored;
        Dictionary changes;  // the exported fields that differ from the defaults afterwards
        DisplaceShuffleAction lockButtonBefore = DisplaceShuffleAction::randomize;
    };
    // Lock button values 7, 0 and -1 all export as the default 0, whatever button was set before,
    // while 2 and 3.0 are stored as 2 and 3. A lowercase "lockOn" key and unknown keys are
    // ignored. The number 1 reads as true for lock on. Text and arrays where numbers are expected
    // leave the defaults.
    const Case cases[] = {
        {"lock button 7 is no action",
         {{"shuffleSettings_lockButton", Value(7)}},
         {},
         DisplaceShuffleAction::randomizeAccentGroups},
        {"lock button 0", {{"shuffleSettings_lockButton", Value(0)}}, {}, DisplaceShuffleAction::shiftRight},
        {"lock button -1", {{"shuffleSettings_lockButton", Value(-1)}}, {}, DisplaceShuffleAction::shiftLeft},
        {"lock button 2",
         {{"shuffleSettings_lockButton", Value(2)}},
         {{"shuffleSettings_lockButton", Value(2)}}},
        {"lock button 3 as a real number",
         {{"shuffleSettings_lockButton", Value(3.0)}},
         {{"shuffleSettings_lockButton", Value(3)}}},
        {"only link mets",
         {{"shuffleSettings_linkMets", Value(true)}},
         {{"shuffleSettings_linkMets", Value(true)}}},
        {"empty", {}, {}},
        {"the lock key keeps its capital L",
         {{"shuffleSettings_lockOn", Value(true)}, {"other", Value(5)}},
         {}},
        {"lock on as the number 1",
         {{"shuffleSettings_LockOn", Value(1)}},
         {{"shuffleSettings_LockOn", Value(true)}}},
        {"values that are not numbers are ignored",
         {{"shuffleSettings_repsBeforeAction", Value("9")}, {"shuffleSettings_linkSounds", Value(Array{})}},
         {}},
        {"zero repetitions means no automatic action and is kept",
         {{"shuffleSettings_repsBeforeAction", Value(0)}},
         {{"shuffleSettings_repsBeforeAction", Value(0)}}},
        {"page and lines",
         {{"shuffleSettings_page", Value(1)}, {"shuffleSettings_linesSelected", Value(0)}},
         {{"shuffleSettings_page", Value(1)}, {"shuffleSettings_linesSelected", Value(0)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShuffleDisplaceSettings settings;
        settings.lockButton = c.lockButtonBefore;
        settings.updateValuesWithShuffleLockDict(c.stored);
        Dictionary expected = ShuffleDisplaceSettings().dictOfValues();
        // Overlaying only the listed changes on the default export makes any other field the
        // update touched fail the comparison.
        for (const auto& [key, value] : c.changes) expected[key] = value;
        EXPECT_EQ(Value(settings.dictOfValues()), Value(expected));
    }
}

TEST(ShuffleDisplaceSettings, PageIsReadAsAnUnsigned32BitNumber) {
    ShuffleDisplaceSettings settings;
    settings.updateValuesWithShuffleLockDict({{"shuffleSettings_page", Value(-1)}});
    // -1 is read as an unsigned 32-bit number, so the page becomes 0xFFFFFFFF and is exported as
    // that positive value rather than -1.
    EXPECT_EQ(static_cast<std::uint32_t>(settings.page), 0xFFFFFFFFu);
    EXPECT_EQ(settings.dictOfValues()["shuffleSettings_page"], Value(0xFFFFFFFFll));
}

}  // namespace
}  // namespace tickora
