// The audio settings page's texts and its one rule of its own, the pan
// description. The controls bind straight to Preferences, which stores each
// change and posts what makes the engine follow at once ("kNC_panChanged",
// "kAudioSession_reset"); the page itself only posts "kNC_preferencesUpdated"
// when it goes away.
#pragma once

#include <string>

namespace tickora::mixersettings {

inline constexpr const char* kTitle = "Audio Settings";
inline constexpr const char* kAudioModeHeader = "Audio Mode";
inline constexpr const char* kMixAudioWithOthers = "Mix Audio With Others";
inline constexpr const char* kMixOnFooter =
    "ON = Tickora can be played over the top of other music, but the desktop's media controls and media keys "
    "don't control Tickora.";
inline constexpr const char* kMixOffFooter =
    "OFF = The desktop's media controls and media keys control Tickora while it plays.";
inline constexpr const char* kMasterHeader = "Master Volume Fader";
inline constexpr const char* kMasterFooter =
    "When ON, the Master Fader will control the device volume and vice versa.";
inline constexpr const char* kLinkToDeviceVolume = "Link to Device Volume";
inline constexpr const char* kRhythm1Pan = "Rhythm 1 Pan";
inline constexpr const char* kRhythm2Pan = "Rhythm 2 Pan";
inline constexpr const char* kMetronomePan = "Metronome Pan";
inline constexpr const char* kMaxVolumeHeader = "Max Volume";
inline constexpr const char* kMaxVolumeFooter = "Reduce the overall volume";
inline constexpr float kMaxVolumeLowest = 0.5f;
inline constexpr float kMaxVolumeHighest = 1.0f;
inline constexpr float kSliderStep = 0.01f;
inline constexpr const char* kHapticFeedback = "Haptic Feedback";
inline constexpr const char* kAudiobusHeader = "Audiobus";
inline constexpr const char* kAudiobusFooter =
    "When ON, Tickora will work with AudioBus. Changing the setting requires restarting Tickora.";
inline constexpr const char* kAudiobusSupport = "AudioBus support";
inline constexpr const char* kShortSoundsHeader = "Short Sounds";
inline constexpr const char* kShortSoundsFooter =
    "When ON, keyboard and bass sounds will play as staccato notes.";
inline constexpr const char* kShortSounds = "Short Sounds";
// The row that opens the voice-count language page, last on the page.
inline constexpr const char* kVoiceCountLanguage = "Voice Count Language";

// The footer of "Mix Audio With Others" for its value.
inline const char* mixFooter(bool mixOn) {
    return mixOn ? kMixOnFooter : kMixOffFooter;
}

// "Centered" from 0.48 to 0.52, else the integer percentage toward the side
// ("50% Right", "6% Left"), computed in single precision as the stored value is.
std::string panDescription(float value);

// Where a slider of `steps` whole steps (0 to 100 for 0.0 to 1.0) puts a value.
float valueForSliderPosition(int position, float lowest, float highest);
int sliderPositionForValue(float value, float lowest, float highest);

}  // namespace tickora::mixersettings
