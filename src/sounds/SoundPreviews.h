// Where the catalogue's previews are heard: the engine's sample player, which
// plays them on the one-shot lane of the metronome's own output. Until the
// application's sampler is registered, a preview is silent.
#pragma once

namespace tickora::sounds {

class TKSounds;

void playPreviewsThroughSamplePlayer(TKSounds& catalogue);

}  // namespace tickora::sounds
