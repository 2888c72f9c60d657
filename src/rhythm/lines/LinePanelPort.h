// What the small line panels of the main screen (transpose, shift and
// randomize, random mute, swing, paste attributes) ask of their widgets, and
// the parts of the rhythm panels a panel reveals through its dimming cover.
// The models decide what is revealed; the widgets cut the holes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/state/AppDataServices.h"

namespace tickora {

enum class RevealPart { rhythm, accents, swing, sounds, shuffleLockView };

// One reveal of the cover: a part of rhythm `met` (and, linked, of the other
// rhythm); `line` picks the sound rows (0 line 1, 1 line 2, 2 both).
struct Reveal {
    RevealPart part = RevealPart::rhythm;
    std::int64_t met = 0;
    std::int64_t line = 0;
    bool linkMets = false;
    friend bool operator==(const Reveal&, const Reveal&) = default;
};

class LinePanelPort {
  public:
    virtual ~LinePanelPort() = default;
    // The model changed: the widget shows it again, holes included.
    virtual void refresh() = 0;
    // A button titled "Cancel" is the alert's cancel button.
    virtual void presentAlert(const std::string& /*title*/, const std::string& /*message*/,
                              std::vector<AlertChoice> /*actions*/) = 0;
    virtual void openHelpPage(const std::string& /*key*/) = 0;
};

}  // namespace tickora
