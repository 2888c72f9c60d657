// The rhythm trainer's options: how passes of a cycle alternate between
// reading and listening, how rhythms are generated and ordered, and whether
// the alternation goes bar by bar or over the whole pattern. Each option has a
// stored text (its raw value) and picker texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notation/PickerDisplayable.h"

namespace tickora::notation {

enum class CyclePlaybackMode { normal, readFirst, listenFirst };
enum class GenerateMode { training, random };
enum class TrainingMode { ordered, shuffled };
enum class RepeatMutingMode { barBased, patternBased };

std::string rawValue(CyclePlaybackMode mode);
std::string rawValue(GenerateMode mode);
std::string rawValue(TrainingMode mode);
std::string rawValue(RepeatMutingMode mode);

std::string title(CyclePlaybackMode mode);
std::string title(GenerateMode mode);
std::string title(TrainingMode mode);
std::string title(RepeatMutingMode mode);

std::string explanation(CyclePlaybackMode mode);
std::string explanation(GenerateMode mode);
std::string explanation(TrainingMode mode);
std::string explanation(RepeatMutingMode mode);

// Exactly the stored texts (case matters); anything else gives none.
std::optional<CyclePlaybackMode> cyclePlaybackModeFromRaw(std::string_view raw);
std::optional<GenerateMode> generateModeFromRaw(std::string_view raw);
std::optional<TrainingMode> trainingModeFromRaw(std::string_view raw);
std::optional<RepeatMutingMode> repeatMutingModeFromRaw(std::string_view raw);

// Every case, in picker order.
const std::vector<CyclePlaybackMode>& allCyclePlaybackModes();
const std::vector<GenerateMode>& allGenerateModes();
const std::vector<TrainingMode>& allTrainingModes();
const std::vector<RepeatMutingMode>& allRepeatMutingModes();

// Whether pass `pass` is played silently: with "Read First" the first of each
// pair of passes (read before hearing), with "Listen First" the second.
bool isMutedPass(CyclePlaybackMode mode, int pass);

static_assert(PickerDisplayable<CyclePlaybackMode>);
static_assert(PickerDisplayable<GenerateMode>);
static_assert(PickerDisplayable<TrainingMode>);
static_assert(PickerDisplayable<RepeatMutingMode>);

}  // namespace tickora::notation
