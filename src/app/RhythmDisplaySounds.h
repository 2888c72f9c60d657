// The display rows of the rhythm lines name counting sounds and syllables from
// the sound catalogue's tables; the application hands those to the rhythm tools.
#pragma once

namespace tickora {

void installRhythmDisplaySounds();

}  // namespace tickora
