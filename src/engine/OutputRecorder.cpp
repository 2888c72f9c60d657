/*
 * Records the mixed output to a WAV file without making the audio thread wait on the disk. The
 * audio thread copies each buffer into a single-producer, single-consumer ring through `append`
 * and advances `head_`. A writer thread, started by `start`, polls the ring, writes whole frames
 * and advances `tail_`, so `head_ - tail_` is always the buffered sample count. An overflow or a
 * failed write clears `running_` and reaches the failure callback once. `stop` signals the writer,
 * which drains what remains unless writing failed, then joins it and closes the file.
 */
#include "engine/OutputRecorder.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/AudioFile.h"
#include "platform/audio/WavFileWriter.h"

namespace tickora::engine {

// The ring (2 MB) is made by the first recording: most runs never record.
OutputRecorder::OutputRecorder() = default;

// Joins the writer and closes the file before the members it uses are destroyed.
OutputRecorder::~OutputRecorder() {
    stop();
}

Status OutputRecorder::start(const std::filesystem::path& path, std::uint32_t channels,
                             std::function<void(const Error&)> onWriteFailure) {
    // Ends any earlier recording first; if the new file cannot be created, the error returns with
    // nothing running.
    stop();
    auto file = WavFileWriter::create(path, int(channels));
    if (!file) return file.error();
    // Made here, before `running_` lets the audio thread append, and kept after.
    if (ring_.empty()) ring_.resize(kRingSamples);
    file_ = std::move(*file);
    channels_ = channels;
    onWriteFailure_ = std::move(onWriteFailure);
    head_.store(0);
    tail_.store(0);
    bytesWritten_.store(0);
    overflowed_.store(false);
    failed_.store(false);
    stopWriter_.store(false);
    writer_ = std::thread([this] { writerLoop(); });
    // Set last, with release, so the audio thread's acquire in `append` sees the ring sized and
    // the counters reset.
    running_.store(true, std::memory_order_release);
    return {};
}

void OutputRecorder::append(const float* samples, std::size_t count) {
    if (!running_.load(std::memory_order_acquire)) return;
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t tail = tail_.load(std::memory_order_acquire);
    // Both counters only grow. Unsigned subtraction still gives the buffered count after they
    // wrap, and since 2^19 divides 2^64, `head % kRingSamples` stays continuous across the wrap.
    if (kRingSamples - (head - tail) < count) {
        // The writer fell behind: keep the file as it is rather than leave a gap in it.
        overflowed_.store(true, std::memory_order_release);
        running_.store(false, std::memory_order_release);
        return;
    }
    const std::size_t start = head % kRingSamples;
    // A copy that crosses the end is split: with start 524000 and count 512, 288 samples go to the
    // end and 224 to the front.
    const std::size_t first = std::min(count, kRingSamples - start);
    std::copy(samples, samples + first, ring_.begin() + std::ptrdiff_t(start));
    std::copy(samples + first, samples + count, ring_.begin());
    head_.store(head + count, std::memory_order_release);
}

bool OutputRecorder::drainOnce() {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t head = head_.load(std::memory_order_acquire);
    // Whole frames only; the callback always appends whole frames.
    const std::size_t available = (head - tail) / channels_ * channels_;
    if (available == 0) return false;
    const std::size_t start = tail % kRingSamples;
    const std::size_t first = std::min(available, kRingSamples - start);
    // Sizes are in frames, not samples: 7 buffered samples at 2 channels give 6 available, written
    // as 3 frames.
    Status status = file_->write(ring_.data() + start, first / channels_);
    if (status && first < available) status = file_->write(ring_.data(), (available - first) / channels_);
    tail_.store(tail + available, std::memory_order_release);
    if (!status) {
        fail(status.error());
        return false;
    }
    bytesWritten_.fetch_add(std::int64_t(available * sizeof(float)), std::memory_order_acq_rel);
    return true;
}

void OutputRecorder::fail(const Error& error) {
    running_.store(false, std::memory_order_release);
    // The exchange lets only the first failure, whether overflow or disk, reach the callback.
    if (failed_.exchange(true)) return;
    if (onWriteFailure_) onWriteFailure_(error);
}

void OutputRecorder::writerLoop() {
    using namespace std::chrono_literals;
    while (!stopWriter_.load(std::memory_order_acquire)) {
        if (overflowed_.load(std::memory_order_acquire))
            fail(Error(kAudioFileErrorDomain, kAudioFileCannotWrite, "the recording could not keep up"));
        if (!failed_.load() && drainOnce()) continue;
        std::this_thread::sleep_for(5ms);
    }
    // After the stop signal, the writer drains what is still buffered unless a failure already
    // ended writing.
    if (!failed_.load())
        while (drainOnce()) {
        }
}

Status OutputRecorder::stop() {
    running_.store(false, std::memory_order_release);
    if (writer_.joinable()) {
        stopWriter_.store(true, std::memory_order_release);
        writer_.join();
    }
    if (!file_) return {};
    Status closed = file_->close();
    file_.reset();
    return closed;
}

}  // namespace tickora::engine
