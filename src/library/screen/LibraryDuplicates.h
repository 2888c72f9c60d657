// Restructuring the loaded playlist's items: copies of items or whole sections
// (numbered on when asked), count-ins before items, and repeat markers around
// items or a section's contents. Also the ready-made menu entries the playlist
// menus and row menus put in, and the lowest and highest selected rows these
// commands share. Groups are LibraryGroups'; the markers themselves are made by
// LibraryInsertions. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "main/state/MenuDescription.h"

namespace tickora {

class LibraryInsertions;
class LibraryGroups;

inline constexpr const char* kDuplicateSection = "Duplicate Section";
inline constexpr const char* kDuplicateSections = "Duplicate Sections";
inline constexpr const char* kDuplicateItem = "Duplicate Item";
inline constexpr const char* kDuplicateSelectedItems = "Duplicate selected Items";
inline constexpr const char* kDuplicateWithNewName = "Duplicate Item With New Name";
inline constexpr const char* kDuplicateAutoNumber = "Duplicate Item (auto-number)";
inline constexpr const char* kAddCountIn = "Add Count-In";
inline constexpr const char* kRepeatSection = "Repeat Section";
inline constexpr const char* kRepeatSelected = "Repeat Selected";
inline constexpr const char* kGroupSelected = "Group Selected";
inline constexpr const char* kUngroup = "Ungroup";
inline constexpr const char* kConvertSectionToGroup = "Convert Section to Group";

class LibraryDuplicates {
  public:
    using Items = std::vector<SetlistSong::Ptr>;
    // Rows reported for an empty selection, so that "lowest" and "highest" never
    // meet a real row by accident.
    static constexpr std::int64_t kNoLowestRow = 10000;
    static constexpr std::int64_t kNoHighestRow = 0;

    LibraryDuplicates(LibraryScreenContext& context, LibraryInsertions& insertions, LibraryGroups& groups)
        : c_(context), insertions_(insertions), groups_(groups) {}

    // ------------------------------------------------------------ menu entries
    MenuItem duplicateSectionsAction();
    MenuItem duplicateSelectedItemsAction();
    MenuItem duplicateWithNewNameAction();
    MenuItem duplicateWithAutoNumberAction();
    MenuItem addCountInAction();
    MenuItem repeatSectionAction();
    MenuItem repeatSelectedAction();
    MenuItem groupSelectedAction();
    MenuItem ungroupSelectedAction();
    MenuItem convertSectionToGroupAction();

    // ------------------------------------------------------------ duplicating
    void duplicateItemsDuplicatingSections(bool sections) {
        duplicateItemsDuplicatingSections(sections, false);
    }
    // Keeps the selection for the number picker and opens it.
    void duplicateItemsDuplicatingSections(bool sections, bool autoNumber);
    // The picker's answer: copies of the kept items, with their sections' items when asked.
    void duplicateItemsWithDuplicateNumber(std::int64_t count, bool duplicatingSections, bool autoNumber);
    // `count` copies of the items in the loaded playlist; answers the new items.
    Items duplicateSetlistSongs(const Items& items, std::int64_t count, bool autoNumber);

    // ------------------------------------------------------------ count-ins and repeats
    void addCountIn();
    void addCountInToSelected();
    void repeatSelected();
    void repeatSection();

    std::int64_t lowestRowFromSelectedSetlistSongs() const;
    std::int64_t highestRowFromSelectedSetlistSongs() const;

  private:
    // The row copies go after: the highest row when the items are one run, else the end.
    std::int64_t insertionRowFor(const Items& items) const;
    // The screen's refresh, or the playlist table's reload while none is installed.
    void refresh();
    LibraryScreenContext& c_;
    LibraryInsertions& insertions_;
    LibraryGroups& groups_;
};

}  // namespace tickora
