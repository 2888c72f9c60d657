// The playlist transport: walks the loaded playlist while the metronome plays.
// It picks the next playable item, notices a wrap to the start (the new row is
// not after the old one, and no section repeat is counting), counts the passes,
// ends the playlist when it should, changes the tempo on every pass (BPM,
// percent, or the next classical tempo mark) inside the playlist's boundaries
// with their five actions, and plays the loop and cue sounds.
//
// The tempo of a pass is only stored here (the global state's adjustment and
// percentage); the item loaded next is timed from them in the engine's spare
// holder, so the change is heard from that item's first frame. The engine and
// the main screen decide when to advance (EndOfItemEvents); loading is
// PlaylistItemLoading's. Main thread.
#pragma once

#include <cstdint>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr std::int64_t kCueSoundVolume = 80;

class PlaylistTransport {
  public:
    explicit PlaylistTransport(LibraryScreenContext& context) : c_(context) {}

    // Moves to the next playable item, with the per-pass rules on a wrap. False
    // when the playlist is empty or the transport has ended.
    bool moveToNextAppropriateRowInSetlistAndHighlight();
    // The automatic advance: the next item, its cue, then loaded or queued.
    void loadNextSongImmediately(bool force);
    // The item's cue sound, else its spoken cue, else nothing.
    void playCueSoundForSetlistSong(const SetlistSong::Ptr& item);
    void playSoundOfType(std::int64_t kind);
    void updateStateOfNextItemWillPlayWhenReached();
    void autoAdvancePlaylistDidFinish();
    void tickoraStarted();
    void updateStaticPlaylistVars();

    // The cue after the notify point's lead: the item begins as it sounds.
    void scheduleCueForSetlistSong(const SetlistSong::Ptr& item);

  private:
    struct PassTempo {
        std::int64_t adjustment = 0;
        std::int64_t direction = 0;
        std::int64_t slider = 0;
    };
    // The per-pass rules of a wrap; false when the transport ends there.
    bool applyLoopRules();
    PassTempo candidateTempo(const PlaylistTransportSettings& s);
    void holdAtBoundary(const PlaylistTransportSettings& s, std::int64_t bound, std::int64_t underlying,
                        PassTempo& pass);
    void applyBoundaryAction(PlaylistTransportSettings& s);
    void highlightSelectedRow();

    LibraryScreenContext& c_;
};

}  // namespace tickora
