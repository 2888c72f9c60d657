// The counts of one phase of an import (presets, playlists or practice events)
// and the lines they add to the "Import Complete" summary. A phase that did not
// run has no stats at all, which is not the same as stats of zeros.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/files/TKImportExportDataType.h"

namespace tickora {

struct ImportStats {
    std::int64_t newlyImported = 0;
    std::int64_t skipped = 0;
    std::int64_t overwritten = 0;
    std::int64_t processedItemCount = 0;  // looked at so far, whatever the outcome
    TKImportExportDataType type = TKImportExportDataType::unknownType;

    // "\n3 New Presets Imported\n1 Preset Updated\n": new, updated and skipped
    // lines, each only when its count is positive, and always a final line break.
    std::string summaryText() const;
    // Adds the counts of a later part of the same phase.
    ImportStats& operator+=(const ImportStats& part);
};

}  // namespace tickora
