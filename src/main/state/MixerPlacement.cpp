/*
 * Makes room for the volume mixer by shifting and shrinking a copy of the main-screen frames. The
 * mixer's own frame goes to the out parameter. The rhythm panels' children are then rescaled into
 * the shrunk parent so each keeps its relative place.
 */
#include "main/state/MixerPlacement.h"

#include <algorithm>

namespace tickora {

namespace {

// Keeps a panel's share of its parent while the parent's height changes.
void rescaleVertically(LayoutRect& r, const LayoutRect& before, const LayoutRect& after) {
    // A parent with no height has no share to keep, and returning here avoids dividing by zero.
    if (before.height <= 0) return;
    const double ratio = after.height / before.height;
    // Example: a parent at y 100 shrinking from 200 to 150 tall gives 0.75, so a child at y 140
    // that is 40 tall ends at y 130 and 30 tall.
    r.y = after.y + (r.y - before.y) * ratio;
    r.height *= ratio;
}

}  // namespace

MainLayoutFrames MixerPlacement::withMixer(const MainLayoutFrames& frames, double height, LayoutRect& mixer) {
    MainLayoutFrames f = frames;
    const LayoutRect before = f.metronomeParent;
    if (f.tall) {
        // The controls move up by the mixer's room; the rhythm panels give it.
        const double room = std::min(height + kGap, before.height);
        mixer = {f.practiceEventEditor.x, f.practiceEventEditor.y - height, f.practiceEventEditor.width,
                 height};
        for (LayoutRect* r : {&f.controlButtonParent, &f.repeats, &f.tempo, &f.tweakGroup, &f.tempoTweakDec,
                              &f.tempoTweakInc, &f.timerGroup, &f.startStop, &f.iconButtons})
            r->y -= room;
        f.metronomeParent.height -= room;
    } else {
        const double bottom = f.sequencer.bottom();
        const double room = std::min(height + kGap, before.height);
        f.metronomeParent.height -= room;
        mixer = {f.metronomeParent.x, f.metronomeParent.bottom() + kGap, f.metronomeParent.width,
                 std::max(0.0, bottom - f.metronomeParent.bottom() - kGap)};
    }
    for (LayoutRect* r : {&f.met0Guide, &f.met1Guide, &f.separator})
        rescaleVertically(*r, before, f.metronomeParent);
    return f;
}

}  // namespace tickora
