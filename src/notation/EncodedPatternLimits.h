// Bounds on a whole pattern read from outside (a rhythm file, a shared link).
// The per-group bounds of NoteGroupLimits.h keep one group small; these keep the
// number of groups, the total of subdivisions and the raw input small, so a
// hostile document cannot make the reader build or process a huge pattern.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Error.h"

namespace tickora::notation {

// Far above any real rhythm file or link (a few hundred bytes to a few kB);
// 4096 subdivisions are 128 bars of 32nd notes in 4/4.
inline constexpr std::size_t kMaximumEncodedPatternSize = 256 * 1024;
inline constexpr std::int64_t kMaximumNoteGroupsPerPattern = 1024;
inline constexpr std::int64_t kMaximumSubdivisionsPerPattern = 4096;

// Errors of the "NoteGroupInput" domain when either count is above its bound.
Status checkEncodedPatternBounds(std::int64_t noteGroupCount, std::int64_t subdivisionCount);

}  // namespace tickora::notation
