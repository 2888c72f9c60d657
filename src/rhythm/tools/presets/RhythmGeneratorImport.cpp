/*
 * Turns a rhythm-generator file into a preset in two stages. On the calling thread the file is
 * read within the size bound and decoded. Its signature, clamped tempo and note groups are
 * collected into a GeneratedLine. On the main queue, the base-preset service makes the preset, and
 * configure tags it and writes the line onto its first line. Failures stop only the first stage;
 * after true is returned, a missing view context or an uninstalled base service means no preset
 * and no completion.
 */
#include "rhythm/tools/presets/RhythmGeneratorImport.h"

#include <algorithm>
#include <fstream>

#include "main/state/TempoCalculation.h"
#include "notation/EncodedPatternLimits.h"
#include "notation/RhythmPattern.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "rhythm/tools/DefaultNoteGroupDataHandler.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Tag.h"

namespace tickora {

namespace {

// The generator's sound on the line's main slot.
constexpr std::int64_t kGeneratorSoundIndex = 10;

// The type is checked first and the size before any allocation, so an oversized file is refused
// unread.
Result<Data> readBounded(const std::filesystem::path& file) {
    std::error_code ec;
    // A path that cannot be examined, or is not a regular file, reports unreadableFile.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return Error(kRhythmGeneratorErrorDomain, RhythmGeneratorImport::unreadableFile,
                     "The rhythm file could not be read.");
    }
    const auto size = std::filesystem::file_size(file, ec);
    // An error while taking the size also reports fileTooLarge.
    if (ec || size > notation::kMaximumEncodedPatternSize) {
        return Error(kRhythmGeneratorErrorDomain, RhythmGeneratorImport::fileTooLarge,
                     "The rhythm file is too large to be a rhythm pattern.");
    }
    std::ifstream in(file, std::ios::binary);
    Data bytes(static_cast<std::size_t>(size));
    // A short read, such as a file that shrank after its size was taken, fails rather than leaving
    // zero-filled bytes.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return Error(kRhythmGeneratorErrorDomain, RhythmGeneratorImport::unreadableFile,
                     "The rhythm file could not be read.");
    }
    return bytes;
}

// Carries the decoded values to the main queue by value; each default is overwritten from the
// pattern.
struct GeneratedLine {
    int top = 4;
    int bottom = 4;
    int tempo = 120;
    Array rateList;
    Array noteRates;
};

// Runs on the preset the base service made. Without a first line, the tag is still added but the
// tempo is left alone and the completion never runs.
void configure(const std::shared_ptr<Preset>& preset, const GeneratedLine& line,
               const RhythmGeneratorImport::Completion& completion) {
    if (!preset) return;
    if (auto context = preset->managedObjectContext()) {
        if (auto label = Tag::getOrCreateTagWithName(std::string(kRhythmGeneratorLabel), *context)) {
            preset->addPresetHasTagsObject(label);
        }
    }
    const auto first = preset->met0();
    if (!first) return;
    first->setTimeSignatureTop(Value(line.top));
    first->setTimeSignatureBottom(Value(line.bottom));
    first->setRateList(Value(line.rateList));
    first->setRateListNoteRates(Value(line.noteRates));
    first->setDefaultSoundToIndex(kGeneratorSoundIndex);
    first->setCustomAccents(Value(Array{}));
    preset->setTempo(Value(line.tempo));
    if (completion) completion(preset);
}

}  // namespace

bool RhythmGeneratorImport::createPresetFromRhythmGenerator(const std::filesystem::path& file,
                                                            const std::shared_ptr<Setlist>& playlist,
                                                            std::int64_t index, Error* error,
                                                            Completion completion) {
    DevLog::write("createPreset from Rhythm Generator url");
    auto bytes = readBounded(file);
    // A read error is moved into the pattern result, so one check covers both reading and
    // decoding.
    auto pattern =
        bytes ? notation::RhythmPattern::decode(*bytes) : Result<notation::RhythmPattern>(bytes.error());
    if (!pattern) {
        DevLog::write("DBG: Error decoding rhythm pattern: " + pattern.error().localizedDescription);
        if (error) *error = pattern.error();
        return false;
    }

    GeneratedLine line;
    line.top = pattern->timeSignature().top;
    line.bottom = pattern->timeSignature().bottom;
    // The pattern's tempo is any int; the preset stores what the program plays.
    line.tempo = static_cast<int>(std::clamp<std::int64_t>(pattern->tempo(), kMinTempo, kMaxTempo));
    const DefaultNoteGroupDataHandler handler;
    // Each group adds one entry at the same position to both lists: its input and its length in
    // 16ths.
    for (const auto& group : pattern->rhythmPatternNoteGroups()) {
        NoteGroupInput input = handler.makeNoteGroupInput(group);
        line.rateList.push_back(std::move(input.input));
        line.noteRates.emplace_back(input.noteGroupLengthIn16ths);
    }

    DispatchQueue::main().async(
        [line = std::move(line), playlist, index, completion = std::move(completion)] {
            RhythmPresetServices::log(kRhythmGeneratorEvent);
            auto context = CoreDataManager::sharedManager().viewContext();
            // Without a view context the task ends silently, after true was already returned.
            if (!context) return;
            RhythmPresetServices::createBase(
                kRhythmGeneratorPresetName, playlist, index, {}, *context,
                [&](const std::shared_ptr<Preset>& preset) { configure(preset, line, completion); });
        });
    return true;
}

}  // namespace tickora
