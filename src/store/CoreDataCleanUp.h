// Repairs of the object store's records, and two diagnostics that only report.
//
// Each repair runs as a named store job (CoreDataManager), so lists hold their
// updates while it works. The full chain, run at launch when a broken record
// was flagged (RegistryFixFlag.h) and by the playlist manager, is:
//   1. dead items and empty playlists ("deleteDeadSetlistSongsAndEmptySetlists")
//   2. nameless and duplicate presets ("fix first letter", background)
//   3. index letters of labels, presets and playlists ("fix first letter", view context)
//   4. cached time signatures ("Update All Time Signatures")
// one after the other, each starting from the completion of the one before.
//
// A repair keeps what the user made wherever it can: a preset that lost a
// rhythm line gets an empty one back rather than going; the practice events of
// a preset that does go move to the preset kept in its place (a duplicate's to
// the one kept, others' to the deleted-events preset); an empty playlist with
// notes stays, and the default playlist is never deleted but made when missing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/objectstore/ManagedObjectContext.h"

namespace tickora {

class CoreDataCleanUp {
  public:
    using CompletionHandler = std::function<void(bool done)>;

    // The whole chain; the handler is called once its last step has finished.
    static void fixRegistryWithCompletionHandler(CompletionHandler handler);
    static void deleteDeadSetlistSongsAndEmptySetlistsWithCompletionHandler(CompletionHandler handler);
    static void removeNullPresetsWithCompletionHandler(CompletionHandler handler);
    static void resetFirstLetterOfAllPresetsPlaylistsAndUserTagsWithCompletionHandler(
        CompletionHandler handler);
    static void updateAllTimeSignaturesWithCompletionHandler(CompletionHandler handler);
    static void recalculatePracticeEventDateSectionTitlesWithCompletionHandler(CompletionHandler handler);
    // Reports events of the deleted-events preset that share their time stamp; changes nothing.
    static void findPracticeEventDuplicatesWithCompletionHandler(CompletionHandler handler);
    // The distinct names of the attached files that presets refer to, in no order.
    static void allUsedFileAttachmentsWithCompletionHandler(
        std::function<void(std::vector<std::string> fileNames)> handler);
    static std::string listFonts();
    static std::string listSavedRhythms();

    // What each step does to one context, without the job around it.
    struct DeadItemCounts {
        std::int64_t corruptPresetsRepaired = 0;
        std::int64_t deadItemsRemoved = 0;
        std::int64_t emptyItemsRemoved = 0;
        std::int64_t emptySetlistsDeleted = 0;
        bool defaultSetlistMade = false;
    };
    static DeadItemCounts deleteDeadSetlistSongsAndEmptySetlistsIn(ManagedObjectContext& context);
    static void removeNullAndDuplicatePresetsIn(ManagedObjectContext& context);
    static void resetFirstLettersIn(ManagedObjectContext& context);
    static void updateAllTimeSignaturesIn(ManagedObjectContext& context);
    static void recalculatePracticeEventDateSectionTitlesIn(ManagedObjectContext& context);

    // The index letter of a name: blanks and tabs trimmed at both ends, the
    // first character upper-cased and decomposed (NFKD); none for a blank name.
    static std::optional<std::string> indexLetterForName(const std::string& name);

    // Where the settings keep the user's saved rhythm buttons.
    static constexpr const char* kUsersCustomButtons = "usersCustomButtons";
};

}  // namespace tickora
