// The rhythm display of one rhythm line, painted: every position's note glyph
// in "Rhythms", the accent, tie, diddle and flam/drag marks over it, the two
// sticking rows in "Roruzaze-Rave" under it, with tuplet brackets, bar lines,
// cycle markers, help texts, the edit cursor and the selected line's band.
// Each position is a cell with a colour of its own, drawn from one string per
// position, so a highlight repaints only the cells whose colour changed.
//
// The logic is RhythmDisplayModel's; this widget measures fonts for it, turns
// mouse, wheel and touch gestures into its touches, blinks the cursor on the
// main queue's timer and paints what it says. Hosts set the line and the mode,
// move the highlight (the main screen at up to 100 Hz) and hear about touches
// through the delegate.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "rhythm/lines/RhythmDisplayModel.h"
#include "rhythm/lines/views/QtRhythmDisplayMetrics.h"

namespace tickora {

class VolumeIndicatorView;

class Menu;
class Metronome;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class LongPressGestureRecognizer;
class TapGestureRecognizer;

class RhythmDisplayView : public QWidget {
  public:
    explicit RhythmDisplayView(QWidget* parent = nullptr);
    ~RhythmDisplayView() override;

    // The line shown; the display rebuilds at the next buildRhythmDisplay.
    void setLine(const RhythmLineValues& line);
    void setLine(const Metronome& line);
    // Mode 0 (the main screen), or mode 1 (the line editor). Call once.
    void setUpForDisplay();
    void setUpForRudiment();
    // The editor's modes 1 and 2.
    void switchToMode(RhythmDisplayMode mode);
    void setDelegate(RhythmDisplayViewDelegate* delegate);
    // The editor's long-press menu, asked for as it opens.
    void setSequencerMenuProvider(std::function<std::shared_ptr<Menu>()> provider);

    void buildRhythmDisplay();
    void reset();
    // The play position (the main screen, on every change of it).
    void highlightPosition(std::int64_t position);
    void setPlaying(bool playing);
    void setCurrentCycle(std::int64_t cycle);
    void setHighlightNoteGroups(bool on);
    // Line 1 or 2, volume 0 to 100.
    void setVolumeForLine(int line, double volume);
    void setStoredZoomForCurrentLayoutState(double zoom);

    // Everything else of the display: indexes, selection, rows.
    RhythmDisplayModel& model() { return model_; }
    const RhythmDisplayModel& model() const { return model_; }
    // Runs a model operation and repaints what it changed.
    void perform(const std::function<void(RhythmDisplayModel&)>& operation);

    // Where a content rectangle is drawn in the widget.
    QRectF toWidget(const DisplayRect& content) const;
    QColor colorFor(DisplayColor color) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The desktop's long press: a right click acts at once where a held press would.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void installGestures();
    void longPressedAt(QPointF at);
    void applyChanges();
    void scheduleCursorBlink();
    double contentLeft() const;
    void paintRows(QPainter& painter, std::int64_t first, std::int64_t last) const;
    // The volume overlays lie over the two sticking rows of the main display.
    void placeVolumeIndicators();

    QtRhythmDisplayMetrics metrics_;
    RhythmDisplayModel model_;
    std::function<std::shared_ptr<Menu>()> menuProvider_;
    PanGestureRecognizer* pan_ = nullptr;
    PinchGestureRecognizer* pinch_ = nullptr;
    LongPressGestureRecognizer* longPress_ = nullptr;
    TapGestureRecognizer* tap_ = nullptr;
    bool panInSwipeArea_ = false;
    // The selected line's band pulses between these opacities.
    int bandPulseStep_ = 0;
    // Timers on the main queue hold it weakly and stop once the view is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool blinking_ = false;
    VolumeIndicatorView* lineVolume_[2] = {nullptr, nullptr};
};

}  // namespace tickora
