// The sample catalogue: the 514 sounds a user can pick, in sound-index order.
// The order is what makes the sound indices stored in presets valid, so an
// entry never moves; file names may appear twice under two display names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sounds/SoundCategory.h"

namespace tickora::sounds {

inline constexpr std::size_t kCatalogueSize = 514;
// A negative sort order hides a sound from the picker; it keeps its index.
inline constexpr std::int64_t kHiddenSortOrder = -1;

struct CatalogueEntry {
    std::string fileName;  // without ".wav"
    std::string displayName;
    SC_ category = SC_NotSet;
    std::int64_t sortOrder = 0;
    // Spoken counts, loaded under the name of the preferred language's variant.
    bool spoken = false;
};

const std::vector<CatalogueEntry>& sampleCatalogue();

// Catalogue sounds that cut their predecessor (the hi-hats).
const std::vector<std::int64_t>& monophonicHihatCatalogueIndexes();

}  // namespace tickora::sounds
