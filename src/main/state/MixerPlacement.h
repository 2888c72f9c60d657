// Where the volume mixer goes on the main screen, and the room the other views
// give it: in the tall layout it sits on the practice-event strip with the
// controls moved up over it; in the wide layout it takes the bottom of the
// rhythm column. The rhythm panels shrink to what is left.
#pragma once

#include "main/state/MainLayoutGeometry.h"

namespace tickora {

struct MixerPlacement {
    static constexpr double kPhoneHeight = 140;
    static constexpr double kTabletHeight = 180;
    static constexpr double kGap = 3;

    static double heightFor(bool tablet) { return tablet ? kTabletHeight : kPhoneHeight; }
    // `frames` with room made for a mixer of `height`; the mixer's frame in `mixer`.
    static MainLayoutFrames withMixer(const MainLayoutFrames& frames, double height, LayoutRect& mixer);
};

}  // namespace tickora
