// MIDI notes and controllers as pedal presses. Each pedal port may have one
// note or controller number (`midiControlPedalNoteNumbers`, by port index,
// stored in the user defaults; -1 for none). A note-on or a controller change
// above 0 whose number is set for port i posts "kNC_FakedAirTurnPedalPress"
// with the port i + 1, which the main screen's dispatcher runs like a pedal's
// press; a release (a note-on at 0, a controller back at 0) does nothing, so a
// pedal that sends both fires once.
//
// While the settings page learns, the next note or controller goes to the page
// instead of pressing anything. The name of the last device that sent
// anything is kept under "kDefault_midiDeviceNameLastConnected", which shows
// the remote-control row of the menu. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "remote/MidiEventSource.h"

namespace tickora {

inline constexpr const char* kDefault_midiControlPedalNoteNumbers = "midiControlPedalNoteNumbers";

class TKMidiHandler {
  public:
    static constexpr std::int64_t kNoNumber = -1;

    // The handler over the ALSA sequencer, created (and connected) on first use.
    static TKMidiHandler& shared();

    // Reads the stored numbers and starts the source; without one, or when it
    // cannot start, logs one line and stays quiet.
    explicit TKMidiHandler(std::unique_ptr<MidiEventSource> source);

    bool isConnected() const { return connected_; }

    // One entry per pedal port.
    std::vector<std::int64_t> midiControlPedalNoteNumbers() const { return numbers_; }
    // Sets (0 to 127) or clears (kNoNumber) the number of the port at `index`.
    void setMidiNumber(std::int64_t number, std::int64_t portIndex);

    // The next note or controller is handed to `learned` and presses nothing.
    void learnNextControl(std::function<void(std::int64_t number)> learned);
    void cancelLearning() { learning_ = nullptr; }
    bool isLearning() const { return static_cast<bool>(learning_); }

    void handleEvent(const MidiEvent& event);
    void deviceConnected(const std::string& name);

  private:
    void readNumbers();

    std::unique_ptr<MidiEventSource> source_;
    std::vector<std::int64_t> numbers_;
    std::function<void(std::int64_t)> learning_;
    bool connected_ = false;
};

}  // namespace tickora
