/*
 * Answers row questions by scanning for the smallest and largest row, looking only at each path's
 * row field.
 */
#include "ui/controls/IndexPathHelpers.h"

#include <algorithm>

namespace tickora {

namespace {

bool byRow(const IndexPath& a, const IndexPath& b) {
    return a.row < b.row;
}

}  // namespace

int IndexPathHelpers::lowestRowFromIndexPaths(const std::vector<IndexPath>& paths) {
    return paths.empty() ? 0 : std::min_element(paths.begin(), paths.end(), byRow)->row;
}

int IndexPathHelpers::highestRowFromIndexPaths(const std::vector<IndexPath>& paths) {
    return paths.empty() ? 0 : std::max_element(paths.begin(), paths.end(), byRow)->row;
}

bool IndexPathHelpers::indexPathRowsAreContiguousWithIndexPaths(const std::vector<IndexPath>& paths) {
    // Counts are compared as long long so that highest - lowest + 1 cannot overflow an int.
    const long long count = static_cast<long long>(paths.size());
    const int lowest = lowestRowFromIndexPaths(paths);
    const int highest = highestRowFromIndexPaths(paths);
    if (count < 2 || lowest == highest) return false;
    // Rows 2, 3, 4 give 3 == 4 - 2 + 1 and pass; rows 2, 4 give a count of 2 against a span of 3.
    return count == static_cast<long long>(highest) - lowest + 1;
}

}  // namespace tickora
