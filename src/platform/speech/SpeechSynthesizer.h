// Speech synthesis: utterances of plain text spoken one after another, in the
// default English voice of libespeak-ng, through its library interface (never a
// shell). Text is spoken as written: no markup and no phoneme input, control
// characters are dropped and an utterance holds at most 500 characters.
//
// The synthesizer makes the sound (mono float frames at 44,100 Hz) on a worker
// queue and hands it, with the utterance's volume, to its output on the main
// queue; the output plays it where the application's sounds are heard. An
// utterance handed over while another sounds waits until that one has had its
// time. Main thread, apart from `synthesize`, which any thread may call.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/DispatchTimer.h"
#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kSpeechErrorDomain = "Speech";

enum SpeechErrorCode : std::int64_t {
    kSpeechUnavailable = 1,  // the library or its voice data could not start
    kSpeechFailed = 2,
};

struct SpeechUtterance {
    std::string text;
    // 0 to 1; values outside are held at the nearer end.
    float volume = 1.0f;
};

class SpeechSynthesizer {
  public:
    static constexpr std::size_t kMaximumCharacters = 500;
    static constexpr int kSampleRate = 44100;

    // Receives each utterance's frames and gain on the main queue.
    using Output = std::function<void(std::vector<float> frames, float gain)>;

    // `worker` makes the sound; by default a serial queue of its own.
    explicit SpeechSynthesizer(Output output, std::shared_ptr<DispatchQueue> worker = nullptr);
    virtual ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    virtual void speakUtterance(SpeechUtterance utterance);
    // An utterance is being made or heard, or waits.
    bool isSpeaking() const { return speaking_ || !waiting_.empty(); }

    // The text as it is spoken: control characters removed, at most
    // kMaximumCharacters characters (whole UTF-8 sequences; invalid bytes dropped).
    static std::string cleanedText(const std::string& text);
    // The sound of the text at 44,100 Hz; empty for text with nothing to say.
    static Result<std::vector<float>> synthesize(const std::string& text);

  private:
    void startNext();
    void finished();

    Output output_;
    std::shared_ptr<DispatchQueue> worker_;
    std::deque<SpeechUtterance> waiting_;
    bool speaking_ = false;
    CancelToken alive_;
};

}  // namespace tickora
