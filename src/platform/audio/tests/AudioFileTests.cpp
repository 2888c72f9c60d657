/*
 * Checks sound files through libsndfile in a temporary directory: what the writers produce is read
 * back and compared with the samples or the header expected, foreign files are written as 16-bit
 * PCM by a helper, and missing, malformed or unwritable files must give errors of the audio file
 * domain.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "platform/Paths.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/WavFileWriter.h"

using namespace tickora;

namespace {

// Writes a 16-bit file in any layout libsndfile knows, as a foreign sound would arrive.
void writePcm16(const std::filesystem::path& path, const std::vector<float>& interleaved, int channels,
                int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    // Frames are samples divided by channels: six stereo samples make three frames.
    sf_writef_float(f, interleaved.data(), sf_count_t(interleaved.size() / channels));
    sf_close(f);
}

}  // namespace

TEST(AudioFile, FloatWavRoundTripsExactly) {
    TemporaryDirectory dir;
    std::vector<float> mono{0.0f, 0.25f, -0.5f, 0.125f, 1.0f};
    ASSERT_TRUE(AudioFile::writeWav(dir.path() / "a.wav", mono.data(), mono.size(), 1));
    auto decoded = AudioFile::decodeMono(dir.path() / "a.wav");
    ASSERT_TRUE(decoded) << decoded.error().localizedDescription;
    // Exact equality holds because the file stores the same 32-bit floats it was given.
    EXPECT_EQ(*decoded, mono);
}

TEST(AudioFile, StereoIsAveragedToMono) {
    TemporaryDirectory dir;
    std::vector<float> stereo{0.5f, 0.0f, 0.25f, 0.25f, -0.5f, 0.5f};
    writePcm16(dir.path() / "s.wav", stereo, 2, 44100);
    auto decoded = AudioFile::decodeMono(dir.path() / "s.wav");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 3u);
    // Each frame is the mean of its two channels: (0.5 + 0) / 2 = 0.25, (0.25 + 0.25) / 2 = 0.25,
    // (-0.5 + 0.5) / 2 = 0; the tolerance covers 16-bit rounding.
    EXPECT_NEAR((*decoded)[0], 0.25f, 1e-4);
    EXPECT_NEAR((*decoded)[1], 0.25f, 1e-4);
    EXPECT_NEAR((*decoded)[2], 0.0f, 1e-4);
}

TEST(AudioFile, OtherRatesAreResampledTo44100) {
    TemporaryDirectory dir;
    // One second of a 441 Hz sine at 48 kHz: after resampling, 44,100 frames of the same tone.
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * M_PI * 441.0 * i / 48000.0);
    writePcm16(dir.path() / "t.wav", tone, 1, 48000);
    auto decoded = AudioFile::decodeMono(dir.path() / "t.wav");
    ASSERT_TRUE(decoded);
    // 48,000 frames × 44,100 / 48,000 = 44,100 frames, within two frames of the resampler's edges.
    EXPECT_NEAR(double(decoded->size()), 44100.0, 2.0);
    // Frame 1,000 of the middle lies at the same phase: 441 Hz is exactly 100 frames a period at 44.1 kHz.
    for (std::size_t i = 20000; i < 20100; ++i)
        EXPECT_NEAR((*decoded)[i], 0.5 * std::sin(2 * M_PI * 441.0 * i / 44100.0), 0.01) << i;
}

TEST(AudioFile, UnreadableInputGivesErrors) {
    TemporaryDirectory dir;
    auto missing = AudioFile::decodeMono(dir.path() / "missing.wav");
    ASSERT_FALSE(missing);
    // A missing file must give the cannot-open code; the junk file only has its domain checked.
    EXPECT_EQ(missing.error().code, kAudioFileCannotOpen);

    std::ofstream(dir.path() / "junk.wav") << "RIFF this is not a sound at all";
    auto junk = AudioFile::decodeMono(dir.path() / "junk.wav");
    ASSERT_FALSE(junk);
    EXPECT_EQ(junk.error().domain, kAudioFileErrorDomain);
}

TEST(WavFileWriter, BlocksAppendAndCloseCompletesHeader) {
    TemporaryDirectory dir;
    auto writer = WavFileWriter::create(dir.path() / "r.wav", 2);
    ASSERT_TRUE(writer);
    std::vector<float> block(2 * 100, 0.5f);
    // Three blocks of 100 stereo frames must read back as 300 frames once close has finished the
    // header.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE((*writer)->write(block.data(), 100));
    ASSERT_TRUE((*writer)->close());
    SF_INFO info{};
    SNDFILE* f = sf_open((dir.path() / "r.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.frames, 300);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    sf_close(f);
}

TEST(WavFileWriter, UnwritablePlaceIsAnError) {
    // The parent folder does not exist, so the open fails and create reports the cannot-write
    // code.
    auto writer = WavFileWriter::create("/nonexistent-folder/x.wav", 2);
    ASSERT_FALSE(writer);
    EXPECT_EQ(writer.error().code, kAudioFileCannotWrite);
}
