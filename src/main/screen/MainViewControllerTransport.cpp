#include "main/screen/MainViewControllerTransport.h"

#include "main/state/TempoSetter.h"

namespace tickora {

bool MainViewControllerTransport::engineIsPlaying() const {
    return mvc_.engine().state().isPlaying;
}

// The tempo control's swipe: the tempo setter applies it now or at the next
// cycle, and restarts the tap-tempo series.
void MainViewControllerTransport::setTempoWithValue(std::int64_t tempo) {
    mvc_.tempo().tempoControlSwipeEndedWithTempo(tempo);
}

}  // namespace tickora
