#include "sounds/SoundPreviews.h"

#include "engine/SamplePlayer.h"
#include "engine/SamplerEngine.h"
#include "sounds/TKSounds.h"

namespace tickora::sounds {

void playPreviewsThroughSamplePlayer(TKSounds& catalogue) {
    catalogue.setSoundPlayer([](const std::string& fileName) {
        // A sound without a file (a stand-in before the samples load) has nothing to play.
        if (fileName.empty() || !engine::SamplerEngine::shared()) return;
        engine::SamplePlayer::shared().playSoundWithName(fileName);
    });
}

}  // namespace tickora::sounds
