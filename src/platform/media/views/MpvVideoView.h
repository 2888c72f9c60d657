// The picture of a song file with a video track, made for a screen: mpv's
// render API drawing into an OpenGL widget where a hardware OpenGL driver can
// be had, else mpv's software renderer in a plain widget (MpvSoftwareVideoView).
// Either view takes no mouse input, so taps reach the transcribe controls laid
// over it, and keeps its player alive.
//
// Qt cannot show an OpenGL widget where the platform has no OpenGL (a machine
// without a usable driver, the offscreen platform of the tests): it crashes on
// the first paint. And on a software rasteriser mpv's OpenGL renderer shows no
// picture. The OpenGL view lives in a module loaded the first time it is made
// (GlVideoModule), so a start maps none of Qt's OpenGL libraries; where that
// module cannot be loaded, the software view draws the picture instead.
#pragma once

#include <memory>

#include "platform/media/MediaPlayer.h"

class QWidget;

namespace tickora::MpvVideoView {

// The OpenGL view where a hardware OpenGL driver can be had, else the
// software-rendered one.
QWidget* make(std::shared_ptr<MediaPlayer> player, QWidget* parent = nullptr);
// Whether a hardware OpenGL driver can be had here (probed once).
bool isSupported();
// make() as it would be with (`openGl`) or without a hardware OpenGL driver.
QWidget* makeFor(bool openGl, std::shared_ptr<MediaPlayer> player, QWidget* parent = nullptr);

}  // namespace tickora::MpvVideoView
