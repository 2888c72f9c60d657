// Saving and undoing on the main screen, and the updates of linked copies.
// After the loaded preset is saved, its linked copies are walked in a fixed
// order — copies in the same playlist, the library parent, copies in other
// playlists — each group asking, always updating or never updating as its
// preference says (0 ask, 1 always, 2 never; out-of-range values as below).
// One save is a chain over up to three alerts; a new save starts a new chain,
// and the alerts of an older one then only do what their button names.
// Also: the save dialog that makes a new preset or playlist item, the save
// menu under the preset title, loading the parent preset, the old
// save-or-undo dialog, and the shuffle-lock strip's tip.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "main/state/MenuDescription.h"
#include "main/state/MenusContext.h"

namespace tickora {

inline constexpr const char* kNC_SaveCompleted = "kNC_SaveCompleted";
inline constexpr const char* kNC_UndoCompleted = "kNC_UndoCompleted";
inline constexpr const char* kNC_SaveDialogCancelled = "kNC_SaveDialogCancelled";
inline constexpr const char* kNC_SaveCurrentVozorEdozav = "kNC_SaveCurrentVozorEdozav";
inline constexpr const char* kDefault_autoUpdateSiblingsPrefs = "kDefault_autoUpdateSiblingsPrefs";
// Texts the playlist editor passes as the save dialog's subtitle.
inline constexpr const char* kSubtitleNewDefaultItem = "Add new Playlist item based on\n'Default'";
inline constexpr const char* kSubtitleNewNestedTuplet = "Create new Nested Tuplet item";
// A count-in's copies are never updated in other playlists.
inline constexpr const char* kSaveSourceDeletedMessage =
    "The preset was deleted while this dialog was open, so nothing was saved.";
inline constexpr const char* kCountInPresetName = "\u2192Count In";

class PresetSaving {
  public:
    static constexpr double kShowAutoSaveSettingsDelay = 0.4;
    static constexpr double kUpdatedHUDSeconds = 2.5;
    static constexpr double kShuffleLockTipSeconds = 2.0;

    // What each group does with its copies.
    enum class SiblingRule { ask, always, never };
    // Same playlist: 0 ask, 1 always, anything else never.
    static SiblingRule samePlaylistRule(std::int64_t preference);
    // Library parent and other playlists: 0 ask, 2 never, anything else always.
    static SiblingRule libraryOrOtherPlaylistsRule(std::int64_t preference);

    explicit PresetSaving(MenusContext& context) : c_(context) {}

    // ------------------------------------------------------------ saving and the linked copies
    // Saves the loaded preset and runs the chain of its linked copies.
    void updateCurrentPreset();
    void updatePresetsInSameSetlistAsPreset(const Preset::Ptr& preset);
    void updateParentPresetOfPreset(const Preset::Ptr& preset);
    void updatePresetsInAllOtherSetlistsSharingNameOfPreset(const Preset::Ptr& preset);
    void finalActionsWhenSaving();
    // "There is 1 other linked Preset <tail> " / "There are n linked Presets <tail> ".
    static std::string stringWithPresetCount(std::int64_t count, bool useOther, const std::string& tail);

    std::int64_t countOfSiblingsWhenSaving = 0;
    std::string siblingSaveHUDMessage;

    // ------------------------------------------------------------ the save dialog
    // The library's new-preset entry: a new preset from the template preset.
    void saveNewPreset();
    // "Duplicate": the loaded settings as a new preset.
    void showSaveDialog();
    // With a playlist, the copy goes into it at `index` as a stand-alone item.
    void showSaveDialogWithTitle(const std::string& title, const std::string& subtitle,
                                 const Preset::Ptr& presetToCopy, const Setlist::Ptr& addToSetlist,
                                 std::int64_t index);

    // ------------------------------------------------------------ the save menu and the rest
    std::vector<MenuItem> saveMenuOptions();
    // "Load Metronome Preset".
    MenuItem loadDefaultAction();
    void undoChanges();
    void loadParentPreset();
    // Nothing opens this dialog at present; the save menu replaced it.
    void showSaveOrUndoDialog();
    void renamePreset();
    void showTipAboutShuffleLockWithText(const std::string& text);

    // The default preset's reset and reload (ScreenHelp answers these).
    void setDefaultPresetActions(std::function<void()> resetDefault, std::function<void()> loadDefault) {
        resetDefault_ = std::move(resetDefault);
        loadDefault_ = std::move(loadDefault);
    }

  private:
    using Continue = std::function<void()>;
    // Updates the items with or without tempo; the chain goes on unless the save
    // that asked is no longer the current one.
    std::vector<AlertButton> updateButtons(const std::vector<SetlistSong::Ptr>& items,
                                           const Preset::Ptr& preset, Continue next);
    Continue whileCurrent(Continue next);
    Continue unlink(const Preset::Ptr& preset);
    void saveDialogAction(const std::string& typed, bool toPlaylist, const std::string& title,
                          const std::string& subtitle, const Preset::Ptr& source, const Setlist::Ptr& target,
                          std::int64_t index);
    void whoops(const std::string& message, std::function<void()> again);
    static bool stillStored(const Preset::Ptr& source, const Setlist::Ptr& target);
    static void postSaveCompleted();

    MenusContext& c_;
    std::uint64_t chain_ = 0;
    std::function<void()> resetDefault_;
    std::function<void()> loadDefault_;
};

}  // namespace tickora
