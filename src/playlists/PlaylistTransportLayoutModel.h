// The playlist transport's arrangement without its widgets: the tall or wide
// library layout, the loaded playlist's button visibility, which views those
// hide, and the transport's height from the size slider. It is what the button
// picker observes and edits, and it forwards the picker's end to the library
// screen. The widget layout (views/PlaylistTransportLayout) derives from it and
// does the arranging.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/Observable.h"
#include "platform/Value.h"
#include "playlists/PlaylistButtonVisibility.h"

namespace tickora {

class PlaylistTransportLayoutDelegate {
  public:
    virtual ~PlaylistTransportLayoutDelegate() = default;
    // The button picker closed or asked for the transport to follow it now: the
    // library screen stores the choices in the loaded playlist and re-lays out.
    virtual void buttonPickerFinished() = 0;
};

class PlaylistTransportLayoutModel : public ObservableObject {
  public:
    static constexpr double kSpacing = 3.0;

    // Which of the transport's views and rows the visibility hides; the play
    // button never hides, and the percentage slider is the library screen's.
    struct HiddenViews {
        bool mute = false;
        bool tempo = false;
        bool inc = false;
        bool dec = false;
        bool tweakStack = false;
        bool tempoAndTweakStack = false;
        bool prev = false;
        bool next = false;
        bool prevNextStack = false;
    };

    // `windowHeight` answers the height of the window the transport is in.
    PlaylistTransportLayoutModel(PlaylistTransportLayoutDelegate* delegate, std::function<double()> windowHeight);
    ~PlaylistTransportLayoutModel() override = default;

    double spacing = kSpacing;
    // The tall library layout; the owner re-lays out after changing it.
    bool isPortrait = true;
    PlaylistTransportLayoutDelegate* delegate = nullptr;

    PlaylistButtonVisibility& visibility() { return *visibility_; }
    const PlaylistButtonVisibility& visibility() const { return *visibility_; }
    // Replaces the visibility and re-lays out.
    void setVisibility(std::shared_ptr<PlaylistButtonVisibility> visibility);

    HiddenViews hiddenViews() const;

    // The full re-layout; the widget layout arranges its views first.
    virtual void updateLayoutForCurrentOrientation();
    // Sets the transport's height for slider value s.
    void updateTransportControlsHeightWith(double sliderValue);
    void reapplyTransportControlsHeight() { updateTransportControlsHeightWith(visibility_->transportSize()); }

    // A loaded playlist's stored choices: the first changes no view, the second
    // re-lays out and sets the height for the new size.
    void updateButtonVisibilityWithDictionary(const Dictionary& dictionary, double storedSize);
    void updateFromSetlistWithDictionary(const Dictionary& dictionary, double storedSize);
    // A playlist that changes the tempo by percent needs the slider and the tempo row.
    void showPercentageBecausePlaylistUsesIt();
    bool isTempoVisible() const { return visibility_->tempoButton(); }
    bool isPercentageVisible() const { return visibility_->percentageSlider(); }

    void buttonPickerFinished();

  protected:
    // Where the widget layout applies the visibility and the height to its views.
    virtual void refreshVisibility() = 0;
    virtual void applyTransportHeight(double height) = 0;

  private:
    std::function<double()> windowHeight_;
    std::shared_ptr<PlaylistButtonVisibility> visibility_;
};

}  // namespace tickora
