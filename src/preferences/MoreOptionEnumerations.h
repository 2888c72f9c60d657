// The second group of small closed value sets: polyrhythm and playlist choices,
// the rates display, practice-log filters, reset types, sort orders and the sets
// that other screens identify by raw value alone. Same protocol as the settings
// pickers' options (PickerOption.h); sets without picker texts table their menu
// labels, or nothing.
#pragma once

#include <string>
#include <vector>

#include "preferences/PickerOption.h"

namespace tickora {

enum class PolyrhythmCreationType : std::int64_t {
    simplePolyrhythm = 0,
    polyrhythmTrainer = 1,
    polyrhythmRange = 2
};

enum class StickingReplacementType : std::int64_t { hihatLetters = 0, bothLetters = 1 };

// What a playlist's per-loop tempo change does at its tempo boundary.
enum class BoundaryPassedActionType : std::int64_t {
    doNothing = 0,
    stop = 1,
    reset = 2,
    reverseDirection = 3,
    holdBoundaryTempo = 4,
    reverseThenStop = 5
};

// What the playlist transport does when playback is stopped; notSet is never offered.
enum class PlaylistJumpAction : std::int64_t {
    notSet = -1,
    doNothing = 0,
    jumpToTop = 1,
    jumpToSectionStart = 2,
    jumpToLastStarted = 3
};

enum class LogLengthFilter : std::int64_t { allDurations = 0, longerThan = 1, shorterThan = 2 };

enum class PlaylistItemNoteType : std::int64_t { allCopies = 0, thisItem = 1 };

// What the left edit button of the song-marker screen adds.
enum class VozorEdozavLeftButton : std::int64_t { flag = 0, addSection = 1 };

// A playlist item's action when auto advance reaches it; unassigned is never offered.
enum class SetlistSongActionWhenReached : std::int64_t { play = 0, stop = 1, skip = 2, unassigned = 3 };

enum class RatesDisplayPosition : std::int64_t { fullScreen = 0, pattern = 1, library = 2 };

enum class RatesDisplayType : std::int64_t {
    lines = 0,
    circle = 1,
    concentricCircles = 2,
    separateCircles = 3,
    numbersOnly = 4
};

enum class RatesDisplayTypeNumbers : std::int64_t { numbersOff = 0, counting = 1, staticNumbers = 2 };

// The unit the marker picker divides by.
enum class DivisionType : std::int64_t {
    sixteenthNotes = 0,
    eighthNotes = 1,
    quarterNotes = 2,
    bars = 3,
    reps = 4
};

// The shortest stretch of playing written to the practice log, in seconds;
// nothing is a length no stretch reaches.
enum class MinSecondsToLog : std::int64_t {
    everything = 1,
    tenSeconds = 10,
    twentySeconds = 20,
    thirtySeconds = 30,
    oneMinute = 60,
    twoMinutes = 120,
    fiveMinutes = 300,
    tenMinutes = 600,
    nothing = 10000
};

// How the accent and sticking lists of a rhythm line restart.
enum class AccentResetType : std::int64_t {
    resetOff = 0,
    resetEachNoteGroup = 1,
    resetEachCycle = 2,
    fillCycleWithRests = 3,
    resetVoiceWithNewSound = 4,
    resetEachBar = 5
};

enum class PresetSortBy : std::int64_t {
    recent = 0,
    created = 1,
    bpm = 2,
    name = 3,
    timeSignature = 4,
    songLength = 5
};

enum class PlaylistSortBy : std::int64_t {
    recent = 0,
    created = 1,
    name = 2,
    setlistLength = 3,
    practiceLength = 4
};

enum class GoalsSortBy : std::int64_t { manual = 0, name = 1, date = 2, complete = 3 };

// A simple subdivision the polyrhythm tools lay over rhythm 1's sound slots 10 to 15.
enum class SimpleRhythms : std::int64_t {
    off = 0,
    bar = 1,
    quarterNote = 2,
    eighthNote = 3,
    triplet = 4,
    sixteenthNote = 5
};

// The 18 sound-slot numbers of a rhythm line (indices into its sounds).
enum class StickingNumbers : std::int64_t {};

// Sets whose values only the screens that use them give a meaning to.
enum class TickoraScreenLayout : std::int64_t {};
// What the playlists library is opened for: browsing, or choosing a playlist
// for one of the library's operations.
enum class PlaylistManagerMode : std::int64_t {
    browse = 0,
    insertItems = 1,
    insertLink = 2,
    loadQuickAccess = 3,
    moveItems = 4,
    addPresets = 5
};
enum class LongestLatencyType : std::int64_t {};
enum class IncludeFileAttachment : std::int64_t {};
// The shift-and-randomize tool's locked action is defined with its settings,
// in rhythm/tools/ShuffleDisplaceSettings.h.

// The columns of the practice log's text export, each headed by its label.
enum class PracticeEventColumns : std::int64_t {
    bpm = 0,
    dateCreated = 1,
    note = 2,
    preset = 3,
    seconds = 4,
    playlist = 5,
    startTime = 6,
    endTime = 7
};

// Where an edited playlist-item note comes from (`SetlistSong::appropriateNoteType`);
// 1000 is a value of its own, not a count.
enum class NoteSource : std::int64_t {};

// ---------------------------------------------------------------------------

template <>
struct OptionTraits<PolyrhythmCreationType> {
    static constexpr OptionCase cases[] = {
        {0, "Simple Polyrhythm", ""},
        {1, "Polyrhythm Trainer",
         "A Playlist that counts the Left-side rate, then counts the Right-side rate, then plays both "
         "together"},
        {2, "Polyrhythm Range",
         "Left-side rate:\n \u2022 Remains constant.\nRight-side rate:\n \u2022 Plays  1...specified "
         "rate...1"},
    };
    static constexpr OfferedRange offered{0, 10};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<StickingReplacementType> {
    static constexpr OptionCase cases[] = {
        {0, "R, L, K, H, and lower case r, l",
         "R, L, K, H to represent Right, Left, Kick and Hihat, plus alternate versions of r and l"},
        {1, "R, L, K, B, and lower case r, l",
         "R, L, K, B to represent Right, Left, Kick and Both (double stop), plus alternate versions of r and "
         "l"},
    };
    static constexpr OfferedRange offered{0, 1};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<BoundaryPassedActionType> {
    static constexpr OptionCase cases[] = {
        {0, "Do Nothing", "When a boundary is reached nothing will happen"},
        {1, "Stop", "When a boundary is reached playback will stop"},
        {2, "Reset",
         "When a boundary is reached the tempo will be reset to the starting tempo and playback will "
         "continue"},
        {3, "Reverse Direction", "When a boundary is reached the direction of change will reverse"},
        {4, "Hold boundary tempo", "When a boundary is reached playback will continue at the boundary tempo"},
        {5, "Reverse, then stop",
         "When a boundary is reached the direction of change will reverse and playback will stop when the "
         "original boundary is reached (like a warmup/cooldown)"},
    };
    static constexpr OfferedRange offered{0, 5};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<PlaylistJumpAction> {
    static constexpr std::string_view kExplanation = "What do do when playback is stopped";
    static constexpr OptionCase cases[] = {
        {-1, "notset", kExplanation},
        {0, "Do Nothing", kExplanation},
        {1, "Jump to Top", kExplanation},
        {2, "Jump to Section Start", kExplanation},
        {3, "Jump to Last Started", kExplanation},
    };
    static constexpr OfferedRange offered{0, 3};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<LogLengthFilter> {
    static constexpr OptionCase cases[] = {
        {0, "All Durations", "View all events"},
        {1, "Longer Than", "Filter on events longer than specified duration"},
        {2, "Shorter Than", "Filter on events shorter than specified duration"},
    };
    static constexpr OfferedRange offered{0, 2};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<PlaylistItemNoteType> {
    static constexpr OptionCase cases[] = {
        {0, "All Copies", "Update the text note for all linked Presets"},
        {1, "This Item", "Update the text note for only this Playlist item"},
    };
    static constexpr OfferedRange offered{0, 1};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<VozorEdozavLeftButton> {
    static constexpr OptionCase cases[] = {
        {0, "Add Flag", "The button will add a Flag marker, used to indicate something to revisit"},
        {1, "Add Section", "The button will add a new Section when tapped"},
    };
    static constexpr OfferedRange offered{0, 4};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<SetlistSongActionWhenReached> {
    static constexpr OptionCase cases[] = {
        {0, "PLAY when reached", "When item is reached by auto advance  the item in will play"},
        {1, "STOP when reached", "When item is reached by auto advance  playback will stop"},
        {2, "SKIP when reached",
         "When item is reached by auto advance  the item in will be skipped. Use this if you only want to "
         "hear "
         "the item if you manually select it."},
        {3, "", ""},
    };
    static constexpr OfferedRange offered{0, 2};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<RatesDisplayPosition> {
    static constexpr OptionCase cases[] = {{0, "Full Screen", ""}, {1, "Pattern", ""}, {2, "Library", ""}};
    static constexpr OfferedRange offered{0, 2};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<RatesDisplayType> {
    static constexpr OptionCase cases[] = {
        {0, "Lines", ""},
        {1, "Circle", ""},
        {2, "Concentric Circles", ""},
        {3, "Separate Circles", ""},
        {4, "Numbers Only", ""},
    };
    static constexpr OfferedRange offered{0, 4};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<RatesDisplayTypeNumbers> {
    static constexpr OptionCase cases[] = {{0, "Numbers Off", ""}, {1, "Counting", ""}, {2, "Static", ""}};
    static constexpr OfferedRange offered{0, 2};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<DivisionType> {
    static constexpr OptionCase cases[] = {
        {0, "1/16 Notes", ""}, {1, "1/8 Notes", ""}, {2, "1/4 Notes", ""}, {3, "Bars", ""}, {4, "Reps", ""},
    };
    static constexpr OfferedRange offered{0, 4};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<MinSecondsToLog> {
    static constexpr OptionCase cases[] = {
        {1, "Everything", "Everything will be logged."},
        {10, "10 seconds",
         "Events over 10 seconds will be logged as well as auto-stopped events (e.g. when timer runs out, or "
         "playlist auto advances)"},
        {20, "20 seconds",
         "Events over 20 seconds will be logged as well as auto-stopped events (e.g. when timer runs out, or "
         "playlist auto advances)"},
        {30, "30 seconds",
         "Events over 30 seconds will be logged as well as auto-stopped events (e.g. when timer runs out, or "
         "playlist auto advances)"},
        {60, "1 minute",
         "Events over 1 minute will be logged as well as auto-stopped events (e.g. when timer runs out, or "
         "playlist auto advances)"},
        {120, "2 minutes",
         "Events over 2 minutes will be logged as well as auto-stopped events (e.g. when timer runs out, or "
         "playlist auto advances)"},
        {300, "5 minutes",
         "Events over 5 minutes will be logged as well as auto-stopped events (e.g. when timer runs out, or "
         "playlist auto advances)"},
        {600, "10 minutes",
         "Events over 10 minutes will be logged as well as auto-stopped events (e.g. when timer runs out, or "
         "playlist auto advances)"},
        {10000, "Nothing", "No events will be logged."},
    };
    static constexpr OfferedRange offered{0, 10000};
    static constexpr bool isPickerOption = true;
};

template <>
struct OptionTraits<AccentResetType> {
    static constexpr OptionCase cases[] = {
        {0, "Reset OFF",
         "Each note of the rhythm will play the next entry in your list. When the end of your list reached "
         "it "
         "will loop to the start."},
        {1, "Reset Each Note Group",
         "Tickora will jump back to the start of your list with each new note group. A note group is "
         "something "
         "you entered with a single button press."},
        {2, "Reset Each Cycle",
         "Tickora will jump back to the start of your list when the cycle starts over."},
        {3, "Fill Cycle With Rests",
         "If your list entries don't fill the entire first cycle of notes, the remaining notes will be "
         "assigned "
         "nothing."},
        {4, "Reset Voice With New Sound",
         "For stickings only: This mode restarts the voice counting when a new sound is entered. For "
         "example, "
         "with voice 1-20 assigned to R and L, and the pattern R L L R R R L L L L, you'd get 1,1 2,1 2 3,1 "
         "2 3 "
         "4"},
        {5, "Reset Each Bar", "This mode restarts the list with each new bar."},
    };
    static constexpr OfferedRange offered{0, 6};
    static constexpr bool isPickerOption = true;
};

// Sort orders: the label is the sort menu's entry.
template <>
struct OptionTraits<PresetSortBy> {
    static constexpr OptionCase cases[] = {
        {0, "Recent", ""}, {1, "Created", ""},        {2, "BPM", ""},
        {3, "A-Z", ""},    {4, "Time Signature", ""}, {5, "Song Length", ""},
    };
    static constexpr OfferedRange offered{0, 5};
    static constexpr bool isPickerOption = false;
};

template <>
struct OptionTraits<PlaylistSortBy> {
    static constexpr OptionCase cases[] = {
        {0, "Recent", ""},         {1, "Created", ""},         {2, "A-Z", ""},
        {3, "Setlist Length", ""}, {4, "Practice Length", ""},
    };
    static constexpr OfferedRange offered{0, 4};
    static constexpr bool isPickerOption = false;
};

template <>
struct OptionTraits<GoalsSortBy> {
    static constexpr OptionCase cases[] = {
        {0, "Manual", ""}, {1, "Name", ""}, {2, "Date", ""}, {3, "Complete", ""}};
    static constexpr OfferedRange offered{0, 3};
    static constexpr bool isPickerOption = false;
};

template <>
struct OptionTraits<SimpleRhythms> {
    static constexpr OptionCase cases[] = {
        {0, "Off", ""},      {1, "Bar: ", ""},   {2, "1/4 Note", ""},
        {3, "1/8 Note", ""}, {4, "Triplet", ""}, {5, "1/16 Note", ""},
    };
    static constexpr OfferedRange offered{0, 5};
    static constexpr bool isPickerOption = false;
};

template <>
struct OptionTraits<StickingNumbers> {
    static constexpr OptionCase cases[] = {
        {0, "", ""},  {1, "", ""},  {2, "", ""},  {3, "", ""},  {4, "", ""},  {5, "", ""},
        {6, "", ""},  {7, "", ""},  {8, "", ""},  {9, "", ""},  {10, "", ""}, {11, "", ""},
        {12, "", ""}, {13, "", ""}, {14, "", ""}, {15, "", ""}, {16, "", ""}, {17, "", ""},
    };
    static constexpr OfferedRange offered{0, 17};
    static constexpr bool isPickerOption = false;
};

template <>
struct OptionTraits<TickoraScreenLayout> {
    static constexpr OptionCase cases[] = {{0, "", ""}, {1, "", ""}, {2, "", ""}};
};

template <>
struct OptionTraits<PlaylistManagerMode> {
    static constexpr OptionCase cases[] = {{0, "", ""}, {1, "", ""}, {2, "", ""},
                                           {3, "", ""}, {4, "", ""}, {5, "", ""}};
};

template <>
struct OptionTraits<LongestLatencyType> {
    static constexpr OptionCase cases[] = {{0, "", ""}, {1, "", ""}, {2, "", ""}, {3, "", ""}, {4, "", ""}};
};

template <>
struct OptionTraits<IncludeFileAttachment> {
    static constexpr OptionCase cases[] = {{0, "", ""}, {1, "", ""}, {2, "", ""}};
};

template <>
struct OptionTraits<PracticeEventColumns> {
    static constexpr OptionCase cases[] = {
        {0, "BPM", ""},     {1, "Date Created", ""}, {2, "Note", ""},       {3, "Preset", ""},
        {4, "Seconds", ""}, {5, "Playlist", ""},     {6, "Start Time", ""}, {7, "End Time", ""},
    };
};

template <>
struct OptionTraits<NoteSource> {
    static constexpr OptionCase cases[] = {
        {0, "", ""}, {1, "", ""}, {2, "", ""}, {3, "", ""}, {1000, "", ""}};
};

// ---------------------------------------------------------------------------

// The attribute a library list sorts by, and the one its sections are keyed by.
struct SortAttributes {
    std::string_view sortedBy;
    std::string_view sectionedBy;
};
SortAttributes sortAttributes(PresetSortBy order);
SortAttributes sortAttributes(PlaylistSortBy order);

// The label of a simple subdivision; the bar choice shows whether the bar click is on.
std::string simpleRhythmLabel(SimpleRhythms rhythm, bool barIsOn);
// The sound slots among 10 to 15 set to volume 100; the others go to 0.
std::vector<int> slotsAtFullVolume(SimpleRhythms rhythm);

// The playlist cell shows its notes marker unless the source is 0, 1000 or none.
bool showsNotesMarker(std::optional<NoteSource> source);

}  // namespace tickora
