// The loaded playlist's transport settings, cached for the process so that the
// transport, the main screen and the engine's main-thread handlers read them on
// every playlist step without the store. Everything is class-level: no instance
// is used.
//
// `updateWithPlaylistWithPlaylist` refreshes the cache from the loaded playlist
// through a read-only settings model, so the cache and the settings sheet load
// a playlist by the same rules. Between refreshes the library screen's
// transport writes its three one-shot flags and the signed tempo change per loop
// (reversed or held at a boundary); the next refresh restores the change.
// The class also composes the two texts of the library's playlist controls row.
//
// The values the transport steps with live in one `PlaylistTransportSettings`,
// which `port()` hands to the library screen, so there is a single copy.
// Main thread only; nothing here is stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "library/screen/PlaylistStatePort.h"

namespace tickora {

class Setlist;

class PlaylistState {
  public:
    // Cached playlist settings.
    static bool autoAdvance() { return t().autoAdvance; }
    static void setAutoAdvance(bool v) { t().autoAdvance = v; }
    static bool playWhenAdvancing() { return t().playWhenAdvancing; }
    static void setPlayWhenAdvancing(bool v) { t().playWhenAdvancing = v; }
    static std::int64_t countInReps() { return t().countInReps; }
    static void setCountInReps(std::int64_t v) { t().countInReps = v; }
    static bool playSoundWhenAdvancing() { return t().playSoundWhenAdvancing; }
    static void setPlaySoundWhenAdvancing(bool v) { t().playSoundWhenAdvancing = v; }
    static bool playSoundWhenLooping() { return t().playSoundWhenLooping; }
    static void setPlaySoundWhenLooping(bool v) { t().playSoundWhenLooping = v; }
    static bool voiceCue34() { return x().voiceCue34; }
    static void setVoiceCue34(bool v) { x().voiceCue34 = v; }
    static bool autoVoiceCue() { return t().autoVoiceCue; }
    static void setAutoVoiceCue(bool v) { t().autoVoiceCue = v; }
    static bool cue1Bar() { return t().cue1Bar; }
    static void setCue1Bar(bool v) { t().cue1Bar = v; }
    // 0 none, 1 to 3 the playlist's jump actions.
    static std::int64_t jumpAction() { return x().jumpAction; }
    static void setJumpAction(std::int64_t v) { x().jumpAction = v; }
    static bool setlistLoopingEnabled() { return t().setlistLoopingEnabled; }
    static void setSetlistLoopingEnabled(bool v) { t().setlistLoopingEnabled = v; }
    // 0 loops without end.
    static std::int64_t loopNumber() { return t().loopNumber; }
    static void setLoopNumber(std::int64_t v) { t().loopNumber = v; }
    static bool bpmChangeEnabled() { return t().bpmChangeEnabled; }
    static void setBpmChangeEnabled(bool v) { t().bpmChangeEnabled = v; }
    static bool tempoBoundaryEnabled() { return t().tempoBoundaryEnabled; }
    static void setTempoBoundaryEnabled(bool v) { t().tempoBoundaryEnabled = v; }
    // The signed change per loop, in BPM or percentage points; the magnitude
    // 1000 steps to the next standard tempo marking.
    static std::int64_t bpmChange() { return t().bpmChange; }
    static void setBpmChange(std::int64_t v) { t().bpmChange = v; }
    static bool bpmChangeIsNegative() { return x().bpmChangeIsNegative; }
    static void setBpmChangeIsNegative(bool v) { x().bpmChangeIsNegative = v; }
    static bool usePercent() { return t().usePercent; }
    static void setUsePercent(bool v) { t().usePercent = v; }
    static bool usePercentForBoundary() { return t().usePercentForBoundary; }
    static void setUsePercentForBoundary(bool v) { t().usePercentForBoundary = v; }
    static std::int64_t tempoBoundaryMin() { return t().tempoBoundaryMin; }
    static void setTempoBoundaryMin(std::int64_t v) { t().tempoBoundaryMin = v; }
    static std::int64_t tempoBoundaryMax() { return t().tempoBoundaryMax; }
    static void setTempoBoundaryMax(std::int64_t v) { t().tempoBoundaryMax = v; }
    // 0 to 5, the boundary actions.
    static std::int64_t tempoBoundaryActionType() { return t().tempoBoundaryActionType; }
    static void setTempoBoundaryActionType(std::int64_t v) { t().tempoBoundaryActionType = v; }
    static bool showAccentFaderForAllItems() { return x().showAccentFaderForAllItems; }
    static void setShowAccentFaderForAllItems(bool v) { x().showAccentFaderForAllItems = v; }

    // Which settings rows apply, as of the last refresh.
    static bool showPlayWhenAdvancing() { return x().showPlayWhenAdvancing; }
    static void setShowPlayWhenAdvancing(bool v) { x().showPlayWhenAdvancing = v; }
    static bool showPlayWhenAdvancingSettings() { return x().showPlayWhenAdvancingSettings; }
    static void setShowPlayWhenAdvancingSettings(bool v) { x().showPlayWhenAdvancingSettings = v; }
    static bool show1BarBefore() { return x().show1BarBefore; }
    static void setShow1BarBefore(bool v) { x().show1BarBefore = v; }
    static bool showPlaylistLoopingToggle() { return x().showPlaylistLoopingToggle; }
    static void setShowPlaylistLoopingToggle(bool v) { x().showPlaylistLoopingToggle = v; }
    static bool showPlaylistLoopingSettings() { return x().showPlaylistLoopingSettings; }
    static void setShowPlaylistLoopingSettings(bool v) { x().showPlaylistLoopingSettings = v; }
    static bool showTempoChangeSettings() { return x().showTempoChangeSettings; }
    static void setShowTempoChangeSettings(bool v) { x().showTempoChangeSettings = v; }
    static bool showBoundarySettings() { return x().showBoundarySettings; }
    static void setShowBoundarySettings(bool v) { x().showBoundarySettings = v; }

    // "%" or "bpm" after the change and after the boundaries; empty until a refresh.
    static const std::string& changeSuffix() { return x().changeSuffix; }
    static void setChangeSuffix(std::string v) { x().changeSuffix = std::move(v); }
    static const std::string& checkSuffix() { return x().checkSuffix; }
    static void setCheckSuffix(std::string v) { x().checkSuffix = std::move(v); }

    // The transport's one-shot flags; a refresh leaves them.
    static bool setlistShouldStopNextTime() { return t().setlistShouldStopNextTime; }
    static void setSetlistShouldStopNextTime(bool v) { t().setlistShouldStopNextTime = v; }
    static bool setlistShouldResetAdjustmentNextTime() { return t().setlistShouldResetAdjustmentNextTime; }
    static void setSetlistShouldResetAdjustmentNextTime(bool v) { t().setlistShouldResetAdjustmentNextTime = v; }
    static bool setlistShouldSkipResetCheck() { return t().setlistShouldSkipResetCheck; }
    static void setSetlistShouldSkipResetCheck(bool v) { t().setlistShouldSkipResetCheck = v; }

    // The grace-note lead (0 to 4) the whole playlist needs while it plays on
    // from item to item.
    static std::int64_t playlistCompensationLock() { return x().playlistCompensationLock; }
    static void setPlaylistCompensationLock(std::int64_t v) { x().playlistCompensationLock = v; }

    static bool loopForever() { return setlistLoopingEnabled() && loopNumber() == 0; }
    static void reverseDirection() { setBpmChange(-bpmChange()); }
    static void stayAtTempo() { setBpmChange(0); }
    static void resetBpmChange();

    static void updateWithPlaylistWithPlaylist(const Setlist& playlist);

    static std::string autoAdvanceCycleState();
    static std::string setlistControlsSummaryString();
    static std::string setlistControlsDetailString();

    // The cache as the library screen's transport reads and writes it.
    static std::shared_ptr<PlaylistStatePort> port();
    // Every value back to its default (tests).
    static void resetForTesting();

  private:
    // What the transport does not step with.
    struct Extra {
        bool voiceCue34 = false;
        std::int64_t jumpAction = 0;
        std::int64_t bpmChangeAmount = 0;
        bool bpmChangeIsNegative = false;
        bool showAccentFaderForAllItems = false;
        bool showPlayWhenAdvancing = false;
        bool showPlayWhenAdvancingSettings = false;
        bool show1BarBefore = false;
        bool showPlaylistLoopingToggle = false;
        bool showPlaylistLoopingSettings = false;
        bool showTempoChangeSettings = false;
        bool showBoundarySettings = false;
        std::string changeSuffix;
        std::string checkSuffix;
        std::int64_t playlistCompensationLock = 0;
    };
    static PlaylistTransportSettings& t();
    static Extra& x();
};

}  // namespace tickora
