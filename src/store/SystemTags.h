// Names shared by every label of the store. A label whose firstLetter is ".s" is a
// system tag: a hidden on/off flag of the preset or playlist that carries it
// (present means on). Every other label is a user label, whose firstLetter is
// the upper-cased first character of its name.
#pragma once

#include <array>
#include <string>

namespace tickora {

inline constexpr const char* kSystemTagMarker = ".s";

// System tags; each value is its own name.
inline constexpr const char* kTag_GoalIsSet = "kTag_GoalIsSet";                // presets and playlists
inline constexpr const char* kTag_CountInSystemTag = "kTag_CountInSystemTag";  // presets
inline constexpr const char* kTag_MixerLock = "kTag_MixerLock";                // playlists
// Presets that are administrator links carry the system tag named by this icon character.
inline constexpr const char* kTag_AdminLink = "\uF08E";
// The sound-set presets of each kind of line.
inline constexpr const char* kTag_MetSoundSets = "\U0001F508[Met]";  // 🔈[Met]
inline constexpr const char* kTag_SeqSoundSets = "\U0001F508[Seq]";  // 🔈[Seq]

// Built-in user labels.
inline constexpr const char* kTag_Favourites = "\u2B50\uFE0F";   // ⭐️
inline constexpr const char* kTag_Desktop = "\U0001F5A5";        // 🖥
inline constexpr const char* kTag_QuickAccess = "\u26A1\uFE0F";  // ⚡️
inline constexpr const char* kTag_Goal = "\U0001F3AF";           // 🎯 (items with a practice goal)
inline constexpr const char* kTag_Library = "\U0001F4DA";        // 📚
inline constexpr const char* kTag_Imported = "\U0001F4E5";       // 📥
inline constexpr const char* kTag_MusicIcon = "\uF001";          // the icon font's music glyph
inline constexpr const char* kTag_Statistics = "\U0001F4CA";     // 📊 (cleared away at every start)

// User labels that only the program attaches: clearing the user labels of a preset
// or playlist keeps them.
inline constexpr std::array<const char*, 5> kReservedLabels{kTag_Goal, kTag_Library, kTag_Imported,
                                                            kTag_QuickAccess, kTag_MusicIcon};

// Posted on the main queue after the label clean-up has saved.
inline constexpr const char* kNC_tagsCleanedGoalsUpdated = "kNC_tagsCleanedGoalsUpdated";

inline bool isSystemTagFirstLetter(const std::string& firstLetter) {
    return firstLetter == kSystemTagMarker;
}

}  // namespace tickora
