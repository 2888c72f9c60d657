// The dimming cover a line editor lays over the main screen while it is open:
// holes over the parts of the two rhythm panels the editor changes (the
// rhythm, the accents, a sound row or both, the swing label), and, linked,
// over the same part of the other panel. Holes add up: an editor removes them
// all before revealing its current choice again.
#pragma once

#include <cstdint>

#include "platform/ui/HoledOverlayView.h"
#include "rhythm/tools/views/MetronomeViewFrames.h"

namespace tickora {

class CoverForItemReveal : public HoledOverlayView {
  public:
    static constexpr double kCornerRadius = 5;

    explicit CoverForItemReveal(QWidget* parent = nullptr);

    // The panels of rhythm 1 and rhythm 2 (not owned); set before any reveal.
    MetronomeViewFrames* met0 = nullptr;
    MetronomeViewFrames* met1 = nullptr;

    void revealRhythmWithMet(std::int64_t met, bool linkMets);
    void revealAccentsWithMet(std::int64_t met, bool linkMets);
    void revealSwingWithMet(std::int64_t met, bool linkMets);
    // line 0 sound line 1, 1 sound line 2, 2 both; another value reveals nothing.
    void revealSoundsWithMet(std::int64_t met, std::int64_t line, bool linkMets);
    // A view's frame, from its parent into the cover.
    void revealView(QWidget* view);

    MetronomeViewFrames* metView(std::int64_t met) const { return met == 0 ? met0 : met1; }
    MetronomeViewFrames* otherMetView(std::int64_t met) const { return met == 1 ? met0 : met1; }

  private:
    using Part = QRect (MetronomeViewFrames::*)() const;
    void revealPart(MetronomeViewFrames* panel, Part part);
    void revealOnLines(std::int64_t met, bool linkMets, Part part);
};

}  // namespace tickora
