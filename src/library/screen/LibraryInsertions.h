// New items in the loaded playlist right after the loaded item: section
// headers, repeat markers, alternate endings, link and file-attachment items,
// one-bar items, nested tuplets, copies of the clipboard preset or of the
// clipboard playlist's items, and a copy of the loaded item under a new name.
// Also the item adder page, whose insert actions land here.
//
// Markers are copied from a fresh empty preset that is deleted once copied;
// bars and tuplets are built in the system scratch preset dated −3 s, which is
// reset for each use and kept. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "library/screen/LibraryCommandsViewPort.h"
#include "library/screen/LibraryItemRequests.h"
#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kRepeatMarkerName = "\u2297Repeat";
inline constexpr const char* kLinkItemName = "\u27FFLink";
inline constexpr const char* kDurationRowName = "Sum";
inline constexpr const char* kSectionHeaderTitle = "Section Header";
inline constexpr const char* kSectionHeaderMessage =
    "A section header allows you to group items and perform actions on its contents";
inline constexpr const char* kSectionTitlePlaceholder = "Section Title";
inline constexpr const char* kFileAttachmentTitle = "File Attachment";
inline constexpr const char* kFileAttachmentMessage = "Choose a name for the item";
inline constexpr const char* kFileAttachmentPlaceholder = "Title";
inline constexpr const char* kAddButton = "Add";
inline constexpr const char* kDuplicateItemTitle = "Duplicate Item";
inline constexpr const char* kDuplicateItemSubtitle =
    "Create New Item Based On\n'%@'\nand Insert Into Playlist";
inline constexpr const char* kClipboardPrefix = "Clipboard:";
// The item adder's size as a popover.
inline constexpr double kItemAdderWidth = 400.0;
inline constexpr double kItemAdderHeight = 650.0;

class LibraryInsertions {
  public:
    // The system preset that bars and tuplets are built in.
    static constexpr double kScratchPresetSeconds = Preset::kImportPresetSeconds;

    LibraryInsertions(LibraryScreenContext& context, LibraryCommandsViewPort*& view)
        : c_(context), view_(view) {}

    SetlistSong::Ptr addSectionMarkerWithTitle(const std::string& title);
    void queueAndRefreshWithSetlistSong(const SetlistSong::Ptr& item);
    void addAltEnding(std::int64_t repetitions, const std::string& name);
    void addRepeatMarkerWithReps(std::int64_t repetitions);
    void addRepeatMarkerWithReps(std::int64_t repetitions, std::int64_t row);
    void insertItemWithName(const std::string& name, std::int64_t top, std::int64_t bottom,
                            std::int64_t repetitions);
    void insertNewSetlistSongFromPreset(const Preset::Ptr& preset, const std::string& name,
                                        std::int64_t repetitions);
    void insertNestedTupletWithName(const std::string& name, std::int64_t top, std::int64_t bottom,
                                    std::int64_t noteType);
    void insertClipboardPresetAsNewItem();
    void insertClipboardItems();
    void addSectionToPlaylist();
    void addSectionMarkerForFileAttachment();
    void addSectionMarkerForVideo();
    void duplicateItemWithNewName();
    void createNewBarInPlaylist() { showItemAdderWithType(1); }
    static std::string entryTypeStringFor(std::int64_t type);
    void showItemAdderWithType(std::int64_t type);

    // The loaded item's row; 0 when no item is loaded.
    std::int64_t loadedRow() const;

  private:
    // A copy of a fresh empty preset named `name` after `row`; the preset goes again.
    SetlistSong::Ptr insertMarker(const std::string& name, std::int64_t row);
    void markAllInLibraryCheckUndone();
    // The one-line prompt, shown again (on the next turn) after a blank name.
    void promptForName(const LibraryTextEntryPrompt& prompt, std::function<void(const std::string&)> action);
    LibraryScreenContext& c_;
    LibraryCommandsViewPort*& view_;
};

}  // namespace tickora
