#include "engine/Voices.h"

#include <array>
#include <cstdlib>

namespace tickora::engine {

void triggerVoice(EngineState& st, const SampleFrame* sample, std::int64_t frames, std::int64_t volume,
                  std::int64_t delay, std::int64_t panChannel, std::int64_t chokeGroup, std::int64_t repeats,
                  std::int64_t spacing, bool noLatency, std::int64_t repeatVolume,
                  const StrokeFractions& fractions) {
    // Every sequenced sound is shifted by the same lead, so that grace strokes
    // (triggered without it) can sound before their note.
    if (!noLatency) delay += st.graceDelayFrames[std::size_t(st.currentHolder())];

    std::size_t v = static_cast<std::size_t>(st.nextVoice);
    if (chokeGroup >= 1 && chokeGroup <= std::int64_t(kChokeVoiceCount)) {
        // A delayed choke note keeps its general slot with a negative length until
        // its delay runs out, so it cuts its predecessor only when it starts.
        if (delay <= 0)
            v = kGeneralVoiceCount + std::size_t(chokeGroup) - 1;
        else
            frames = -frames;
    }

    const float x = st.masterVolume.load() * float(volume) / st.gainDivisor.load();
    const double gain = double(x) * double(x) * double(x);

    VoiceRecord& voice = st.voices[v];
    voice.volume = volume;
    voice.repeatVolume = repeatVolume;
    voice.repeatsLeft = repeats;
    voice.repeatSpacing = spacing;
    voice.repeatSpacingFraction = fractions.spacing;
    voice.repeatPhase = fractions.phase;
    voice.chokeGroup = chokeGroup;
    voice.panChannel = panChannel;
    voice.frameCount = frames;
    voice.position = -std::llabs(delay);
    voice.noLatency = noLatency ? 1 : 0;
    st.voiceSamples[v] = sample;
    st.voiceGains[v] = gain;

    st.nextVoice = (st.nextVoice + 1) % std::int64_t(kGeneralVoiceCount);
}

MixSums scanVoices(EngineState& st, bool playing, bool stereo) {
    MixSums sums;
    std::size_t idle = 0;
    std::array<double, kPanChannels> leftGains{}, rightGains{};
    for (std::size_t p = 0; p < kPanChannels; ++p) {
        leftGains[p] = st.leftGains[p].load();
        rightGains[p] = st.rightGains[p].load();
    }
    for (std::size_t i = 0; i < kVoiceCount; ++i) {
        VoiceRecord& voice = st.voices[i];
        const SampleFrame* sample = st.voiceSamples[i];
        if (!sample) {
            if (!playing && ++idle >= kVoiceCount) st.voicesActive = false;
            continue;
        }
        if (voice.position < 0) {
            if (playing) {
                ++voice.position;
            } else {
                // Stopping cancels strokes that have not started yet.
                voice.position = std::llabs(voice.frameCount) + 1;
                if (++idle >= kGeneralVoiceCount) st.voicesActive = false;
            }
            continue;
        }
        if (playing && voice.position == 0 && voice.frameCount != 0) {
            if (voice.frameCount < 0) {
                triggerVoice(st, sample, -voice.frameCount, voice.volume, 0, voice.panChannel,
                             voice.chokeGroup, voice.repeatsLeft, voice.repeatSpacing, true,
                             voice.repeatVolume, {voice.repeatSpacingFraction, voice.repeatPhase});
                voice.frameCount = 0;
            } else if (voice.repeatsLeft >= 1) {
                // A roll or grace figure is a chain: each stroke schedules the next as
                // it begins, a spacing later, plus the frame its fractions add up to.
                const std::int64_t phase = voice.repeatPhase + voice.repeatSpacingFraction;
                const std::int64_t delay = voice.repeatSpacing + framesInto(0, phase);
                const auto next = static_cast<std::size_t>(st.nextVoice);
                triggerVoice(st, sample, voice.frameCount, voice.repeatVolume, delay, voice.panChannel,
                             voice.chokeGroup, voice.repeatsLeft - 1, voice.repeatSpacing, true,
                             voice.repeatVolume, {voice.repeatSpacingFraction, phase & kGridFractionMask});
                // A waiting stroke takes the next general slot. One before this slot
                // in the scan has already counted this frame: it counts it now, so
                // that every stroke is a spacing after the one before, whichever
                // slot it took.
                if (delay > 0 && next < i) ++st.voices[next].position;
                // When this slot is the next general voice in turn, the next stroke
                // took it over: the slot now waits for that stroke, as a voice later
                // in the scan would (reading on would read before the sample's start).
                if (voice.position < 0) {
                    ++voice.position;
                    continue;
                }
            }
        }
        const std::int64_t left = voice.frameCount - voice.position;
        if (left > 0) {
            const double fade = left > kFadeFrames - 1 ? 1.0 : double(left) / double(kFadeFrames);
            const double s = st.voiceGains[i] * double(sampleFrameValue(sample[voice.position])) * fade;
            ++voice.position;
            if (stereo) {
                const auto pan = static_cast<std::size_t>(voice.panChannel);
                sums.left += s * leftGains[pan];
                sums.right += s * rightGains[pan];
            } else {
                sums.mono += s;
            }
        } else if (!playing && ++idle >= kVoiceCount) {
            st.voicesActive = false;
        }
    }
    return sums;
}

void clearAllVoices(EngineState& st) {
    for (auto& voice : st.voices) voice.frameCount = 0;
}

}  // namespace tickora::engine
