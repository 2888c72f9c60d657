// Displays other screens put up: one application-wide heads-up progress view
// for long jobs ("Duplicating..."), the thin progress line of one marker of a
// transcribed song, and the dismissible help banner above a table ("Learn
// About Presets").
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/HUD.h"
#include "ui/controls/MainQueueTimer.h"

namespace tickora {

class GlobalProgressHUD {
  public:
    // On the front-most window, replacing any heads-up view left there; it takes
    // touches, so the screen below waits. None (and a log line) without a window.
    static HUD* showGlobalProgressHUDWithTitle(const std::string& title);
    // Hides it on the window it was shown on, even if another has come to the front.
    static void dismissGlobalHUD();
    static QWidget* window();
    static void setWindow(QWidget* window);
};

// What the progress line reads of the transcribe workspace's model; the
// song-with-markers subsystems implement it.
class MarkerProgressSource {
  public:
    virtual ~MarkerProgressSource() = default;
    // The marker is the selected bar or loop marker.
    virtual bool isMarkerSelected(const std::string& markerId) const = 0;
    virtual bool shouldUpdateTimeLines() const = 0;
    // The playback progress through the marker; may be out of range or not a number.
    virtual double playbackProgress(const std::string& markerId) const = 0;
    virtual bool isTranscribeMode() const = 0;
    // Where the last seek lies within the marker, 0 to 1; none outside it or for
    // a marker without an end.
    virtual std::optional<double> seekFraction(const std::string& markerId) const = 0;
};

class ProgressLineView : public QWidget {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr double kPausedSeconds = 1.0;

    // `source` is not owned and outlives the view.
    ProgressLineView(MarkerProgressSource& source, std::string markerId, QWidget* parent = nullptr);

    bool isTrackShown() const { return source_.isMarkerSelected(markerId_); }
    // The fill's width now (0 when nothing is drawn), never narrower than the height.
    double fillWidth() const;
    std::optional<double> playheadX() const;
    // Redraws every frame while selected and updating, else once a second.
    void scheduleRedraws();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    MarkerProgressSource& source_;
    std::string markerId_;
    MainQueueTimer redraw_;
};

class TopOfTableHelpView : public QWidget {
  public:
    TopOfTableHelpView(const std::string& title, std::optional<std::string> subtitle,
                       QWidget* parent = nullptr);

    void setOnActionButtonTapped(std::function<void()> callback) { onAction_ = std::move(callback); }
    void setOnCloseButtonTapped(std::function<void()> callback) { onClose_ = std::move(callback); }
    void actionButtonTapped();
    void closeButtonTapped();

    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    QPushButton* actionButton() const { return action_; }
    QPushButton* closeButton() const { return close_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The subtitle's lines that fit its room, the last one cut with "…".
    void fitSubtitle();

    QLabel* icon_;
    QLabel* title_;
    QLabel* subtitle_;
    QString subtitleText_;
    QPushButton* action_;
    QPushButton* close_;
    std::function<void()> onAction_;
    std::function<void()> onClose_;
};

}  // namespace tickora
