#include "engine/VoiceBlock.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tickora::engine {

ActiveVoices collectActiveVoices(const EngineState& st, bool playing) {
    ActiveVoices active;
    for (std::size_t i = 0; i < kVoiceCount; ++i) {
        if (!st.voiceSamples[i]) continue;
        const VoiceRecord& voice = st.voices[i];
        if (voice.position < 0) {
            // Playing: it starts on the frame its position reaches 0. Stopped: cancelled now.
            active.framesToEvent = std::min(active.framesToEvent, playing ? -voice.position : 0);
            active.slots[active.count++] = std::uint8_t(i);
            continue;
        }
        // A stroke starting on this frame may chain the next one or move to its
        // choke voice: the scan does that, in slot order.
        if (playing && voice.position == 0 &&
            (voice.frameCount < 0 || (voice.frameCount > 0 && voice.repeatsLeft >= 1)))
            active.framesToEvent = 0;
        const std::int64_t left = voice.frameCount - voice.position;
        if (left <= 0) continue;
        // Stopped, the voice count that ends the ring-out changes when a voice ends.
        if (!playing) active.framesToEvent = std::min(active.framesToEvent, left);
        active.slots[active.count++] = std::uint8_t(i);
    }
    // Stopped with nothing sounding: the scan itself notices that the voices are done.
    if (!playing && active.count == 0) active.framesToEvent = 0;
    return active;
}

PanGains updatePanGains(EngineState& st) {
    PanGains gains;
    for (std::size_t p = 0; p < kPanChannels; ++p) {
        const float pan = st.panPositions[p];
        const float left = std::min(1.0f, 2.0f * (1.0f - pan));
        const float right = std::min(1.0f, 2.0f * pan);
        st.leftGains[p] = left;
        st.rightGains[p] = right;
        gains.left[p] = left;
        gains.right[p] = right;
    }
    return gains;
}

PanGains currentPanGains(const EngineState& st) {
    PanGains gains;
    for (std::size_t p = 0; p < kPanChannels; ++p) {
        gains.left[p] = st.leftGains[p].load();
        gains.right[p] = st.rightGains[p].load();
    }
    return gains;
}

namespace {

// Four frames at a time; the same code serves any vector width the compiler has.
using Doubles = double __attribute__((vector_size(32)));
using Frames = SampleFrame __attribute__((vector_size(4 * sizeof(SampleFrame))));
constexpr std::int64_t kLanes = 4;

// A sounding voice over the block: its samples from the block's first frame, its
// gains, the frames at full level, the frames it sounds and the frames it had
// left at the block's first frame (the fade is left / 220 over the last 220).
struct VoiceRun {
    Doubles gain, panLeft, panRight;
    const SampleFrame* sample;
    std::int64_t full, end, left;
    // A pan gain of 1 (one side always has it) leaves its product out: x 1 is exact.
    bool leftIsOne, rightIsOne;
};

// Where the sums go: straight into a stereo output as interleaved floats, or
// into left and right.
struct MixOut {
    double* left;
    double* right;
    float* interleaved;
    void store(std::int64_t j, double l, double r) const {
        if (interleaved) {
            interleaved[2 * j] = static_cast<float>(l);
            interleaved[2 * j + 1] = static_cast<float>(r);
        } else {
            left[j] = l;
            right[j] = r;
        }
    }
};

// A stretch of frames over which every voice keeps one state: sounding at full
// level, fading, or silent.
struct Span {
    const VoiceRun* runs[kVoiceCount];
    bool fading[kVoiceCount];
    std::size_t count = 0;
    bool anyFading = false;
};

// The frames after the last whole group of four, one at a time.
template <bool stereo, bool fades>
inline __attribute__((always_inline)) void mixTail(const Span& span, std::int64_t j, std::int64_t to,
                                                   const MixOut& out) {
    for (; j < to; ++j) {
        double l = 0.0, r = 0.0;
        for (std::size_t v = 0; v < span.count; ++v) {
            const VoiceRun& run = *span.runs[v];
            double s = run.gain[0] * double(sampleFrameValue(run.sample[j]));
            if (fades && span.fading[v]) s = s * (double(run.left - j) / double(kFadeFrames));
            if constexpr (stereo) {
                l += s * run.panLeft[0];
                r += s * run.panRight[0];
            } else {
                l += s;
            }
        }
        out.store(j, l, r);
    }
}

// Adds the voices of a span onto `chains` x 4 frames from frame j on. Each frame's
// sum is a chain of additions in slot order, so the sums of a frame cannot be
// reordered; several frames' chains run side by side instead.
template <bool stereo, bool fades, std::size_t chains>
inline __attribute__((always_inline)) void mixFrames(const Span& span, std::int64_t j, const MixOut& out) {
    const Doubles steps = {0.0, 1.0, 2.0, 3.0};
    Doubles l[chains] = {}, r[chains] = {};
    for (std::size_t v = 0; v < span.count; ++v) {
        const VoiceRun& run = *span.runs[v];
        const Doubles gain = run.gain, panLeft = run.panLeft, panRight = run.panRight;
        const bool fading = fades && span.fading[v];
        for (std::size_t c = 0; c < chains; ++c) {
            const std::int64_t k = j + std::int64_t(c) * kLanes;
            Frames raw;
            std::memcpy(&raw, run.sample + k, sizeof raw);
            // x 2^-15 is exact: the same doubles as the frames' float values.
            Doubles s = gain * (__builtin_convertvector(raw, Doubles) * double(kSampleFrameScale));
            // Whole frame counts below 2^53 convert and subtract exactly.
            if (fading) s = s * ((double(run.left - k) - steps) / double(kFadeFrames));
            if constexpr (stereo) {
                l[c] += s * panLeft;
                r[c] += s * panRight;
            } else {
                l[c] += s;
            }
        }
    }
    for (std::size_t c = 0; c < chains; ++c)
        for (std::int64_t i = 0; i < kLanes; ++i)
            out.store(j + std::int64_t(c) * kLanes + i, l[c][i], r[c][i]);
}

template <bool stereo, bool fades>
inline __attribute__((always_inline)) void mixSpanOf(const Span& span, std::int64_t from, std::int64_t to,
                                                     const MixOut& out) {
    std::int64_t j = from;
    for (; j + 4 * kLanes <= to; j += 4 * kLanes) mixFrames<stereo, fades, 4>(span, j, out);
    for (; j + kLanes <= to; j += kLanes) mixFrames<stereo, fades, 1>(span, j, out);
    mixTail<stereo, fades>(span, j, to, out);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TICKORA_MIX_AVX 1

// The same sums with AVX instructions, used where the processor has them: four
// frames' samples widen to doubles together. No fused
// multiply-add, so every product and sum is rounded as in the frame scan.
template <bool stereo, bool fades, std::size_t chains>
__attribute__((target("avx"), always_inline)) inline void mixFramesAvx(const Span& span, std::int64_t j,
                                                                       const MixOut& out) {
    const __m256d steps = _mm256_set_pd(3.0, 2.0, 1.0, 0.0);
    const __m256d fadeFrames = _mm256_set1_pd(double(kFadeFrames));
    const __m256d frameScale = _mm256_set1_pd(double(kSampleFrameScale));
    __m256d l[chains], r[chains];
    for (std::size_t c = 0; c < chains; ++c) l[c] = r[c] = _mm256_setzero_pd();
    for (std::size_t v = 0; v < span.count; ++v) {
        const VoiceRun& run = *span.runs[v];
        const __m256d gain = run.gain, panLeft = run.panLeft, panRight = run.panRight;
        const bool fading = fades && span.fading[v];
        for (std::size_t c = 0; c < chains; ++c) {
            const std::int64_t k = j + std::int64_t(c) * kLanes;
            const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(run.sample + k));
            const __m256d values = _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_cvtepi16_epi32(raw)), frameScale);
            __m256d s = _mm256_mul_pd(gain, values);
            if (fading) {
                const __m256d left4 = _mm256_sub_pd(_mm256_set1_pd(double(run.left - k)), steps);
                s = _mm256_mul_pd(s, _mm256_div_pd(left4, fadeFrames));
            }
            if constexpr (stereo) {
                l[c] = _mm256_add_pd(l[c], run.leftIsOne ? s : _mm256_mul_pd(s, panLeft));
                r[c] = _mm256_add_pd(r[c], run.rightIsOne ? s : _mm256_mul_pd(s, panRight));
            } else {
                l[c] = _mm256_add_pd(l[c], s);
            }
        }
    }
    for (std::size_t c = 0; c < chains; ++c) {
        const std::int64_t k = j + std::int64_t(c) * kLanes;
        if (out.interleaved) {
            // Rounded to float as a cast rounds, then paired left, right.
            const __m128 lf = _mm256_cvtpd_ps(l[c]), rf = _mm256_cvtpd_ps(r[c]);
            _mm_storeu_ps(out.interleaved + 2 * k, _mm_unpacklo_ps(lf, rf));
            _mm_storeu_ps(out.interleaved + 2 * k + 4, _mm_unpackhi_ps(lf, rf));
        } else {
            _mm256_storeu_pd(out.left + k, l[c]);
            _mm256_storeu_pd(out.right + k, r[c]);
        }
    }
}

template <bool stereo, bool fades>
__attribute__((target("avx"), always_inline)) inline void mixSpanAvx(const Span& span, std::int64_t from,
                                                                     std::int64_t to, const MixOut& out) {
    std::int64_t j = from;
    for (; j + 4 * kLanes <= to; j += 4 * kLanes) mixFramesAvx<stereo, fades, 4>(span, j, out);
    for (; j + kLanes <= to; j += kLanes) mixFramesAvx<stereo, fades, 1>(span, j, out);
    mixTail<stereo, fades>(span, j, to, out);
}

__attribute__((target("avx"))) void mixSpanWide(const Span& span, bool stereo, std::int64_t from,
                                                std::int64_t to, const MixOut& out) {
    if (stereo) {
        if (span.anyFading)
            mixSpanAvx<true, true>(span, from, to, out);
        else
            mixSpanAvx<true, false>(span, from, to, out);
    } else {
        if (span.anyFading)
            mixSpanAvx<false, true>(span, from, to, out);
        else
            mixSpanAvx<false, false>(span, from, to, out);
    }
}
#endif

// Frame by frame, voice by voice in slot order: the sums add up exactly as the
// frame scan adds them (gain x sample x fade, then x pan gain, each onto the
// running sum), so each lane gives the scan's result bit for bit.
void mixSpan(const Span& span, bool stereo, std::int64_t from, std::int64_t to, const MixOut& out) {
    if (stereo) {
        if (span.anyFading)
            mixSpanOf<true, true>(span, from, to, out);
        else
            mixSpanOf<true, false>(span, from, to, out);
    } else {
        if (span.anyFading)
            mixSpanOf<false, true>(span, from, to, out);
        else
            mixSpanOf<false, false>(span, from, to, out);
    }
}

}  // namespace

namespace {

bool processorMixesWide() {
#ifdef TICKORA_MIX_AVX
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

std::atomic<bool> wideMixing{processorMixesWide()};

}  // namespace

bool wideMixingEnabled() {
    return wideMixing.load(std::memory_order_relaxed);
}

void setWideMixingEnabled(bool enabled) {
    wideMixing.store(enabled && processorMixesWide(), std::memory_order_relaxed);
}

void mixVoiceBlock(EngineState& st, const ActiveVoices& active, const PanGains& gains, bool stereo,
                   std::int64_t frames, double* left, double* right, float* interleaved) {
    const MixOut out{left, right, interleaved};
    const bool wide = wideMixing.load(std::memory_order_relaxed);
    VoiceRun runs[kVoiceCount];
    std::size_t count = 0;
    // Where a voice starts fading or stops: the spans' edges.
    std::int64_t edges[2 * kVoiceCount + 2] = {0, frames};
    std::size_t edgeCount = 2;
    for (std::size_t a = 0; a < active.count; ++a) {
        const std::size_t i = active.slots[a];
        VoiceRecord& voice = st.voices[i];
        if (voice.position < 0) {
            voice.position += frames;  // still waiting: the block ends where it starts
            continue;
        }
        const std::int64_t remaining = voice.frameCount - voice.position;
        const std::int64_t n = std::min(frames, remaining);
        // The fade covers the frames with fewer than 220 left.
        const std::int64_t full = std::clamp<std::int64_t>(remaining - (kFadeFrames - 1), 0, n);
        const auto pan = static_cast<std::size_t>(voice.panChannel);
        VoiceRun& run = runs[count++];
        run.gain = Doubles{} + st.voiceGains[i];
        run.panLeft = Doubles{} + gains.left[pan];
        run.panRight = Doubles{} + gains.right[pan];
        run.leftIsOne = gains.left[pan] == 1.0;
        run.rightIsOne = gains.right[pan] == 1.0;
        run.sample = st.voiceSamples[i] + voice.position;
        run.full = full;
        run.end = n;
        run.left = remaining;
        for (const std::int64_t edge : {full, n})
            if (edge > 0 && edge < frames) edges[edgeCount++] = edge;
        voice.position += n;
    }
    std::sort(edges, edges + edgeCount);
    edgeCount = std::size_t(std::unique(edges, edges + edgeCount) - edges);
    for (std::size_t e = 0; e + 1 < edgeCount; ++e) {
        const std::int64_t from = edges[e], to = edges[e + 1];
        Span span;
        for (std::size_t v = 0; v < count; ++v) {
            if (from >= runs[v].end) continue;
            span.runs[span.count] = &runs[v];
            span.fading[span.count] = from >= runs[v].full;
            span.anyFading = span.anyFading || span.fading[span.count];
            ++span.count;
        }
#ifdef TICKORA_MIX_AVX
        if (wide) {
            mixSpanWide(span, stereo, from, to, out);
            continue;
        }
#endif
        mixSpan(span, stereo, from, to, out);
    }
}

}  // namespace tickora::engine
