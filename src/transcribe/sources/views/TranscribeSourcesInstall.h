// Wires the transcribe sources into the running program: the entry point is
// the main screen's transcribe feature (its area shows the songs), the library
// offers the song-source menu and the song preset's catalogue actions, and
// media files and video links opened from outside make transcribe presets.
#pragma once

#include <memory>

namespace tickora {

class MainScreenViewController;

// Before the main screen exists: the services that need no screen.
void installTranscribeSources();
// Once it exists: its transcribe area.
void attachTranscribeSourcesToMainScreen(const std::shared_ptr<MainScreenViewController>& screen);

}  // namespace tickora
