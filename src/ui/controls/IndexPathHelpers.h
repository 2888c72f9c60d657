// Row questions over a list of table index paths: the lowest and highest row,
// and whether the rows form one unbroken run (the library asks before it moves
// a selection of playlist items as a block). Sections are ignored.
#pragma once

#include <vector>

#include "platform/ui/IndexPath.h"

namespace tickora {

class IndexPathHelpers {
  public:
    // 0 for an empty list.
    static int lowestRowFromIndexPaths(const std::vector<IndexPath>& paths);
    static int highestRowFromIndexPaths(const std::vector<IndexPath>& paths);
    // At least two paths over more than one row, as many paths as rows from the
    // lowest to the highest. Duplicates are not removed: rows 1, 1, 3 pass.
    static bool indexPathRowsAreContiguousWithIndexPaths(const std::vector<IndexPath>& paths);
};

}  // namespace tickora
