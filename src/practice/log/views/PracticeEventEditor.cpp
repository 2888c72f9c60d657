// The practice-event strip's widgets and its place on the main screen.
#include "practice/log/views/PracticeEventEditor.h"

#include <QFontDatabase>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/navigation/PracticeEventStripSlot.h"
#include "main/state/MainScreenModel.h"
#include "main/state/PageNavigation.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "platform/ui/ViewController.h"
#include "practice/log/views/CumulativeTimerViewController.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

// ---------------------------------------------------------------- the ring

PracticeProgressRing::PracticeProgressRing(QWidget* parent) : QWidget(parent) {
    // The ring ignores the mouse, so presses reach whatever lies beneath it, such as the
    // transparent button.
    setObjectName("practiceProgressRing");
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PracticeProgressRing::setProgress(double goal, double value, bool passed) {
    // The fraction is value over goal, clamped to 0 to 1, and a goal of zero or less gives 0. For
    // example, goal 1800 and value 900 give 0.5, a half ring, and value 2400 gives a full ring.
    const double fraction = goal > 0 ? std::clamp(value / goal, 0.0, 1.0) : 0.0;
    // Repaints only when the fraction or the passed state actually changes, using an exact
    // comparison of doubles.
    if (fraction == fraction_ && passed == passed_) return;
    fraction_ = fraction;
    passed_ = passed;
    update();
}

void PracticeProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insets by half the pen width plus one pixel so the stroke is not cut off at the widget's
    // edge.
    const double inset = kLineWidth / 2 + 1;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(QColor(Qt::darkGray), kLineWidth));
    painter.drawEllipse(ring);
    const QColor colour = passed_ ? Color::systemGreen() : ColorResource::main().color();
    painter.setPen(QPen(colour, kLineWidth, Qt::SolidLine, Qt::RoundCap));
    // From six o'clock, clockwise (Qt counts angles anticlockwise in 1/16 degrees).
    painter.drawArc(ring, -90 * 16, -int(fraction_ * 360 * 16));
}

// ---------------------------------------------------------------- the strip

PracticeEventEditor::PracticeEventEditor(ViewController& presenter, QWidget* parent,
                                         PracticeEventEditorModel::Sums sums)
    : QWidget(parent) {
    setObjectName("practiceEventEditorStrip");
    setAutoFillBackground(true);
    // A transparent window colour with autofill on gives flashNewEvent a background colour to
    // animate.
    QPalette clear = palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    setPalette(clear);

    timerLabel_ = new QLabel(this);
    timerLabel_->setObjectName("timerLabel");
    QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    digits.setPointSizeF(12);
    timerLabel_->setFont(digits);
    timerLabel_->setAlignment(Qt::AlignCenter);
    timerLabel_->setStyleSheet(QString("color: %1;").arg(ColorResource::main().color().name()));

    ring_ = new PracticeProgressRing(this);
    ringLabel_ = new QLabel(this);
    ringLabel_->setObjectName("progressViewLabel");
    ringLabel_->setAlignment(Qt::AlignCenter);
    ringLabel_->setStyleSheet(QString("color: %1;").arg(Color::systemGreen().name()));

    carousel_ = new PracticeEventEditorViewController(presenter, this);
    // The carousel reports back to this strip through its delegate pointer.
    carousel_->delegate = this;

    button_ = new QPushButton(this);
    button_->setObjectName("cumulativeTimerPopUpButton");
    button_->setFlat(true);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setStyleSheet("QPushButton { border: none; background: transparent; }"
                           "QPushButton:pressed { background: rgba(255,255,255,40); }");
    // Raised above the widgets created before it, so its area over the timer label and ring takes
    // the presses.
    button_->raise();
    connect(button_, &QPushButton::clicked, this, [this] { timerLabelTapped(); });

    // The model is created last and is given this only after every widget exists.
    model_ = std::make_unique<PracticeEventEditorModel>(this, std::move(sums));
}

PracticeEventEditor::~PracticeEventEditor() {
    // Cancels the pending layout call first, so its lambda, which captures this, cannot run after
    // the strip is gone; the model is then released explicitly.
    layoutPending_.cancel();
    model_.reset();
}

void PracticeEventEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height();
    const int labelHeight = timerLabel_->sizeHint().height();
    // The timer label sits 10 px above the bottom. The ring is centred above it with a 5 px gap,
    // and the ring label covers the ring exactly.
    timerLabel_->setGeometry(0, h - 10 - labelHeight, kTimerLabelWidth, labelHeight);
    button_->setGeometry(0, 0, kButtonWidth, h);
    const int ringX = (kTimerLabelWidth - PracticeProgressRing::kSize) / 2;
    const int ringY = timerLabel_->y() - 5 - PracticeProgressRing::kSize;
    ring_->move(ringX, ringY);
    ringLabel_->setGeometry(ring_->geometry());
    const int carouselX = ring_->geometry().right() + 1 + 15;
    // The carousel begins 15 px right of the ring and never gets narrower than
    // kCarouselMinimumWidth, even if that runs past the strip's right edge.
    const int carouselWidth = std::max(kCarouselMinimumWidth, width() - int(PracticeEventEditorModel::kPadding) - carouselX);
    carousel_->setGeometry(carouselX, 3, carouselWidth, h - 3);
    // The carousel lays its pages out again once the new size has settled.
    layoutPending_.cancel();
    // Each resize cancels the previous pending call, so a burst of resizes leads to a single
    // layoutChanged, kLayoutDelay after the last one.
    layoutPending_ = asyncAfterCancellable(DispatchQueue::main(), PracticeEventEditorModel::kLayoutDelay,
                                           [this] { layoutChanged(); });
}

void PracticeEventEditor::layoutChanged() {
    // Posted again to the main queue; the QPointer skips the call if the carousel has been
    // destroyed in the meantime.
    DispatchQueue::main().async([carousel = QPointer<PracticeEventEditorViewController>(carousel_)] {
        if (carousel) carousel->layoutChanged();
    });
}

void PracticeEventEditor::setTimerText(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Sets the text only when it differs, so repeated ticks with the same text cause no relabel.
    if (timerLabel_->text() != shown) timerLabel_->setText(shown);
}

void PracticeEventEditor::setProgress(double goal, double value, bool goalPassed) {
    ring_->setProgress(goal, value, goalPassed);
    // The passed mark is shown over the ring only once the goal has been passed, and is cleared
    // otherwise.
    ringLabel_->setText(goalPassed ? PracticeEventEditorModel::kGoalPassedMark : "");
}

void PracticeEventEditor::flashNewEvent() {
    const QColor remembered = palette().color(QPalette::Window);
    const QColor flash = ColorResource::main().color();
    Animator::animate(
        0.4,
        [this, remembered, flash](double t) {
            // Each channel, alpha included, moves linearly from the flash colour at t = 0 to the
            // remembered colour at t = 1; at t = 0.5 each channel is halfway between the two.
            QColor mixed;
            mixed.setRgbF(flash.redF() + (remembered.redF() - flash.redF()) * t,
                          flash.greenF() + (remembered.greenF() - flash.greenF()) * t,
                          flash.blueF() + (remembered.blueF() - flash.blueF()) * t,
                          flash.alphaF() + (remembered.alphaF() - flash.alphaF()) * t);
            QPalette p = palette();
            p.setColor(QPalette::Window, mixed);
            setPalette(p);
        },
        {}, AnimationCurve::EaseInOut, this);
}

void PracticeEventEditor::timerLabelTapped() {
    // Without a delegate, a tap on the timer does nothing.
    if (delegate) delegate->showCumulativeTimerPopUp();
}

// ---------------------------------------------------------------- on the main screen

namespace {

// The strip in the main screen's area; the main screen is the strip's and the
// popover's delegate, and its page navigation opens the log and the journal.
class MainScreenPracticeStrip : public PracticeEventStripSlot,
                                public PracticeEventEditorDelegate,
                                public CumulativeTimerViewControllerDelegate {
  public:
    MainScreenPracticeStrip(QWidget* area, MainScreenModel& model, ViewController& presenter)
        : model_(model), presenter_(presenter) {
        // The strip is created inside the given area and fills it through a margin-free layout,
        // with this object as its delegate.
        strip_ = new PracticeEventEditor(presenter, area);
        strip_->delegate = this;
        auto* fill = new QVBoxLayout(area);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(strip_);
    }
    void showNewEvent() override {
        // strip_ is a QPointer, so every forward first checks that the widget still exists.
        if (strip_) strip_->showNewEvent();
    }
    void layoutChanged() override {
        if (strip_) strip_->layoutChanged();
    }
    void showCumulativeTimerPopUp() override {
        if (!strip_) return;
        // A new popover is made on each tap, anchored to the strip's button, with this object as
        // its delegate.
        auto popover = CumulativeTimerViewController::instantiateFromStoryboard();
        popover->delegate = this;
        popover->presentAsPopoverFrom(presenter_, strip_->cumulativeTimerPopUpButton());
    }
    void showDailyJournal() override { model_.navigation().showDailyJournal(); }
    void showPracticeLogOptions() override { model_.navigation().showPracticeLogOptions(false); }
    void timerTypeChangedTo(std::int64_t type) override {
        if (strip_) strip_->timerTypeChangedTo(type);
    }
    void resetCumulativeTimer() override {
        if (strip_) strip_->resetCumulativeTimer();
    }
    void showPracticeLogWithFilterType(std::int64_t type) override {
        // Dismisses whatever the presenter is showing, such as the timer popover, before the log
        // is opened.
        if (auto shown = presenter_.presentedViewController()) shown->dismiss(true);
        model_.navigation().showPracticeLogWithFilterType(type);
    }
    // Opens the log with filter type 0.
    void showPracticeLogAllPrevious() override { showPracticeLogWithFilterType(0); }

  private:
    MainScreenModel& model_;
    ViewController& presenter_;
    QPointer<PracticeEventEditor> strip_;
};

}  // namespace

void PracticeEventEditor::installOnMainScreen() {
    // Registers a factory with the slot. The slot calls it with the area, the main screen model
    // and the presenter, and each call builds a new strip.
    PracticeEventStripSlot::install([](QWidget* area, MainScreenModel& model, ViewController& presenter) {
        return std::make_unique<MainScreenPracticeStrip>(area, model, presenter);
    });
}

}  // namespace tickora
