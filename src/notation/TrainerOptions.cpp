/*
 * Maps each trainer option to its stored raw string, its title and its explanation through one
 * table per enum. Every lookup, the reverse parse and the full list go through three shared
 * templates over those tables, so a table's entry order is the list order, and a new option needs
 * only a new table row.
 */
#include "notation/TrainerOptions.h"

namespace tickora::notation {

namespace {

template <typename E>
struct OptionText {
    E option;
    // The string stored for the option; fromRaw matches it exactly, case included.
    const char* raw;
    const char* title;
    const char* explanation;
};

constexpr OptionText<CyclePlaybackMode> kCycleModes[] = {
    {CyclePlaybackMode::normal, "normal", "Default", "No Description"},
    {CyclePlaybackMode::readFirst, "readFirst", "Read First", "No Description"},
    {CyclePlaybackMode::listenFirst, "listenFirst", "Listen First", "No Description"},
};

constexpr OptionText<GenerateMode> kGenerateModes[] = {
    {GenerateMode::training, "training", "Training",
     "Random selection from chosen Note Options. Each plays for a full bar."},
    {GenerateMode::random, "random", "Random", "Generates random rhythms from selected Note Options"},
};

constexpr OptionText<TrainingMode> kTrainingModes[] = {
    {TrainingMode::ordered, "ordered", "Ordered",
     "Each 'Note Choice' plays for a full bar and they are played in order. Use this to work on the "
     "elements for the selected Difficulty level."},
    {TrainingMode::shuffled, "shuffled", "Shuffled",
     "Each 'Note Choice' plays for a full bar and they are selected at random."},
};

constexpr OptionText<RepeatMutingMode> kMutingModes[] = {
    {RepeatMutingMode::barBased, "Bar-by-Bar", "Single Bar",
     "Plays each bar as 'Read First' or 'Listen First', then moves on"},
    {RepeatMutingMode::patternBased, "Pattern-Based", "Full Pattern",
     "Plays the entire rhythm as 'Read First' or 'Listen First'"},
};

template <typename E, std::size_t N>
const OptionText<E>& textOf(const OptionText<E> (&table)[N], E option) {
    for (const auto& entry : table) {
        if (entry.option == option) return entry;
    }
    // An option missing from its table falls back to the first entry, so it reads as that table's
    // first option, such as "normal".
    return table[0];
}

template <typename E, std::size_t N>
std::optional<E> fromRaw(const OptionText<E> (&table)[N], std::string_view raw) {
    for (const auto& entry : table) {
        // The first row whose raw string equals the text exactly wins; "Normal" or " normal" gives
        // no option.
        if (raw == entry.raw) return entry.option;
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
std::vector<E> allOf(const OptionText<E> (&table)[N]) {
    std::vector<E> all;
    // In table order, such as normal, readFirst, listenFirst.
    for (const auto& entry : table) all.push_back(entry.option);
    return all;
}

}  // namespace

std::string rawValue(CyclePlaybackMode mode) {
    // rawValue, title and explanation each read one field of the same table row.
    return textOf(kCycleModes, mode).raw;
}
std::string rawValue(GenerateMode mode) {
    return textOf(kGenerateModes, mode).raw;
}
std::string rawValue(TrainingMode mode) {
    return textOf(kTrainingModes, mode).raw;
}
std::string rawValue(RepeatMutingMode mode) {
    return textOf(kMutingModes, mode).raw;
}

std::string title(CyclePlaybackMode mode) {
    return textOf(kCycleModes, mode).title;
}
std::string title(GenerateMode mode) {
    return textOf(kGenerateModes, mode).title;
}
std::string title(TrainingMode mode) {
    return textOf(kTrainingModes, mode).title;
}
std::string title(RepeatMutingMode mode) {
    return textOf(kMutingModes, mode).title;
}

std::string explanation(CyclePlaybackMode mode) {
    return textOf(kCycleModes, mode).explanation;
}
std::string explanation(GenerateMode mode) {
    return textOf(kGenerateModes, mode).explanation;
}
std::string explanation(TrainingMode mode) {
    return textOf(kTrainingModes, mode).explanation;
}
std::string explanation(RepeatMutingMode mode) {
    return textOf(kMutingModes, mode).explanation;
}

std::optional<CyclePlaybackMode> cyclePlaybackModeFromRaw(std::string_view raw) {
    return fromRaw(kCycleModes, raw);
}
std::optional<GenerateMode> generateModeFromRaw(std::string_view raw) {
    return fromRaw(kGenerateModes, raw);
}
std::optional<TrainingMode> trainingModeFromRaw(std::string_view raw) {
    return fromRaw(kTrainingModes, raw);
}
std::optional<RepeatMutingMode> repeatMutingModeFromRaw(std::string_view raw) {
    return fromRaw(kMutingModes, raw);
}

const std::vector<CyclePlaybackMode>& allCyclePlaybackModes() {
    // Built once on the first call and then shared; the returned reference stays valid for the
    // rest of the program.
    static const auto all = allOf(kCycleModes);
    return all;
}
const std::vector<GenerateMode>& allGenerateModes() {
    static const auto all = allOf(kGenerateModes);
    return all;
}
const std::vector<TrainingMode>& allTrainingModes() {
    static const auto all = allOf(kTrainingModes);
    return all;
}
const std::vector<RepeatMutingMode>& allRepeatMutingModes() {
    static const auto all = allOf(kMutingModes);
    return all;
}

bool isMutedPass(CyclePlaybackMode mode, int pass) {
    switch (mode) {
        case CyclePlaybackMode::normal:
            return false;
        case CyclePlaybackMode::readFirst:
            // Read First mutes even passes: 0, 2 and 4 are muted, while 1 and 3 play.
            return pass % 2 == 0;
        case CyclePlaybackMode::listenFirst:
            // Listen First mutes odd non-negative passes: 1 and 3 are muted, 0 and 2 play, and
            // negative passes are never muted.
            return pass >= 0 && pass % 2 == 1;
    }
    // Reached only for a value outside the three modes.
    return false;
}

}  // namespace tickora::notation
