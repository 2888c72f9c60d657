// The mixer's faders as the main screen applies them. A fader reports a tag;
// while it moves, the tag's change goes to the engine at once (single words of
// the engine record, which the callback reads whole, from the next frame); when
// it is released, the value is written into the loaded preset (or its undo copy,
// so that a mixer move is no unsaved change when the settings say so) and, when
// the loaded playlist allows it, into the playlist's other items. The master
// volume lives outside presets, in the settings; the pans and the volume limit
// come from the settings screen as notifications. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "main/state/LineModelsContext.h"
#include "platform/NotificationCenter.h"

namespace tickora {

inline constexpr const char* kDefault_MasterVolKey = "kDefault_MasterVolKey";
inline constexpr const char* kLineLinkMet0Key = "presetKey_lineLinkMet0";
inline constexpr const char* kLineLinkMet1Key = "presetKey_lineLinkMet1";

// Fader tags.
enum MixerFaderTag : std::int64_t {
    kTagFirstOverlaySound = 9,
    kTagLastOverlaySound = 16,
    kTagMasterVolume = 101,
    kTagBigNumbers = 103,
    kTagRhythm1LineA = 104,
    kTagRhythm1LineB = 105,
    kTagRhythm2LineA = 106,
    kTagRhythm2LineB = 107,
    kTagRhythm1FirstLetter = 108,
    kTagRhythm1LastLetter = 115,
    kTagRhythm2FirstLetter = 116,
    kTagRhythm2LastLetter = 123,
    kTagRhythm1Accent = 201,
    kTagRhythm2Accent = 202,
    kTagRhythm1Swing = 301,
    kTagRhythm2Swing = 302,
    kTagRhythm1Delay = 351,
    kTagRhythm2Delay = 352,
    kTagNoLabel = 400,
};

class MixerVolumes {
  public:
    static constexpr float kGainNumerator = 102.0f;

    explicit MixerVolumes(LineModelsContext& context) : c_(context) {}

    // ------------------------------------------------------------ the mixer's delegate
    void volumeWillChangeForFaderLabel(const std::string& text, std::int64_t tag,
                                       const std::string& fontName);
    void volumeValueChangedTo(std::int64_t value, std::int64_t tag);
    void volumeValueFinishedAt(std::int64_t value, std::int64_t tag);
    void volumeMixerDismissed();

    // ------------------------------------------------------------ engine setters
    void setOverlayVolumeForIndex(std::int64_t role, std::int64_t volume);
    void setLetterVolumeForMet(std::int64_t line, std::int64_t letter, std::int64_t volume);
    // Hand line 1 or 2 of rhythm `line`: the panel, the preset, the engine.
    void setVolumeForMetronome(std::int64_t line, std::int64_t handLine, std::int64_t volume);
    void setMetronomeVolumesTo(std::int64_t volume, const std::vector<std::int64_t>& tags);
    void setAllSoundVolumesToMaxForMetronome(std::int64_t line);

    // ------------------------------------------------------------ master volume
    float masterVolume();
    // 0-100.
    void setMasterVolume(std::int64_t value);
    void saveMasterVolume();
    void updateMixerFromSystemVolume();

    // ------------------------------------------------------------ pans and the volume limit
    void panChanged(const Notification& notification);
    void panChanged(std::int64_t item, double value);

    // ------------------------------------------------------------ giant fader and mixer lock
    void showGiantFaderForFader(std::int64_t tag);
    void giantFaderDidFinish();
    std::optional<std::int64_t> nextFaderFromFaderTag(std::int64_t tag);
    std::optional<std::int64_t> previousFaderFromFaderTag(std::int64_t tag);
    void setMixerLock(bool on);
    bool isMixerLockOn();

    // ------------------------------------------------------------ sound sets
    void changeSoundsForMet(std::int64_t line);
    void soundAssignmentViewControllerDidCancel();
    void soundAssignmentViewControllerDidFinishWithSoundsets();

    static bool lineLinkIsOn(std::int64_t line);

    // Swing of rhythm `line` at `percent`, heard at once: the engine, the line, its label.
    void applySwing(std::int64_t line, std::int64_t percent);

  private:
    void delayFromMixer(std::int64_t line, std::int64_t value);
    void showValue(std::int64_t value);
    void moveFader(std::int64_t value, std::int64_t position);

    LineModelsContext& c_;
};

}  // namespace tickora
