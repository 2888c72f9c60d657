// The one seam between the program and Qt's OpenGL widgets, which draw mpv's
// picture where a hardware OpenGL driver can be had. Qt OpenGL Widgets and Qt
// OpenGL live in a module of ours that alone links them, loaded the first
// time such a view is made (GlVideoModule), so that a start maps neither. The
// module shares no code and no static state with the program, only Qt's and
// mpv's libraries: both sides meet through these interfaces and one C function.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;
struct mpv_handle;

namespace tickora {

// mpv's picture drawn with OpenGL. Main thread only. The object is its widget:
// it goes with its Qt parent.
class GlVideoView {
  public:
    virtual QWidget* widget() = 0;
    // Whether mpv draws here (the OpenGL context and mpv's renderer were made).
    virtual bool isRendering() const = 0;

  protected:
    ~GlVideoView() = default;
};

// What the view needs of the player that owns `handle`.
struct GlVideoPlayer {
    mpv_handle* handle = nullptr;
    // Held by the view: mpv's renderer must be freed before its player is.
    std::shared_ptr<void> keepAlive;
    // Sets mpv's video output ("libmpv" while the view draws, else "null").
    std::function<void(const std::string&)> setVideoOutput;
    // Writes a line to the program's developer log.
    std::function<void(const std::string&)> log;
};

// What the module offers.
struct GlVideoCalls {
    // A view of `player`'s picture in `parent`; it takes no mouse input or focus.
    GlVideoView* (*makeView)(GlVideoPlayer player, QWidget* parent);
};

// The module's one exported function.
using GetGlVideoCalls = const GlVideoCalls* (*)();
inline constexpr const char* kGetGlVideoCallsSymbol = "tickora_gl_video_calls";

}  // namespace tickora
