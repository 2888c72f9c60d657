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

void MainViewControllerTransport::shuffleStripButtonTouched(std::int64_t button) {
    ShuffleLock& lock = mvc_.lines().shuffleLock();
    if (button == 0)
        lock.shuffleDiceButtonTouched();
    else if (button == 1)
        lock.displaceLeftButtonTouched();
    else if (button == 2)
        lock.displaceRightButtonTouched();
}

}  // namespace tickora
