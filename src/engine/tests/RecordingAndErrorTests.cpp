/*
 * Tests the recorder and the audio error reporter. The fixture points the path root at a temporary
 * directory, installs a manual main queue and a presenter that keeps every log line, crash report
 * and alert, and clears the root and presenter again on teardown. Recording tests render through a
 * TestEngine, run the main queue so the finished handler fires, then read the file back with
 * libsndfile and with the sox command-line tool. Error tests force failures (a folder where the
 * file belongs, an unknown output device, nonzero statuses) and check each alert's title, message,
 * button and cancel flag.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <array>
#include <cstdio>
#include <memory>

#include "EngineTestSupport.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"

using namespace tickora;
using namespace tickora::engine;
using namespace tickora::engine::testing;

namespace {

// Stores every call in order instead of showing anything, so tests can compare what was logged,
// reported as a crash and alerted.
struct RecordingPresenter : AudioErrorPresenter {
    std::vector<std::string> logged, crashes;
    std::vector<AudioErrorAlert> alerts;
    void writeToDiagnosticsLog(const std::string& text) override { logged.push_back(text); }
    void logCrash(const std::string& text) override { crashes.push_back(text); }
    void showAlert(const AudioErrorAlert& alert) override { alerts.push_back(alert); }
    std::string supportMailAddress() override { return "help@tickora.test"; }
};

// Runs a shell command and returns everything it wrote to standard output, or an empty string when
// popen fails; the unique_ptr closes the pipe with pclose on every return path, and fgets reads at
// most 255 characters per loop.
std::string run(const std::string& command) {
    std::string out;
    std::array<char, 256> buffer{};
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    while (fgets(buffer.data(), int(buffer.size()), pipe.get())) out += buffer.data();
    return out;
}

// Members are built before the constructor body runs, so the presenter already exists when it is
// installed, and the path root is set before any engine in a test builds a path.
struct Recording : ::testing::Test {
    Recording() {
        Paths::setRootForTesting(dir.path());
        mainQueue = ManualMainQueue::install();
        AudioErrorReporter::setPresenter(presenter);
    }
    // Undoes both settings from the constructor so the next test does not inherit this test's
    // presenter or temporary root.
    ~Recording() override {
        AudioErrorReporter::setPresenter(nullptr);
        Paths::setRootForTesting({});
    }
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> mainQueue;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
};

}  // namespace

TEST_F(Recording, TwoSecondsMake705600BytesOfStereoFloat) {
    TestEngine e;
    std::filesystem::path shared;
    e.engine.setRecordingFinishedHandler([&](const std::filesystem::path& p) { shared = p; });
    e.play(preset(line(4, 1, 4)));
    ASSERT_TRUE(e.engine.prepareAudioFileToRecord(true));
    e.render(88200);
    ASSERT_TRUE(e.engine.endRecording());
    // 88,200 frames is two seconds at 44,100 Hz; each stereo float frame is 2 channels × 4 bytes =
    // 8 bytes, so 88,200 × 8 = 705,600 bytes.
    EXPECT_EQ(e.engine.recorder().inStartingByte(), 705600);
    // The finished handler reaches the test through the main queue, so `shared` stays empty until
    // the queue is run.
    mainQueue->runPending();
    const auto path = AudioEngine::pathToRecordedAudio();
    EXPECT_EQ(shared, path);
    EXPECT_EQ(path.filename(), "tickora_recording.wav");

    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.frames, 88200);
    std::vector<float> frames(88200 * 2);
    sf_readf_float(f, frames.data(), 88200);
    sf_close(f);
    EXPECT_EQ(onsets(frames).size(), 4u);  // the four quarter notes of two seconds at 120 BPM

    // Redirecting stderr into the output means that, when sox is missing or fails, its message
    // appears in the failure text.
    const std::string sox = run("sox --i '" + path.string() + "' 2>&1");
    EXPECT_NE(sox.find("Channels       : 2"), std::string::npos) << sox;
    EXPECT_NE(sox.find("Sample Rate    : 44100"), std::string::npos) << sox;
    EXPECT_NE(sox.find("Precision      : 25-bit"), std::string::npos) << sox;  // how sox names 32-bit float
    EXPECT_NE(sox.find("32-bit Floating Point PCM"), std::string::npos) << sox;
    EXPECT_NE(sox.find("88200 samples"), std::string::npos) << sox;
}

TEST_F(Recording, StoppedBuffersAreNotRecordedAndANewRecordingReplacesTheOld) {
    TestEngine e;
    e.play(preset(line(4, 1, 4)));
    ASSERT_TRUE(e.engine.prepareAudioFileToRecord(true));
    e.render(1000);
    e.engine.stopPlayback();
    e.render(1000);  // voices ring out, not recorded
    ASSERT_TRUE(e.engine.endRecording());
    // Only the 1,000 frames before the stop are counted: 1,000 × 8 bytes; the ringing-out frames
    // after the stop add nothing.
    EXPECT_EQ(e.engine.recorder().inStartingByte(), 1000 * 8);

    e.engine.startPlayback();
    // A second recording overwrites the file, which then holds just the 512 new frames.
    ASSERT_TRUE(e.engine.prepareAudioFileToRecord(true));
    e.render(512);
    ASSERT_TRUE(e.engine.endRecording());
    SF_INFO info{};
    SNDFILE* f = sf_open(AudioEngine::pathToRecordedAudio().c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.frames, 512);
    sf_close(f);
}

// Recording switched on and off again before anything played: no file is
// offered, and none is left behind.
TEST_F(Recording, ARecordingWithoutFramesIsNeverOffered) {
    TestEngine e;
    int offered = 0;
    e.engine.setRecordingFinishedHandler([&](const std::filesystem::path&) { ++offered; });
    ASSERT_TRUE(e.engine.prepareAudioFileToRecord(true));
    e.render(2048);  // stopped: nothing is taken
    ASSERT_TRUE(e.engine.endRecording());
    mainQueue->runPending();
    EXPECT_EQ(offered, 0);
    EXPECT_FALSE(e.engine.recordEnabled());
    EXPECT_FALSE(std::filesystem::exists(AudioEngine::pathToRecordedAudio()));
    EXPECT_TRUE(presenter->alerts.empty());
}

TEST_F(Recording, UncreatableFileIsReportedAndNothingRecords) {
    TestEngine e;
    // A folder where the recording should go: the file cannot be created.
    std::filesystem::create_directories(AudioEngine::pathToRecordedAudio());
    // Creation fails, so recording never starts and exactly one alert is shown.
    EXPECT_FALSE(e.engine.prepareAudioFileToRecord(true));
    EXPECT_FALSE(e.engine.isRecording());
    ASSERT_EQ(presenter->alerts.size(), 1u);
    EXPECT_EQ(presenter->alerts[0].title, "Audio Error");
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // that text.
    EXPECT_EQ(presenter->alerts[0].message.rfind("Error creating audio file", 0), 0u);
    EXPECT_EQ(presenter->alerts[0].buttonTitle, "OK");
}

TEST_F(Recording, NoSoundDeviceShowsTheAudioErrorAndNothingCrashes) {
    AudioEngine engine;
    EXPECT_FALSE(engine.createToneUnit("No Such Output Device 7f3a"));
    ASSERT_EQ(presenter->alerts.size(), 1u);
    const AudioErrorAlert& alert = presenter->alerts[0];
    EXPECT_EQ(alert.title, "Audio Error");
    EXPECT_EQ(alert.message, "Can't find default output");  // status 0: nothing appended
    EXPECT_EQ(alert.buttonTitle, "Email Support");
    EXPECT_TRUE(alert.includeCancel);
    EXPECT_EQ(presenter->logged, (std::vector<std::string>{"Can't find default output"}));
    // The same text goes to the crash log as to the diagnostics log.
    EXPECT_EQ(presenter->crashes, presenter->logged);
    EXPECT_EQ(engine.outputUnit(), nullptr);
    engine.startPlayback();  // the transport can still run without a unit
}

TEST_F(Recording, StatusesAreAppendedToTheMessage) {
    // Status 0 passes and shows no alert; only the failing -9996 call adds an alert, with the
    // status appended after a colon.
    EXPECT_TRUE(AudioErrorReporter::checkAudioStatus(0, "Error setting callback"));
    EXPECT_FALSE(AudioErrorReporter::checkAudioStatus(-9996, "Error creating unit"));
    ASSERT_EQ(presenter->alerts.size(), 1u);
    EXPECT_EQ(presenter->alerts[0].message, "Error creating unit: -9996");
    Error error("AudioFile", 5, "disk full");
    // With an Error, its description is appended in place of a status, and this alert offers no
    // cancel button.
    AudioErrorReporter::handleAudioErrorWithMessage("Error with endRecording", &error);
    EXPECT_EQ(presenter->alerts[1].message, "Error with endRecording: disk full");
    EXPECT_FALSE(presenter->alerts[1].includeCancel);
}
