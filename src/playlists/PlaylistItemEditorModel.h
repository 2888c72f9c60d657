// The rules of a playlist item's settings page (EditSetlistSongTableViewController):
// the working values (tempo, repetitions or timer, taps before playback, what
// happens when auto-advance reaches the item), the cue given on arrival, the
// copy's name and its link to the library master, and the commit that every
// disappearance runs. Values are held to what the item's attributes can store
// before they are written. The page owns the pickers and alerts and hands their
// answers here. Qt-free; main thread, on the item's context.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/manage/PresetLinkEditing.h"

namespace tickora {

class Preset;
class SetlistSong;

class EditSetlistSongTableViewControllerDelegate {
  public:
    virtual ~EditSetlistSongTableViewControllerDelegate() = default;
    virtual void editSetlistSongDidFinish() = 0;
};

class PlaylistItemEditorModel {
  public:
    // The keypad's caller tags.
    static constexpr std::int64_t kTempoTag = 20012;
    static constexpr std::int64_t kRepeatsTag = 20013;
    static constexpr std::int64_t kTapsTag = 20014;
    static constexpr std::int64_t kKeypadZeroTempo = 30;
    static constexpr std::int64_t kMinimumTempo = 1;
    static constexpr std::int64_t kMaximumTempo = 2000;
    static constexpr std::int64_t kMaximumRepeats = 65535;
    static constexpr std::int64_t kMaximumTapsOrSeconds = 32767;
    static constexpr const char* kNoKeypadTag = "ERROR: No tag set on Tempo Entry Controller";

    static constexpr const char* kAnnounceTitle = "Set announce text";
    static constexpr const char* kAnnounceMessage = "This will be spoken when the item is reached.";
    static constexpr const char* kAnnouncePlaceholder = "Text to speak when loading...";
    static constexpr const char* kRenameTitle = "Rename Item";
    static constexpr const char* kRenamePlaceholder = "Enter new name for preset";
    static constexpr const char* kSettingsUpdated = "Settings updated";
    static constexpr const char* kNoOriginal = "Original Preset not found.";
    static constexpr const char* kResetTempoMessage = "Do you want to reset the tempo to the original?";
    static constexpr const char* kOverwriteMessage =
        "This will overwrite this preset with the current settings of the preset it was copied from.";
    static constexpr const char* kTagsPlaceholder = "Tap here to assign labels";
    static constexpr const char* kSilentCue = " ";

    enum ActionWhenReached : std::int64_t { kPlay = 0, kStop = 1, kSkip = 2 };
    enum CueSegment : int { kCueName = 0, kCueText = 1, kCueSound = 2, kCueSilent = 3 };
    enum NoteType : int { kNoteForAllLinked = 0, kNoteForThisItemOnly = 1 };

    void configureWithSetlistSong(const std::shared_ptr<SetlistSong>& item);
    void setDelegate(std::weak_ptr<EditSetlistSongTableViewControllerDelegate> d) {
        delegate_ = std::move(d);
    }
    const std::shared_ptr<SetlistSong>& localSetlistSong() const { return item_; }
    std::shared_ptr<Preset> preset() const;

    // ------------------------------------------------------------ working values
    std::int64_t mTempo = 120;
    std::int64_t mRepeat = 1;
    std::int64_t mTimer = 1;
    std::int64_t mCountDownMins = 0;
    std::int64_t mCountDownSecs = 0;
    bool mOverrideRepeatEnabled = false;
    bool mOverrideTimerEnabled = true;
    std::int64_t mActionWhenReached = kPlay;
    std::int64_t mNumberOfTapsBeforePlay = 0;
    bool mTapTempoEnabled = false;
    bool mThisIsTheOnlyItemWithThisName = false;
    bool hideInPDF = false;

    // ------------------------------------------------------------ rows
    void viewWillAppear();
    bool isSectionHeader() const;
    // 0 repetitions, 1 timer.
    int repeatsOrTimerSegment() const { return mOverrideTimerEnabled ? 1 : 0; }
    bool showsRelationsRows() const;  // linked-copies, master and practice-log rows
    bool showsViewSiblingsButton() const;
    bool showsMasterRows() const;
    bool showsActionWhenReachedRow() const;
    bool showsTapsRow() const { return mTapTempoEnabled; }
    bool showsRepeatRow() const { return mOverrideRepeatEnabled; }
    bool showsTimerRow() const { return mOverrideTimerEnabled; }
    bool hasLink() const;

    // ------------------------------------------------------------ titles
    std::string renameTitle() const;
    std::string standAloneTitle() const;
    std::string tempoTitle() const { return std::to_string(mTempo) + " BPM"; }
    std::string repeatTitle() const;
    std::string tapsTitle() const { return std::to_string(mNumberOfTapsBeforePlay) + " Taps"; }
    std::string timerTitle() const;
    struct ActionTitle {
        std::string text;
        std::string symbol;
        std::string colourRole;  // "buttonPrimary", "overridden" or "labelSecondary"
    };
    std::optional<ActionTitle> actionWhenReachedTitle() const;
    std::string songLengthTitle() const;
    std::string songKeyTitle() const;
    std::string tagsText() const;
    std::string videoWebsiteTitle() const { return hasLink() ? "Edit URL" : "Add URL"; }
    static std::string infoTextForTag(int tag);

    // ------------------------------------------------------------ edits
    // The keypad's title and starting value for a caller tag; none (and a log
    // line) for an unknown tag.
    struct KeypadSetup {
        std::string title;
        std::int64_t value = 0;
        bool showLoopForever = false;
        bool hideTapTempo = false;
    };
    std::optional<KeypadSetup> keypadForTag(std::int64_t tag) const;
    void numberPickerFinishedWithNumber(std::int64_t number, std::int64_t calledBy);
    void repPickerDidSetReps(std::int64_t reps);
    void repeatsOrTimerChanged(int segment);
    void timePickerDidSetTime(std::int64_t seconds);
    void usePresetTempo();
    void tapTempoSwitched(bool on);
    void actionWhenReachedTouched();

    // The cue row from the stored values.
    int cueSegment() const;
    std::string cueTextButtonTitle() const;
    // Segments 0 and 3 apply at once; 1 and 2 need the dialog or the sound picker.
    void cueTypeSelectorChanged(int segment);
    std::string announceTextFieldText() const;
    void setCueText(const std::string& text);
    void setCueSoundIndex(std::int64_t systemIndex);
    void turnOnCuesForPlaylist();

    // Stand-alone and the master.
    void toggleStandAlone();
    // "Settings updated" or "Original Preset not found.".
    std::string overwriteFromOriginalPresetSettingsIncludingTempo(bool includingTempo);
    std::int64_t numberOfMasterPracticeEvents() const;
    std::string copyPracticeLogMessage() const;
    void copyPracticeLogFromOriginal();

    // The rename dialog's message for the current name.
    std::string renameMessage() const;
    // Trimmed and capitalised; an empty result is refused (false) and the old
    // name kept. Renames the practice events and unlinks the item.
    bool renameTo(const std::string& typed);

    // Notes: the editor's text, its overridden text, and the answer.
    std::string appropriateNote() const;
    std::optional<std::string> overriddenNoteText() const;
    void applyNote(const std::string& text, int noteType);
    bool notesButtonSelected() const { return !appropriateNote().empty(); }

    void setSongLength(std::int64_t seconds);
    void setSongKey(const std::string& key);
    std::vector<PresetLinkEditing::RemoveAction> removeLinkActions();

    // Writes the working values and saves; tells the delegate.
    void commitChanges();

  private:
    void save();

    std::shared_ptr<SetlistSong> item_;
    std::weak_ptr<EditSetlistSongTableViewControllerDelegate> delegate_;
};

}  // namespace tickora
