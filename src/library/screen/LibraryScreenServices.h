// What the library screen asks of the subsystems built above it. Each owner
// installs its part at start-up; until then the fallback named beside each
// entry answers, so the screen works, and tests run, with any of them missing.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/screen/LabelFilters.h"
#include "library/screen/PlaylistStatePort.h"
#include "main/state/MenuDescription.h"
#include "platform/Date.h"
#include "platform/objectstore/ObjectID.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora::sounds {
class SoundAssignmentViewControllerDelegate;
}  // namespace tickora::sounds

namespace tickora {

struct AppDataServices;
struct LibraryAlertAction;
struct LibraryTextEntryPrompt;
struct LibrarySoundPickerRequest;
class Preset;
class Setlist;
class SetlistSong;
class ViewController;

// What the item adder page hands back: the entries typed, one action per kind.
struct PlaylistItemAdderCallbacks {
    std::function<void()> dismiss;
    std::function<void(const std::string& name, std::int64_t top, std::int64_t bottom, std::int64_t reps)> insertItem;
    std::function<void(const std::string& title)> insertSectionHeader;
    std::function<void(const std::string& name, std::int64_t top, std::int64_t bottom, std::int64_t noteType)>
        insertNestedTuplet;
    // 0: a repeat start; else a repeat end played that many times.
    std::function<void(std::int64_t reps)> insertRepeatMarker;
    // The endings as the raw value of their option set.
    std::function<void(std::int64_t endings, const std::string& name)> insertAltEnding;
};

// The library screen's answers to the playlists library it opened: a playlist
// to load, one to add the remembered presets to or move the remembered items
// to (and whether to load it), or nothing chosen. The page closes after each.
struct PlaylistManagerAnswers {
    std::function<void(const std::shared_ptr<Setlist>&)> didFinishLoadingSetlist;
    std::function<void(const std::shared_ptr<Setlist>&, bool shouldLoadSetlist)> didFinishChoosingSetlistToAddPresetsTo;
    std::function<void(const std::shared_ptr<Setlist>&, bool shouldLoadSetlist)> didFinishChoosingSetlistToMoveSongsTo;
    std::function<void(bool shouldShowPresets)> didCancel;
    // The page's "+" menu, the library's own; none once the library has gone.
    std::function<std::optional<MenuItem>(std::function<void()> completion)> playlistAddButtonMenu;
};

struct PlaylistManagerRequest {
    PlaylistManagerMode mode = PlaylistManagerMode::browse;
    std::int64_t insertIndex = 0;
    // The playlist the page marks as loaded.
    std::shared_ptr<Setlist> currentlyLoadedSetlist;
    PlaylistManagerAnswers answers;
};

// The library screen's answers to the goals dashboard it opened: close it, or
// load the preset or playlist a goal belongs to (by creation date).
struct LibraryGoalListAnswers {
    std::function<void()> goalListViewControllerDidFinish;
    std::function<void(Date)> goalListViewControllerDidFinishLoadingPresetWithDateCreated;
    std::function<void(Date)> goalListViewControllerDidFinishLoadingSetlistWithDateCreated;
};

struct LibraryScreenServices {
    // The playlists subsystem's cache of the loaded playlist's settings.
    // Fallback: one plain `PlaylistStateCache` for the process.
    std::shared_ptr<PlaylistStatePort> playlistState;
    // Opens a link in the desktop's browser through the application's
    // allow-listed opener. Fallback: nothing opens.
    std::function<void(const std::string& url)> openLinkInSafari;
    // Copies of the chosen items after them: `count` copies, with their
    // sections' items, numbered. Fallback: nothing.
    std::function<void(std::int64_t count, bool duplicatingSections, bool autoNumber)>
        duplicateItemsWithDuplicateNumber;

    // Stores a file dropped on a row for that row's preset (the library files'
    // drop handler); the completion gets whether it worked and the stored file's
    // name. Fallback: the drop is refused with its alert.
    std::function<void(const std::filesystem::path& file, const std::string& presetName,
                       std::function<void(bool ok, std::string fileName)> completion)>
        storeDroppedFile;
    // Attaches a stored file to a preset (and its linked copies). Fallback: the
    // preset's attachment becomes that file.
    std::function<void(const std::shared_ptr<Preset>& preset, const std::string& fileName,
                       std::function<void()> completion)>
        attachFileWithPreset;
    // The attachment picker's choices for a new file-attachment item: a picked
    // file is attached to the preset, "Paste" takes the clipboard preset's
    // attachment; the completion runs after either. Fallback: no picker.
    std::function<void(const std::shared_ptr<Preset>& preset, const std::string& clipboardLinkedDoc,
                       std::function<void()> completion)>
        showAttachmentPickerForPreset;
    // Deletes an attached file unless another preset still uses it. Fallback: the file stays.
    std::function<void(const std::string& fileName)> deleteAttachedFileIfNotUsedElsewhere;
    // Whether a preset has linked copies or a library preset of its name.
    // Fallback: none.
    std::function<bool(const Preset& preset)> hasLinkedSiblingsOrMaster;
    // Copies a preset's notes to its linked copies. Fallback: nothing.
    std::function<void(const std::shared_ptr<Preset>& preset)> updatePresetTextNotesForCopies;

    // A banner pointing out a preset's extra content (the inbox's banner);
    // a tap runs the action. Fallback: none shows.
    std::function<void(const std::string& presetName, const std::string& suffixText, const std::string& systemImageName,
                       std::function<void()> tapAction)>
        showBanner;

    // The song lookup's actions for a preset's recording code, added to its
    // more-info alert: the playlist while the playlist pane shows (else none)
    // and the position new items go to; the completion gets a preset the lookup
    // made. Fallback: no actions.
    std::function<std::vector<LibraryAlertAction>(const std::shared_ptr<Preset>& preset,
                                                  const std::shared_ptr<Setlist>& addingToPlaylist, std::int64_t index,
                                                  std::function<void(const std::shared_ptr<Preset>&)> completion)>
        addMusicOpenButtonsToAlert;


    // Moves playlist items to another playlist (the playlists subsystem's move
    // helper). Fallback: nothing moves.
    std::function<void(const std::vector<std::shared_ptr<SetlistSong>>& items, const std::shared_ptr<Setlist>& to)>
        moveSongsToSetlist;

    // The label filters of the presets list and the playlists library (the
    // practice-log engine's). Fallback: one in-memory holder for the process.
    std::shared_ptr<LibraryLabelFilters> labelFilters;
    // Renames a preset with the naming rules of the library's helpers; the
    // completion gets a message to show, empty when there is none. Fallback:
    // the name prompt's answer is the new name, as given.
    std::function<void(const std::shared_ptr<Preset>& preset,
                       std::function<void(const std::string& message)> completion)>
        renamePreset;
    // ------------------------------------------------------------ working on chosen items
    // The playlists subsystem's item operations and pages; each fallback does nothing.
    using Items = std::vector<std::shared_ptr<SetlistSong>>;
    // "Chain Together": new items after the chosen ones; answers the new items.
    std::function<Items(const Items& items, const std::shared_ptr<Setlist>& setlist, const std::string& name)>
        combineSetlistSongs;
    // "Break Apart into Bars": one item per bar, after row `insertIndex`.
    std::function<void(const Preset& preset, const std::shared_ptr<Setlist>& setlist, std::int64_t insertIndex,
                       std::int64_t startBarNumber)>
        splitPresetIntoSetlistSongs;
    // Moves the items before the item at `target` (-1: to the end), then runs the completion.
    std::function<void(const std::shared_ptr<Setlist>& setlist, const Items& items, std::int64_t target,
                       std::function<void()> completion)>
        rearrangeWithSetlist;
    std::function<Items(const Items& items)> sortAZWithSetlistSongs;
    // The rows from the first to the last selected one that are not selected.
    std::function<std::vector<std::int64_t>(const Items& selection)> rowIndexesOfSetlistSongsInBetween;
    // The "Move" submenu: the items to a parent, child or chosen playlist.
    std::function<MenuItem(const Items& items, const std::shared_ptr<Setlist>& current,
                           std::function<void(const std::shared_ptr<Setlist>&)> loadDestination,
                           std::function<void()> moveComplete, std::function<void()> showAllPlaylists)>
        moveItemMenu;
    // Deletes presets in one store job, keeping their practice events on the
    // trash preset or not; the completion gets the job's text on the main queue.
    std::function<void(std::vector<ObjectID> ids, bool keepPracticeEvents,
                       std::function<void(const std::string& text)> completion)>
        deletePresetsWithIDs;
    // A one-line text entry over the front screen; the action gets the text,
    // never empty. Fallback: the prompt never answers.
    std::function<void(const LibraryTextEntryPrompt& prompt, std::function<void(const std::string&)> action,
                       std::function<void()> cancel)>
        promptForTextEntry;
    // The tempo-automation page; `closed` runs when it is cancelled.
    std::function<void(std::function<void()> closed)> presentTempoAutomation;
    // The duration picker as a sheet; the completion gets the chosen seconds.
    std::function<void(std::int64_t initialDuration, const std::string& footer,
                       std::function<void(std::int64_t seconds)> completion)>
        presentTimePicker;
    // The sound assignment page for the request, and closing it again.
    std::function<void(const LibrarySoundPickerRequest& request,
                       std::weak_ptr<sounds::SoundAssignmentViewControllerDelegate> delegate)>
        presentSoundPicker;
    std::function<void()> dismissSoundPicker;
    // The playlists' item adder page for these actions, ready to present (the
    // screen shows it as a popover). Only section headers while the quick access
    // is loaded; no duration rows without songs; it opens on the kind named.
    // Fallback: none (no page).
    std::function<std::shared_ptr<ViewController>(PlaylistItemAdderCallbacks callbacks, bool quickAccessIsLoaded,
                                                  bool setlistContainsSongs, const std::string& showEntryType)>
        makePlaylistItemAdder;
    // The playlist text-size popover (250 x 95) starting at `size`; each slider
    // movement calls `changed`. Fallback: none.
    std::function<std::shared_ptr<ViewController>(double size, std::function<void(double)> changed)>
        makePlaylistFontSizePopover;
    // The new-playlist menu: new, polyrhythm, cover band, then browsing the
    // examples; the completion follows the first three. Fallback: none.
    std::function<MenuItem(std::function<void()> newPlaylist, std::function<void()> newPolyrhythm,
                           std::function<void()> newCovers, std::function<void()> browseExamples,
                           std::function<void()> completion)>
        newPlaylistMenu;

    // ------------------------------------------------------------ playlists from presets
    // One item per preset, appended, each at its preset's tempo (the playlists'
    // helper). Fallback: nothing is added.
    std::function<void(const std::vector<std::shared_ptr<Preset>>& presets, const std::shared_ptr<Setlist>& setlist)>
        addPresetsToSetlist;
    // A help-page item titled "⟿" + title at the top of the playlist. Fallback: none.
    std::function<void(const std::shared_ptr<Setlist>& setlist, const std::string& title, const std::string& urlString)>
        addHelpWebPageTo;

    // ------------------------------------------------------------ the playlist as a document
    // The playlist's PDF (the exchange subsystem's PDF creator); the completion
    // gets its bytes, or none. Fallback: no PDF, nothing shows.
    std::function<void(const std::shared_ptr<Setlist>& setlist, std::function<void(std::optional<std::vector<std::uint8_t>>)> completion)>
        makeSetlistPdf;
    // The playlist as HTML text (the PDF creator's text version). Fallback: the
    // library's own short list of the items, escaped.
    std::function<std::string(const std::shared_ptr<Setlist>& setlist)> setlistHtmlText;
    // Opens a link that leaves the application (mailto: here) through the
    // allow-listed opener; answers whether it opened. Fallback: `openLinkInSafari`.
    std::function<bool(const std::string& url)> openExternalLink;
    // Renames a playlist after asking for the name; the completion gets the
    // message to show ("" for none). Fallback: nothing.
    std::function<void(const std::shared_ptr<Setlist>& setlist, std::function<void(const std::string&)> completion)>
        renamePlaylist;

    // ------------------------------------------------------------ pages that answer the library
    // The playlist settings panel for the playlist (the playlists subsystem's);
    // its saving posts the settings change the library answers. Fallback: nothing opens.
    std::function<void(const std::shared_ptr<Setlist>& setlist)> showPlaylistSettings;
    // Pushes the playlists library (the playlists subsystem's) for the request;
    // its choices come back through the answers. Fallback: nothing opens.
    std::function<void(PlaylistManagerRequest request)> pushPlaylistManager;
    // Pushes the goals dashboard titled "Goals" with the answers as its delegate,
    // unless it is on top already; pops it again. Fallback: nothing opens.
    std::function<void(LibraryGoalListAnswers answers)> pushGoalDashboard;
    std::function<void()> popGoalDashboard;
    // The practice log filtered on these presets (the goal manager's submitted
    // presets, filter type 6). Fallback: nothing opens.
    std::function<void(const std::vector<std::shared_ptr<Preset>>& presets)> showPracticeLogForPresets;
    // The linked-playlist history (the playlists subsystem's): whether it has
    // entries; one step back, loading by creation date, or `showAll` with no
    // history; the back button's menu for the loaded playlist. Fallback: no history.
    std::function<bool()> linkHistoryHasRecentItems;
    // Records a playlist the user leaves by following a playlist link.
    std::function<void(const std::shared_ptr<Setlist>& left)> addSetlistToRecents;
    std::function<void(std::function<void(Date)> load, std::function<void()> showAll)> linkHistoryBack;
    std::function<MenuItem(const std::shared_ptr<Setlist>& current, std::function<void(Date)> load,
                           std::function<void()> showAll)>
        linkHistoryMenu;
    // The onboarding tip in progress (the tip manager's, 0 for none) and
    // marking it done. Fallback: none.
    std::function<std::int64_t()> processingTip;
    std::function<void()> tipCompleted;
    // The share options for playlists and presets (the sharing subsystem's share
    // manager), anchored at a rectangle of the library's view (x, y, width,
    // height); the completion runs when the share is over. Fallback: nothing is
    // shared, the completion runs at once.
    std::function<void(const std::vector<std::shared_ptr<Setlist>>& setlists,
                       const std::vector<std::shared_ptr<Preset>>& presets, std::array<double, 4> sourceRect,
                       std::function<void()> completion)>
        showShareOptionsForSetlists;

    static void install(LibraryScreenServices services);
    // Also empties the fallback cache.
    static void resetForTesting();
    static std::shared_ptr<const LibraryScreenServices> current();

    // The installed cache, or the process's fallback.
    static PlaylistStatePort& playlistStatePort();
    // The installed label filters, or the process's fallback. Never null.
    static std::shared_ptr<LibraryLabelFilters> labelFiltersPort();
    // The cache's answers that the global state reads (tempo boundaries, looping
    // for ever, the cue flags), filled into its services from the installed cache.
    static void addPlaylistStateEntries(AppDataServices& services);
};

}  // namespace tickora
