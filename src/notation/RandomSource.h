// Where shuffles take their randomness from: a function answering a uniform
// whole number below a bound. Tests hand in a fixed sequence.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace tickora::notation {

// Called with bound >= 1; answers a number in [0, bound).
using RandomSource = std::function<std::size_t(std::size_t bound)>;

// A per-thread generator seeded once from the operating system's entropy.
RandomSource systemRandomSource();

// The standard in-place shuffle of 0 ... count - 1.
std::vector<int> randomPermutation(int count, const RandomSource& random);

}  // namespace tickora::notation
