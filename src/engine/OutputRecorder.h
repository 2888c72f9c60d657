// Recording of the rendered output. The render callback appends each buffer to a
// lock-free ring; a writer thread moves the frames into the WAV file. Stopping
// drains the ring, joins the writer, then closes the file.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Error.h"

namespace tickora {
class WavFileWriter;
}

namespace tickora::engine {

class OutputRecorder {
  public:
    // The ring holds about six seconds of stereo output.
    static constexpr std::size_t kRingSamples = std::size_t(1) << 19;

    OutputRecorder();
    ~OutputRecorder();
    OutputRecorder(const OutputRecorder&) = delete;
    OutputRecorder& operator=(const OutputRecorder&) = delete;

    // Main thread. Creates the file (erasing an earlier one) and starts the writer.
    // `onWriteFailure` runs on the writer thread once, when the disk refuses a
    // block or the ring overflowed; recording stops taking frames then.
    Status start(const std::filesystem::path& path, std::uint32_t channels,
                 std::function<void(const Error&)> onWriteFailure = {});
    // Main thread. Stops taking frames; the file stays open until `stop`.
    void stopTaking() { running_.store(false, std::memory_order_release); }
    // Main thread. Stops taking frames, writes what is buffered, closes the file.
    Status stop();

    // Audio thread: appends interleaved samples while running. Never blocks.
    void append(const float* samples, std::size_t count);

    bool running() const { return running_.load(std::memory_order_acquire); }
    // Bytes of sample data written to the file so far.
    std::int64_t inStartingByte() const { return bytesWritten_.load(std::memory_order_acquire); }

  private:
    void writerLoop();
    bool drainOnce();
    void fail(const Error& error);

    std::vector<float> ring_;
    std::atomic<std::size_t> head_{0};  // written by the audio thread
    std::atomic<std::size_t> tail_{0};  // written by the writer thread
    std::atomic<bool> running_{false};
    std::atomic<bool> stopWriter_{false};
    std::atomic<bool> overflowed_{false};
    std::atomic<bool> failed_{false};
    std::atomic<std::int64_t> bytesWritten_{0};
    std::uint32_t channels_ = 2;
    std::unique_ptr<WavFileWriter> file_;
    std::thread writer_;
    std::function<void(const Error&)> onWriteFailure_;
};

}  // namespace tickora::engine
