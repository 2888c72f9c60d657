// The one seam between the program and the browser engine. The engine
// (QtWebEngine, and the OpenGL driver it starts) lives in a module of ours that
// alone links it, loaded when the first video-site player is made
// (WebVideoModule), so a program that never plays a video-site song never maps
// it. The module shares no code and no static state with the program, only Qt's
// libraries: both sides meet through these two interfaces and one C function.
#pragma once

#include <string>

class QWidget;

namespace tickora {

// The player, as the page in the module sees it. Main thread only.
class WebVideoPageHost {
  public:
    virtual ~WebVideoPageHost() = default;
    // The page's script has connected to the web channel.
    virtual void pageReady() = 0;
    // A message the page posted; unchecked text.
    virtual void pageMessage(const std::string& message) = 0;
    // Whether the page or one of its frames may go to `address`. What is not
    // allowed the host opens in the browser or refuses, and says so.
    virtual bool acceptsNavigation(const std::string& address, bool isMainFrame) = 0;
};

// The page in the web engine, hosting our own document. Main thread only.
class WebVideoSurface {
  public:
    virtual ~WebVideoSurface() = default;
    // Hands a command (JSON the bridge has checked) to the page's script.
    virtual void sendCommand(const std::string& json) = 0;
    // A view of the page; the page stays when the view goes.
    virtual QWidget* makeView(QWidget* parent) = 0;
};

// The module's one exported function: a page of `html` whose address is
// `baseUrl`, reporting to `host`, which outlives it. The caller owns the result.
using MakeWebVideoSurface = WebVideoSurface* (*)(WebVideoPageHost& host, const char* html,
                                                 const char* baseUrl);
inline constexpr const char* kMakeWebVideoSurfaceSymbol = "tickora_make_web_video_surface";

}  // namespace tickora
