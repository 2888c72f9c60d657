// Copies of the settings that the real-time audio thread reads, kept in lock-free
// atomics. The settings object writes them on the main thread whenever the
// setting is read or assigned; the render callback reads them without a lock, an
// allocation or the risk of a torn value, and without creating the settings.
#pragma once

#include <atomic>
#include <cstdint>

#include "preferences/OptionEnumerations.h"

namespace tickora {

class AudioThreadSettings {
  public:
    static std::int64_t flashReset() noexcept { return flashReset_.load(std::memory_order_relaxed); }
    static void setFlashReset(FlashReset value) noexcept {
        flashReset_.store(rawValue(value), std::memory_order_relaxed);
    }

  private:
    static_assert(std::atomic<std::int64_t>::is_always_lock_free);
    // The setting's fallback until the settings object has been created.
    static inline std::atomic<std::int64_t> flashReset_{static_cast<std::int64_t>(FlashReset::resetEachBar)};
};

}  // namespace tickora
