// MIDI input from the ALSA sequencer: one input port of ours, connected from
// every readable port there is and from each port that appears later (the
// sequencer announces them). A thread of its own waits on the sequencer and
// hands each note-on and controller change to the main queue; the first
// event from a device also hands over its name. Without a sequencer (no
// /dev/snd/seq, a container) `start` answers false.
#pragma once

#include <memory>
#include <thread>

#include "remote/MidiEventSource.h"

namespace tickora {

class AlsaMidiEventSource : public MidiEventSource {
  public:
    AlsaMidiEventSource() = default;
    ~AlsaMidiEventSource() override;

    bool start(EventHandler onEvent, DeviceHandler onDeviceConnected) override;

  private:
    struct Sequencer;
    struct Handlers;
    void run();

    std::unique_ptr<Sequencer> seq_;
    std::shared_ptr<Handlers> handlers_;
    std::thread thread_;
};

}  // namespace tickora
