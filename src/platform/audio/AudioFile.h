// Reading sound files into what the engine plays: mono 32-bit float frames at
// 44,100 Hz. Files with several channels are averaged; files at another rate are
// resampled. Anything libsndfile reads (WAV, AIFF, FLAC, Ogg) is accepted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kAudioFileErrorDomain = "AudioFile";

enum AudioFileErrorCode : std::int64_t {
    kAudioFileCannotOpen = 1,
    kAudioFileUnreadable = 2,
    kAudioFileTooLong = 3,
    kAudioFileCannotResample = 4,
    kAudioFileCannotWrite = 5,
};

class AudioFile {
  public:
    // The longest sound accepted, in output frames (ten minutes); longer files are
    // refused rather than filling memory.
    static constexpr std::size_t kMaxFrames = 10 * 60 * 44100;

    static Result<std::vector<float>> decodeMono(const std::filesystem::path& path);
    // Whether decodeMono would take the file, from its header alone: the same
    // errors, without reading or converting the frames.
    static Status probe(const std::filesystem::path& path);

    // Writes interleaved frames as a WAV file of 32-bit float samples, replacing any file there.
    static Status writeWav(const std::filesystem::path& path, const float* interleaved, std::size_t frames,
                           int channels, int sampleRate = 44100);
};

}  // namespace tickora
