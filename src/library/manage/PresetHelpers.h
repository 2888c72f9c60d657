// The library's operations on stored presets: naming and renaming with the
// linked copies, duplicating into the library or into a playlist, base presets,
// the sibling and master look-ups, notes shared with copies, presets made from
// found songs, attachments, and the counts reported when the application
// leaves the foreground. Stateless; main thread, against the context given or
// the preset's own.
//
// Where each concern lives:
//   PresetHelpersNaming.cpp        the name prompt, the collision rule, rename
//   PresetHelpersDuplication.cpp   duplicates, base presets, look-ups, notes, clean-ups
//   PresetHelpersSongs.cpp         presets from found songs and the lookup's opening
//   PresetHelpersAttachments.cpp   attaching files and zipping them for library files
//   PresetCounts.cpp               the counts and their buckets
//
// A copy is linked to its library preset by equal name (not by relation), so
// every name comparison here is the store's exact one: "*" and "?" are plain
// characters and letter case counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/manage/FoundSong.h"
#include "library/manage/PresetPromptPresenter.h"
#include "platform/Date.h"
#include "platform/Value.h"

namespace tickora {

class ManagedObjectContext;
class Preset;
class Setlist;
class SetlistSong;
class Tag;

// Posted after a file was attached to a preset by the announcing form; no object.
inline constexpr const char* kNC_loadedPresetWasUpdated = "kNC_loadedPresetWasUpdated";

class PresetHelpers {
  public:
    using PresetPtr = std::shared_ptr<Preset>;
    using TagList = std::vector<std::shared_ptr<Tag>>;
    using PresetAddedHandler = std::function<void(bool success, const PresetPtr& preset)>;

    static constexpr double presetsPlaylistsFontSize = 18.0;
    static constexpr double presetTitleMaxFontSize = 25.0;
    // The scratch record a base preset passes through on its way into a playlist.
    static Date scratchPresetDate() { return Date::fromTimeIntervalSince1970(-3); }
    static Date polyrhythmPresetDate() { return Date::fromTimeIntervalSince1970(10); }

    static constexpr const char* kWhoops = "Whoops";
    static constexpr const char* kForgotName = "You forgot to add a name";
    static constexpr const char* kNameInUse =
        "That preset name is already in use in the Preset Library.\nPlease choose another name.";
    static constexpr const char* kEnterName = "Enter name";
    static constexpr const char* kRenameTitle = "Rename Preset";
    static constexpr const char* kRenameMessage = "Any linked copies in Playlists will automatically be updated.";
    static constexpr const char* kDuplicateTitle = "Duplicate Preset";
    static constexpr const char* kDuplicateMessage = "Enter a name for the duplicate preset.";
    static constexpr const char* kNoContextDuplicate = "Failed to duplicate preset: Managed Object Context is nil";
    static constexpr const char* kDuplicateFailed = "Failed to duplicate preset";
    static constexpr const char* kCollisionDateFormat = "MMM-dd','HH:mm:ss";
    static constexpr const char* kSongImportTitle = "Song Import";

    // ------------------------------------------------------------ naming
    // Prompts until a name is accepted: trimmed, not empty, and not the name of
    // a library preset other than `presetToExclude`. Never completes on Cancel.
    static void promptForPresetNameAndValidateWithTitle(const std::string& title, const std::string& message,
                                                        const std::optional<std::string>& initialName,
                                                        const PromptCaller& caller, ManagedObjectContext& moc,
                                                        const PresetPtr& presetToExclude,
                                                        std::function<void(const std::string& name)> completion);
    // The name, or when a library preset already bears it, the name, a blank
    // and the local date and time ("Groove Dec-12,22:26:45").
    static std::string nameAvoidingLibraryCollision(const std::string& name, ManagedObjectContext& moc);
    // The rename prompt; the completion gets the message to show (empty for none).
    static void renamePreset(const PresetPtr& preset, const PromptCaller& caller,
                             std::function<void(const std::string& message)> completion);
    // "Preset and N linked copies have been renamed: name", or empty for none.
    static std::string renamedMessage(std::int64_t linkedCopies, const std::string& newName);

    // ------------------------------------------------------------ duplicates and base presets
    static void duplicatePreset(const PresetPtr& preset, const PromptCaller& caller,
                                std::function<void(const std::string& message, const PresetPtr& copy)> completion);
    static std::shared_ptr<SetlistSong> duplicatePreset(const PresetPtr& preset,
                                                        const std::shared_ptr<Setlist>& setlist,
                                                        const std::string& name, std::int64_t index,
                                                        bool setIsStandAlone);
    static void createBasePresetWithName(const std::string& name, const std::shared_ptr<Setlist>& setlist,
                                         std::int64_t setlistIndex, const std::optional<TagList>& tags,
                                         ManagedObjectContext& moc, const std::function<void(const PresetPtr&)>& completionHandler);
    // The same, for callers that take the result as a closure (the transcribe entry).
    static void createBasePreset(const std::string& name, const std::shared_ptr<Setlist>& setlist,
                                 std::int64_t setlistIndex, const std::optional<TagList>& tags,
                                 ManagedObjectContext& moc, const std::function<void(const PresetPtr&)>& result) {
        createBasePresetWithName(name, setlist, setlistIndex, tags, moc, result);
    }

    // ------------------------------------------------------------ look-ups and clean-ups
    static std::optional<std::vector<std::shared_ptr<SetlistSong>>> siblingSetlistSongsForPreset(const Preset& preset);
    static PresetPtr masterPresetForPlaylistPreset(const Preset& preset);
    static bool hasLinkedSiblingsOrMasterWithPreset(const Preset& preset);
    static void updatePresetTextNotesForCopiesOfPreset(const Preset& preset);
    static std::string cleanedPresetName(const std::string& name);
    static void removeSoundSet(Preset& preset);
    static void removeTagsFrom(Preset& preset, const TagList& tagsToRemove);
    static void removeExtraInfoFrom(Preset& preset);
    static void loadPresetByNotificationWithPresetDateCreated(Date dateCreated);

    // ------------------------------------------------------------ counts
    // "0", "1-10", "10-20", "20-50", "50-100" or "100+".
    static std::string presetCountBucket(std::int64_t count);
    // The four counts of the view context, in the developer log and as the
    // analytics user properties. `goalsCount` is the goals subsystem's own count.
    static void logPresetCounts();
    static void setGoalsCounter(std::function<std::int64_t()> counter);

    // ------------------------------------------------------------ presets from found songs
    struct SongLookupContext {
        ManagedObjectContext* moc = nullptr;
        std::optional<TagList> tags;
        std::shared_ptr<Setlist> setlist;
        bool useImportedTitle = false;
        std::function<std::int64_t()> nextIndex;
        PresetAddedHandler presetAdded;
    };
    // Opens the song lookup (through SongLookupServices); songs taken there land
    // at setlistIndex, setlistIndex + 1 … on the main queue, one task each.
    static void createPresetFromSongLookupWithCallingVC(const PromptCaller& caller,
                                                        const std::shared_ptr<Setlist>& setlist,
                                                        std::int64_t setlistIndex,
                                                        const std::optional<TagList>& tags, ManagedObjectContext& moc,
                                                        PresetAddedHandler presetAddedHandler,
                                                        std::function<void()> doneHandler);
    static std::function<void(const OnlineSongLookUpReturnData&)> buildSongLookupClosureWithSetlist(
        const std::shared_ptr<Setlist>& setlist, bool useImportedTitle, const std::optional<TagList>& tags,
        ManagedObjectContext& moc, std::function<std::int64_t()> incrementingSetlistIdx,
        PresetAddedHandler completionHandler);
    // The counter of a lookup: index, index + 1 … on each call.
    static std::function<std::int64_t()> makeIndexCounter(std::int64_t setlistIndex);
    static void createPresetFromFoundSong(const OnlineSongLookUpReturnData& song, const SongLookupContext& context);

    // ------------------------------------------------------------ attachments
    static void attachFileWithPreset(const PresetPtr& preset, const std::string& newFileName,
                                     const PromptCaller& callingVC, std::function<void(bool attached)> completion);
    static void attachFileAnnouncingUpdate(const PresetPtr& preset, const std::string& newFileName,
                                           const PromptCaller& callingVC);
    static std::vector<std::string> getAttachedFileNamesForPresets(const std::vector<PresetPtr>& presets);
    // The files a library file takes for the presets, each once: 0 none, 1 the
    // device folder only, any other the device folder and then the cloud folder.
    // None when attachments are not wanted or the device folder cannot be had.
    static std::optional<std::vector<std::filesystem::path>> attachmentFilesForPresets(const std::vector<PresetPtr>& presets,
                                                                        std::int64_t includeType);
    static std::optional<Data> zippedFilesForPresetsWithPresets(const std::vector<PresetPtr>& presets,
                                                                std::int64_t includeType);
    static bool zipFolderContentsWithFolderURL(const std::filesystem::path&, const std::filesystem::path&) {
        return true;
    }

    // The clock the collision rule reads (tests fix it); none gives the real one.
    static void setClockForTesting(std::function<Date()> clock);
    static Date now();
};

}  // namespace tickora
