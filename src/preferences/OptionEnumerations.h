// The option enumerations of the settings pickers: tempo nudges, the pendulum,
// flashing, saving of linked copies, long PDF titles, missed-practice reminders and
// left-hand mirroring. Each is stored in the settings by its raw value.
#pragma once

#include "preferences/PickerOption.h"

namespace tickora {

// The tempo step of a tap on a +/- button: 0 the next classical metronome tempo,
// n (1 to 20) n bpm.
enum class DefaultTempoNudge : std::int64_t { classical = 0 };

// The tempo step while a +/- button is held: 0 the next multiple of ten, 1 the
// next classical tempo, n (2 to 20) n bpm.
enum class DefaultTempoNudgeHold : std::int64_t { nearest10 = 0, classical = 1 };

// The numbering makes the combined choice 3 the sum of the two single displays, 1 for the pendulum
// and 2 for the blocks, with 0 showing neither.
enum class PendulumType : std::int64_t { off = 0, pendulumOnly = 1, blocksOnly = 2, pendulumAndBlocks = 3 };

// Off takes -1 so the two kinds of flashing keep raw values 0 and 1; a range that offers Off must
// start below 0.
enum class FlashType : std::int64_t { off = -1, playButton = 0, wholeScreen = 1 };

// Raw values 2 and 4 are also the period in sixteenths; 5 follows the pulse of the
// loaded time signature. notApplicable can be stored but is never offered.
enum class FlashPeriod : std::int64_t {
    notApplicable = 0,
    // Raw values 1 and 3 name no case, so the raw values of this set are not consecutive.
    everyEighthNote = 2,
    everyQuarterNote = 4,
    timeSignaturePulse = 5
};

// Which boundary restarts the flash count: none, each start of the pattern's cycle, or each new
// bar of Rhythm 1, as the table's explanations state.
enum class FlashReset : std::int64_t { off = 0, resetEachCycle = 1, resetEachBar = 2 };

// Raw 0 is the Ask choice; 1 and 2 answer in advance, always saving or never saving.
enum class AutoSaveSiblingType : std::int64_t { ask = 0, alwaysSave = 1, neverSave = 2 };

// How long playlist text fits a PDF line, by the labels: cut at the end, shrink only the long
// lines, or shrink all lines.
enum class PDFPlaylistTextMode : std::int64_t { truncateEnd = 0, shrinkLongLines = 1, shrinkAll = 2 };

// The raw value is the number of days without practice before a reminder.
enum class MissedPracticeReminder : std::int64_t {
    // 0 turns reminders off; it does not mean a reminder after zero days.
    noReminders = 0,
    one = 1,
    two = 2,
    three = 3,
    four = 4,
    five = 5,
    six = 6,
    // week is 7 because the raw value counts days; no case goes beyond 7.
    week = 7
};

// Which parts "Make Lefty" swaps: the R and L letters only, which changes the sound, or the
// letters with their sounds, which keeps it.
enum class MakeLeftySettings : std::int64_t { letters = 0, lettersAndSounds = 1 };

template <>
struct OptionTraits<DefaultTempoNudge> {
    // One shared text, so all 21 cases, raw values 0 to 20, show the same explanation.
    static constexpr std::string_view kTempoNudgeExplanation =
        "Tempo jump when +/- button is tapped.\nClassical = increments found on mechanical metronomes.";
    // Raw 0 is Classical, not a step of 0 bpm; from 1 to 20 the raw value is the step, so raw 5 is
    // labelled "5 bpm".
    static constexpr OptionCase cases[] = {
        {0, "Classical", kTempoNudgeExplanation}, {1, "1 bpm", kTempoNudgeExplanation},
        {2, "2 bpm", kTempoNudgeExplanation},     {3, "3 bpm", kTempoNudgeExplanation},
        {4, "4 bpm", kTempoNudgeExplanation},     {5, "5 bpm", kTempoNudgeExplanation},
        {6, "6 bpm", kTempoNudgeExplanation},     {7, "7 bpm", kTempoNudgeExplanation},
        {8, "8 bpm", kTempoNudgeExplanation},     {9, "9 bpm", kTempoNudgeExplanation},
        {10, "10 bpm", kTempoNudgeExplanation},   {11, "11 bpm", kTempoNudgeExplanation},
        {12, "12 bpm", kTempoNudgeExplanation},   {13, "13 bpm", kTempoNudgeExplanation},
        {14, "14 bpm", kTempoNudgeExplanation},   {15, "15 bpm", kTempoNudgeExplanation},
        {16, "16 bpm", kTempoNudgeExplanation},   {17, "17 bpm", kTempoNudgeExplanation},
        {18, "18 bpm", kTempoNudgeExplanation},   {19, "19 bpm", kTempoNudgeExplanation},
        {20, "20 bpm", kTempoNudgeExplanation},
    };
    // Covers all 21 cases, from Classical up to 20 bpm.
    static constexpr OfferedRange offered{0, 20};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<DefaultTempoNudgeHold> {
    // Shared by all 21 cases, as in the tap table.
    static constexpr std::string_view kTempoNudgeHoldExplanation =
        "Tempo jump when +/- button is tapped and held.";
    // Unlike the tap table, 0 is Nearest 10 bpm and Classical moves to 1, so there is no "1 bpm"
    // step here and the bpm steps start at 2.
    static constexpr OptionCase cases[] = {
        {0, "Nearest 10 bpm", kTempoNudgeHoldExplanation}, {1, "Classical", kTempoNudgeHoldExplanation},
        {2, "2 bpm", kTempoNudgeHoldExplanation},          {3, "3 bpm", kTempoNudgeHoldExplanation},
        {4, "4 bpm", kTempoNudgeHoldExplanation},          {5, "5 bpm", kTempoNudgeHoldExplanation},
        {6, "6 bpm", kTempoNudgeHoldExplanation},          {7, "7 bpm", kTempoNudgeHoldExplanation},
        {8, "8 bpm", kTempoNudgeHoldExplanation},          {9, "9 bpm", kTempoNudgeHoldExplanation},
        {10, "10 bpm", kTempoNudgeHoldExplanation},        {11, "11 bpm", kTempoNudgeHoldExplanation},
        {12, "12 bpm", kTempoNudgeHoldExplanation},        {13, "13 bpm", kTempoNudgeHoldExplanation},
        {14, "14 bpm", kTempoNudgeHoldExplanation},        {15, "15 bpm", kTempoNudgeHoldExplanation},
        {16, "16 bpm", kTempoNudgeHoldExplanation},        {17, "17 bpm", kTempoNudgeHoldExplanation},
        {18, "18 bpm", kTempoNudgeHoldExplanation},        {19, "19 bpm", kTempoNudgeHoldExplanation},
        {20, "20 bpm", kTempoNudgeHoldExplanation},
    };
    // The same 0 to 20 span as the tap setting, though raw 1 is Classical here rather than 1 bpm.
    static constexpr OfferedRange offered{0, 20};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<PendulumType> {
    static constexpr std::string_view kExplanation =
        "Whether the pendulum swiping line and flashing blocks are displayed";
    static constexpr OptionCase cases[] = {
        {0, "Off", kExplanation},
        {1, "Pendulum Only", kExplanation},
        {2, "Blocks Only", kExplanation},
        {3, "Pendulum + Blocks", kExplanation},
    };
    // Offers all four cases, including 0, which shows neither display.
    static constexpr OfferedRange offered{0, 3};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<FlashType> {
    // Shared by all three cases, including Off.
    static constexpr std::string_view kExplanation = "Whether the play button or whole screen flash";
    static constexpr OptionCase cases[] = {
        {-1, "Off", kExplanation},
        {0, "Play Button", kExplanation},
        {1, "Whole Screen", kExplanation},
    };
    // Starts at -1, the raw value of Off, so Off is offered along with both kinds of flashing.
    static constexpr OfferedRange offered{-1, 1};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<FlashPeriod> {
    // NA keeps a label and explanation, so a stored 0 still has text even though it is not
    // offered.
    static constexpr OptionCase cases[] = {
        {0, "NA", "Flashing disabled."},
        {2, "Every 1/8 Note", "Flash every 1/8 note."},
        {4, "Every 1/4 Note", "Flash every 1/4 note."},
        {5, "Time Sig Pulse", "Flash to a pulse based on the time signature (e.g. dotted quarter for 6/8)"},
    };
    static constexpr OfferedRange offered{1, 5};  // starts at 1, so notApplicable is never offered
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<FlashReset> {
    // The bar choice counts the bars of Rhythm 1, as its explanation states.
    static constexpr OptionCase cases[] = {
        {0, "Off", "Flashing will continue over barlines of odd patterns."},
        {1, "Reset each cycle", "Flashing will reset when the pattern starts over."},
        {2, "Reset each bar", "Flashing will reset with each new bar in Rhythm 1."},
    };
    // Offers all three cases, 0 to 2.
    static constexpr OfferedRange offered{0, 2};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<AutoSaveSiblingType> {
    // These cases carry labels only; their explanations are empty strings.
    static constexpr OptionCase cases[] = {
        {0, "Ask", ""},
        {1, "Always Save", ""},
        {2, "Never Save", ""},
    };
    static constexpr OfferedRange offered{0, 2};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<PDFPlaylistTextMode> {
    // The explanations are empty here too; only the labels tell the three modes apart.
    static constexpr OptionCase cases[] = {
        {0, "Truncate End", ""},
        {1, "Shrink Long Lines", ""},
        {2, "Shrink All", ""},
    };
    static constexpr OfferedRange offered{0, 2};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<MissedPracticeReminder> {
    // The label of 7 says "1 week" while its explanation says 7 days; both describe the same raw
    // count of days.
    static constexpr OptionCase cases[] = {
        {0, "No Reminders", "You won't be reminded if you don't practice."},
        {1, "After 1 day", "You'll be reminded if you miss a day of practice."},
        {2, "After 2 days", "You'll be reminded after you've missed 2 days of practice."},
        {3, "After 3 days", "You'll be reminded after you've missed 3 days of practice."},
        {4, "After 4 days", "You'll be reminded after you've missed 4 days of practice."},
        {5, "After 5 days", "You'll be reminded after you've missed 5 days of practice."},
        {6, "After 6 days", "You'll be reminded after you've missed 6 days of practice."},
        {7, "After 1 week", "You'll be reminded after you've missed 7 days of practice."},
    };
    static constexpr OfferedRange offered{0, 8};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<MakeLeftySettings> {
    // Each explanation splits at a newline between what is swapped and how the pattern then
    // sounds.
    static constexpr OptionCase cases[] = {
        {0, "Switch Letters",
         "With 'Switch Letters' setting, when you choose 'Make Lefty', R & L sticking will be switched.\n"
         "The sticking will be reversed and the pattern will sound different."},
        {1, "Switch Letters & Sounds",
         "With 'Switch Letters & Sounds' setting, when you choose 'Make Lefty', R & L sticking & assigned "
         "sounds will be switched.\nThe Sticking will be reversed, but the pattern will sound the same."},
    };
    static constexpr OfferedRange offered{0, 1};
    static constexpr bool isPickerOption = true;
};

}  // namespace tickora
