// Completing a stored rhythm line before its lists are cut or joined: the
// accent list at least [0] and both sticking lists as long as the notes.
// Shared by chaining items and splitting presets.
#pragma once

#include "rhythm/tools/MetronomeEntityLine.h"
#include "rhythm/tools/MetronomeHelpers.h"

namespace tickora {

inline void fillOutStoredLine(Metronome& line) {
    MetronomeEntityLine entity(line);
    MetronomeHelpers::fillOutMetronome(entity);
}

}  // namespace tickora
