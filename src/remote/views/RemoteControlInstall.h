// Puts pedals, MIDI and custom deep links to work at start-up: the settings
// page registered under its screen name, custom link addresses opened through
// the application's allow-listed opener (our own links come back through the
// deep-link handler), the diagnostics' MIDI numbers, and, once the main screen
// is set up, its dispatcher reading the stored port mapping, running custom
// links, and MIDI listening. Main thread.
#pragma once

namespace tickora {

class RemoteCommands;

class RemoteControlInstall {
  public:
    static void install();
    // The main screen's dispatcher, at its set-up.
    static void attach(RemoteCommands& remote);
};

}  // namespace tickora
