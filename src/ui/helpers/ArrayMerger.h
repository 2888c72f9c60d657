// One list made of several, in order: the elements of the first list, then of
// the second, and so on.
#pragma once

#include <vector>

namespace tickora {

class ArrayMerger {
  public:
    template <class T>
    static std::vector<T> mergeArraysWithArrays(const std::vector<std::vector<T>>& arrays) {
        std::vector<T> merged;
        for (const auto& array : arrays) merged.insert(merged.end(), array.begin(), array.end());
        return merged;
    }
};

}  // namespace tickora
