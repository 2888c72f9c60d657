// The on-screen touch indicator's global mode. Drawing touches is the interface
// layer's business; the settings only keep and switch the mode, and the theme
// set-up sets it at launch from the boolean stored under kDefault_showTouches.
#pragma once

#include <atomic>

namespace tickora {

class TouchIndicator {
  public:
    enum class Mode { showAlways, neverShow };

    static Mode globalMode() { return mode_.load(std::memory_order_relaxed); }
    static void setGlobalMode(Mode mode) { mode_.store(mode, std::memory_order_relaxed); }

  private:
    static inline std::atomic<Mode> mode_{Mode::neverShow};
};

}  // namespace tickora
