/*
 * Decodes sound files into mono float frames at 44,100 Hz and writes float WAV files. openChecked
 * opens a file through libsndfile and rejects bad headers or over-long sounds. probe stops after
 * that check, while decodeMono goes on to read every frame, average the channels and resample with
 * libsamplerate when the rate differs. writeWav hands the work to WavFileWriter.
 */
#include "platform/audio/AudioFile.h"

#include <samplerate.h>
#include <sndfile.h>

#include <cmath>
#include <memory>

#include "platform/audio/WavFileWriter.h"

namespace tickora {

namespace {

// Lets the unique_ptr close the handle on every early return.
struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

constexpr int kTargetRate = 44100;

using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// Opens a file and checks its header: a stream with channels, a rate and no
// more than the longest sound accepted.
Result<SndFile> openChecked(const std::filesystem::path& path, SF_INFO& info) {
    // When opening fails there is no handle to query, so sf_strerror(nullptr) reports the last
    // open failure.
    SndFile file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) return Error(kAudioFileErrorDomain, kAudioFileCannotOpen, sf_strerror(nullptr));
    // A zero rate would divide by zero in the length check and the ratio, and a zero channel count
    // in the averaging.
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0)
        return Error(kAudioFileErrorDomain, kAudioFileUnreadable, "invalid audio stream");
    // Length is measured in output frames, in double to avoid overflow. A 22,050 Hz file of
    // 13,230,000 frames becomes 26,460,000 output frames, which equals kMaxFrames and is accepted;
    // one frame more is refused.
    if (double(info.frames) * double(kTargetRate) / info.samplerate > double(AudioFile::kMaxFrames))
        return Error(kAudioFileErrorDomain, kAudioFileTooLong, "sound is too long");
    return file;
}

}  // namespace

Status AudioFile::probe(const std::filesystem::path& path) {
    SF_INFO info{};
    auto file = openChecked(path, info);
    if (!file) return file.error();
    return Status();
}

Result<std::vector<float>> AudioFile::decodeMono(const std::filesystem::path& path) {
    SF_INFO info{};
    auto opened = openChecked(path, info);
    if (!opened) return opened.error();
    SndFile file = std::move(*opened);
    // A ratio above 1 upsamples: 22,050 Hz gives 2.0, and 48,000 Hz gives 0.91875.
    const double ratio = double(kTargetRate) / info.samplerate;

    std::vector<float> interleaved(std::size_t(info.frames) * std::size_t(info.channels));
    // Fewer frames than the header promised may come back, so the mono buffer is sized from read.
    const sf_count_t read = sf_readf_float(file.get(), interleaved.data(), info.frames);
    if (read < 0) return Error(kAudioFileErrorDomain, kAudioFileUnreadable, sf_strerror(file.get()));

    std::vector<float> mono(static_cast<std::size_t>(read));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        // Plain channel average: a stereo frame of 0.5 and -0.1 becomes 0.2.
        for (int c = 0; c < info.channels; ++c) sum += interleaved[i * info.channels + c];
        mono[i] = sum / float(info.channels);
    }
    // Also returns an empty buffer untouched, so the resampler never gets zero input frames.
    if (info.samplerate == kTargetRate || mono.empty()) return mono;

    // Room for ceil(n × ratio) + 1 frames: 1,000 frames at ratio 2.0 get 2,001 slots.
    std::vector<float> resampled(static_cast<std::size_t>(std::ceil(double(mono.size()) * ratio)) + 1);
    SRC_DATA data{};
    data.data_in = mono.data();
    data.input_frames = static_cast<long>(mono.size());
    data.data_out = resampled.data();
    data.output_frames = static_cast<long>(resampled.size());
    data.src_ratio = ratio;
    if (const int status = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1); status != 0)
        return Error(kAudioFileErrorDomain, kAudioFileCannotResample, src_strerror(status));
    // Keeps only the frames the converter actually produced.
    resampled.resize(static_cast<std::size_t>(data.output_frames_gen));
    return resampled;
}

Status AudioFile::writeWav(const std::filesystem::path& path, const float* interleaved, std::size_t frames,
                           int channels, int sampleRate) {
    auto writer = WavFileWriter::create(path, channels, sampleRate);
    if (!writer) return writer.error();
    if (Status s = (*writer)->write(interleaved, frames); !s) return s;
    // The status of close is returned, so a failure while finishing the file reaches the caller.
    return (*writer)->close();
}

}  // namespace tickora
