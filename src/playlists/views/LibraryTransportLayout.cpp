/*
 * Supplies the library screen's transport-layout port with an implementation backed by
 * PlaylistTransportLayout. Each port call is forwarded to the wrapped layout, visibility and size
 * are read from the layout's visibility state, and the controls height comes from
 * PlaylistTransportHeight. The adapter also serves as the layout's delegate, turning the button
 * picker's finish into the callback the screen passed in. installLibraryTransportLayout registers
 * the maker in the same copy, replace, install pattern the library's service tables use.
 */
#include "playlists/views/LibraryTransportLayout.h"

#include <utility>

#include "playlists/PlaylistTransportHeight.h"
#include "playlists/views/PlaylistButtonPickerView.h"
#include "playlists/views/PlaylistTransportLayout.h"

namespace tickora {
namespace {

// The delegate base is private, so buttonPickerFinished stays off the port's public interface
// while the layout still receives `this` as its delegate.
class LibraryTransportLayout final : public PlaylistTransportLayoutPort, private PlaylistTransportLayoutDelegate {
  public:
    LibraryTransportLayout(const PlaylistTransportViews& v, std::function<void()> finished)
        : finished_(std::move(finished)),
          layout_(this, v.parentView, v.guideSizeView, v.prev, v.play, v.next, v.dec, v.tempo, v.inc, v.mute,
                  v.overlayView) {}

    void setIsPortrait(bool portrait) override { layout_.isPortrait = portrait; }
    void updateLayoutForCurrentOrientation() override { layout_.updateLayoutForCurrentOrientation(); }
    void reapplyTransportControlsHeight() override { layout_.reapplyTransportControlsHeight(); }
    void updateButtonVisibilityWithDictionary(const Dictionary& visibility, double storedSize) override {
        layout_.updateButtonVisibilityWithDictionary(visibility, storedSize);
    }
    void showPercentageBecausePlaylistUsesIt() override { layout_.showPercentageBecausePlaylistUsesIt(); }
    bool isTempoVisible() const override { return layout_.isTempoVisible(); }
    bool isPercentageVisible() const override { return layout_.isPercentageVisible(); }
    // Visibility is returned in the same Dictionary form that updateButtonVisibilityWithDictionary
    // accepts, so the screen can store it and hand it back later.
    Dictionary asDictionary() const override { return layout_.visibility().asDictionary(); }
    double transportSize() const override { return layout_.visibility().transportSize(); }
    // The height comes from the shared PlaylistTransportHeight rather than from this layout's
    // state.
    double transportControlsHeight() const override { return PlaylistTransportHeight::transportControlsHeight(); }
    std::shared_ptr<ViewController> makeButtonPicker() override {
        // The layout itself is the picker's view model, so choices made in the picker act directly
        // on this layout.
        return PlaylistButtonPickerViewInterface::makePlaylistButtonPickerWithViewModel(layout_);
    }

  private:
    void buttonPickerFinished() override {
        // If no callback was given, the picker's finish is ignored.
        if (finished_) finished_();
    }

    // Declared first: the layout may answer while it is being made.
    std::function<void()> finished_;
    PlaylistTransportLayout layout_;
};

}  // namespace

std::unique_ptr<PlaylistTransportLayoutPort> makeLibraryTransportLayout(const PlaylistTransportViews& views,
                                                                        std::function<void()> buttonPickerFinished) {
    return std::make_unique<LibraryTransportLayout>(views, std::move(buttonPickerFinished));
}

void installLibraryTransportLayout() {
    LibraryTransportServices services = *LibraryTransportServices::current();
    // The plain maker function is stored, so every layout the screen asks for is a fresh
    // LibraryTransportLayout.
    services.makeTransportLayout = makeLibraryTransportLayout;
    LibraryTransportServices::install(std::move(services));
}

}  // namespace tickora
