// Tempo entry on the library screen: the tempo labels of the transport area, the
// tempo and percentage keypads, and the one completion that receives every
// keypad result the screen opens and dispatches it by the keypad's caller id.
// Item tempo edits are written into the items' tempo overrides and handed to
// the main screen's tempo setter as the library's; they never leave the loaded
// preset marked as changed. Also the guard every tempo change of the library
// passes first (`checkPresetIsLoaded`) and the screen's small alerts.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "main/state/TempoEntryModel.h"

namespace tickora {

// The keypad callers of the library screen (the 20000 series of tempo callers).
inline constexpr std::int64_t kTempoCallerLibraryPercentage = 20003;
inline constexpr std::int64_t kTempoCallerAllReps = 20004;
inline constexpr std::int64_t kTempoCallerChosenReps = 20005;
inline constexpr std::int64_t kTempoCallerChosenTempo = 20006;
inline constexpr std::int64_t kTempoCallerCopies = 20008;
inline constexpr std::int64_t kTempoCallerCopiesNumbered = 20009;
inline constexpr std::int64_t kTempoCallerCopiesWithSections = 20010;

inline constexpr const char* kSetTempoTitle = "Set Tempo";
inline constexpr const char* kSetPercentageTitle = "Set Percentage";
inline constexpr const char* kSetRepsTitle = "Set Reps";
inline constexpr const char* kNumberOfCopiesTitle = "Number of Copies";

inline constexpr const char* kNothingToPlayTitle = "Nothing to play";
inline constexpr const char* kNothingToPlayMessage =
    "Your Playlist is empty. You must add Presets to it before you can do anything else.";
inline constexpr const char* kShowMeAction = "Show Me";
inline constexpr const char* kIntroductionTip =
    "Tap here to create or load a Playlist\n(the Demo Playlist can't be edited)";
inline constexpr const char* kAllItemsEmptyTitle = "There is nothing to play in this Playlist.";
inline constexpr const char* kAllItemsEmptyMessage = "Edit it and add some items.";
inline constexpr const char* kShowMeHowAction = "Show Me How";
inline constexpr const char* kEditModeTip = "Tap the pencil to enter Edit mode, then use the + button to add items.";
inline constexpr const char* kOKAction = "OK";
inline constexpr const char* kCancelAlertAction = "Cancel";
inline constexpr const char* kCantSetTempoTitle = "Can't Set Tempo";
inline constexpr const char* kCantSetTempoMessage =
    "The tempo is overridden in the Playlist.\nDisable it if you want to set the tempo here.";

class LibraryTempoEntry {
  public:
    static constexpr double kTipSeconds = 5.0;

    explicit LibraryTempoEntry(LibraryScreenContext& context) : c_(context) {}
    ~LibraryTempoEntry() { alive_.cancel(); }
    LibraryTempoEntry(const LibraryTempoEntry&) = delete;
    LibraryTempoEntry& operator=(const LibraryTempoEntry&) = delete;

    void tempoChangedTo(std::int64_t tempo, std::int64_t decimalPortion);
    void updateTempoLabelsTo(std::int64_t tempo, std::int64_t decimalPortion, bool overridden);
    void setupTempoCompletionBlock();
    void tempoTap() { editTempo(kTempoCallerLibrary); }
    void showNumberSelectorFor(std::int64_t calledBy) { editTempo(calledBy); }
    void editTempo(std::int64_t calledBy);
    void showLibraryTempoController() { showLibraryTempoControllerWithFirstDigit(0); }
    void showLibraryTempoControllerWithFirstDigit(std::int64_t digit);
    void percentageTap();
    void numberPickerDone(const TempoEntryResult& result);
    // `multiplierType` -1: unchanged.
    void tempoToBeSetCalledByTag(std::int64_t calledBy, std::int64_t tempo, std::int64_t multiplierType,
                                 std::int64_t decimalPortion);
    void tempoUpdatedByTapTempo() { c_.view->refreshPlaylistView(); }
    // Before a tempo change of the items: refused (with its alert or tip) for an
    // empty playlist, the demo playlist, or a playlist of empty items; loads
    // the first playable item when none of the playlist is loaded.
    bool checkPresetIsLoaded();
    // Before playing: the same, except that the demo playlist plays.
    bool checkPlaylistCanPlay();

    void alertMessageWithText(const std::string& text) { infoMessageWithTitle("", text); }
    void infoMessageWithTitle(const std::string& title, const std::string& text);
    void overrideAlert() { infoMessageWithTitle(kCantSetTempoTitle, kCantSetTempoMessage); }

    // The open keypad, null when none.
    const std::shared_ptr<TempoEntryModel>& keypad() const { return keypad_; }

  private:
    bool checkPlaylistHasSomethingToPlay(bool forAnEdit);
    std::shared_ptr<TempoEntryModel> makeKeypad(std::int64_t calledBy, const std::string& title);
    void present(const std::shared_ptr<TempoEntryModel>& keypad, const LibraryKeypadPresentation& how);
    std::vector<SetlistSong::Ptr> chosenItems();
    void updateMultiplier(const std::vector<SetlistSong::Ptr>& items, std::int64_t multiplierType);
    void finishWith(const std::vector<SetlistSong::Ptr>& items, bool endSelectMode);

    LibraryScreenContext& c_;
    TempoEntryModel::Completion tempoEntryCompletionBlock_;
    std::shared_ptr<TempoEntryModel> keypad_;
    // A keypad may outlive the screen; its completion then does nothing.
    CancelToken alive_;
};

}  // namespace tickora
