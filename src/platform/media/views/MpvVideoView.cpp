/*
 * Chooses how a player's picture is drawn. A one-time probe decides whether a hardware OpenGL
 * driver is present. makeFor then loads the OpenGL module and asks it for a view. It falls back to
 * MpvSoftwareVideoView when there is no hardware driver or the module cannot be loaded.
 */
#include "platform/media/views/MpvVideoView.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "platform/DevLog.h"
#include "platform/media/views/GlVideoModule.h"
#include "platform/media/views/MpvSoftwareVideoView.h"

namespace tickora::MpvVideoView {

namespace {

// Rasterisers in software, on which mpv's OpenGL renderer draws nothing.
bool isSoftwareRenderer(const QString& renderer) {
    // A case-insensitive substring match, so any renderer string containing one of these names
    // counts as software.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

bool isSupported() {
    // Probed once per process. A context that cannot be created or made current counts as no
    // hardware OpenGL, and so does a null renderer string.
    static const bool supported = [] {
        QOpenGLContext probe;
        if (!probe.create()) return false;
        QOffscreenSurface surface;
        surface.setFormat(probe.format());
        surface.create();
        if (!probe.makeCurrent(&surface)) return false;
        const auto* renderer = reinterpret_cast<const char*>(probe.functions()->glGetString(GL_RENDERER));
        const bool hardware = renderer && !isSoftwareRenderer(QString::fromLatin1(renderer));
        DevLog::write(std::string("OpenGL renderer: ") + (renderer ? renderer : "unknown"));
        probe.doneCurrent();
        return hardware;
    }();
    return supported;
}

QWidget* make(std::shared_ptr<MediaPlayer> player, QWidget* parent) {
    return makeFor(isSupported(), std::move(player), parent);
}

QWidget* makeFor(bool openGl, std::shared_ptr<MediaPlayer> player, QWidget* parent) {
    if (!openGl) {
        DevLog::write("No hardware OpenGL here: the video picture is drawn in software");
    } else if (auto module = GlVideoModule::load(); !module.ok()) {
        // Already logged by the loader; the picture still shows, at more processor time.
        DevLog::write("The video picture is drawn in software");
    } else {
        MediaPlayer* raw = player.get();
        // keepAlive holds the player for the view's life, which the raw pointer in the lambda
        // relies on; a null player gives a null handle.
        GlVideoPlayer glPlayer{raw ? raw->renderHandle() : nullptr, player,
                               [raw](const std::string& output) {
                                   if (raw) raw->setVideoOutput(output);
                               },
                               [](const std::string& line) { DevLog::write(line); }};
        return module.value()->makeView(std::move(glPlayer), parent)->widget();
    }
    return new MpvSoftwareVideoView(std::move(player), parent);
}

}  // namespace tickora::MpvVideoView
