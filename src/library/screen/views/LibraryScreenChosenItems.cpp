// The library screen's controls for working on chosen playlist items: the loop
// button of the playlist action bar (lit while the loop holds the selection),
// the cancel-loop button over the playlist while rows loop outside edit mode,
// the two tempo-tweak buttons and the tempo-lock switch. Their rules are the
// Qt-free models' (LibraryChosenItems); this file only hands the taps over and
// shows what the models report.
#include "library/screen/views/LibraryScreenViewController.h"

#include <QAbstractButton>

namespace tickora {

namespace {

// The tweak buttons' taps and holds, to the nudges model.
class TempoTweakForwarder : public TempoTweakButtonDelegate {
  public:
    explicit TempoTweakForwarder(LibraryTempoNudges& nudges) : nudges_(nudges) {}
    void tempoTweakStepWithDirectionUp(bool up) override { nudges_.tempoTweakStepWithDirectionUp(up); }
    void tempoTweakJumpWithDirectionUp(bool up) override { nudges_.tempoTweakJumpWithDirectionUp(up); }

  private:
    LibraryTempoNudges& nudges_;
};

// An unlit loop button reads as the toolbar's secondary grey.
const QColor kUnlitLoopColor(142, 142, 147);

}  // namespace

void LibraryScreenViewController::setupChosenItems() {
    LibraryChosenItems& items = model_->chosenItems();
    items.setView(this);
    tempoTweakForwarder_ = std::make_unique<TempoTweakForwarder>(items.nudges());
    if (decreaseTempoButton_) decreaseTempoButton_->setDelegate(tempoTweakForwarder_.get());
    if (increaseTempoButton_) increaseTempoButton_->setDelegate(tempoTweakForwarder_.get());
    if (tempoLockSwitch_)
        tempoLockSwitch_->addAction([this] {
            model_->chosenItems().nudges().tempoLockSwitchedManually(tempoLockSwitch_->isOn());
        });
    cancelLoopButton_ = new PushButton(mTableViewSetlist_ ? mTableViewSetlist_->parentWidget() : view());
    cancelLoopButton_->setObjectName("cancelLoopButtonInStackView");
    cancelLoopButton_->setText("Cancel Loop");
    QObject::connect(cancelLoopButton_, &QAbstractButton::clicked, cancelLoopButton_,
                     [this] { model_->chosenItems().looping().cancelLoopButtonTouched(); });
    cancelLoopButton_->hide();
    items.looping().updateClearLoopingButton();
}

void LibraryScreenViewController::setLoopButton(bool selected, bool enabled) {
    if (!loopButton_) return;
    loopButton_->setEnabled(enabled);
    loopButton_->setTintColor(selected ? buttonColor_ : kUnlitLoopColor);
}

void LibraryScreenViewController::setCancelLoopButtonHidden(bool hidden) {
    cancelLoopHidden_ = hidden;
    placeCancelLoopButton();
}

void LibraryScreenViewController::placeCancelLoopButton() {
    if (!cancelLoopButton_ || !mTableViewSetlist_) return;
    cancelLoopButton_->setVisible(!cancelLoopHidden_);
    if (cancelLoopHidden_) return;
    // The top right corner of the playlist, over its rows.
    const QRect table = mTableViewSetlist_->geometry();
    const QSize size = cancelLoopButton_->sizeHint();
    // Clear of the table's scroll bar.
    cancelLoopButton_->setGeometry(table.right() - size.width() - 20, table.top() + 8, size.width(), size.height());
    cancelLoopButton_->raise();
}

std::pair<double, double> LibraryScreenViewController::libraryDimensions() {
    const QWidget* root = view();
    return {double(root->width()), double(root->height())};
}

}  // namespace tickora
