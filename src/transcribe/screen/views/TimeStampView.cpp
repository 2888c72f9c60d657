#include "transcribe/screen/views/TimeStampView.h"

#include <QHBoxLayout>

#include "platform/ui/Color.h"
#include "transcribe/screen/MarkerRowTexts.h"
#include "transcribe/screen/TranscribeModel.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

TimeStampView::TimeStampView(std::shared_ptr<TranscribeModel> model, Marker marker, bool showEndLocation,
                             bool isTimeLineActive, QWidget* parent)
    : DeclarativeView(parent),
      model_(std::move(model)),
      marker_(std::move(marker)),
      showEndLocation_(showEndLocation),
      isTimeLineActive_(isTimeLineActive),
      label_(new QLabel(this)) {
    setObjectName(showEndLocation_ ? "endTimeStamp" : "startTimeStamp");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    QFont caption = label_->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    label_->setFont(caption);
    applyColor();
    if (!showEndLocation_) {
        // A start never changes while the row lives: no observing, no ticking.
        label_->setText(QString::fromStdString(markertext::startStampText(marker_)));
        return;
    }
    if (model_) {
        timeLines_ = model_->shouldUpdateTimeLines.sink([this](const bool&) {
            refresh();
            updateSchedule();
        });
        // Any other announcement builds the text once more, on the next turn.
        observe(*model_);
    }
    refresh();
    updateSchedule();
}

void TimeStampView::setTimeLineActive(bool active) {
    if (active == isTimeLineActive_) return;
    isTimeLineActive_ = active;
    refresh();
    updateSchedule();
}

void TimeStampView::setInvisible(bool invisible) {
    invisible_ = invisible;
    // Hidden, but keeping its place in the row (a style sheet would win over a
    // transparent text colour).
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setVisible(!invisible);
}

void TimeStampView::applyColor() { setLabelTextColor(label_, Color::secondaryLabel()); }

void TimeStampView::refresh() {
    if (!showEndLocation_) return;
    const auto& player = model_ ? model_->songPlayer() : nullptr;
    // Without a player the countdown reads from the start of the song.
    const float position = player ? player->currentPosition() : 0.0f;
    label_->setText(QString::fromStdString(markertext::countdownText(marker_, position)));
}

void TimeStampView::updateSchedule() {
    const bool ticks = showEndLocation_ && model_ &&
                       markertext::countdownTicks(isTimeLineActive_, model_->shouldUpdateTimeLines.get());
    if (!ticks) {
        ticker_.invalidate();
        return;
    }
    if (!ticker_.isValid()) ticker_.schedule(markertext::kCountdownInterval, [this] { tick(); });
}

void TimeStampView::tick() {
    refresh();
    updateSchedule();
}

}  // namespace tickora
