// Where MIDI input comes from: a note-on or a controller change, and the name
// of each device that starts sending. The ALSA sequencer is the desktop's
// source (AlsaMidiEventSource); tests hand events in through a fake. A source
// calls back on the main queue only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tickora {

struct MidiEvent {
    enum class Kind { noteOn, controller };
    Kind kind = Kind::noteOn;
    // The note or controller number, 0 to 127.
    std::int64_t number = 0;
    // The velocity or the controller's value; a note-on at 0 is a note-off.
    std::int64_t value = 0;
};

class MidiEventSource {
  public:
    using EventHandler = std::function<void(const MidiEvent&)>;
    using DeviceHandler = std::function<void(const std::string& deviceName)>;

    virtual ~MidiEventSource() = default;
    // Starts listening on every readable port, and on ports that appear later.
    // False when there is nothing to listen with (no sequencer).
    virtual bool start(EventHandler onEvent, DeviceHandler onDeviceConnected) = 0;
};

}  // namespace tickora
