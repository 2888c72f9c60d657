// The exact grid of sixteenths at a tempo, and the one rounding rule of the
// engine's timing.
//
// A sixteenth lasts 661,500 / tempo frames (60 / (4 x tempo) seconds at 44,100
// frames a second): 5,512.5 at 120 BPM. Sounds start on whole frames, so the
// grid keeps the fraction and every point is placed by one rule: a point whose
// exact place is x frames into the run sounds on frame floor(x). So sixteenth j
// starts on floor(origin + j x length); a tuplet note, a count-layer triplet, a
// swing or delay offset and each stroke of a roll sit on the floor of their own
// exact place, never on a sum of rounded lengths. Sixteenths alternate between
// the two whole lengths around the exact one, nothing drifts, and no onset is a
// frame or more from where the tempo puts it.
//
// The origin, under a frame, is where the run's exact time began: 0 for a run
// started by the user; the fraction of a frame the grid had reached when a run
// continues another (the next playlist item at the cycle boundary, a new tempo
// at a cycle start or mid-sixteenth). So the exact time goes on across changes
// and the fraction is never dropped (EngineState::applyHolderTiming, rewind).
//
// The length is kept in grid units of 1/2^32 frame, rounded up: a point that
// falls exactly on a frame (every beat at 120 BPM) keeps that frame, and the
// excess stays under one frame for 2^32 sixteenths.
//
// Plain arithmetic, no allocation: the render callback uses it on the audio thread.
#pragma once

#include <cstdint>

namespace tickora::engine {

inline constexpr int kGridFractionBits = 32;
inline constexpr std::int64_t kGridUnitsPerFrame = std::int64_t(1) << kGridFractionBits;
inline constexpr std::int64_t kGridFractionMask = kGridUnitsPerFrame - 1;

// Frames of a sixteenth at 1 BPM: 60 / 4 x 44,100.
inline constexpr std::int64_t kFramesPerSixteenthAtOneBpm = 661500;

// Where a frame stands on the grid.
struct GridPosition {
    std::int64_t sixteenth = 0;  // index since the run's start
    std::int64_t start = 0;      // the sixteenth's first frame
    std::int64_t phase = 0;      // how far its exact start lies after that frame, in grid units
};

// Grid units `fraction` after an exact start lying `phase` units after its
// frame: the frames from that frame to the point's frame.
constexpr std::int64_t framesInto(std::int64_t phase, std::int64_t fraction) {
    return (phase + fraction) >> kGridFractionBits;
}

// Frames to grid units, rounded down; for offsets computed in floating point.
std::int64_t gridUnits(double frames);
// A phase (under a frame, in grid units) as a fraction of a frame.
constexpr double fractionOfFrame(std::int64_t phase) {
    return double(phase) / double(kGridUnitsPerFrame);
}

class SixteenthGrid {
  public:
    constexpr SixteenthGrid() = default;
    constexpr explicit SixteenthGrid(std::int64_t length, std::int64_t origin = 0)
        : length_(length), origin_(origin) {}
    // At least one frame a sixteenth, whatever the tempo.
    static SixteenthGrid forTempo(double tempo);
    // The same length, with sixteenth j's exact start `phase` grid units after its frame.
    SixteenthGrid withPhaseAt(std::int64_t j, std::int64_t phase) const {
        return SixteenthGrid(
            length_, (phase - std::int64_t(Wide(j) * length_ & kGridFractionMask)) & kGridFractionMask);
    }

    // Grid units a sixteenth; 0 before any timing is computed.
    constexpr std::int64_t length() const { return length_; }
    // Where sixteenth 0's exact start lies after frame 0, in grid units (under a frame).
    constexpr std::int64_t origin() const { return origin_; }
    constexpr bool empty() const { return length_ <= 0; }
    // The exact length in frames, for lengths of notes and other figures in floating point.
    double frames() const { return double(length_) / double(kGridUnitsPerFrame); }

    // The first frame of sixteenth j (sixteenth 0 starts on frame 0).
    std::int64_t startOf(std::int64_t j) const { return std::int64_t(exactStart(j) >> kGridFractionBits); }
    // How far sixteenth j's exact start lies after its first frame, in grid units.
    std::int64_t phaseOf(std::int64_t j) const { return std::int64_t(exactStart(j) & kGridFractionMask); }
    // Grid units in num / den of a sixteenth (num >= 0, den > 0), rounded up
    // like the length, so that a point falling exactly on a frame keeps it.
    std::int64_t share(std::int64_t num, std::int64_t den) const {
        std::int64_t product = 0;
        if (!__builtin_mul_overflow(length_, num, &product) && product <= INT64_MAX - den)
            return (product + den - 1) / den;  // the usual case, without a wide division
        return std::int64_t((Wide(length_) * num + den - 1) / den);
    }
    // The sixteenth a frame falls in: the last one starting on or before it. Needs a grid.
    GridPosition at(std::int64_t frame) const {
        // Estimated in floating point (a sixteenth off at worst), then settled by
        // the exact starts.
        auto j = static_cast<std::int64_t>(
            ((double(frame) + 1.0) * double(kGridUnitsPerFrame) - double(origin_)) / double(length_));
        while (startOf(j) > frame) --j;
        while (startOf(j + 1) <= frame) ++j;
        const Wide exact = exactStart(j);
        return {j, std::int64_t(exact >> kGridFractionBits), std::int64_t(exact & kGridFractionMask)};
    }

  private:
    using Wide = __int128;
    Wide exactStart(std::int64_t j) const { return Wide(j) * length_ + origin_; }

    std::int64_t length_ = 0;
    std::int64_t origin_ = 0;
};

}  // namespace tickora::engine
