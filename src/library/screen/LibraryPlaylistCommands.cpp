#include "library/screen/LibraryPlaylistCommands.h"

#include "library/screen/LibraryScreenOperations.h"

namespace tickora {

LibraryPlaylistCommands::LibraryPlaylistCommands(LibraryScreenContext& context)
    : c_(context), insertions_(context, view_), groups_(context), duplicates_(context, insertions_, groups_) {}

void LibraryPlaylistCommands::installOperations(LibraryScreenOperations& ops) {
    ops.createNewBarInPlaylist = [this] { insertions_.createNewBarInPlaylist(); };
    ops.duplicateItemsWithDuplicateNumber = [this](std::int64_t count, bool sections, bool autoNumber) {
        duplicates_.duplicateItemsWithDuplicateNumber(count, sections, autoNumber);
    };
    ops.duplicateSelectedItems = [this] { duplicates_.duplicateItemsDuplicatingSections(false); };
}

}  // namespace tickora
