// Handing the loaded preset's rhythms to the engine again after an edit, and
// the rhythm editor's hand-off: opening it on a line (accents, rhythm or sounds
// highlighted) and taking its result back into the preset and the engine. Other
// screens ask for a re-initialisation by posting "MetronomesNeedReInitializing".
// Main thread.
#pragma once

#include <cstdint>

#include "main/state/LineModelsContext.h"

namespace tickora {


// The line the rhythm editor highlights.
enum RhythmEditorLine : std::int64_t { kEditAccents = 0, kEditRhythm = 1, kEditSounds = 2 };

class RhythmEditorHandOff {
  public:
    explicit RhythmEditorHandOff(LineModelsContext& context) : c_(context) {}

    // ------------------------------------------------------------ re-initialisation
    // The edited preset loaded again into the playing holder, the named lines rewound.
    void changesMadeSoReInitializePresetShouldResetMet0AndMet1(bool met0, bool met1,
                                                               bool alsoResetRepsAndTimer);
    void changesMadeSoReInitializePresetAlsoResetRepsAndTimer(bool reps) {
        changesMadeSoReInitializePresetShouldResetMet0AndMet1(true, true, reps);
    }
    void changesMadeSoReInitializeMetronomes() { changesMadeSoReInitializePresetAlsoResetRepsAndTimer(true); }
    void redrawMainScreenMetronomeThings();
    // A rhythm change queued for a cycle start reached it. When the engine took
    // the changed lines itself (swapped in on that line's first frame), only the
    // screen catches up and the answer is true; otherwise nothing is done here.
    bool rhythmChangeAppliedByEngine(bool met0, bool met1);
    // The changed lines of a queued change went to the engine.
    void queuedChangeHandedToEngine() { handedToEngine_ = true; }

    // ------------------------------------------------------------ the rhythm editor
    void editAccentsForMet0() { editRudimentsForMet(0, kEditAccents); }
    void editAccentsForMet1() { editRudimentsForMet(1, kEditAccents); }
    void editSoundsForMet0() { editRudimentsForMet(0, kEditSounds); }
    void editSoundsForMet1() { editRudimentsForMet(1, kEditSounds); }
    void editSeq1() { editRudimentsForMet(0, kEditRhythm); }
    void editSeq2() { editRudimentsForMet(1, kEditRhythm); }
    void editRudimentsForMet(std::int64_t line, std::int64_t highlightingLine);
    void rudimentEntryViewControllerDidCancel();
    void rudimentEntryViewControllerDidFinish(const RudimentEditorResult& result, bool removeView);

    // ------------------------------------------------------------ popover frames
    ViewRect getWorkableFrameForPopoverForMetronome(bool fullHeight);
    ViewRect getWorkableFrameForPopoverForMetronome(std::int64_t line);

  private:
    LineModelsContext& c_;
    bool handedToEngine_ = false;
};

}  // namespace tickora
