#include "platform/audio/PacedAudioOutputUnit.h"

#include <cmath>

#include "platform/DispatchQueue.h"
#include "platform/DispatchTimer.h"
#include "platform/MonotonicClock.h"

namespace tickora {

PacedAudioOutputUnit::PacedAudioOutputUnit(std::uint32_t blockFrames)
    : blockFrames_(blockFrames ? blockFrames : 1), block_(std::size_t(blockFrames_) * kOutputChannels) {}

PacedAudioOutputUnit::~PacedAudioOutputUnit() {
    (void)stop();
}

Status PacedAudioOutputUnit::start() {
    if (timer_) return {};
    startedAt_ = MonotonicClock::now();
    renderedSinceStart_ = 0;
    // Ticks come one period apart; each renders the whole blocks the clock has
    // made due, so a late tick catches up instead of slowing the beat.
    timer_ = DispatchTimer::repeating(DispatchQueue::main(), kPeriodSeconds, [this] { renderDueBlocks(); });
    return {};
}

Status PacedAudioOutputUnit::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    return {};
}

void PacedAudioOutputUnit::renderDueBlocks() {
    const auto due = std::int64_t(std::floor((MonotonicClock::now() - startedAt_) * kOutputSampleRate + 1e-6));
    const auto longest = std::int64_t(kLongestCatchUpSeconds * kOutputSampleRate);
    if (due - renderedSinceStart_ > longest) renderedSinceStart_ = due - longest;
    while (timer_ && renderedSinceStart_ + blockFrames_ <= due) {
        render(block_.data(), blockFrames_);
        renderedSinceStart_ += blockFrames_;
        rendered_ += blockFrames_;
    }
}

}  // namespace tickora
