// Arranges the library screen's seven transport views in nested box layouts:
// in the tall library layout a row of [dec tempo inc] and a row of
// [prev play next] (swapped when play is on top) over the mute row; in the wide
// layout one column of tempo, [dec inc], play, [prev next] and mute. Rows share
// the height equally and hidden rows give theirs to the others; tempo and play
// are 1.6 times as wide as their neighbours. The views belong to the library
// screen; the layout only moves them between its rows, hides what the loaded
// playlist turns off, and sets the guide view's height to the transport's.
// Main thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "playlists/PlaylistTransportLayoutModel.h"

class QBoxLayout;

namespace tickora {

class PlaylistTransportLayout : public PlaylistTransportLayoutModel {
  public:
    // Width stretch of tempo and play against 10 for each neighbour.
    static constexpr int kWideStretch = 16;
    static constexpr int kNarrowStretch = 10;

    PlaylistTransportLayout(PlaylistTransportLayoutDelegate* delegate, QWidget* parentView, QWidget* guideSizeView,
                            QWidget* prev, QWidget* play, QWidget* next, QWidget* dec, QWidget* tempo,
                            QWidget* inc, QWidget* mute, QWidget* overlayView);
    ~PlaylistTransportLayout() override;

    void updateLayoutForCurrentOrientation() override;
    void layoutInPortrait();
    void layoutInLandscape();

    QWidget* mainStackView() const { return mainStack_; }
    QWidget* tempoAndTweakStack() const { return tempoAndTweakStack_; }
    QWidget* playAndPrevNextStack() const { return playAndPrevNextStack_; }
    QWidget* tweakStack() const { return tweakStack_; }
    QWidget* prevNextStack() const { return prevNextStack_; }
    const std::vector<QPointer<QWidget>>& allButtons() const { return allButtons_; }

  protected:
    void refreshVisibility() override;
    void applyTransportHeight(double height) override;

  private:
    QWidget* makeStack(Qt::Orientation orientation, const char* name);
    void clear();
    static void addRow(QWidget* stack, QWidget* view, int stretch = 1);

    QPointer<QWidget> parentView_;
    QPointer<QWidget> guideSizeView_;
    QPointer<QWidget> prev_, play_, next_, dec_, tempo_, inc_, mute_;
    QPointer<QWidget> overlayView_;
    std::vector<QPointer<QWidget>> allButtons_;
    QPointer<QWidget> mainStack_, tempoAndTweakStack_, playAndPrevNextStack_, tweakStack_, prevNextStack_;
};

}  // namespace tickora
