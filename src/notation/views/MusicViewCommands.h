// What a view model tells the notation page, and how it hears back: the
// commands (display settings, cursors, zoom, the MusicXML to show), the stream
// that carries them to the page on the main queue, and the protocol a model
// implements.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Observable.h"

namespace tickora::notation {

struct OMSDdisplaySettings {
    bool isStaffLineVisible = true;
    bool darkMode = false;
    bool shouldAlignTopOfBeams = false;

    friend bool operator==(const OMSDdisplaySettings&, const OMSDdisplaySettings&) = default;
};

// The three keys, each a required Boolean.
void to_json(nlohmann::json& j, const OMSDdisplaySettings& s);
void from_json(const nlohmann::json& j, OMSDdisplaySettings& s);

struct Command {
    enum class Kind { setDisplay, resetAndShowCursors, moveCursor, setZoom, updateMusicXML, render };

    Kind kind = Kind::render;
    OMSDdisplaySettings display;  // setDisplay
    bool highlightNotes = false;  // resetAndShowCursors
    bool highlightBars = false;   // resetAndShowCursors
    int amount = 0;               // moveCursor
    double zoom = 1;              // setZoom
    std::string xml;              // updateMusicXML

    static Command setDisplay(OMSDdisplaySettings s);
    static Command resetAndShowCursors(bool highlightNotes, bool highlightBars);
    static Command moveCursor(int amount);
    static Command setZoom(double value);
    static Command updateMusicXML(std::string xml);
    static Command render();
};

// An asynchronous stream of commands. A model sends; each subscriber receives
// every command sent after it subscribed, on the main queue, until it cancels
// or the stream finishes. Sending never calls a subscriber directly, so a
// model may send from inside a page callback.
class CommandStream {
  public:
    using Handler = std::function<void(const Command&)>;

    void send(Command command);
    // Subscribers hear nothing after this; later sends are dropped.
    void finish();
    bool isFinished() const { return state_->finished; }
    [[nodiscard]] Cancellable subscribe(Handler handler);

  private:
    struct State {
        Signal<Command> signal;
        bool finished = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class MusicViewModelProtocol {
  public:
    virtual ~MusicViewModelProtocol() = default;
    // Read once per subscription.
    virtual std::shared_ptr<CommandStream> commands() = 0;
    virtual void pageDidSignalReady() = 0;
    virtual void pageDidReceiveTap() = 0;
};

}  // namespace tickora::notation
