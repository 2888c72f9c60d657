// A rhythm-generator file ("rpat": a rhythm pattern as the JSON envelope or as
// a compact link) opened from outside becomes a new preset "Random Rhythm 🎲"
// carrying the pattern on its first line.
//
// The file is outside input: it is read up to the notation formats' size
// bound and decoded by their bounded readers; a file that cannot be read or
// decoded is reported as an error and nothing is created.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/Error.h"

namespace tickora {

class Preset;
class Setlist;

inline constexpr const char* kRhythmGeneratorErrorDomain = "RhythmGeneratorImport";
inline constexpr const char* kRhythmGeneratorPresetName = "Random Rhythm \U0001F3B2";
inline constexpr const char* kRhythmGeneratorLabel = "\U0001F3B2";
inline constexpr const char* kRhythmGeneratorEvent = "rhythm generator import used";

class RhythmGeneratorImport {
  public:
    enum ErrorCode : int { unreadableFile = 1, fileTooLarge = 2 };
    using Completion = std::function<void(const std::shared_ptr<Preset>&)>;

    // Decodes the file now; the preset is made later on the main queue, in the
    // store's view context, and handed to the completion. Without a playlist
    // the preset goes to the library; with one it becomes an item at `index`.
    // Returns false and fills `error` (when given) for a file that is not a
    // rhythm pattern; the completion then never runs.
    static bool createPresetFromRhythmGenerator(const std::filesystem::path& file,
                                                const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                                Error* error, Completion completion);
};

}  // namespace tickora
