// Haptics with a device that has haptic hardware (a fake that writes down what
// would be felt) and with the desktop's, which has none.
#include <gtest/gtest.h>

#include "engine/Haptics.h"
#include "engine/TKHapticEngine.h"
#include "platform/DispatchQueue.h"
#include "preferences/Prefs.h"
#include "preferences/tests/PreferencesFixture.h"

namespace tickora::engine {
namespace {

// Log that every fake appends to, so each test can compare the exact order of what the device
// would have felt.
struct Felt {
    std::vector<std::string> log;
};

// Pattern engine that logs each call under the number its device gave it, so entries from
// different engines can be told apart.
class FakePatternEngine : public HapticPatternEngine {
  public:
    FakePatternEngine(Felt& felt, int number) : felt_(felt), number_(number) {}
    Status start() override {
        felt_.log.push_back("start " + std::to_string(number_));
        return {};
    }
    void stop() override { felt_.log.push_back("stop " + std::to_string(number_)); }
    Status playPattern(const std::vector<HapticEvent>& events) override {
        std::string text = "play " + std::to_string(number_) + ":";
        for (const HapticEvent& e : events) {
            char part[48];
            // Each event becomes relativeTime/intensity/sharpness, with one, one and zero
            // decimals; "0.1/0.2/1" is an event at 0.1 with intensity 0.2 and sharpness 1.
            std::snprintf(part, sizeof part, " %.1f/%.1f/%.0f", e.relativeTime, e.intensity, e.sharpness);
            text += part;
        }
        felt_.log.push_back(text);
        return {};
    }

  private:
    Felt& felt_;
    int number_;
};

class FakeDevice : public HapticDevice {
  public:
    explicit FakeDevice(Felt& felt) : felt_(felt) {}
    bool supportsHaptics() const override { return true; }
    // Engines are numbered from 1 in the order they are made. With failMaking set, no engine is
    // made and the error text is the one the failing-device test looks for in the log.
    Result<std::shared_ptr<HapticPatternEngine>> makePatternEngine() override {
        if (failMaking) return Error(kHapticErrorDomain, 2, "no engine today");
        return std::shared_ptr<HapticPatternEngine>(std::make_shared<FakePatternEngine>(felt_, ++made_));
    }
    void playSystemSound(int soundID) override { felt_.log.push_back("sound " + std::to_string(soundID)); }
    void impactOccurred(HapticImpactStyle style) override {
        felt_.log.push_back(style == HapticImpactStyle::soft ? "impact soft" : "impact");
    }
    void notificationOccurred(HapticNotificationType type) override {
        felt_.log.push_back(type == HapticNotificationType::error ? "notification error" : "notification");
    }
    bool failMaking = false;

  private:
    Felt& felt_;
    int made_ = 0;
};

class HapticsTest : public PreferencesFixture {
  protected:
    // The manual queue runs delayed work only when a test advances it, which lets the half-second
    // stop be timed exactly.
    void SetUp() override {
        PreferencesFixture::SetUp();
        queue = ManualMainQueue::install();
        device = std::make_shared<FakeDevice>(felt);
        HapticDevice::setCurrent(device);
    }
    void TearDown() override {
        // Clears the current device so it does not carry over into later tests.
        HapticDevice::setCurrent(nullptr);
        PreferencesFixture::TearDown();
    }
    std::shared_ptr<ManualMainQueue> queue;
    Felt felt;
    std::shared_ptr<FakeDevice> device;
    TKHapticEngine haptics;
};

// Expected log lines for the ramps, both on engine 1. The rising ramp goes from intensity 0.0 to
// 0.8 and the falling one from 1.0 to 0.2, in steps of 0.2 every 0.1.
const char* kRising = "play 1: 0.0/0.0/1 0.1/0.2/1 0.2/0.4/1 0.3/0.6/1 0.4/0.8/1";
const char* kFalling = "play 1: 0.0/1.0/1 0.1/0.8/1 0.2/0.6/1 0.3/0.4/1 0.4/0.2/1";

TEST_F(HapticsTest, SwitchingOnAndOffPlaysTheRampsAndStopsTheEngineHalfASecondLater) {
    Prefs::setIsHapticOn(false);
    EXPECT_TRUE(haptics.toggleHaptic());
    EXPECT_TRUE(Prefs::isHapticOn());
    EXPECT_EQ(felt.log, (std::vector<std::string>{"start 1", kRising}));

    felt.log.clear();
    EXPECT_FALSE(haptics.toggleHaptic());
    EXPECT_EQ(felt.log, std::vector<std::string>{kFalling});
    // At 0.49 s only the falling ramp is logged; the stop appears once the full 0.5 s has passed.
    queue->advance(0.49);
    EXPECT_EQ(felt.log.size(), 1u);
    queue->advance(0.01);
    EXPECT_EQ(felt.log.back(), "stop 1");
}

TEST_F(HapticsTest, SwitchingBackOnWithinTheDelayKeepsTheNewEngineRunning) {
    Prefs::setIsHapticOn(true);
    haptics.prepareHaptics();
    haptics.toggleHaptic();  // off: engine 1 stops in half a second
    haptics.toggleHaptic();  // on: engine 2
    felt.log.clear();
    // The log was cleared before this, so only the delayed stop is checked. It reaches engine 1
    // alone, and engine 2 keeps running.
    queue->advance(1.0);
    EXPECT_EQ(felt.log, std::vector<std::string>{"stop 1"});
    EXPECT_TRUE(Prefs::isHapticOn());
}

TEST_F(HapticsTest, TheSettingGatesTheBeatAndThePreparationButNotTheErrorSignal) {
    Prefs::setIsHapticOn(false);
    haptics.playErrorHaptic();  // no engine yet: nothing at all
    haptics.hardHit();
    haptics.prepareHaptics();
    EXPECT_TRUE(felt.log.empty());
    EXPECT_EQ(haptics.engine(), nullptr);

    Prefs::setIsHapticOn(true);
    haptics.hardHit();
    haptics.prepareHaptics();
    Prefs::setIsHapticOn(false);
    // The setting is off by now, yet the error pattern still plays because an engine exists.
    haptics.playErrorHaptic();
    EXPECT_EQ(felt.log, (std::vector<std::string>{"sound 1520", "start 1", kFalling}));

    // A device that cannot make an engine leaves a line in the log and no engine.
    TKHapticEngine other;
    device->failMaking = true;
    Prefs::setIsHapticOn(true);
    other.prepareHaptics();
    EXPECT_EQ(other.engine(), nullptr);
    // The message goes to quietLog_, the log captured by PreferencesFixture.
    EXPECT_TRUE(quietLog_.contains("There was an error creating the engine: no engine today"));
}

TEST_F(HapticsTest, TheDesktopHasNoHapticsAndEveryOperationDoesNothing) {
    HapticDevice::setCurrent(nullptr);
    Prefs::setIsHapticOn(true);
    EXPECT_FALSE(haptics.supportsHaptics());
    haptics.prepareHaptics();
    haptics.hardHit();
    haptics.playErrorHaptic();
    // Toggling from on returns false, the new setting, even though there is no device.
    EXPECT_FALSE(haptics.toggleHaptic());  // the setting still flips
    haptics.stopEngine();
    Haptics::shared().softImpact();
    Haptics::shared().errorNotification();
    queue->advance(1.0);
    EXPECT_EQ(haptics.engine(), nullptr);
    EXPECT_TRUE(felt.log.empty());

    // Once a device is current again, the shared object's impact and notification reach it at
    // once.
    HapticDevice::setCurrent(device);
    Haptics::shared().softImpact();
    Haptics::shared().errorNotification();
    EXPECT_EQ(felt.log, (std::vector<std::string>{"impact soft", "notification error"}));
}

}  // namespace
}  // namespace tickora::engine
