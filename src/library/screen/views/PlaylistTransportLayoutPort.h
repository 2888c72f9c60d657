// What the library screen asks of the playlist transport's layout: the
// playlists subsystem arranges the transport buttons (which of them show, in a
// tall or a wide arrangement, how tall the transport is) over the views this
// screen makes and owns, and makes the button picker over that layout. It
// installs its maker in `LibraryTransportServices` at start-up; until it does,
// `PlainTransportRow` puts the buttons in one row. Main thread.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "platform/Value.h"

namespace tickora {

class ViewController;

// The views the layout arranges, made by the library screen.
struct PlaylistTransportViews {
    QWidget* parentView = nullptr;      // the transport panel
    QWidget* guideSizeView = nullptr;   // carries the transport's height
    QWidget* prev = nullptr;
    QWidget* play = nullptr;
    QWidget* next = nullptr;
    QWidget* dec = nullptr;
    QWidget* tempo = nullptr;
    QWidget* inc = nullptr;
    QWidget* mute = nullptr;
    QWidget* overlayView = nullptr;     // kept in front of the buttons
};

class PlaylistTransportLayoutPort {
  public:
    virtual ~PlaylistTransportLayoutPort() = default;
    virtual void setIsPortrait(bool portrait) = 0;
    virtual void updateLayoutForCurrentOrientation() = 0;
    virtual void reapplyTransportControlsHeight() = 0;
    // Takes a playlist's stored choices; changes no view.
    virtual void updateButtonVisibilityWithDictionary(const Dictionary& visibility, double storedSize) = 0;
    virtual void showPercentageBecausePlaylistUsesIt() = 0;
    virtual bool isTempoVisible() const = 0;
    virtual bool isPercentageVisible() const = 0;
    // The choices as a playlist stores them.
    virtual Dictionary asDictionary() const = 0;
    virtual double transportSize() const = 0;
    // The height the guide view carries, in points.
    virtual double transportControlsHeight() const = 0;
    // The picker page over this layout; its close calls the finished action the layout was made with.
    virtual std::shared_ptr<ViewController> makeButtonPicker() = 0;
};

struct LibraryTransportServices {
    // Makes the layout over the views; `buttonPickerFinished` is the screen's
    // answer when the picker closes. Fallback: `PlainTransportRow`.
    std::function<std::unique_ptr<PlaylistTransportLayoutPort>(const PlaylistTransportViews& views,
                                                               std::function<void()> buttonPickerFinished)>
        makeTransportLayout;

    static void install(LibraryTransportServices services);
    static std::shared_ptr<const LibraryTransportServices> current();
    static std::unique_ptr<PlaylistTransportLayoutPort> makeLayout(const PlaylistTransportViews& views,
                                                                   std::function<void()> buttonPickerFinished);
};

}  // namespace tickora
