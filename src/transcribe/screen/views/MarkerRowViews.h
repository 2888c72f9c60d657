// The rows of the marker lists, one per kind of marker: a bar (its number, time
// signature, label and detail text; in the detailed form also its time stamps
// around a progress line), a loop start or end (its title, and under a start the
// loop's time stamps), and a flag (its symbol placed along the row's time line at
// its place in the bar). makeMarkerRowView picks the row by the marker's type.
// Rows read the model and the list's display settings; they change nothing.
#pragma once

#include <QLabel>
#include <QWidget>

#include <memory>

#include "platform/Observable.h"
#include "songs/model/Marker.h"
#include "transcribe/screen/DisplaySettings.h"
#include "transcribe/screen/views/TranscribeMarkerProgress.h"

namespace tickora {

class ProgressLineView;
class TimeStampView;
class TranscribeModel;

class BarMarkerView : public QWidget {
  public:
    static constexpr int kProgressLineMaxHeight = 5;

    BarMarkerView(std::shared_ptr<TranscribeModel> model, Marker marker, bool summaryView,
                  std::shared_ptr<DisplaySettings> displaySettings, QWidget* parent = nullptr);

    const Marker& marker() const { return marker_; }
    QLabel* barLabel() const { return barLabel_; }
    QLabel* timeSignatureLabel() const { return timeSig_; }
    QLabel* labelText() const { return label_; }
    QLabel* detailText() const { return detail_; }
    // Null in the summary form.
    QWidget* timingLine() const { return timing_; }
    TimeStampView* startStamp() const { return start_; }
    TimeStampView* endStamp() const { return end_; }
    bool isSelected() const { return selected_; }

  private:
    void applySelection(bool selected);
    void applyDisplayMode();
    std::shared_ptr<TranscribeModel> model_;
    Marker marker_;
    std::shared_ptr<DisplaySettings> displaySettings_;
    TranscribeMarkerProgress progressSource_;
    QLabel* barLabel_ = nullptr;
    QLabel* timeSig_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* detail_ = nullptr;
    QWidget* timing_ = nullptr;
    TimeStampView* start_ = nullptr;
    TimeStampView* end_ = nullptr;
    bool selected_ = false;
    Cancellable selection_;
    Cancellable mode_;
};

class LoopMarkerView : public QWidget {
  public:
    LoopMarkerView(std::shared_ptr<TranscribeModel> model, Marker marker, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QColor titleColor() const;
    // Only under a loop start.
    QWidget* timeRow() const { return timeRow_; }

  private:
    void applySelection();
    std::shared_ptr<TranscribeModel> model_;
    Marker marker_;
    TranscribeMarkerProgress progressSource_;
    QLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* timeRow_ = nullptr;
    Cancellable selection_;
};

// The flag's track: the "flag.fill" symbol in the main colour at half opacity,
// centred at its fraction of the track's width.
class FlagTrackView : public QWidget {
  public:
    static constexpr int kSymbolSize = 16;
    explicit FlagTrackView(double fraction, QWidget* parent = nullptr);
    // The symbol's centre in the track.
    QPointF symbolCenter() const;
    QSize sizeHint() const override { return {40, kSymbolSize + 4}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double fraction_;
};

class FlagMarkerView : public QWidget {
  public:
    FlagMarkerView(std::shared_ptr<TranscribeModel> model, Marker marker,
                   std::shared_ptr<DisplaySettings> displaySettings, QWidget* parent = nullptr);
    FlagTrackView* track() const { return track_; }
    TimeStampView* startStamp() const { return start_; }
    TimeStampView* endStamp() const { return end_; }

  private:
    TimeStampView* start_ = nullptr;
    FlagTrackView* track_ = nullptr;
    TimeStampView* end_ = nullptr;
};

// The row of one marker: loop, bar or flag by its type (a bar without one).
QWidget* makeMarkerRowView(std::shared_ptr<TranscribeModel> model, const Marker& marker,
                           std::shared_ptr<DisplaySettings> displaySettings, QWidget* parent = nullptr);

}  // namespace tickora
