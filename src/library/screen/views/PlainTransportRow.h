// The transport's stand-in layout until the playlists subsystem installs its
// own: previous, play, next, the tempo with its nudges, in one row across the
// panel at a fixed height (a column in the wide layout); mute and the percentage slider are off and nothing
// can be chosen, so its picker is the placeholder page. Main thread.
#pragma once

#include <QPointer>

#include "library/screen/views/PlaylistTransportLayoutPort.h"

class QHBoxLayout;

namespace tickora {

class PlainTransportRow : public PlaylistTransportLayoutPort {
  public:
    // The tall layout's transport height of a tablet, which the desktop is.
    static constexpr double kHeight = 220.0;
    static constexpr int kSpacing = 3;

    explicit PlainTransportRow(const PlaylistTransportViews& views);

    void setIsPortrait(bool portrait) override { portrait_ = portrait; }
    void updateLayoutForCurrentOrientation() override;
    void reapplyTransportControlsHeight() override {}
    void updateButtonVisibilityWithDictionary(const Dictionary&, double) override {}
    void showPercentageBecausePlaylistUsesIt() override {}
    bool isTempoVisible() const override { return true; }
    bool isPercentageVisible() const override { return false; }
    Dictionary asDictionary() const override { return {}; }
    double transportSize() const override { return 0.0; }
    double transportControlsHeight() const override { return kHeight; }
    std::shared_ptr<ViewController> makeButtonPicker() override;

  private:
    PlaylistTransportViews views_;
    QPointer<QWidget> row_;
    bool portrait_ = true;
};

}  // namespace tickora
