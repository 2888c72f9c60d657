// The rules of the preset details screen (EditPresetTableViewController): the
// working values it edits (name, tempo and preferred tempo range, song
// duration, flags), their repair, the texts and row visibility the screen
// shows, the linked copies in playlists and overwriting them, the website or
// video link, and the save that every disappearance runs. The screen owns the
// pickers, alerts and the label and copies screens; everything they hand back
// comes here. Qt-free; main thread, on the preset's context.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/manage/PresetLinkEditing.h"

namespace tickora {

class Preset;
class SetlistSong;
class Tag;

// Told at the end of every save (and again when the screen exits).
class EditPresetTableViewControllerDelegate {
  public:
    virtual ~EditPresetTableViewControllerDelegate() = default;
    virtual void editPresetDidFinish() = 0;
};

class PresetDetailsModel {
  public:
    using PresetPtr = std::shared_ptr<Preset>;

    static constexpr const char* kNewPresetName = "Enter Name";
    static constexpr const char* kCreatingNewPreset = "Creating new preset with current settings";
    static constexpr const char* kTagsPlaceholder = "Tap here to change labels";
    static constexpr const char* kNotUsedInPlaylists = "This Preset is not used in any Playlists";
    static constexpr const char* kOverwriteTitle = "Are you sure?";
    static constexpr const char* kOverwriteMessage =
        "This will overwrite the settings of all linked copies in playlists.";
    static constexpr const char* kOverwritePattern = "Overwrite Pattern";
    static constexpr const char* kOverwritePatternAndTempo = "Overwrite Pattern and Tempo";
    static constexpr const char* kCopiesUpdated = "Playlist Presets updated.";
    static constexpr const char* kSongLabel = "\uF001";
    static constexpr std::int64_t kMinimumTempo = 1;
    static constexpr std::int64_t kMaximumTempo = 2000;

    // ------------------------------------------------------------ configuring
    // With a preset: edits it. Without one: a new preset from `loadedPreset`
    // named "Enter Name", without a goal or notes, with the library's filter labels.
    void configureWithPreset(const PresetPtr& preset, const PresetPtr& loadedPreset = nullptr,
                             const std::vector<std::shared_ptr<Tag>>& filterLabels = {});
    void setDelegate(std::weak_ptr<EditPresetTableViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const PresetPtr& localPreset() const { return localPreset_; }
    // False once the preset was deleted while the page was open: nothing is saved into it.
    bool presetIsStillStored() const;
    bool isNew() const { return isNew_; }

    // ------------------------------------------------------------ working values
    std::string nameChosen;
    std::int64_t mTempo = 120;
    std::int64_t mMinBPM = 0;
    std::int64_t mMaxBPM = 0;
    std::int64_t mSongLength = 0;
    bool mBracketingEnabled = false;
    bool mArchive = false;
    bool mAdminLink = false;
    bool mThisIsTheOnlyItemWithThisName = false;
    bool hasStartedEditing = false;
    std::vector<std::shared_ptr<SetlistSong>> setlistSongsFeaturingThisPreset;

    std::int64_t mSongLengthMin() const { return mSongLength / 60; }
    std::int64_t mSongLengthSec() const { return mSongLength % 60; }

    // ------------------------------------------------------------ appearing and layout
    void viewWillAppear();
    void fetchLinkedCopies();
    bool showsUpdateCopiesRow() const;
    bool showsViewSiblingsRow() const { return !mThisIsTheOnlyItemWithThisName; }
    bool showsRenameRow() const;
    bool showsNameRow() const { return isNew_; }
    bool showsMoreInfoRow() const { return hasLink(); }
    bool hasLink() const;
    bool hasAttachment() const;

    // ------------------------------------------------------------ texts
    std::string tempoTitle() const;
    std::string songLengthTitle() const;
    std::string songKeyTitle() const;
    // The user labels joined by ", ", or "Tap here to change labels" (the screen
    // says "Click" on the desktop).
    std::string tagsText() const;
    std::string linkedCopiesText() const;
    std::string videoWebsiteTitle() const { return hasLink() ? "Edit URL" : "Add URL"; }
    std::string warningText() const;
    static std::string infoTextForTag(int tag);

    // ------------------------------------------------------------ edits
    // The first editing of a new preset clears the placeholder name once; true
    // when the field should be emptied.
    bool textFieldDidBeginEditing();
    // The keypad's result, held to the tempo range.
    void numberPickerFinishedWithNumber(std::int64_t tempo);
    // A preferred lower or upper tempo, held to the tempo range.
    void setPreferredTempo(bool lower, std::int64_t tempo);
    // The duration picker's seconds; the song label follows at once.
    void setSongLength(std::int64_t seconds);
    void setSongKey(const std::string& key);
    void setNotes(const std::string& notes);
    void overwriteDecendantPresetSettingsIncludingTempo(bool includingTempo);
    // The link rows' edits (PresetLinkEditing); each removal saves the preset.
    std::vector<PresetLinkEditing::RemoveAction> removeLinkActions();

    // ------------------------------------------------------------ saving
    // Writes the working values (range swapped when upside down, tempi held
    // to 1 to 2000, an empty name keeps the old one), saves the store and tells
    // the delegate.
    void saveChangesToPreset();
    // Done: false (nothing saved) with an empty name.
    bool done();
    void exit();

  private:
    void repairPreferredTempi();
    void updateSongLabel(bool isSong);
    void saveStore();

    PresetPtr localPreset_;
    bool isNew_ = false;
    std::weak_ptr<EditPresetTableViewControllerDelegate> delegate_;
};

}  // namespace tickora
