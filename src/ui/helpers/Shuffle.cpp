/*
 * Supplies Shuffle's default random source and its one non-template operation, flattening a stored
 * list of lists in place.
 */
#include "ui/helpers/Shuffle.h"

#include <random>

namespace tickora {

Shuffle::RandomBelow Shuffle::systemRandom() {
    return [](std::uint64_t bound) -> std::uint64_t {
        // Each thread seeds its own engine once, on its first draw.
        thread_local std::mt19937_64 engine{std::random_device{}()};
        // Also covers a bound of 0, so bound − 1 below never wraps.
        if (bound <= 1) return 0;
        return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(engine);
    };
}

void Shuffle::unchunk(Array& list) {
    Array flat;
    for (Value& item : list) {
        if (Array* group = item.asArray()) {
            // Group elements are moved out, leaving the old list's groups emptied before it is
            // replaced.
            for (Value& element : *group) flat.push_back(std::move(element));
        } else {
            flat.push_back(std::move(item));
        }
    }
    list = std::move(flat);
}

}  // namespace tickora
