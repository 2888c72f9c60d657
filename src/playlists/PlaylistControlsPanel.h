// The rules of the playlist settings sheet without its widgets: which rows show
// for the model's current values, the texts of rows, footers and picker entries,
// and the boundary keypad's round trip (which boundary it edits, what it starts
// from, where its number goes). The sheet's widget draws what these answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "playlists/PlaylistControlsModel.h"

namespace tickora {

class PlaylistControlsPanel {
  public:
    // The sheet's rows, top to bottom; a row whose condition is false is absent.
    enum class Row {
        defaultPlaylistNote,  // only for the default playlist
        autoAdvance,          // always
        playWhenAdvancing,    // auto advance on
        onStop,               // auto advance and play when advancing on
        cues,                 // the same
        looping,              // the same
        tempoChange,          // looping active
        boundaries,           // looping active and the tempo change on
        boundaryAction,       // boundaries active
    };

    static constexpr const char* kTitle = "Playlist Settings";
    static constexpr const char* kDone = "Done";
    static constexpr const char* kDefaultPlaylistNote =
        "NOTE: You are editing the Default Playlist. The Auto Tempo Change settings you choose will be used "
        "as the defaults when you apply the 'AutoTempoChange' action to a Preset";
    static constexpr const char* kAutoAdvanceFooter =
        "Move to the next item in the list when the current one ends. NOTE: if a Playlist item is set to "
        "'Loop', Auto Advancing won't happen.";
    static constexpr const char* kPlayWhenAdvancingFooter =
        "Whether to continue playing when moving to the next item in the list.";
    // The desktop's speech has no brand name to give.
    static constexpr const char* kCuesFooter =
        "Voice Announce Item will read out the item in the Playlist. If 1 Bar Before is on, it will be "
        "announced a bar early.";
    static constexpr const char* kLoopingFooter = "Jump to the top of the Playlist when it reaches the end.";
    static constexpr const char* kOnStopHeader = "On Stop";
    static constexpr const char* kActionHeader = "Action";
    static constexpr const char* kMinLabel = "Min: ";
    static constexpr const char* kMaxLabel = "Max: ";
    static constexpr std::int64_t kMostRepeats = 100;
    static constexpr std::int64_t kLeastAmount = 1;
    static constexpr std::int64_t kMostAmount = 50;

    // The note over the default playlist's settings. The default playlist may
    // carry another name (the demo playlist takes its place): the note then
    // names it, so the user knows which playlist the settings belong to.
    static std::string defaultPlaylistNote(const std::string& playlistName);
    static std::vector<Row> visibleRows(const PlaylistControlsModel& model, bool isDefaultPlaylist);
    // Rows inside rows: "1 Bar Before", "Repeats", the two segmented pickers
    // with "Amount", and "Check" with the boundaries.
    static bool showsOneBarBefore(const PlaylistControlsModel& m) { return m.isVoiceAnnounceActive(); }
    static bool showsRepeats(const PlaylistControlsModel& m) { return m.isLoopingActive(); }
    static bool showsChangeSettings(const PlaylistControlsModel& m) { return m.bpmChangeEnabled(); }
    static bool showsBoundaryDetails(const PlaylistControlsModel& m) { return m.isTempoBoundaryActive(); }

    // "Loop" for 0, else the number.
    static std::string repeatsTitle(std::int64_t repeats);
    // "5bpm" or "5%".
    static std::string amountTitle(std::int64_t amount, bool percent);
    // "120 bpm" or "80 %".
    static std::string boundaryValueText(std::int64_t value, bool percent);
    static std::string boundariesFooter(bool percent);

    // A tap on the minimum or the maximum opens the keypad for it.
    static void beginEditingBoundary(PlaylistControlsModel& model, PlaylistControlsModel::ActiveField field);
    // What the keypad starts from: the active boundary, or "0".
    static std::string keypadInitialText(const PlaylistControlsModel& model);
    // The keypad's number goes to the active boundary (whose observer corrects
    // the pair); the keypad closes either way and the field stays active.
    static void keypadCompleted(PlaylistControlsModel& model, std::int64_t number);
};

}  // namespace tickora
