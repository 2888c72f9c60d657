// In-place operations on the per-position lists of a rhythm line (stickings,
// accents) and on playlist items: shuffling, flattening groups, removing a value,
// rotating one position and inverting a rhythm.
//
// The lists are std::vector of numbers, of Values (a stored Array), or for
// `shuffle` of anything. The random source is passed in, so tests can fix it.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class Shuffle {
  public:
    // Uniform in [0, bound); bound is at least 1.
    using RandomBelow = std::function<std::uint64_t(std::uint64_t bound)>;
    static RandomBelow systemRandom();

    // Forward Fisher–Yates: every order equally likely with a uniform source.
    template <class T>
    static void shuffle(std::vector<T>& list, const RandomBelow& random = systemRandom()) {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const std::size_t j = i + static_cast<std::size_t>(random(n - i));
            if (j != i && j < n) std::swap(list[i], list[j]);
        }
    }

    // One level of nesting removed: ((a, b), (), (c)) becomes (a, b, c).
    template <class T>
    static std::vector<T> unchunk(const std::vector<std::vector<T>>& groups) {
        std::vector<T> flat;
        for (const auto& group : groups) flat.insert(flat.end(), group.begin(), group.end());
        return flat;
    }
    // The same on a stored list whose elements are lists; an element that is not
    // a list stays as it is rather than being lost.
    static void unchunk(Array& list);

    template <class T>
    static void stripItemsWithValue(std::vector<T>& list, std::int64_t value) {
        std::erase_if(list, [value](const T& item) { return isNumber(item) && integerValue(item) == value; });
    }

    // The last element comes to the front: the pattern one position later.
    template <class T>
    static void displaceRight(std::vector<T>& list) {
        if (list.empty()) return;
        T last = std::move(list.back());
        list.pop_back();
        list.insert(list.begin(), std::move(last));
    }

    // The first element goes to the end: the pattern one position earlier.
    template <class T>
    static void displaceLeft(std::vector<T>& list) {
        if (list.empty()) return;
        T first = std::move(list.front());
        list.erase(list.begin());
        list.push_back(std::move(first));
    }

    // 0 becomes 1 and everything else 0: played positions become rests and back.
    template <class T>
    static void invertRhythm(std::vector<T>& list) {
        for (T& item : list) {
            const bool rest = isNumber(item) && integerValue(item) == 0 && realValue(item) == 0.0;
            item = T(rest ? 1 : 0);
        }
    }

  private:
    template <class T>
    static bool isNumber(const T&) {
        return std::is_arithmetic_v<T>;
    }
    static bool isNumber(const Value& v) { return v.isNumber(); }
    template <class T>
    static std::int64_t integerValue(const T& v) {
        return static_cast<std::int64_t>(v);
    }
    static std::int64_t integerValue(const Value& v) { return v.toInt(); }
    template <class T>
    static double realValue(const T& v) {
        return static_cast<double>(v);
    }
    static double realValue(const Value& v) { return v.toDouble(); }
};

}  // namespace tickora
