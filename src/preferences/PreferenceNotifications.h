// The notifications the settings post when certain settings are assigned, and the
// user-info keys they carry. Each text is the name itself. Three settings announce
// themselves under their own key (PreferenceKeys.h): "kDefault_statusBarVisible",
// "kDefault_audioBusEnabled", and "kDefault_Seq1CircleColor" for all three circle
// colours.
#pragma once

namespace tickora {

// A pan or the volume limit changed. User info: kNC_panItemToUpdate (0 rhythm 1,
// 1 rhythm 2, 2 the overlay, 3 the volume limit) and kNC_panValue (the level).
inline constexpr const char* kNC_panChanged = "kNC_panChanged";
inline constexpr const char* kNC_panItemToUpdate = "kNC_panItemToUpdate";
inline constexpr const char* kNC_panValue = "kNC_panValue";

// Mixing with other applications' audio changed: the audio session is set up again.
inline constexpr const char* kAudioSession_reset = "kAudioSession_reset";

// One of the big-numbers colours changed.
inline constexpr const char* kNC_updateBigNumbersColors = "kNC_updateBigNumbersColors";

// Posted on every orientation query of the settings facade, with the facade as object.
inline constexpr const char* kNC_rotationAttempted = "kNC_rotationAttempted";

// Which level a kNC_panChanged names.
enum class PanItem : int { seq0Pan = 0, seq1Pan = 1, metronomePan = 2, volumeLimitingFactor = 3 };

}  // namespace tickora
