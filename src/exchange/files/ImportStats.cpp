/*
 * Turns the counts of one import phase into summary lines and merges the counts of later parts of
 * the same phase.
 */
#include "exchange/files/ImportStats.h"

namespace tickora {

std::string ImportStats::summaryText() const {
    std::string text;
    if (newlyImported > 0) {
        text += "\n" + std::to_string(newlyImported) + " New " + displayNameForCount(type, newlyImported) +
                " Imported";
        // This line break, followed by the next line's leading one, leaves an empty line after the
        // playlists line.
        if (type == TKImportExportDataType::playlists) text += " to Playlists Library\n";
    }
    if (overwritten > 0)
        text +=
            "\n" + std::to_string(overwritten) + " " + displayNameForCount(type, overwritten) + " Updated";
    if (skipped > 0)
        text += "\n" + std::to_string(skipped) + " " + displayNameForCount(type, skipped) + " Skipped";
    return text + "\n";
}

// Only the four counts are added; type keeps its own value.
ImportStats& ImportStats::operator+=(const ImportStats& part) {
    newlyImported += part.newlyImported;
    skipped += part.skipped;
    overwritten += part.overwritten;
    processedItemCount += part.processedItemCount;
    return *this;
}

}  // namespace tickora
