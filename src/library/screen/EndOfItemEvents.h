// The library screen's side of the hand-over at the end of an item: a short
// lead before the end of the current pattern the engine reports, through the
// main screen, that the item is about to end. Here it is decided what plays
// next (a preset tapped in the library, a playlist item tapped while playing,
// or the next playable item), and the coming item's cue is given so that it
// sounds as the item begins. Also the screen's voice: announcements spoken one
// after another on the metronome's own output.
//
// Timing: the engine notifies N frames before a pattern ends (N = 20,000, or one
// frame less than the cycle when the cycle is shorter) and publishes the seconds
// from that point to 2,000 frames before the end. A cycle of 2,000 frames or
// less leaves no lead; what waits for it then runs at once. Main thread.
#pragma once

#include <string>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

// Marks of library and import names that are never spoken.
inline constexpr const char* kImportMark = "\xF0\x9F\x93\xA5";   // 📥
inline constexpr const char* kLibraryMark = "\xF0\x9F\x93\x9A";  // 📚

class EndOfItemEvents {
  public:
    explicit EndOfItemEvents(LibraryScreenContext& context, SpeechSynthesizer* voice)
        : c_(context), voiceSynthesizer_(voice) {}

    void finalBarBeforeEndOfLastPattern();
    void aboutToReachEndOfOneCycle();
    void aboutToReachEndOfLastPattern();
    void speak(const std::string& text);
    void playStateChanged() { c_.view->updatePlayButtonImage(); }

    // The lead from the notify point to 2,000 frames before the end; never negative.
    static double secondsBeforeEndOfPattern(const AppData& app);
    // The volume of speech: 0.9 at a limiting factor of 1, silent at 0.1 and below.
    static float speechVolumeForLimitingFactor(float factor);
    // The text without the library and import marks.
    static std::string withoutMarks(std::string text);

  private:
    LibraryScreenContext& c_;
    SpeechSynthesizer* voiceSynthesizer_;
};

}  // namespace tickora
