// The sampler engine: single sounds loaded by file name from the folder of sound
// files and played on the engine's one-shot lane. Each loaded sound has its own
// limit of voices sounding at once. Files are decoded off the audio thread, once
// per process: the decoded records are kept for the life of the process, so the
// audio thread may read a record for as long as it likes without anyone freeing
// it. The records are bounded by the sound files of the folder.
//
// A file name is one path component ("voice_3.wav"): no "/", no "..", no NUL,
// and it must resolve to a regular file inside the folder (a link leading out of
// it is refused). Main thread, or any one thread at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/OneShotLane.h"
#include "platform/Error.h"

namespace tickora::engine {

inline constexpr const char* kSamplerErrorDomain = "Sampler";

enum SamplerErrorCode : std::int64_t {
    kSamplerBadFileName = 1,  // not a single name inside the folder
    kSamplerFileMissing = 2,
};

// A loaded sound: one file with its voice limit. Playing it again while it
// already sounds `maxPolyphony` times cuts its oldest voice.
struct SamplerSound {
    std::uint32_t id = 0;
    std::string fileName;
    const SampleBuffer* sample = nullptr;
    std::uint32_t maxPolyphony = 1;
};

class SamplerEngine {
  public:
    // Called before every play, so the output that carries the lane runs (a stopped
    // device is started again); empty: nothing to do.
    using OutputNeeded = std::function<void()>;

    SamplerEngine(OneShotLane& lane, std::filesystem::path soundsFolder, OutputNeeded outputNeeded = {});
    SamplerEngine(const SamplerEngine&) = delete;
    SamplerEngine& operator=(const SamplerEngine&) = delete;

    // The application's sampler, registered at start-up once the engine exists; null before.
    static SamplerEngine* shared();
    static void setShared(SamplerEngine* sampler);

    // The file inside the folder, or an error: a bad name, a missing file.
    Result<std::filesystem::path> resolve(const std::string& fileName) const;
    // A new sound over the file's decoded record (decoding it on first use).
    Result<std::shared_ptr<const SamplerSound>> loadSound(const std::string& fileName,
                                                          std::uint32_t maxPolyphony);

    // A looping sound plays again from its start until stopped.
    void play(const SamplerSound& sound, float gain = 1.0f, bool loops = false);
    void stop(const SamplerSound& sound);
    void stopAll();

    bool isSuspended() const { return lane_.isSuspended(); }
    // Suspended, the lane is silent and drops what was sounding.
    void suspend() { lane_.setSuspended(true); }
    void resume() { lane_.setSuspended(false); }

    const std::filesystem::path& soundsFolder() const { return folder_; }
    OneShotLane& lane() { return lane_; }

  private:
    OneShotLane& lane_;
    std::filesystem::path folder_;
    OutputNeeded outputNeeded_;
    std::atomic<std::uint32_t> nextId_{1};
};

// The decoded record of a sound file, decoded on the first call for its path and
// then shared; it lives until the process ends. Thread-safe.
Result<const SampleBuffer*> decodedSampleForFile(const std::filesystem::path& path);

}  // namespace tickora::engine
