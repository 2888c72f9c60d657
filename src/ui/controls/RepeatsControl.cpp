/*
 * Shows RepeatsModel's text in a centred label that fills the control, and reports a left-button
 * release inside the label to the delegate. Each repeat count update first asks the process-wide
 * playing-state reader whether the metronome plays, then passes that to the model. The label is
 * rewritten and recoloured only when the model reports a change. The font is refitted whenever the
 * control's size changes, against a fixed sample text.
 */
#include "ui/controls/RepeatsControl.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/controls/ControlColors.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {

namespace {

// A function-local static, so the reader exists before any control is built; until one is
// registered, every update is treated as not playing.
std::function<bool()>& playingStateReader() {
    static std::function<bool()> reader = [] { return false; };
    return reader;
}

}  // namespace

void RepeatsControl::setPlayingStateReader(std::function<bool()> reader) {
    // An empty reader is swapped for the default, so the call in
    // updateRepeatsWithRepeatsRemainingValue never invokes an empty std::function, which would
    // throw std::bad_function_call.
    playingStateReader() = reader ? std::move(reader) : [] { return false; };
}

RepeatsControl::RepeatsControl(QWidget* parent) : GroupView(parent) {
    label_ = new QLabel(this);
    label_->setObjectName("repeatsLabel");
    label_->setAlignment(Qt::AlignCenter);
    // Routes the label's mouse events through eventFilter, where taps are detected.
    label_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    refreshTextColor();
}

RepeatsControl* RepeatsControl::initWithDelegate(RepeatsControlDelegate* delegate, QWidget* parent) {
    auto* control = new RepeatsControl(parent);
    control->resize(100, 100);
    control->setDelegate(delegate);
    return control;
}

void RepeatsControl::setIsUsingPlaylist(bool usingPlaylist) {
    model_.isUsingPlaylist = usingPlaylist;
    refreshTextColor();
}

void RepeatsControl::resetRepeats(std::int64_t repeats) {
    model_.resetRepeats(repeats);
    label_->setText(QString::fromStdString(model_.text()));
}

void RepeatsControl::updateRepeatsWithRepeatsRemainingValue(std::int64_t remaining) {
    // The model returns false for an unchanged count or an already shown repetition; the label is
    // then left as it is.
    if (!model_.updateRepeatsWithRepeatsRemainingValue(remaining, playingStateReader()())) return;
    label_->setText(QString::fromStdString(model_.text()));
    refreshTextColor();
}

QColor RepeatsControl::textColor() const {
    return label_->palette().color(QPalette::WindowText);
}

void RepeatsControl::refreshTextColor() {
    setLabelTextColor(label_, model_.isUsingPlaylist ? ControlColors::overridden() : ControlColors::main());
}

void RepeatsControl::labelTapped() {
    if (delegate_) delegate_->repeatsButtonTouched();
}

bool RepeatsControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release counts as a tap only inside the label's rect, so a press dragged off the
        // label does nothing; returning true consumes the event.
        if (mouse->button() == Qt::LeftButton && label_->rect().contains(mouse->position().toPoint())) {
            labelTapped();
            return true;
        }
    }
    return GroupView::eventFilter(watched, event);
}

void RepeatsControl::resizeEvent(QResizeEvent* event) {
    GroupView::resizeEvent(event);
    // Refits only on a real size change, and against the sample text, so the font does not shrink
    // or grow as the shown text changes.
    if (rect().size() == previousBounds_.size()) return;
    previousBounds_ = rect();
    label_->setFont(LabelFontSearch::fittedFont(label_->font(), kSampleText, QSizeF(size())));
}

}  // namespace tickora
