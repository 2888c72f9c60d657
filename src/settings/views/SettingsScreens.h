// Makes the look and sound settings reachable: the pages by name in the
// coordinator's registry (the settings root pushes them), the icon switching
// of the application object, the quick metronome panel as the main screen's
// popover, the support pages (about, diagnostics, the defaults browser, the
// test page), the admin menu, the remote defaults on activation, and the
// settings root as the page `Preferences`.
#pragma once

namespace tickora::settingsscreens {

inline constexpr const char* kAudioSettings = "PanVolMixerSettingsView";
inline constexpr const char* kDisplaySettings = "DisplaySettingsView";
inline constexpr const char* kBigNumbersColors = "BigNumbersColorPickerView";
inline constexpr const char* kPolyrhythmColors = "PolyrhythmColorPickerView";
inline constexpr const char* kAppIcon = "AppIconChooserView";
inline constexpr const char* kVoiceCountLanguage = "VoiceCountLanguageSelection";
// The settings root's "Diagnostics" row; a dismiss action gives it a close button.
inline constexpr const char* kDiagnostics = "DiagnosticsView";

// Run once at launch, after the theme is applied and before the first page shows.
void install();

}  // namespace tickora::settingsscreens
