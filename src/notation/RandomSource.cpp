/*
 * Supplies the default randomness for shuffles and a Fisher–Yates permutation that works with any
 * source.
 */
#include "notation/RandomSource.h"

#include <numeric>
#include <random>
#include <utility>

namespace tickora::notation {

RandomSource systemRandomSource() {
    return [](std::size_t bound) -> std::size_t {
        // Seeded once per thread on first use and shared by every source made here on that thread.
        thread_local std::mt19937_64 generator{std::random_device{}()};
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(generator);
    };
}

std::vector<int> randomPermutation(int count, const RandomSource& random) {
    // A zero or negative count gives an empty order and no calls to the source.
    std::vector<int> order(count > 0 ? count : 0);
    std::iota(order.begin(), order.end(), 0);
    for (int i = count - 1; i > 0; --i) {
        // A source that answers out of range is folded back rather than trusted.
        const auto j = random(static_cast<std::size_t>(i) + 1) % (static_cast<std::size_t>(i) + 1);
        std::swap(order[i], order[j]);
    }
    return order;
}

}  // namespace tickora::notation
