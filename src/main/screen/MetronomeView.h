// The panel of one rhythm line on the main screen: the line's rhythm display,
// framed by a title row (the rhythm's number while stopped, the bar and beat
// while playing), the swing and delay label under the title, and a mute marker
// over the display while the note group being played is randomly muted. The
// panel's tag is its line index (0 or 1). The logic is RhythmPanelModel's; the
// display's gestures go on to the delegate with the line index.
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>
#include <memory>

#include "main/state/RhythmPanelModel.h"
#include "platform/Observable.h"
#include "rhythm/lines/RhythmDisplayTypes.h"

namespace tickora {

class Menu;
class Metronome;
class RhythmDisplayView;

// What the main screen answers for its panels (RhythmPanelsDelegate).
class metronomeProtocol {
  public:
    virtual ~metronomeProtocol() = default;
    virtual void longPressRhythmForMetronome(std::int64_t line) = 0;
    virtual void longPressSoundsForMetronome(std::int64_t line) = 0;
    virtual void longPressAccentsForMetronome(std::int64_t line) = 0;
    virtual std::shared_ptr<Menu> sequencerMenu(std::int64_t line) = 0;
    virtual void zoomValueChangedTo(double zoom, std::int64_t line) = 0;
};

class MetronomeView : public QWidget, public RhythmPanelView, public RhythmDisplayViewDelegate {
  public:
    static constexpr int kTitleHeight = 18;
    static constexpr int kStackSpacing = 2;
    static constexpr int kSwingLabelWidth = 100;
    static constexpr int kSwingLabelHeight = 20;
    static constexpr double kTapFlashSeconds = 0.4;

    MetronomeView(std::int64_t tag, QWidget* parent = nullptr);
    ~MetronomeView() override;

    std::int64_t tag() const { return model_.tag(); }
    RhythmPanelModel& model() { return model_; }
    RhythmDisplayView* rhythmDisplayView() const { return rhythmDisplay_; }
    QLabel* timeSigLabel() const { return timeSigLabel_; }
    QLabel* swingLabel() const { return swingLabel_; }
    QLabel* muteImage() const { return muteImage_; }

    void configureWithDelegate(metronomeProtocol* delegate) { delegate_ = delegate; }
    void updateCurrentMetronome(const std::shared_ptr<Metronome>& line);
    // On the main queue: connects and rebuilds the rhythm display.
    void reset();
    void rebuildCalculatedLineViews();
    void setVolumeForLine(int line, double volume);
    void updateCurrentCycle(std::int64_t cycle);
    void refreshViews() { model_.refreshViews(); }
    void clearMetronome() { model_.clearMetronome(); }
    void updateSwingLabelWithDelay(std::int64_t delayPercent, std::int64_t delayType) {
        model_.updateSwingLabelWithDelay(delayPercent, delayType);
    }
    // Flashes the view's background in the selected-button colour, back over 0.4 s.
    void indicateTapOnView(QWidget* view);

    // Rectangles in the panel's coordinates, for the item-reveal cover.
    QRect rhythmViewFrame() const;
    QRect swingLabelRect() const;

    // RhythmPanelView.
    std::int64_t numberOfPositionsInACycle() const override;
    std::int64_t numberOfPositionsInCurrentDisplay() const override;
    void setDisplayZoom(double zoom) override;
    void highlightPosition(std::int64_t position) override;
    void setDisplayCurrentCycle(std::int64_t cycle) override;
    void setMuteImageHidden(bool hidden) override;
    void setTitle(const std::string& text, bool playing) override;
    void setSwingText(const std::string& text) override;

    // RhythmDisplayViewDelegate: the display's gestures, on to the delegate.
    void longPressRhythm() override;
    void lineAccentLongPress() override;
    void line1LongPress() override;
    void line2LongPress() override;
    void zoomValueChangedTo(double zoom) override;
    // The main screen's panels only show their rhythm: selecting notes and lines
    // belongs to the edit page, so taps on a panel edit nothing.
    void highlightedNoteChangedToIndex(std::int64_t) override {}
    void movedCursorToEndOfPattern() override {}
    void accentLineTouched() override {}
    void line1Touched() override {}
    void line2Touched() override {}
    void rhythmDisplayTouched() override {}

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void installGenericConstraints();

    QWidget* metronomeGroupView_;
    QWidget* metronomeTitleView_;
    QLabel* timeSigLabel_;
    QWidget* muteView_;
    RhythmDisplayView* rhythmDisplay_;
    QLabel* muteImage_;
    QWidget* swingLabelView_;
    QLabel* swingLabel_;
    metronomeProtocol* delegate_ = nullptr;
    std::shared_ptr<Metronome> currentMetronome_;
    RhythmPanelModel model_;
    Cancellable highlightSetting_;
    CancelToken alive_;
};

}  // namespace tickora
