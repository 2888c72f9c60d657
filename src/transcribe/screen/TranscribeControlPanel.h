// The rules of the transcribe screen's control panel, without widgets: what the
// play, seek and add buttons do, how the position slider seeks while dragged,
// what the time label reads, which buttons are enabled and which images they
// show, and how often the slider and label redraw. The panel keeps no state of
// its own: everything is the song model's or the screen state's.
#pragma once

#include <string>

#include "preferences/MoreOptionEnumerations.h"
#include "transcribe/screen/TranscribeScreenState.h"

namespace tickora {

class TranscribeControlPanel {
  public:
    static constexpr double kSeekStep = 1.0;
    // The slider and label redraw this often while the song plays or the slider
    // is dragged, and the label once a second otherwise.
    static constexpr double kLiveRedrawInterval = 0.1;
    static constexpr double kIdleRedrawInterval = 1.0;
    static constexpr const char* kNewSectionName = "Section";

    explicit TranscribeControlPanel(TranscribeScreenState& state) : state_(state) {}

    // Transport row.
    void playPressed() { model().notifyPlayButtonHandler(); }
    std::string playImage() const { return model().isPlaying() ? "pause.circle.fill" : "play.circle.fill"; }
    std::string speedText() const;

    // The position slider.
    void beginDrag();
    void sliderChanged(float position);
    void endDrag();
    // What the time label shows: the slider while dragged, else the player's position.
    float shownPosition() const;
    std::string timeText() const;
    // Seconds between redraws of the slider (none: paused) and of the label.
    bool sliderRedrawsLive() const { return model().shouldUpdateTimeLines(); }
    double labelRedrawInterval() const;

    // Seek buttons: one second back or on from the slider, never below 0.
    void seekBack() { seekBy(-kSeekStep); }
    void seekForward() { seekBy(kSeekStep); }

    // Navigation rows.
    bool nothingSelected() const { return state_.nothingSelected(); }
    void previousSection() { model().selectPreviousSection(model().selectedBarMarker()); }
    void nextSection() { model().selectNextSection(model().selectedBarMarker()); }
    void previousBar() { model().selectPreviousBar(model().selectedBarMarker()); }
    void nextBar() { model().selectNextBar(model().selectedBarMarker()); }
    void zoomOut();
    // The bar row's trailing button in marker-editing mode.
    bool canToggleSection() const;
    std::string sectionToggleImage() const;
    void toggleSectionOfSelected();
    void deleteSelectedPressed() { state_.confirmDeleteSelected = true; }

    // Marker-editing row.
    std::string firstEditButtonImage(VozorEdozavLeftButton choice) const;
    void firstEditButtonPressed(VozorEdozavLeftButton choice);
    void addFlag();
    void addBar();
    void addSection();
    void closeEditingRow() { state_.isEditingMarkerMode = !state_.isEditingMarkerMode(); }

  private:
    TranscribeModel& model() const { return state_.model(); }
    void seekBy(double step);
    std::optional<std::int64_t> add(Marker::MarkerType type, bool isSection);

    TranscribeScreenState& state_;
};

}  // namespace tickora
