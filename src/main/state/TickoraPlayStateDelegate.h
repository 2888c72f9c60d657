// What the main screen asks of the library screen, which runs the playlist
// transport: it steps and auto-advances items, counts in between them and plays
// a loaded playlist item. The library registers itself with the main screen's
// model when it is made; until then there is none, and the main screen plays a
// loaded item itself.
#pragma once

#include <cstdint>

#include "main/state/TempoSetterPorts.h"

namespace tickora {

// The tempo setter's calls (its tempo lock, its percentage slider, its table) are
// the library's too.
class TickoraPlayStateDelegate : public TempoLibraryPort {
  public:
    virtual ~TickoraPlayStateDelegate() = default;

    // The playlist transport's own start and stop of the loaded item.
    virtual void toggleStartStop() = 0;
    virtual void previousItem() = 0;
    virtual void nextItem() = 0;
    virtual void previousSongButtonTouched() = 0;
    virtual void nextSongButtonTouched() = 0;
    virtual void tempoTweakStepWithDirectionUp(bool up) = 0;
    virtual void toggleMuting() = 0;
    virtual void loadNextQuickAccessPlaylist() = 0;

    // Events of the playing item, on the main queue.
    virtual void aboutToReachEndOfOneCycle() = 0;
    virtual void finalBarBeforeEndOfLastPattern() = 0;
    virtual void aboutToReachEndOfLastPattern() = 0;
    virtual void autoAdvancePlaylistDidFinish() = 0;
    virtual void updateStateOfNextItemWillPlayWhenReached() = 0;
    virtual void tempoChangedTo(std::int64_t tempo, std::int64_t decimalPortion) = 0;
};

}  // namespace tickora
