/*
 * Paces the render callback by the monotonic clock. start and wake take the present as the
 * reference and ask the frame clock for frames, and each frame calls renderDueBlocks, which
 * renders whole blocks up to the frames due since that reference.
 */
#include "platform/audio/PacedAudioOutputUnit.h"

#include <cmath>

#include "platform/MonotonicClock.h"

namespace tickora {

PacedAudioOutputUnit::PacedAudioOutputUnit(std::uint32_t blockFrames)
    : blockFrames_(blockFrames ? blockFrames : 1),
      block_(std::size_t(blockFrames_) * kOutputChannels),
      frames_(FrameClock::Stage::audio, [this] { renderDueBlocks(); }) {}

PacedAudioOutputUnit::~PacedAudioOutputUnit() {
    (void)stop();
}

Status PacedAudioOutputUnit::start() {
    if (running_) return {};
    running_ = true;
    keepTimeFromNow();
    return {};
}

Status PacedAudioOutputUnit::stop() {
    running_ = false;
    frames_.setWantsFrames(false);
    return {};
}

void PacedAudioOutputUnit::wake() {
    if (isResting()) keepTimeFromNow();
}

void PacedAudioOutputUnit::keepTimeFromNow() {
    startedAt_ = MonotonicClock::now();
    renderedSinceStart_ = 0;
    // Frames come one period apart; each renders the whole blocks the clock
    // has made due, so a late frame catches up instead of slowing the beat.
    frames_.setWantsFrames(true);
}

void PacedAudioOutputUnit::renderDueBlocks() {
    // Elapsed seconds times the sample rate, floored; the small addition keeps an exact whole
    // frame from flooring one short. After 1 s, 44,100 are due: 86 blocks of 512 (44,032) render
    // and 68 wait.
    const auto due = std::int64_t(std::floor((MonotonicClock::now() - startedAt_) * kOutputSampleRate + 1e-6));
    const auto longest = std::int64_t(kLongestCatchUpSeconds * kOutputSampleRate);
    // Moves the count forward so at most 0.25 s (11,025 frames) is rendered after a hold-up; the
    // rest is dropped.
    if (due - renderedSinceStart_ > longest) renderedSinceStart_ = due - longest;
    while (running_ && renderedSinceStart_ + blockFrames_ <= due) {
        render(block_.data(), blockFrames_);
        renderedSinceStart_ += blockFrames_;
        rendered_ += blockFrames_;
    }
    // Rests once a frame finds the callback quiet, while still running; wake restarts the timing.
    if (running_ && callbackIsQuiet()) frames_.setWantsFrames(false);
}

}  // namespace tickora
