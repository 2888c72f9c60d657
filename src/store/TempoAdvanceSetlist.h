// A setlist of another metronome app (".sla" property-list files of "Tempo" and
// "Tempo Advance"), read whole before anything is imported from it.
//
// The file is outside input: its size is capped before it is read, the property
// list is parsed with tight limits, and the setlist and every song in it are
// checked for kind and range (TempoAdvanceSong.h). Any fault refuses the whole
// file with an error that says what was wrong, so an import is all or nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "store/TempoAdvanceSong.h"

namespace tickora {

struct TempoAdvanceSetlist {
    // A real setlist is a few kilobytes of a few dozen songs.
    static constexpr std::size_t kMaximumFileBytes = 4u << 20;
    static constexpr std::size_t kMaximumSongs = 2000;

    std::optional<std::string> title;
    std::int64_t loop = 0;
    std::vector<TempoAdvanceSong> songs;
    // The label of the last song read ("TempoAdv" or "Tempo Setlist"); none without songs.
    std::optional<std::string> importTag;
    // The layout of the last song read (TempoAdvanceSong::kTempoAdvanceLayout or kTempoLayout).
    std::int64_t originalSetlistSource = 0;

    static Result<TempoAdvanceSetlist> initWithSetlist(const Value& dictionary);
    static Result<TempoAdvanceSetlist> fromData(const Data& bytes);
    static Result<TempoAdvanceSetlist> readFile(const std::filesystem::path& file);
};

}  // namespace tickora
