// When and how table cells slide into place: each cell starts displaced by one
// offset and transparent, and moves to its own place while it fades in. The
// first cell starts at once, each next one 0.05 s after the one before it, and
// each moves for 0.3 s. A plain function of time, so the widget driver and the
// tests read the same positions at the same (virtual) moments.
#pragma once

#include <cstddef>

namespace tickora {

struct SlideOffset {
    double x = 0;  // points, to the right
    double y = 0;  // points, downward
    friend bool operator==(const SlideOffset&, const SlideOffset&) = default;
};

// Where a cell is at one moment: its displacement from its own place and its alpha.
struct SlideState {
    SlideOffset offset;
    double alpha = 0;
};

class SlideInSchedule {
  public:
    static constexpr double kInterval = 0.05;
    static constexpr double kDuration = 0.3;

    static constexpr SlideOffset fromRight() { return {30, 0}; }
    static constexpr SlideOffset fromLeft() { return {-30, 0}; }
    // Cells rise into place from below.
    static constexpr SlideOffset fromTop() { return {0, 30}; }

    SlideInSchedule(SlideOffset offset, std::size_t cellCount) : offset_(offset), count_(cellCount) {}

    std::size_t cellCount() const { return count_; }
    double startTime(std::size_t cell) const { return double(cell) * kInterval; }
    double endTime(std::size_t cell) const { return startTime(cell) + kDuration; }
    // When the last cell is in place; 0 without cells.
    double totalDuration() const { return count_ == 0 ? 0 : endTime(count_ - 1); }
    // The cell's state `seconds` after the first cell started, eased in and out.
    SlideState stateAt(std::size_t cell, double seconds) const;

  private:
    SlideOffset offset_;
    std::size_t count_;
};

}  // namespace tickora
