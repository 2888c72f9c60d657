// The main screen's answers to its ports that belong to no one area of the
// widget: the count-down label's fit and colour, the redraw after a stop, the
// lines' time-signature buttons, the tempo multiplier, the screen lock's button
// and the notation PDF.
#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>

#include "main/screen/MainScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/NotationPDF.h"
#include "platform/DevLog.h"
#include "platform/ui/Animator.h"
#include "store/Preset.h"
#include "store/views/NameWithIcon.h"
#include "ui/TKStyledCustomViews/FittableFontLabel.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

// The label takes the largest font up to its own that fits its text.
void MainScreenViewController::fitCountDownTimerLabel() {
    if (countDownTimerLabel_) countDownTimerLabel_->fitFont();
}

// The line models rewind the engine (the transport's stop asks them); the
// screen draws the stopped state again.
void MainScreenViewController::redrawMainScreenMetronomeThings() {
    updateStaticUI();
}

// A line's time-signature button shows only while the line has a rhythm.
void MainScreenViewController::hideTimeSigIfAppropriate(bool hideRhythm1, bool hideRhythm2) {
    if (timeSigButtons_[0]) timeSigButtons_[0]->setHidden(hideRhythm1);
    if (timeSigButtons_[1]) timeSigButtons_[1]->setHidden(hideRhythm2);
}

void MainScreenViewController::updateMultiplierImage() {
    transport_->updateMultiplierImage();
}

// The playlist's override colour, or the primary button colour.
void MainScreenViewController::setCountDownTimerOverridden(bool overridden) {
    if (!countDownTimerLabel_) return;
    countDownTimerLabel_->setTextColor(overridden ? ControlColors::overridden()
                                                  : storeviews::buttonPrimaryColor());
}

bool MainScreenViewController::lockButtonIsOn() {
    return lockButton_ && lockButton_->property("on").toBool();
}

void MainScreenViewController::setLockButtonAlpha(double alpha, double fadeSeconds) {
    if (!lockButton_) return;
    if (alpha > 0) {
        lockButton_->show();
        lockButton_->raise();
    }
    QPointer<QWidget> button = lockButton_;
    Animator::fade(lockButton_, alpha, fadeSeconds, [button, alpha](bool) {
        if (button && alpha <= 0) button->hide();
    });
}

// The rhythm panels as they show now, one page of a PDF kept in the
// application's folder under the loaded preset's name.
void MainScreenViewController::pdfOfNotation() {
    if (!metronomeParent_) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(metronomeParent_->size(), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        metronomeParent_->render(&painter);
    }
    Preset::Ptr preset = AppData::data().currentlyLoadedPreset();
    const std::string path =
        NotationPDF::savePDF(Data(bytes.begin(), bytes.end()), preset ? preset->name() : "Notation");
    if (path.empty()) DevLog::write("The notation PDF could not be written");
}

}  // namespace tickora
