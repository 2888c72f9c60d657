/*
 * Turns MIDI events from a MidiEventSource into faked pedal presses, using a per-port table of
 * note or controller numbers. The table lives in memory and is mirrored to the user defaults. The
 * constructor loads the table and starts the source, whose callbacks feed handleEvent and
 * deviceConnected. A pending learnNextControl callback takes exactly one press instead of
 * dispatching it.
 */
#include "remote/TKMidiHandler.h"

#include "app/shell/MenuViewModel.h"
#include "main/state/RemoteCommands.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "remote/AlsaMidiEventSource.h"
#include "remote/RemoteDevicePortMappingFacade.h"

namespace tickora {

namespace {

// MIDI note and controller numbers run from 0 to 127.
constexpr std::int64_t kHighestNumber = 127;

UserDefaults& midiDefaults() {
    return UserDefaults::standardUserDefaults();
}

}  // namespace

TKMidiHandler& TKMidiHandler::shared() {
    static TKMidiHandler handler(std::make_unique<AlsaMidiEventSource>());
    return handler;
}

TKMidiHandler::TKMidiHandler(std::unique_ptr<MidiEventSource> source) : source_(std::move(source)) {
    readNumbers();
    // Without a source, connected_ stays false. The callbacks capture this, and the source is
    // owned by source_.
    if (source_)
        connected_ = source_->start([this](const MidiEvent& event) { handleEvent(event); },
                                    [this](const std::string& name) { deviceConnected(name); });
    if (!connected_) devlog("MIDI: no sequencer to listen on; pedals over MIDI are off");
}

void TKMidiHandler::readNumbers() {
    // Every port starts cleared, so a missing key, a short list or a bad entry leaves -1. For
    // example, 500, "x", 7 reads as -1, -1, 7, -1, -1, -1.
    numbers_.assign(std::size_t(RemoteDevicePortMappingFacade::kPortCount), kNoNumber);
    const auto stored = midiDefaults().arrayForKey(kDefault_midiControlPedalNoteNumbers);
    if (!stored) return;
    for (std::size_t i = 0; i < numbers_.size() && i < stored->size(); ++i) {
        const Value& value = (*stored)[i];
        const std::int64_t number = value.isInteger() ? value.toInt() : kNoNumber;
        numbers_[i] = number >= 0 && number <= kHighestNumber ? number : kNoNumber;
    }
}

void TKMidiHandler::setMidiNumber(std::int64_t number, std::int64_t portIndex) {
    if (portIndex < 0 || portIndex >= std::int64_t(numbers_.size())) return;
    // An out-of-range number clears the port instead of being rejected. A port out of range was
    // already ignored.
    if (number < 0 || number > kHighestNumber) number = kNoNumber;
    numbers_[std::size_t(portIndex)] = number;
    // The whole table is written each time, so the stored list always has one entry per port.
    Array stored;
    for (const std::int64_t n : numbers_) stored.emplace_back(n);
    midiDefaults().setObject(Value(std::move(stored)), kDefault_midiControlPedalNoteNumbers);
}

void TKMidiHandler::learnNextControl(std::function<void(std::int64_t number)> learned) {
    learning_ = std::move(learned);
}

void TKMidiHandler::handleEvent(const MidiEvent& event) {
    // Numbers outside 0 to 127 are dropped even while learning.
    if (event.number < 0 || event.number > kHighestNumber) return;
    if (learning_) {
        // Learning takes the press itself, not its release.
        if (event.value <= 0) return;
        // The callback is moved out and cleared before it runs, so if it calls learnNextControl
        // again, that new learner is kept.
        auto learned = std::move(learning_);
        learning_ = nullptr;
        learned(event.number);
        return;
    }
    if (event.value <= 0) return;
    // There is no break, so a number set on two ports presses both. Index 2 is posted as port 3.
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        if (numbers_[i] != event.number) continue;
        Dictionary info{{kAirTurnPortNumberKey, Value(std::int64_t(i + 1))}};
        NotificationCenter::defaultCenter().post(kNC_FakedAirTurnPedalPress, nullptr, Value(std::move(info)));
    }
}

void TKMidiHandler::deviceConnected(const std::string& name) {
    // An empty name leaves the last stored name in place.
    if (name.empty()) return;
    devlog("MIDI: listening to \"%s\"", name.c_str());
    midiDefaults().setObject(Value(name), kDefault_midiDeviceNameLastConnected);
}

}  // namespace tickora
