// Which remote action each pedal port runs, as the remote-control settings
// store it, and whether the settings page is learning a pedal (then presses
// only teach, they run nothing). The main screen's dispatcher reads it through
// the small mapping interface of the global state.
//
// The actions live in the user defaults under "kDefault_pedalPortActions", one
// action number per port (ports counted from 0). Until the user maps a port, a
// two-pedal page turner does what its keys say: port 1 the previous item, port
// 2 the next. A stored value that is not an action reads as "Disabled".
// Main thread.
#pragma once

#include <cstdint>

#include "main/state/RemoteCommands.h"

namespace tickora {

inline constexpr const char* kDefault_pedalPortActions = "kDefault_pedalPortActions";

class RemoteDevicePortMappingFacade : public RemoteDevicePortMapping {
  public:
    // The ports a pedal (or a MIDI control mapped like one) may press.
    static constexpr std::int64_t kPortCount = 6;

    static RemoteDevicePortMappingFacade& shared();

    bool airturnInSetupMode() const override { return setupMode_; }
    void setAirturnInSetupMode(bool learning) { setupMode_ = learning; }

    // The action of the port at `index`; "Disabled" (0) for a port outside the range.
    std::int64_t triggerFunctionForIndex(std::int64_t index) const override;
    // Stores `action` for the port at `index`; a port or action out of range is ignored.
    void setTriggerFunction(std::int64_t action, std::int64_t index);

  private:
    bool setupMode_ = false;
};

}  // namespace tickora
