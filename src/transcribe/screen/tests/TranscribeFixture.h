// The transcribe model's tests: a fake song player whose position the test
// sets, the manual main queue with virtual time, fresh user defaults kept in a
// folder of their own (never the user's real ones), a haptic device that counts
// what would be felt, and helpers to make bars.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/HapticDevice.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora::testing {

// A player whose state the test sets directly. seekTo records each target and moves the position,
// so later reads see the jump. play and pause report each change through onPlaybackStateChanged
// when one is set.
class FakeSongProvider : public SongProvider {
  public:
    std::optional<double> durationValue = 60.0;
    float position = 0.0f;
    bool playing = false;
    bool ready = true;
    float speed = 1.0f;
    std::vector<double> seeks;

    std::optional<double> duration() override { return durationValue; }
    float currentPosition() override { return position; }
    void seekTo(double seconds) override {
        seeks.push_back(seconds);
        position = static_cast<float>(seconds);
    }
    void play() override {
        playing = true;
        if (onPlaybackStateChanged) onPlaybackStateChanged(true);
    }
    void pause() override {
        playing = false;
        if (onPlaybackStateChanged) onPlaybackStateChanged(false);
    }
    void setSpeed(float rate) override { speed = rate; }
    bool isPlaying() override { return playing; }
    // Sets what canRealtimeScrub reports, so a test can turn real-time scrubbing off.
    bool realtimeScrub = true;
    bool canRealtimeScrub() const override { return realtimeScrub; }
    bool playerIsReady() const override { return ready; }
    VideoPlayerType videoPlayerType() const override { return VideoPlayerType::none(); }
};

// Counts impacts and error notifications and ignores other notification types. makePatternEngine
// always fails, so code that wants a pattern engine takes its failure path.
class CountingHaptics : public HapticDevice {
  public:
    int errors = 0;
    int impacts = 0;
    bool supportsHaptics() const override { return true; }
    Result<std::shared_ptr<HapticPatternEngine>> makePatternEngine() override {
        return Error(kHapticErrorDomain, 1, "none");
    }
    void playSystemSound(int) override {}
    void impactOccurred(HapticImpactStyle) override { ++impacts; }
    void notificationOccurred(HapticNotificationType type) override {
        if (type == HapticNotificationType::error) ++errors;
    }
};

// Records one onSave call. The numbers start at -1 so that a value never filled in stands out.
struct SaveCall {
    std::string id, json;
    std::int64_t seconds = -1, tempo = -1;
    notation::TimeSignature timeSig;
    std::optional<std::string> title;
};

// The locations of a list of markers, in list order.
inline std::vector<double> markerLocations(const std::vector<Marker>& list) {
    std::vector<double> out;
    for (const auto& m : list) out.push_back(m.location);
    return out;
}

class TranscribeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Paths and user defaults are redirected to the temporary folder before anything else, so
        // no test reads or writes the user's own data.
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        HapticDevice::setCurrent(haptics);
    }
    void TearDown() override {
        // The model is released first, while the counting haptics are still installed. Global
        // state is then undone in roughly the reverse order of SetUp.
        model.reset();
        HapticDevice::setCurrent(nullptr);
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }

    // Makes a marker at the given location, optionally starting a section with the given name.
    static Marker bar(double location, bool isSection = false, std::optional<std::string> name = std::nullopt) {
        Marker m;
        m.location = location;
        m.isSection = isSection;
        m.sectionName = std::move(name);
        return m;
    }
    // Makes a loop marker; isStart is stored as isSection, which is how a loop start is told from
    // a loop end.
    static Marker loop(double location, bool isStart) {
        Marker m;
        m.type = Marker::MarkerType::loop;
        m.location = location;
        m.isSection = isStart;
        return m;
    }

    // Opens the song on the fake player and runs the ready step.
    void open(TranscribedSong song = {}) {
        // The handlers append to saves, playButton and stops, so that tests can assert on what the
        // model reported.
        TranscribeModel::Handlers handlers;
        handlers.onSave = [this](const std::string& id, const std::string& json, std::int64_t seconds,
                                 std::int64_t tempo, notation::TimeSignature sig,
                                 const std::optional<std::string>& title) {
            saves.push_back({id, json, seconds, tempo, sig, title});
        };
        handlers.playButtonHandler = [this](bool isPlaying) { playButton.push_back(isPlaying); };
        handlers.stopBecauseOfError = [this] { ++stops; };
        // Version 2 is filled in only when the song does not set a version itself.
        if (!song.transcribeVersion) song.transcribeVersion = 2;
        auto made = TranscribeModel::create(std::move(song), std::move(handlers),
                                            [this](const TranscribedSong&) -> Result<std::shared_ptr<SongProvider>> {
                                                // The factory hands back the fixture's own player,
                                                // so the test keeps control of its position and
                                                // state.
                                                return std::shared_ptr<SongProvider>(player);
                                            });
        // Inside a helper, a failing ASSERT returns only from open, not from the test that called
        // it.
        ASSERT_TRUE(made.ok()) << made.error().localizedDescription;
        model = made.value();
        // Runs the ready step that creating the model queued on the main queue.
        queue->runPending();
    }

    TemporaryDirectory dir;
    // Installed as the fixture is constructed, before SetUp and before any model exists.
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<CountingHaptics> haptics = std::make_shared<CountingHaptics>();
    std::shared_ptr<FakeSongProvider> player = std::make_shared<FakeSongProvider>();
    std::shared_ptr<TranscribeModel> model;
    std::vector<SaveCall> saves;
    std::vector<bool> playButton;
    int stops = 0;
};

}  // namespace tickora::testing
