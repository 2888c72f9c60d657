#include <gtest/gtest.h>

#include "platform/audio/AudioOutputUnit.h"
#include "platform/audio/OfflineAudioOutputUnit.h"

using namespace tickora;

namespace {

// Writes a running frame number into both channels and records the block sizes.
struct Counter {
    std::uint32_t next = 0;
    std::vector<std::uint32_t> blocks;
    static void render(void* ctx, float* out, std::uint32_t frames, std::uint32_t channels) {
        auto* self = static_cast<Counter*>(ctx);
        self->blocks.push_back(frames);
        for (std::uint32_t k = 0; k < frames; ++k)
            for (std::uint32_t c = 0; c < channels; ++c) out[k * channels + c] = float(self->next + k);
        self->next += frames;
    }
};

}  // namespace

TEST(OfflineAudioOutputUnit, PullsExactFrameCountInDeviceBlocks) {
    OfflineAudioOutputUnit unit(512);
    Counter counter;
    unit.setRenderCallback(&Counter::render, &counter);
    ASSERT_TRUE(unit.start());
    auto out = unit.pull(1300);
    ASSERT_EQ(out.size(), 2600u);
    EXPECT_EQ(counter.blocks, (std::vector<std::uint32_t>{512, 512, 276}));
    for (std::size_t k = 0; k < 1300; ++k) {
        EXPECT_EQ(out[2 * k], float(k));
        EXPECT_EQ(out[2 * k + 1], float(k));
    }
}

TEST(OfflineAudioOutputUnit, StoppedUnitDoesNotCallTheCallback) {
    OfflineAudioOutputUnit unit;
    Counter counter;
    unit.setRenderCallback(&Counter::render, &counter);
    auto out = unit.pull(100);
    EXPECT_TRUE(counter.blocks.empty());
    EXPECT_EQ(out, std::vector<float>(200, 0.0f));
    unit.start();
    unit.stop();
    EXPECT_FALSE(unit.isRunning());
}

TEST(DeviceAudioOutputUnit, UnknownDeviceGivesTheUsersMessage) {
    auto unit = AudioOutputUnit::openDevice("No Such Output Device 7f3a");
    ASSERT_FALSE(unit);
    EXPECT_EQ(unit.error().domain, kAudioOutputErrorDomain);
    EXPECT_EQ(unit.error().localizedDescription, kCantFindDefaultOutput);
    EXPECT_EQ(unit.error().code, 0);
}

TEST(DeviceAudioOutputUnit, DefaultDeviceOpensOrFailsCleanly) {
    // On a machine without a sound card this is the error path; with one, the unit
    // opens and closes without being started.
    auto unit = AudioOutputUnit::openDevice();
    if (!unit) {
        EXPECT_FALSE(unit.error().localizedDescription.empty());
    } else {
        EXPECT_FALSE((*unit)->isRunning());
    }
}
