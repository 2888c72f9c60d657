#include "main/screen/MainViewControllerTransport.h"

#include <algorithm>

#include "main/state/AppData.h"
#include "main/state/TempoCalculation.h"

namespace tickora {

bool MainViewControllerTransport::engineIsPlaying() const {
    return mvc_.engine().state().isPlaying;
}

void MainViewControllerTransport::tempoTweakJumpWithDirectionUp(bool up) {
    setTempoWithValue(AppData::data().tempo() + (up ? 10 : -10));
}

// The played stretch closes at the old tempo, and the new one applies at once.
void MainViewControllerTransport::setTempoWithValue(std::int64_t tempo) {
    AppData& app = AppData::data();
    mvc_.addToPracticeLog();
    app.setTempo(std::clamp<std::int64_t>(tempo, kMinTempo, kMaxTempo));
    const auto holder = static_cast<std::size_t>(mvc_.engine().state().currentHolder());
    mvc_.loader().updateTempoForHolder(holder);
    mvc_.engine().computeMetronomeTimingForHolder(holder);
    mvc_.view().updateTempoUI(app.tempo(), 0);
}

}  // namespace tickora
