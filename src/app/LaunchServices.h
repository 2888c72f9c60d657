// The launch sequence around the window, in the application delegate's order:
// the settings with their mirrored keys, the readers that lower layers ask for
// settings and screen facts, the object store with its work once it is ready
// (the start-up tasks among it), the crashed-last-run check, and after the
// window the steps that end the launch; then what the life-cycle hooks record.
#pragma once

namespace tickora {

// Posted at the end of a launch that was given no link or file to open; the
// main screen answers with its launch alerts.
inline constexpr const char* kDidFinishLaunchingWithNoOptions = "didFinishLaunchingWithNoOptions";

// Call once on the main thread, after the application object exists and before
// the window: the settings, the keychain, the store, and the check of how the
// last run ended.
void startCoreServices();
// Call once the window shows: crash reporting starts, launch alerts are held
// back (a launch with a link or file) or announced, the audio is readied (both
// posts with `delegate` as the object), and the crash state found at launch is
// cleared.
void finishLaunching(const void* delegate, bool launchedWithOptions);

// The life-cycle records: the diagnostics log, the settings on disk, and on a
// clean quit the removal of the crash lock.
void recordEnteredBackground();
void recordBecameActive();
void recordTermination();

}  // namespace tickora
