// The marker editor's nudge ruler: a time ruler under the bar being moved (which
// stays in the middle), its neighbours as translucent blocks, the song's start
// shaded, the place the bar was before nudging, the playhead while playing, and
// the five buttons that move the bar or play from it. The geometry and the press
// are NudgeRulerLayout's and nudgeBar's; this view draws them and hands taps on.
//
// The ruler keeps nothing: its owner calls refresh() when an input changed. Only
// the playhead follows the clock, on a main-queue timer that runs while playing
// and repaints just the strip it leaves and the strip it enters.
#pragma once

#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DispatchTimer.h"
#include "platform/Observable.h"
#include "songs/model/Marker.h"
#include "transcribe/screen/NudgeRuler.h"

namespace tickora {

// One button of the row: a system symbol in a 44-point square.
class MediaButton : public QToolButton {
  public:
    static constexpr int kSize = 44;
    MediaButton(const std::string& imageName, std::function<void()> action, QWidget* parent = nullptr);
    void setImageName(const std::string& imageName);
    const std::string& imageName() const { return imageName_; }

  private:
    std::string imageName_;
};

class NudgeRulerView : public QWidget {
  public:
    struct Inputs {
        Binding<Marker> thisBar;
        Binding<std::optional<Marker>> previousBar;
        Binding<std::optional<Marker>> nextBar;
        double minBarDuration = 0.5;
        std::function<float()> currentPlaybackLocation;
        std::function<void(const std::optional<Marker>&)> didTapMarker;
        Binding<bool> isPlaying;
        std::function<double(double, double)> modifyValue;
        double secWidth = 70;
        int maxSecs = 20;
        std::vector<Tick> ticks;
        QSizeF cs{10, 10};
    };
    // The marker editor's pattern: a tick per tenth, a longer one at the half.
    static std::vector<Tick> editorTicks();
    static constexpr double kPlayheadInterval = 1.0 / 60.0;
    static constexpr int kSpacing = 10;

    explicit NudgeRulerView(Inputs inputs, QWidget* parent = nullptr);
    ~NudgeRulerView() override;

    // Re-reads the inputs: new bar, new neighbours, play state, handler.
    void refresh();
    void setModifyValue(std::function<double(double, double)> modifyValue);

    NudgeRulerLayout currentLayout() const;
    MediaButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    // The ruler area within the view.
    QRect areaRect() const;
    double playheadWidth() const { return playing_ ? 1.0 : 0.0; }
    double playheadX() const { return playheadX_; }
    bool playheadRunning() const { return playheadTimer_ != nullptr; }
    // Where the previous and next blocks lie (empty without that bar).
    QRectF previousBlockRect() const;
    QRectF nextBlockRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void press(double change);
    void updateButtons();
    void followPlayState();
    void movePlayhead();
    QRectF playheadStrip(double x) const;

    Inputs inputs_;
    std::array<MediaButton*, kNudgeButtonCount> buttons_{};
    QWidget* buttonRow_ = nullptr;
    bool playing_ = false;
    double playheadX_ = 0;
    std::shared_ptr<DispatchTimer> playheadTimer_;
};

}  // namespace tickora
