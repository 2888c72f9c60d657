// Which buttons of the playlist transport show, whether the play row sits on top
// in the tall layout, and how tall the transport is: settings of each playlist,
// held here while a playlist is loaded. The library screen applies the loaded
// playlist's stored dictionary and size, the button picker edits the fields, and
// the library screen stores `asDictionary` and the size back when it closes.
//
// The size is not part of the dictionary: the playlist keeps it apart, and every
// change of it is also written to user defaults, so that a playlist that never
// chose one starts from the last size chosen anywhere.
// Main thread only.
#pragma once

#include "platform/Observable.h"
#include "platform/Value.h"

namespace tickora {

class PlaylistButtonVisibility : public ObservableObject {
  public:
    // The size slider's range; 0 means a size was never chosen.
    static constexpr double kMinimumTransportSize = 0.01;
    static constexpr double kMaximumTransportSize = 1.0;

    // The flags as given; the size from user defaults (0 when never written).
    // Writes nothing.
    PlaylistButtonVisibility(bool shouldShrink, bool prevNextButtons, bool tempoButton, bool tweakButtons,
                             bool muteButton, bool percentageSlider, bool playOnTop);

    // Kept with the other flags; nothing reads it.
    Published<bool> shouldShrink;
    Published<bool> prevNextButtons;
    // The tempo button, and with it the whole tempo row.
    Published<bool> tempoButton;
    // The tempo decrement and increment buttons.
    Published<bool> tweakButtons;
    Published<bool> muteButton;
    Published<bool> percentageSlider;
    Published<bool> playOnTop;
    // The size slider's position; every assignment is also written to user defaults.
    Published<double> transportSize;

    void setTransportSize(double size) { transportSize = size; }

    // The seven flags under their keys, as the playlist stores them.
    Dictionary asDictionary() const;
    // Takes each of the seven keys the dictionary holds as a Boolean; other keys
    // and values of other kinds (a hand-edited library file) are ignored. A size
    // inside the slider's range replaces the current one; any other size leaves it.
    void updateFromDictionary(const Dictionary& dictionary, double storedSize);

  private:
    Cancellable sizeWriter_;
};

}  // namespace tickora
