// The playlist item menu's sub-menus for the chosen items: what happens when an
// item is reached during auto-advance and which cue announces it, moving items
// to another playlist, arranging and sorting them, and setting, ramping or
// randomising their timers, tempos and repetitions. Each builder returns a menu
// description, a single action, or nothing; the actions copy the items they
// act on into `setlistSongsToPerformActionOn` before opening a picker.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "main/state/MenuDescription.h"

namespace tickora {

class LibraryChosenItems;

inline constexpr const char* kAutoAdvanceOptions = "AutoAdvance Options";
inline constexpr const char* kPlayWhenReached = "PLAY When Reached";
inline constexpr const char* kStopWhenReached = "STOP When Reached";
inline constexpr const char* kSkipWhenReached = "SKIP When Reached";
inline constexpr const char* kCueSoundOff = "Cue Sound OFF";
inline constexpr const char* kCueSoundPresetName = "Cue Sound PRESET NAME";
inline constexpr const char* kChooseCueSound = "Choose Cue Sound";
inline constexpr const char* kArrangeMenu = "Arrange";
inline constexpr const char* kDrag = "Drag";
inline constexpr const char* kDragInSelectModeReason = "Already selecting: drag the items by their handles";
inline constexpr const char* kArrangeSections = "Arrange Sections";
inline constexpr const char* kMoveSectionTo = "Move Section to ";
inline constexpr const char* kArrangeSectionsAt = "Arrange Sections at ";
inline constexpr const char* kMoveItemTo = "Move Item to ";
inline constexpr const char* kArrangeItemsAt = "Arrange Items at ";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kBottom = "Bottom";
inline constexpr const char* kSortAZ = "Sort A-Z";
inline constexpr const char* kTimerMenu = "Timer";
inline constexpr const char* kTempoMenu = "Tempo";
inline constexpr const char* kRepsMenu = "Reps";
inline constexpr const char* kSetTimerFormat = "Set Timer%@";
inline constexpr const char* kSetTempoFormat = "Set Tempo%@";
inline constexpr const char* kSetReps = "Set Reps";
inline constexpr const char* kSetSectionTimers = "Set Section Timers";
inline constexpr const char* kSetSectionTempos = "Set Section Tempos";
inline constexpr const char* kSetSectionReps = "Set Section Reps";
inline constexpr const char* kRampTimers = "Ramp Timers";
inline constexpr const char* kRandomTimers = "Random Timers";
inline constexpr const char* kRampTempos = "Ramp Tempos";
inline constexpr const char* kRandomTempos = "Random Tempos";
inline constexpr const char* kApplyMetricModulation = "Apply Metric Modulation";
inline constexpr const char* kRampReps = "Ramp Reps";
inline constexpr const char* kRandomReps = "Random Reps";
inline constexpr const char* kNothingSelectedMenu = "Nothing Selected";
inline constexpr const char* kSelectAllAction = "Select All";
inline constexpr const char* kDeleteAction = "Delete";
inline constexpr const char* kChangeSounds = "Change Sounds";
inline constexpr const char* kSelectAllBetween = "Select All Between";
inline constexpr const char* kChainPresetsTogether = "Chain Presets Together";
inline constexpr const char* kItemsCountFormat = "%ld items";
inline constexpr const char* kTimerForChosenDescription =
    "Choose a timer value to apply to the selected items in the Playlist.";

class LibraryItemMenus {
  public:
    using Items = std::vector<SetlistSong::Ptr>;
    // What a reached item does during auto-advance.
    enum WhenReached : std::int64_t { kPlayWhenReachedAction = 0, kStopWhenReachedAction = 1, kSkipWhenReachedAction = 2 };

    LibraryItemMenus(LibraryScreenContext& context, LibraryChosenItems& owner) : c_(context), owner_(owner) {}

    MenuItem autoAdvanceMenu();
    std::optional<MenuItem> moveItemMenu();
    std::optional<MenuItem> arrangeMenuOnlySectionsSelected(bool onlySections);
    std::optional<MenuItem> timerMenuOnlySectionsSelected(bool onlySections);
    std::optional<MenuItem> tempoMenuOnlySectionsSelected(bool onlySections);
    std::optional<MenuItem> repMenuOnlySectionsSelected(bool onlySections);

    void arrangeShouldBeAtTop(bool top) { arrangeShouldBeAtTop(top, false); }
    void arrangeShouldBeAtTop(bool top, bool arrangingSections);
    void arrangeAlphabeticallyAndSortInPlace(bool inPlace, bool placeAtTopIfNotInPlace);

    // The selected items without system rows, in selection order.
    Items selectedSetlistSongsMinusSystemItems();
    // The items a timer, tempo or repetition menu acts on.
    Items chosenForValueMenus(bool onlySections);

  private:
    void finishItemAction();
    void finishArranging();
    // "" for one item, "s" for more.
    static std::string plural(std::size_t count) { return count >= 2 ? "s" : ""; }
    LibraryScreenContext& c_;
    LibraryChosenItems& owner_;
};

}  // namespace tickora
