// A rhythm line's swing comes in two units. The engine, the swing panel and the
// mixer keep a fraction (0 to 1: the engine moves a swung note by that part of
// a sixteenth, twice that for eighths), and so does every file this program
// writes; files from peers may hold the same amount as a percentage (0 to 100).
//
// The rule for a value read from a file: up to 1 it is a fraction, above 1 (up
// to 100) a percentage, stored as its fraction. The two overlap only at 1,
// where a percentage writer's 1 % would mean almost nothing: 1 is read as the
// fraction this program writes for full swing.
#pragma once

namespace tickora {

inline constexpr double kLargestSwingPercentage = 100.0;

inline double swingFractionFromRecord(double stored) {
    return stored > 1.0 ? stored / kLargestSwingPercentage : stored;
}

}  // namespace tickora
