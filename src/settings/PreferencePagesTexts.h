// The texts of the small preference pages the settings root pushes (auto save,
// make lefty, launch, tempo, forScore, count-in), and the count-in page's
// number-agreeing labels and footers. Every control on these pages binds
// straight to Preferences; nothing here stores anything.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

namespace autosavesettings {
// Each page's texts sit in their own namespace, so every page can call its title kTitle without a
// clash.
inline constexpr const char* kTitle = "Auto Save";
inline constexpr const char* kHeader = "Auto Save Copies";
// Shown under the three copy rows. The doubled newlines leave a blank line between paragraphs.
inline constexpr const char* kFooter =
    "\"Copies\" are Presets that share a name.\n\n"
    "When choosing Update Copies from the Preset name menu, you have the option to update linked copies in "
    "other Playlists and the Preset Library.\n\n"
    "By default, Tickora will ask you if you want to save changes for each of these possibilities.\n\n"
    "If you prefer not to be asked every time, you can choose to \"Always Save\" or \"Never Save\" above.";
inline constexpr const char* kPresetLibrary = "Copy in Preset Library";
inline constexpr const char* kSamePlaylist = "Copies in same Playlist";
inline constexpr const char* kOtherPlaylists = "Copies in other Playlists";
}  // namespace autosavesettings

namespace makeleftysettings {
// The make-lefty page needs only its title here.
inline constexpr const char* kTitle = "Make Lefty";
}

namespace launchsettings {
inline constexpr const char* kTitle = "Launch Settings";
inline constexpr const char* kLoadWithMetronomePreset = "Load with Metronome Preset";
inline constexpr const char* kOpenToGoalsDashboard = "Open to Goals Dashboard";
}  // namespace launchsettings

namespace temposettings {
inline constexpr const char* kTitle = "Tempo Settings";
inline constexpr const char* kNudge = "Tempo Nudge (+/-)";
inline constexpr const char* kNudgeHold = "Tempo Nudge (Long Press)";
inline constexpr const char* kUseMainNudge = "Use Main Nudge";
// Adjacent string literals join with no added space, so each piece carries its own trailing space.
inline constexpr const char* kUseMainNudgeFooter =
    "When this is off, Playlist nudge buttons will increment by 1bpm. NOTE: Remote Control Devices use "
    "Playlist Nudge setting";
inline constexpr const char* kTapTempoHeader = "Tap Tempo";
inline constexpr const char* kTapTempoFooter =
    "When Tap Tempo is enabled on the main page, you must tap and hold the tempo display to bring up the "
    "keypad.";
inline constexpr const char* kTapSound = "Tap Sound";
inline constexpr const char* kTapTempoOnMainPage = "Tap Tempo on Main Page";
inline constexpr const char* kDecimalTempoHeader = "Decimal Tempo";
inline constexpr const char* kDecimalTempoFooter =
    "If you want to specify tempos with decimal points, turn this on.";
inline constexpr const char* kDecimalTempo = "Decimal Tempo";
}  // namespace temposettings

namespace forscoresettings {
inline constexpr const char* kTitle = "forScore Settings";
inline constexpr const char* kViewHelpDocs = "View Help Docs";
inline constexpr const char* kHelpPageKey = "URL_HelpForScore";
inline constexpr const char* kHelpFooter =
    "Learn how to integrate with forScore, or contact us if you\u2019d like to use a different app that "
    "supports deep links.";
inline constexpr const char* kMenuItemHeader = "forScore Menu Item";
inline constexpr const char* kMenuItem = "forScore Menu Item";
// Three lines joined by single newlines: what the item does, what the clipboard must hold, and a
// closing note.
inline constexpr const char* kMenuItemFooter =
    "When enabled, this allows you to add a forScore chart directly from your clipboard by long pressing a "
    "Preset.\n"
    "The clipboard must either contain the exact chart title or a full 'forScore://path...' deep link.\n"
    "Note: It\u2019s recommended to turn this off once you\u2019re done adding charts.";
inline constexpr const char* kSplitViewHeader = "Auto Load in Split View";
inline constexpr const char* kAutoLoad = "Auto-load forScore Links";
inline constexpr const char* kSplitViewFooter =
    "When enabled, external forScore links will automatically open in the Split View (or in forScore if "
    "you're using Tickora on a mac).";
}  // namespace forscoresettings

namespace countinsettings {
inline constexpr const char* kTitle = "Count-In Settings";
inline constexpr const char* kPresetHeader = "Preset Count-In";
inline constexpr const char* kCountInBars = "Count-In Bars";
// The label presetCountInChoice gives for zero bars.
inline constexpr const char* kOff = "Off";
// The whole text of presetFooter when the count is zero or below.
inline constexpr const char* kNoCountIn = "No Count-In will be played when playing Presets";
inline constexpr const char* kPlaylistHeader = "Playlist Count-In";
inline constexpr const char* kDefaultBars = "Default Bars for Auto-Count-In";
inline constexpr const char* kSkipCountIns = "Skip Count-Ins";
// The fixed start of playlistFooter; one of the next two sentences is appended straight after it.
inline constexpr const char* kPlaylistFooter =
    "The default number of bars to use when adding a Count-In to a Playlist item.";
// Appended when count-ins are skipped while auto-advancing.
inline constexpr const char* kSkippedWhenAdvancing =
    "Count-Ins will be skipped when AutoAdvancing. To hear a count-in you'll have to manually select it.";
// Appended when count-ins are played while auto-advancing.
inline constexpr const char* kPlayedWhenAdvancing = "Count-ins will be played when AutoAdvancing.";

// "1 bar", "2 bars": the noun agrees with the number (English: singular only for 1).
std::string barsText(std::int64_t bars);
// A choice of the "Count-In Bars" picker: "Off" for 0.
std::string presetCountInChoice(std::int64_t bars);
// Zero or below gives kNoCountIn. Otherwise the barsText count leads a fixed sentence, e.g. "3
// bars of count-in will be played before a Preset begins…".
std::string presetFooter(std::int64_t bars);
// Gives kPlaylistFooter followed by the skipped sentence when skipWhenAdvancing is true, or the
// played sentence when it is false.
std::string playlistFooter(bool skipWhenAdvancing);
}  // namespace countinsettings

}  // namespace tickora
