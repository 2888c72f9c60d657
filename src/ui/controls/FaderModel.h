// The rules of the mixer fader, without the widget: an integer from 0 to 100
// that a tap moves by one towards the touch, a long press snaps to the next
// point of a list chosen by the channel (the sticking tag), and a drag moves by
// the distance over the knob's free travel. Every change made by a gesture is
// reported with the sticking tag; the fader never touches the engine itself.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tickora {

class FaderModel {
  public:
    static constexpr std::uint32_t kDefaultStickingTag = 101;

    // The snap points of a long press: the swing channels 301/302 and the delay
    // channels 351/352 have their own; every other channel snaps to tens.
    static std::vector<int> snapPointsForStickingTag(std::uint32_t stickingTag);

    // Where a long press takes `current`: up to the first point above it, or down
    // to the last point below it; unchanged when there is none.
    static int longPressTarget(int current, bool above, std::uint32_t stickingTag);
    // A tap away from the knob: one step towards the touch.
    static int tapTarget(int current, bool above);
    // A drag of `dy` points (positive downwards) over a free travel of `travel`
    // points; the fraction of a step is dropped. None when there is no travel.
    static std::optional<int> dragTarget(int current, double dy, double travel);

    static int clampVolume(long long value);
};

}  // namespace tickora
