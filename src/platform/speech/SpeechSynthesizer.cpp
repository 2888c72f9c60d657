// libespeak-ng keeps one global synthesizer, so every call into it is made under
// one lock. It speaks at its own rate (22,050 Hz for its voices); the sound is
// resampled to the application's 44,100 Hz with libsamplerate.
#include "platform/speech/SpeechSynthesizer.h"

#include <espeak-ng/speak_lib.h>
#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/DevLog.h"

namespace tickora {

namespace {

// The mutex is a function-local static, so it exists from first use. synthesize holds it around
// every call into the library, including the one-time start in espeakRate.
std::mutex& espeakLock() {
    static std::mutex lock;
    return lock;
}

// Buffer for one synthesis; synthesize passes its address as espeak_Synth's user data, and collect
// finds it again through each event.
struct Collected {
    std::vector<float> frames;
};

// Scales each 16-bit sample into [-1, 1) by dividing by 32768, so -32768 gives -1.0. A call with
// no samples or no events adds nothing, and returning 0 lets the synthesis go on.
int collect(short* wav, int count, espeak_EVENT* events) {
    if (!wav || count <= 0 || !events) return 0;
    auto* into = static_cast<Collected*>(events->user_data);
    if (!into) return 0;
    for (int i = 0; i < count; ++i) into->frames.push_back(float(wav[i]) / 32768.0f);
    return 0;
}

// The library's rate, once it has started; 0 when it cannot.
int espeakRate() {
    // Runs once and only ever under espeakLock, since synthesize takes the lock first. A failed
    // start is cached as 0, so later utterances fail at once without trying again.
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) return 0;
        espeak_SetSynthCallback(collect);
        // The default English voice.
        if (espeak_SetVoiceByName("en") != EE_OK) DevLog::write("Speech: no English voice, the default speaks");
        return r;
    }();
    return rate;
}

std::vector<float> resampled(const std::vector<float>& in, int fromRate) {
    // The output is sized at ceil(frames × ratio) plus 16 spare frames. For example, 22,050 frames
    // at 22,050 Hz give a ratio of 2 and room for 44,116 frames, which is then trimmed to the
    // count actually generated.
    if (in.empty() || fromRate == SpeechSynthesizer::kSampleRate) return in;
    const double ratio = double(SpeechSynthesizer::kSampleRate) / double(fromRate);
    std::vector<float> out(std::size_t(std::ceil(double(in.size()) * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = long(in.size());
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    // One channel, since the sound is mono. A conversion error yields empty sound, not an error.
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0) return {};
    out.resize(std::size_t(data.output_frames_gen));
    return out;
}

// Bytes of the UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    // 0xC0 and 0xC1 would only start overlong forms and 0xF5 and above lie beyond Unicode, so
    // these fall through to 0, as do continuation bytes.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string SpeechSynthesizer::cleanedText(const std::string& text) {
    std::string out;
    std::size_t characters = 0;
    // The limit counts kept code points, not bytes. Dropped controls and invalid bytes do not
    // count towards it.
    for (std::size_t i = 0; i < text.size() && characters < kMaximumCharacters;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = sequenceLength(lead);
        bool valid = n > 0 && i + n <= text.size();
        for (std::size_t k = 1; valid && k < n; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Only the bad lead byte is skipped, so scanning resumes at the very next byte. In "\xc3("
        // the lead goes and the "(" is kept.
        if (!valid) {
            ++i;
            continue;
        }
        // C0 controls and DEL; C1 controls are the two-byte U+0080 to U+009F.
        const bool control = (n == 1 && (lead < 0x20 || lead == 0x7F)) ||
                             (n == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!control) {
            out.append(text, i, n);
            ++characters;
        }
        i += n;
    }
    return out;
}

Result<std::vector<float>> SpeechSynthesizer::synthesize(const std::string& text) {
    const std::string clean = cleanedText(text);
    // The text is cleaned before the lock is taken, so that work never holds up another thread's
    // synthesis.
    std::lock_guard lock(espeakLock());
    const int rate = espeakRate();
    // The text only reaches the library once it has started; until then every utterance fails with
    // kSpeechUnavailable.
    if (rate <= 0) return Error(kSpeechErrorDomain, kSpeechUnavailable, "The speech library could not start");
    Collected collected;
    // Plain UTF-8 text: no markup, no phoneme input.
    const espeak_ERROR status = espeak_Synth(clean.c_str(), clean.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &collected);
    if (status != EE_OK) return Error(kSpeechErrorDomain, kSpeechFailed, "The text could not be spoken");
    // The frames are complete at this point, because synchronous output delivers all of them to
    // collect before espeak_Synth returns.
    return resampled(collected.frames, rate);
}

SpeechSynthesizer::SpeechSynthesizer(Output output, std::shared_ptr<DispatchQueue> worker)
    : output_(std::move(output)), worker_(worker ? std::move(worker) : DispatchQueue::makeSerial("speech")) {}

// Blocks already queued on the worker or the main queue check this token before touching the
// object, so they do nothing once it is destroyed.
SpeechSynthesizer::~SpeechSynthesizer() {
    alive_.cancel();
}

void SpeechSynthesizer::speakUtterance(SpeechUtterance utterance) {
    // A volume of 2.0 is stored as 1.0, and -0.5 as 0.
    utterance.volume = std::clamp(utterance.volume, 0.0f, 1.0f);
    waiting_.push_back(std::move(utterance));
    // When an utterance is already under way it only queues, and finished starts it later.
    if (!speaking_) startNext();
}

void SpeechSynthesizer::startNext() {
    if (waiting_.empty()) return;
    // speaking_ stays true through synthesis, playback and the wait that follows, until finished
    // clears it.
    speaking_ = true;
    SpeechUtterance next = std::move(waiting_.front());
    waiting_.pop_front();
    worker_->async([this, alive = alive_, next = std::move(next)] {
        if (alive.isCancelled()) return;
        auto sound = synthesize(next.text);
        if (!sound) DevLog::write("Speech: " + sound.error().localizedDescription);
        // A failure still passes through the main-queue step with no frames, so its wait is zero
        // seconds and the queue moves on.
        auto frames = sound ? std::move(*sound) : std::vector<float>{};
        DispatchQueue::main().async([this, alive, frames = std::move(frames), gain = next.volume]() mutable {
            if (alive.isCancelled()) return;
            // For example, 22,050 frames at 44,100 Hz give a wait of 0.5 s before the next
            // utterance starts.
            const double seconds = double(frames.size()) / kSampleRate;
            if (!frames.empty() && output_) output_(std::move(frames), gain);
            // The next utterance follows once this one has had its time.
            DispatchQueue::main().asyncAfter(seconds, [this, alive] {
                if (!alive.isCancelled()) finished();
            });
        });
    });
}

void SpeechSynthesizer::finished() {
    speaking_ = false;
    startNext();
}

}  // namespace tickora
