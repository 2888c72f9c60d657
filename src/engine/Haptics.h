// One-shot feedback for the transcribe screen and its marker controls: a soft
// impact and an error notification. Stateless; it does not read the haptics
// setting. Nothing is felt on a device without haptic hardware.
#pragma once

namespace tickora::engine {

class Haptics {
  public:
    static Haptics& shared();
    void softImpact();
    void errorNotification();
};

}  // namespace tickora::engine
