#include "notation/views/MusicMetrics.h"

#include <algorithm>

namespace tickora::notation {

// With q half a staff space, beamLineY(-5, F) gives min(-3q, -7q) = -7q.
double MusicMetrics::beamLineY(double highestNoteOffset, double fontSize) {
    const double q = staffSpace(fontSize) / 2;
    return std::min(-3 * q, -3 * q + q * (highestNoteOffset + 1));
}

}  // namespace tickora::notation
