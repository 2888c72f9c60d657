/*
 * Serializes the display settings to JSON and back, builds each command with one factory that sets
 * its kind and only its own field, and carries commands to subscribers. send posts each command to
 * the main queue, and the shared state's signal delivers it there. A command is dropped if the
 * stream is finished either when it is sent or when its turn on the queue comes.
 */
#include "notation/views/MusicViewCommands.h"

#include "platform/DispatchQueue.h"

namespace tickora::notation {

void to_json(nlohmann::json& j, const OMSDdisplaySettings& s) {
    j = nlohmann::json{{"isStaffLineVisible", s.isStaffLineVisible},
                       {"darkMode", s.darkMode},
                       {"shouldAlignTopOfBeams", s.shouldAlignTopOfBeams}};
}

void from_json(const nlohmann::json& j, OMSDdisplaySettings& s) {
    // at() and get<bool>() throw on a missing key or another type: all three are required.
    s.isStaffLineVisible = j.at("isStaffLineVisible").get<bool>();
    s.darkMode = j.at("darkMode").get<bool>();
    s.shouldAlignTopOfBeams = j.at("shouldAlignTopOfBeams").get<bool>();
}

Command Command::setDisplay(OMSDdisplaySettings s) {
    Command c;
    c.kind = Kind::setDisplay;
    c.display = s;
    return c;
}

Command Command::resetAndShowCursors(bool highlightNotes, bool highlightBars) {
    Command c;
    c.kind = Kind::resetAndShowCursors;
    c.highlightNotes = highlightNotes;
    c.highlightBars = highlightBars;
    return c;
}

Command Command::moveCursor(int amount) {
    Command c;
    c.kind = Kind::moveCursor;
    c.amount = amount;
    return c;
}

Command Command::setZoom(double value) {
    Command c;
    c.kind = Kind::setZoom;
    c.zoom = value;
    return c;
}

Command Command::updateMusicXML(std::string xml) {
    Command c;
    c.kind = Kind::updateMusicXML;
    c.xml = std::move(xml);
    return c;
}

// The default Command already has kind render and no payload.
Command Command::render() {
    return Command{};
}

void CommandStream::send(Command command) {
    if (state_->finished) return;
    // The queued task holds the state only weakly, so a stream destroyed before the task runs
    // drops the command instead of being kept alive.
    std::weak_ptr<State> weak = state_;
    DispatchQueue::main().async([weak, command = std::move(command)] {
        auto state = weak.lock();
        // Checked again on delivery, so a command sent before finish() but still queued is not
        // delivered after it.
        if (state && !state->finished) state->signal.send(command);
    });
}

void CommandStream::finish() {
    // Existing subscriptions stay in place; they hear nothing more because every delivery checks
    // this flag.
    state_->finished = true;
}

Cancellable CommandStream::subscribe(Handler handler) {
    return state_->signal.sink(std::move(handler));
}

}  // namespace tickora::notation
