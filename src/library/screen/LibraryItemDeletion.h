// Deleting presets and removing playlist items from the library. Every path
// asks first, says how many practice events hang on what goes, and may keep
// them: kept events move to the trash preset, so the practice log's totals stay
// the same. The trash and archive presets hold such events themselves; alone
// they can be deleted (their events with them), together with other presets
// they are left out. Every deletion runs inside the bulk-operation flag, so the
// lists refresh once, afterwards. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class LibraryLooping;

inline constexpr const char* kSelectedPresetsFormat = "%ld selected presets";
inline constexpr const char* kSureToDeleteFormat = "Are you sure you want to delete %@?";
inline constexpr const char* kPracticeEventsParagraphFormat =
    "\n\nThere are %ld practice events associciated with the selected item(s). You can choose to keep these and they'll be stored on the 🗑 preset.";
inline constexpr const char* kSystemPresetDeleteMessage =
    "This item contains all the Practice Events of previously deleted Presets. If you delete it, all of those practice events will be lost";
inline constexpr const char* kDeleteTitle = "Delete";
inline constexpr const char* kDeleteKeepingEvents = "Delete (but keep practice events)";
inline constexpr const char* kKeepEventsSuffix = "(but keep practice events)";
inline constexpr const char* kNoPresetsSelected = "No Presets Selected";
inline constexpr const char* kNothingSelected = "Nothing Selected";
inline constexpr const char* kSelectItemsFirst = "Please select the items you want to delete first.";
inline constexpr const char* kSureToRemoveFormat = "Are you sure you want to remove %@ from this Playlist?";
inline constexpr const char* kTheSelectedItems = "the selected items";
inline constexpr const char* kDeleteSectionAndContents = "Delete Section & contents";
inline constexpr const char* kDeleteSectionsAndContents = "Delete Sections & contents";
inline constexpr const char* kDeleteItem = "Delete Item";
inline constexpr const char* kDeleteItems = "Delete Items";
inline constexpr const char* kDeleteSectionAndContentsQuestion = "Delete Section and Contents?";
inline constexpr const char* kAboutToDeleteFormat = "You are about to delete %ld items.Are you sure?";

class LibraryItemDeletion {
  public:
    LibraryItemDeletion(LibraryScreenContext& context, LibraryLooping& looping) : c_(context), looping_(looping) {}

    // ------------------------------------------------------------ presets
    std::vector<Preset::Ptr> getSelectedPresets() { return getSelectedPresets(c_); }
    // The same for any concern of the screen (sharing, new creation dates).
    static std::vector<Preset::Ptr> getSelectedPresets(LibraryScreenContext& c);
    std::vector<ObjectID> selectedPresetObjectIDs();
    void deleteSelectedItems();
    void deleteSelectedPresetsSavingPracticeEvents(bool keep);

    // ------------------------------------------------------------ playlist items
    void currentSetlistRemoveSelectedSongs();
    void currentSetlistRemoveSelectedSectionsAndContentsKeepingPracticeEvents(bool keep);
    void removeSetlistItemsKeepingPracticeEvents(bool keep);
    // The swipe on one row: always keeps the practice events and asks nothing.
    void currentSetlistRemoveSetlistSong(const SetlistSong::Ptr& item);

  private:
    // Deletes one item, keeping its preset's events first when asked; false
    // when the events could not be kept (the item then stays).
    bool removeItem(const SetlistSong::Ptr& item, bool keep);
    void afterRemovingItems();
    LibraryScreenContext& c_;
    LibraryLooping& looping_;
};

}  // namespace tickora
