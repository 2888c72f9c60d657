// The small time text of marker rows: a marker's start ("1:05", computed once),
// or a countdown to its end ("−00:03"). A countdown marked active ticks every
// tenth of a second through a main-queue timer, and only while the song plays or
// the position slider is dragged; otherwise its text stands until the model
// announces a change. Among the bar rows of a long list only the selected bar's
// countdown is active, so at most one text per list is rebuilt while playing.
#pragma once

#include <QLabel>

#include <memory>

#include "platform/Observable.h"
#include "platform/ui/HostingController.h"
#include "songs/model/Marker.h"
#include "ui/controls/MainQueueTimer.h"

namespace tickora {

class TranscribeModel;

class TimeStampView : public DeclarativeView {
  public:
    TimeStampView(std::shared_ptr<TranscribeModel> model, Marker marker, bool showEndLocation,
                  bool isTimeLineActive, QWidget* parent = nullptr);

    bool showsEndLocation() const { return showEndLocation_; }
    bool isTimeLineActive() const { return isTimeLineActive_; }
    void setTimeLineActive(bool active);
    // Drawn fully transparent while keeping its place in the row.
    void setInvisible(bool invisible);
    bool isInvisible() const { return invisible_; }
    // Whether the countdown is ticking now.
    bool isTicking() const { return ticker_.isValid(); }
    QString text() const { return label_->text(); }
    QLabel* label() const { return label_; }

  protected:
    // Builds the text again from the player's position.
    void refresh() override;

  private:
    void updateSchedule();
    void tick();
    void applyColor();

    std::shared_ptr<TranscribeModel> model_;
    Marker marker_;
    bool showEndLocation_;
    bool isTimeLineActive_;
    bool invisible_ = false;
    QLabel* label_;
    MainQueueTimer ticker_;
    Cancellable timeLines_;
};

}  // namespace tickora
