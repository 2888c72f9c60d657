// The callback renders block by block. The exact frame step (every line pass,
// then every voice in slot order) runs only on the frames where something can
// happen: where a line acts (NextLineEvent), the frame after it (where the
// lines' settled assignments catch up, as on any quiet frame), the first frame
// of each call (which sees what the main thread changed meanwhile), and where a
// voice starts (the exact scan alone, since a starting stroke may chain or move
// another). Between those frames the voices are mixed in whole blocks. The
// output is the same, sample for sample, as stepping every frame.
#include "engine/PlaybackCallback.h"

#include <algorithm>

#include "engine/FrameStep.h"
#include "engine/NextLineEvent.h"
#include "engine/OneShotLane.h"
#include "engine/VoiceBlock.h"
#include "engine/Voices.h"

namespace tickora::engine {

namespace {

// Frames mixed at a time between events; the sums live on the audio thread's stack.
constexpr std::int64_t kMixFrames = 256;

class BlockRenderer {
  public:
    BlockRenderer(RenderContext& c, float* out, std::uint32_t channels)
        : c_(c), st_(*c.state), out_(out), channels_(channels), stereo_(st_.channelCount == 2) {}

    void render(std::int64_t frameCount);

  private:
    float* frame(std::int64_t k) const { return out_ + std::size_t(k) * channels_; }
    void advance(std::int64_t frames) {
        st_.frameCounter += frames;
        c_.renderedFrames += frames;
        expectedCounter_ += frames;
    }
    void stepFrame(std::int64_t k, bool linesActed);
    void catchUpPositions();
    void scanFrame(std::int64_t k, bool playing);
    void mixBlock(std::int64_t k, std::int64_t frames, const ActiveVoices& voices, const PanGains& gains);
    void silence(std::int64_t k, std::int64_t frames);
    void write(std::int64_t k, double left, double right);

    RenderContext& c_;
    EngineState& st_;
    float* out_;
    std::uint32_t channels_;
    bool stereo_;

    std::int64_t expectedCounter_ = 0;
    std::int64_t nextLineEvent_ = 0;
    bool lastPlaying_ = false;
    bool settleNext_ = false;
    bool positionsBehind_ = false;
};

void BlockRenderer::render(std::int64_t frameCount) {
    std::int64_t k = 0;
    while (k < frameCount) {
        const bool playing = st_.isPlaying;
        const std::int64_t counter = st_.frameCounter;
        // The main thread moved the clock, started or stopped, or staged a tempo for now.
        const bool outside = k == 0 || counter != expectedCounter_ || playing != lastPlaying_ ||
                             (playing && st_.timingStagedNow());
        const bool linesAct = outside || (playing && counter >= nextLineEvent_);
        if (linesAct || settleNext_) {
            catchUpPositions();
            lastPlaying_ = playing;
            stepFrame(k++, linesAct);
            continue;
        }
        std::int64_t limit = std::min(frameCount - k, kMixFrames);
        if (playing) limit = std::min(limit, nextLineEvent_ - counter);
        if (!playing && !st_.voicesActive) {
            silence(k, limit);
            k += limit;
            continue;
        }
        positionsBehind_ = playing;
        const PanGains gains = playing ? updatePanGains(st_) : currentPanGains(st_);
        const ActiveVoices voices = collectActiveVoices(st_, playing);
        if (voices.framesToEvent == 0) {
            scanFrame(k++, playing);
            continue;
        }
        const std::int64_t frames = std::min(limit, voices.framesToEvent);
        mixBlock(k, frames, voices, gains);
        k += frames;
    }
    catchUpPositions();
}

// Skipped line passes leave the positions they would have written; the last
// skipped frame's are written before the next step and at the end of the call.
void BlockRenderer::catchUpPositions() {
    if (positionsBehind_) storeLinePositions(st_, expectedCounter_ - 1);
    positionsBehind_ = false;
}

void BlockRenderer::stepFrame(std::int64_t k, bool linesActed) {
    renderFrameStep(c_, frame(k), channels_);
    ++c_.renderedFrames;
    expectedCounter_ = st_.frameCounter;
    nextLineEvent_ = nextLineEventFrame(st_);
    // After a frame where the lines acted, the next one repeats their settled
    // assignments (mute links, the tie carried to the next note) as a quiet frame does.
    settleNext_ = linesActed;
}

void BlockRenderer::scanFrame(std::int64_t k, bool playing) {
    const MixSums sums = scanVoices(st_, playing, stereo_);
    --st_.timerFramesRemaining;
    write(k, stereo_ ? sums.left : sums.mono, sums.right);
    advance(1);
}

void BlockRenderer::mixBlock(std::int64_t k, std::int64_t frames, const ActiveVoices& voices,
                             const PanGains& gains) {
    double left[kMixFrames], right[kMixFrames];
    if (stereo_ && channels_ == 2) {
        mixVoiceBlock(st_, voices, gains, true, frames, left, right, frame(k));
    } else {
        mixVoiceBlock(st_, voices, gains, stereo_, frames, left, right, nullptr);
        for (std::int64_t j = 0; j < frames; ++j) write(k + j, left[j], right[j]);
    }
    st_.timerFramesRemaining -= frames;
    advance(frames);
}

void BlockRenderer::silence(std::int64_t k, std::int64_t frames) {
    for (std::int64_t j = 0; j < frames; ++j) write(k + j, 0.0, 0.0);
    advance(frames);
}

// Stereo fills the first two channels; mono (one sum) fills every channel.
void BlockRenderer::write(std::int64_t k, double left, double right) {
    float* out = frame(k);
    if (stereo_ && channels_ >= 2) {
        out[0] = static_cast<float>(left);
        out[1] = static_cast<float>(right);
    } else {
        std::fill(out, out + channels_, static_cast<float>(left));
    }
}

}  // namespace

void clampToFullScale(float* interleaved, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i) interleaved[i] = std::clamp(interleaved[i], -1.0f, 1.0f);
}

void playbackCallback(void* context, float* out, std::uint32_t frameCount, std::uint32_t channels) {
    auto& c = *static_cast<RenderContext*>(context);
    const bool metronome = beginRenderCall(c, out, frameCount, channels);
    if (metronome) BlockRenderer(c, out, channels).render(frameCount);
    // Single sounds go over the metronome before the recording takes the buffer;
    // they sound even before the engine's audio set-up.
    if (c.oneShots) c.oneShots->mixInto(out, frameCount, channels);
    clampToFullScale(out, std::size_t(frameCount) * channels);
    if (metronome) endRenderCall(c, out, frameCount, channels);
}

}  // namespace tickora::engine
