// The timing options of the loaded playlist: a sheet that sets the repetitions,
// timers or tempos of the whole playlist, the loaded section, the selected
// sections or the selected items, and fits the playlist to a total time; the
// duration picker that collects the times; the tempo-automation page; and the
// library's reaction to a change of its size. Main thread.
#pragma once

#include <memory>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kSetAllReps = "Set All Reps";
inline constexpr const char* kSetAllTimers = "Set All Timers";
inline constexpr const char* kSetAllTempos = "Set All Tempos";
inline constexpr const char* kSetRepsForSection = "Set Reps for Section";
inline constexpr const char* kSetTimersForSection = "Set Timers for Section";
inline constexpr const char* kSetTempoForSection = "Set Tempo for Section";
inline constexpr const char* kSetRepsForSelected = "Set Reps For Selected";
inline constexpr const char* kSetTimerForSelected = "Set Timer for Selected";
inline constexpr const char* kSetTempoForSelected = "Set Tempo for Selected";
inline constexpr const char* kSetFirstLoopTimeRelative = "Set First Loop Time (relative)";
inline constexpr const char* kSetFirstLoopTimeEven = "Set First Loop Time (even)";
inline constexpr const char* kSetTotalTime = "Set Total Time";
inline constexpr const char* kTimerForEveryItemDescription =
    "Choose a timer value to apply to every item in the Playlist.";
inline constexpr const char* kFirstLoopRelativeDescription =
    "Choose the total time you want one loop of the Playlist to take.\n\nPresets in the list will be updated based on their current relative length.";
inline constexpr const char* kFirstLoopEvenDescription =
    "Choose the total time you want one loop of the Playlist to take.\n\nThe time will be split evenly between the Playlist items.";
inline constexpr const char* kTotalTimeDescription =
    "Choose the total time you want all loops of the Playlist to take.\n\nThe time will be split evenly between the Playlist items.";

class LibraryTiming {
  public:
    // What the duration picker's time is for.
    enum TimePickerCaller : std::int64_t {
        kAllTimers = 0,
        kTimerOfChosenItems = 1,
        kOneLoopEvenly = 2,
        kOneLoopRelatively = 3,
        kAllLoopsEvenly = 4,
    };
    // Which items the timing options act on.
    enum Scope : std::int64_t { kWholePlaylist = 1, kLoadedSection = 2, kSelectedSections = 3, kSelectedItems = 4 };
    // A width under this ends an active search.
    static constexpr double kNarrowestSearchWidth = 15.0;
    static constexpr double kQuickAccessResizeDelay = 0.2;

    explicit LibraryTiming(LibraryScreenContext& context) : c_(context) {}

    Scope itemsPlaylistWillModify();
    std::vector<SetlistSong::Ptr> actionBlockSetlistSongsForType(Scope scope);

    void playlistTimingOptions();
    void callTimePicker(std::int64_t caller, const std::string& description);
    void timePickerMinsAndSecondsIsDoneforCaller(std::int64_t caller, std::int64_t seconds);
    void playlistTempoAutomation();
    void tempoAutomationTableViewControllerDelegateDidCancel();
    void libraryDimensionsChanged(double width, double height);

  private:
    // Delayed work checks it: the screen may be gone when the delay ends.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    LibraryScreenContext& c_;
    std::pair<double, double> previousLibraryDimensions_{0.0, 0.0};
};

}  // namespace tickora
