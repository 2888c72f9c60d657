// The item-reveal cover's view of one main-screen rhythm panel: the panel
// widget with its rhythm display and swing label. The display knows where its
// note, accent and sticking rows lie; they are given in the panel's
// coordinates, across the display's width.
#pragma once

#include <QPointer>

#include "rhythm/lines/views/RhythmDisplayView.h"
#include "rhythm/tools/views/MetronomeViewFrames.h"

namespace tickora {

class RhythmPanelFrames : public MetronomeViewFrames {
  public:
    RhythmPanelFrames(QWidget* panel, RhythmDisplayView* display, QWidget* swingLabel)
        : panel_(panel), display_(display), swingLabel_(swingLabel) {}

    QWidget* view() const override { return panel_; }
    QRect rhythmViewFrame() const override;
    QRect accentViewFrame() const override;
    QRect line1ViewFrame() const override;
    QRect line2ViewFrame() const override;
    QRect swingLabelRect() const override;

  private:
    QRect displayRow(const DisplayRect& row) const;

    QPointer<QWidget> panel_;
    QPointer<RhythmDisplayView> display_;
    QPointer<QWidget> swingLabel_;
};

}  // namespace tickora
