// What the mixer panel shows for the loaded preset: the 37 fader values, their
// titles and the faders hidden because the preset does not use them; showing
// and hiding the panel, and the stored switches of the panel and of the
// practice-event editor. The panel itself is the sounds screens'; it exists
// only while shown, and every display call does nothing without it.
// Main thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "main/state/LineModelsContext.h"

namespace tickora {

inline constexpr const char* kVolumeMixerOnKey = "volumeMixerOn";
inline constexpr const char* kPracticeEventEditorOnKey = "practiceEventEditorOn";
inline constexpr const char* kStrokeGuideHandsTitle = "HANDS";
inline constexpr const char* kStrokeGuideRightHandTitle = "RH";
inline constexpr const char* kStrokeGuideLeftHandTitle = "LH";

class MixerLayout {
  public:
    static constexpr double kPhoneMixerHeight = 140.0;
    static constexpr double kTabletMixerHeight = 180.0;
    // The fader positions of sticking letters 1 to 8 of each rhythm.
    static constexpr std::int64_t kRhythm1LetterPositions[8] = {7, 8, 4, 11, 5, 10, 6, 9};
    static constexpr std::int64_t kRhythm2LetterPositions[8] = {17, 20, 18, 19, 15, 22, 16, 21};

    explicit MixerLayout(LineModelsContext& context) : c_(context) {}

    // ------------------------------------------------------------ what the panel shows
    FaderVolumes faderVolumes();
    FaderTitles faderTitles();
    // Faders of letters, accents and rhythm 2 the preset does not use; none for a section header.
    std::set<std::int64_t> hiddenFaderPositions();

    void updateMixerVolumes();
    void updateMixerLayout();
    void updateSwingLabelForMet(std::int64_t line);
    // The "%ld" text of an integer.
    static std::string keyFor(std::int64_t value) { return std::to_string(value); }

    // ------------------------------------------------------------ showing the panel
    // The mixer button turned on or off.
    void loadMixer(bool on);
    void volumeMixerDismissed();
    bool mixerShown() const { return c_.mixerPanel != nullptr; }

    // ------------------------------------------------------------ stored switches
    static bool shouldDisplayVolumeMixer();
    static void volumeMixerShouldBeVisible(bool visible);
    static bool shouldDisplayPracticeEventEditor();
    static void practiceEventEditorShouldBeVisible(bool visible);
    // The practice-event editor's button turned on or off.
    void togglePracticeEventEditor(bool on);

  private:
    LineModelsContext& c_;
};

}  // namespace tickora
