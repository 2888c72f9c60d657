// A WAV file of 32-bit float samples written block by block; the header is
// completed when the file is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/Error.h"

namespace tickora {

class WavFileWriter {
  public:
    // Creates the file, erasing any earlier one.
    static Result<std::unique_ptr<WavFileWriter>> create(const std::filesystem::path& path, int channels,
                                                         int sampleRate = 44100);
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    Status write(const float* interleaved, std::size_t frames);
    Status close();
    std::int64_t framesWritten() const { return frames_; }

  private:
    WavFileWriter(void* file, int channels) : file_(file), channels_(channels) {}
    void* file_;
    int channels_;
    std::int64_t frames_ = 0;
};

}  // namespace tickora
