// The loaded playlist's transport settings, as the library screen's transport
// reads them on every step: a cache the playlists subsystem owns and refreshes
// from the loaded playlist, and into which the transport writes its three
// one-shot flags and the signed tempo change per loop.
//
// `PlaylistStateCache` is the cache's plain form: values held in memory and a
// refresh that reads the playlist's stored settings directly. It answers until
// the playlists subsystem installs its own cache (LibraryScreenServices), and
// tests set its values by hand. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class Setlist;

// The cached settings the transport reads. The magnitude 1000 of `bpmChange`
// steps to the next classical tempo mark instead of a number of BPM.
struct PlaylistTransportSettings {
    static constexpr std::int64_t kClassicalStep = 1000;

    bool autoAdvance = false;
    bool playWhenAdvancing = false;
    bool playSoundWhenAdvancing = false;
    bool playSoundWhenLooping = false;
    bool autoVoiceCue = false;
    bool cue1Bar = false;
    bool setlistLoopingEnabled = false;
    // Passes of the playlist; below 1 it loops without end.
    std::int64_t loopNumber = 0;
    bool bpmChangeEnabled = false;
    std::int64_t bpmChange = 0;
    bool usePercent = false;
    bool usePercentForBoundary = false;
    bool tempoBoundaryEnabled = false;
    std::int64_t tempoBoundaryMin = 0;
    std::int64_t tempoBoundaryMax = 0;
    std::int64_t tempoBoundaryActionType = 0;
    std::int64_t countInReps = 0;

    // Set and cleared by the transport only; a refresh leaves them.
    bool setlistShouldStopNextTime = false;
    bool setlistShouldResetAdjustmentNextTime = false;
    bool setlistShouldSkipResetCheck = false;
};

class PlaylistStatePort {
  public:
    virtual ~PlaylistStatePort() = default;

    // The cache as it stands, read and written in place.
    virtual PlaylistTransportSettings& settings() = 0;
    // Refreshes every cached setting from the playlist; the transport flags stay.
    virtual void updateWithPlaylist(const Setlist& playlist) = 0;
    // The change per loop turns round, or stops.
    virtual void reverseDirection() = 0;
    virtual void stayAtTempo() = 0;
    // The texts of the playlist's settings row: the advance and sound settings,
    // then the loops, tempo change and boundaries.
    virtual std::string controlsSummaryText() = 0;
    virtual std::string controlsDetailText() = 0;
};

class PlaylistStateCache : public PlaylistStatePort {
  public:
    // The tempo change of a playlist that stores none, and its boundaries.
    static constexpr std::int64_t kDefaultChangeAmount = 5;
    static constexpr std::int64_t kDefaultBoundaryMin = 50;
    static constexpr std::int64_t kDefaultBoundaryMax = 200;

    PlaylistTransportSettings& settings() override { return values; }
    void updateWithPlaylist(const Setlist& playlist) override;
    void reverseDirection() override { values.bpmChange = -values.bpmChange; }
    void stayAtTempo() override { values.bpmChange = 0; }
    // The plain cache writes no settings row; the playlists subsystem's does.
    std::string controlsSummaryText() override { return {}; }
    std::string controlsDetailText() override { return {}; }

    PlaylistTransportSettings values;
};

}  // namespace tickora
