/*
 * Loads sound files from the sounds folder and turns play and stop calls into requests posted on
 * the one-shot lane. A name is first resolved to a checked path; the file is then decoded once per
 * process into a record in a heap map that is never freed, keyed by the path's canonical form, and
 * each load makes a new sound with its own id over that shared record. A play request carries the
 * sound's id, voice limit and sample pointer, so the audio side never touches files or the map.
 */
#include "engine/SamplerEngine.h"

#include <map>
#include <mutex>

#include "platform/Paths.h"
#include "platform/audio/AudioFile.h"

namespace fs = std::filesystem;

namespace tickora::engine {

namespace {

// Stored with release and read with acquire, so a thread that sees the pointer also sees the
// engine it points to.
std::atomic<SamplerEngine*> gShared{nullptr};

// Never emptied: the audio thread may still read any record handed out.
struct DecodedSamples {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<OwnedSample>> byPath;
};

DecodedSamples& decodedSamples() {
    static auto* samples = new DecodedSamples;  // outlives every static that might still play
    return *samples;
}

// True only when the file's real path, links followed, lies directly in the folder's real path: a
// file in a subfolder, or a link resolving to "/tmp/x.wav", gives a different parent and so false,
// as does any failure to resolve.
bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path realFile = fs::canonical(file, ec);
    if (ec) return false;
    const fs::path realFolder = fs::canonical(folder, ec);
    return !ec && realFile.parent_path() == realFolder;
}

}  // namespace

Result<const SampleBuffer*> decodedSampleForFile(const fs::path& path) {
    std::error_code ec;
    // Different spellings of one path, such as "sounds/./a.wav" and "sounds/a.wav", share one key
    // and so one record.
    const std::string key = fs::weakly_canonical(path, ec).string();
    DecodedSamples& samples = decodedSamples();
    {
        std::lock_guard lock(samples.mutex);
        // The pointer stays valid after unlocking: records are never erased and map nodes do not
        // move.
        if (auto it = samples.byPath.find(key); it != samples.byPath.end()) return &it->second->buffer();
    }
    // Decoded outside the lock; two threads racing on one new file decode it twice
    // and keep the first record.
    auto frames = AudioFile::decodeMono(path);
    if (!frames) return frames.error();
    std::lock_guard lock(samples.mutex);
    // Inserting a null first means a record stored by a racing thread wins and this thread's
    // frames are dropped.
    auto [it, inserted] = samples.byPath.try_emplace(key, nullptr);
    if (inserted) it->second = std::make_unique<OwnedSample>(sampleFramesFromFloats(*frames));
    return &it->second->buffer();
}

SamplerEngine::SamplerEngine(OneShotLane& lane, fs::path soundsFolder, OutputNeeded outputNeeded)
    : lane_(lane), folder_(std::move(soundsFolder)), outputNeeded_(std::move(outputNeeded)) {}

SamplerEngine* SamplerEngine::shared() {
    return gShared.load(std::memory_order_acquire);
}

void SamplerEngine::setShared(SamplerEngine* sampler) {
    gShared.store(sampler, std::memory_order_release);
}

Result<fs::path> SamplerEngine::resolve(const std::string& fileName) const {
    // Checked in order: a single name, then an existing regular file, then containment;
    // is_regular_file follows links, so a link passes here and is judged by isInside.
    const fs::path path = Paths::safeChild(folder_, fileName);
    if (path.empty())
        return Error(kSamplerErrorDomain, kSamplerBadFileName, "not a sound file name: " + fileName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return Error(kSamplerErrorDomain, kSamplerFileMissing, "no sound file named " + fileName);
    if (!isInside(path, folder_))
        return Error(kSamplerErrorDomain, kSamplerBadFileName,
                     "sound file outside the sounds folder: " + fileName);
    return path;
}

Result<std::shared_ptr<const SamplerSound>> SamplerEngine::loadSound(const std::string& fileName,
                                                                     std::uint32_t maxPolyphony) {
    auto path = resolve(fileName);
    if (!path) return path.error();
    auto sample = decodedSampleForFile(*path);
    if (!sample) return sample.error();
    auto sound = std::make_shared<SamplerSound>();
    // Relaxed suffices: only the uniqueness of ids matters, not their order against other memory.
    sound->id = nextId_.fetch_add(1, std::memory_order_relaxed);
    sound->fileName = fileName;
    sound->sample = *sample;
    // A limit of 0 is raised to 1, so every sound can sound at least once.
    sound->maxPolyphony = std::max<std::uint32_t>(maxPolyphony, 1);
    return std::shared_ptr<const SamplerSound>(std::move(sound));
}

void SamplerEngine::play(const SamplerSound& sound, float gain, bool loops) {
    // Runs before the request is posted, so the output is running when the lane receives it; stop
    // and stopAll do not call it.
    if (outputNeeded_) outputNeeded_();
    OneShotRequest request;
    request.kind = OneShotRequest::Kind::play;
    request.soundId = sound.id;
    request.polyphony = sound.maxPolyphony;
    request.sample = sound.sample;
    request.gain = gain;
    request.loops = loops;
    lane_.post(request);
}

void SamplerEngine::stop(const SamplerSound& sound) {
    OneShotRequest request;
    request.kind = OneShotRequest::Kind::stopSound;
    request.soundId = sound.id;
    lane_.post(request);
}

void SamplerEngine::stopAll() {
    OneShotRequest request;
    request.kind = OneShotRequest::Kind::stopAll;
    lane_.post(request);
}

}  // namespace tickora::engine
