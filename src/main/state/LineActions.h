// Actions on one rhythm line that the rhythm panel's menu and gestures start:
// random muting (heard at once, without re-initialising), chromatic
// transposition and the bass/keys swap (also over the playlist's selected
// items), spoken counting written into a sound line, the rhythm editor reached
// by long presses, the panels' zoom, and the bottom editors' use of the mixer
// area. Editors that may be undone first copy both rhythm lines aside (into the
// daily-log preset's lines) and copy them back when cancelled. Main thread.
#pragma once

#include <cstdint>

#include "main/state/LineModelsContext.h"

namespace tickora {

inline constexpr const char* kAutoCountingTitle = "Auto Counting";
inline constexpr const char* kAutoCountingAddMessage =
    "Adding Auto Counting will delete any currently assigned sounds on the chosen line.\nChoose a line to "
    "add Auto "
    "Counting to.";
inline constexpr const char* kAutoCountingDisableMessage =
    "Disabling AutoCounting will prevent the count from automatically updating when the rhythm changes.";
inline constexpr const char* kDisableAutoCountingTitle = "Disable Auto Counting";
inline constexpr const char* kClearCountingTitle = "Clear Counting";
inline constexpr const char* kClearCountingMessage =
    "Auto Counting is disabled. Do you want to clear the existing counting?";

class LineActions {
  public:
    static constexpr double kTransposeInfoSeconds = 2.0;
    // Permitted popover arrows: up or left for rhythm 1, down or left for rhythm 2.
    static constexpr std::int64_t kArrowsRhythm1 = 5;
    static constexpr std::int64_t kArrowsRhythm2 = 6;

    explicit LineActions(LineModelsContext& context) : c_(context) {}

    // ------------------------------------------------------------ long presses
    void longPressAccentsForMetronome(std::int64_t line);
    void longPressRhythmForMetronome(std::int64_t line);
    void longPressSoundsForMetronome(std::int64_t line);

    // ------------------------------------------------------------ zoom
    void zoomValueChangedTo(double zoom, std::int64_t line);
    void updateZoomForMet(std::int64_t line);

    // ------------------------------------------------------------ random mute
    void randomMutingTouchedForMet(std::int64_t line);
    // The editor's values, at every change and when it restores them.
    void updateMuteThingsFromMuteController(std::int64_t initiatingMet, std::int64_t probability,
                                            std::int64_t randomType);
    void randomMuteViewControllerDidFinish();
    void randomMuteViewControllerDidCancel();

    // ------------------------------------------------------------ transpose and swap
    void transposeOrSwapTouchedForMet(std::int64_t line);
    void transposeMet(std::int64_t line, std::int64_t lines, std::int64_t amount, bool linkMets);
    void swapBassAndKeysForMet(std::int64_t line, std::int64_t lines, bool linkMets);
    void transposeViewControllerDidFinishTransposingMet(std::int64_t line, std::int64_t line1Amount,
                                                        std::int64_t line2Amount, bool linkingMets);
    void transposeViewControllerDidCancel();

    // ------------------------------------------------------------ backup and revert
    // The copy also keeps whether the preset had unsaved changes then, which a
    // cancel gives back (the edits made meanwhile marked it changed).
    void backupMetStateOfCurrentPreset();
    void revertTobackupOfMet();
    bool unsavedChangesAtBackup() const { return unsavedAtBackup_; }

    // ------------------------------------------------------------ auto counting
    void updateAutoCounting();
    void autoCountingTouchedForMet(std::int64_t line);
    void disableAutoCountingTouchedForMet(std::int64_t line);
    void clearAutoCountingForMet(std::int64_t line, std::int64_t soundLine);

    // ------------------------------------------------------------ bottom editors and popovers
    void bottomViewControllerMenuWillAppear();
    void bottomViewControllerMenuWillDisappear();
    static std::int64_t popUpArrowDirectionForMet(std::int64_t line) {
        return line == 0 ? kArrowsRhythm1 : kArrowsRhythm2;
    }
    ViewRect frameForPopOverForMet(std::int64_t line);

  private:
    void addAutoCounting(std::int64_t line, std::int64_t soundLine);
    void applyAutoVoiceCounting(Metronome& line, std::int64_t soundLine);
    // Copies both rhythm lines of one preset onto the other's.
    static void copyLines(Preset& from, Preset& to);

    LineModelsContext& c_;
    bool unsavedAtBackup_ = false;
};

}  // namespace tickora
