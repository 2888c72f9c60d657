// An output unit without a device that keeps time as one: while it runs, the
// render callback is pulled one block at a time, as many blocks as the
// monotonic clock says a device would have played by now. The frames go
// nowhere, but everything the callback drives (the beat's events, counted
// repeats, count-ins, the recording, the practice time) happens when it would
// with sound. It stands in when the machine has no sound device or the device
// fails, so the metronome is never dead.
//
// It runs on the main queue: its blocks are rendered at the start of each of
// the frame clock's frames, so the events they raise reach the screen in the
// same wake-up; the manual main queue's virtual clock drives them in tests.
// Start, stop and destruction happen on that queue too, so no block can run
// under them.
//
// Frames that go nowhere need not be made while the callback has nothing to
// make: once a frame finds it quiet (nothing plays, rings on or waits to
// sound) the unit rests, running still but asking for no frames, until it is
// woken; it then keeps time from the wake as a device started then would.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/FrameClock.h"
#include "platform/audio/AudioOutputUnit.h"

namespace tickora {

class PacedAudioOutputUnit : public AudioOutputUnit {
  public:
    // What the unit is called where a device's name would show.
    static constexpr const char* kName = "No output device";
    // After the main thread was held up longer than this, the unit renders this
    // much and lets the rest go, as a device would drop what it missed, rather
    // than firing a burst of beats at once.
    static constexpr double kLongestCatchUpSeconds = 0.25;
    // How often the unit renders what has come due: once per frame, never once
    // per block, since each wake-up of the main thread costs more than the
    // rendering does.
    static constexpr double kPeriodSeconds = FrameClock::kFrameSeconds;

    explicit PacedAudioOutputUnit(std::uint32_t blockFrames = 512);
    ~PacedAudioOutputUnit() override;

    Status start() override;
    Status stop() override;
    bool isRunning() const override { return running_; }
    std::string deviceName() const override { return kName; }
    void wake() override;
    // Running, but asking for no frames while the callback is quiet.
    bool isResting() const { return running_ && !frames_.wantsFrames(); }

    // Frames rendered since the unit was made.
    std::int64_t framesRendered() const { return rendered_; }

  private:
    void renderDueBlocks();
    void keepTimeFromNow();

    std::uint32_t blockFrames_;
    std::vector<float> block_;
    FrameClock::Client frames_;
    bool running_ = false;
    double startedAt_ = 0.0;
    std::int64_t renderedSinceStart_ = 0;
    std::int64_t rendered_ = 0;
};

}  // namespace tickora
