/*
 * A Qt widget that draws the big-numbers overlay from a BigNumbersDisplayModel it owns. Each touch
 * or button handler forwards to the model, then apply() copies the model's derived state onto the
 * widgets: mouse transparency, the opacity effect, button, ring and panel visibility. A full-size
 * touch area sits at the bottom and reports releases with their height from the top, while the
 * content above it lets mouse events through. Geometry is computed in layOut on each resize and
 * when the details are toggled. Colours come from Preferences and are applied asynchronously
 * whenever the colours notification arrives.
 */
#include "engine/views/BigNumbersDisplayView.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/Preferences.h"
#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/TKStyledCustomViews/TextControls.h"
#include "ui/controls/BigNumbers.h"
#include "ui/controls/CircularProgressView.h"
#include "ui/controls/ControlColors.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

const QColor kRingColor = QColor::fromRgbF(0.573f, 0.824f, 0.906f);
const QColor kControlsColor = QColor::fromRgbF(0.125f, 0.118f, 0.145f);
constexpr int kControlsCornerRadius = 15;
constexpr int kDetailLineHeight = 26;
// The detail lines are set at this size and shrink down to the scale when a text is too wide.
constexpr double kDetailFontSize = 18;
constexpr double kDetailMinimumFontScale = 0.4;

}  // namespace

// The full-size touch area under the content: it shows the overlay's
// background while the overlay is active and reports where it was touched.
class BigNumbersTouchArea : public QWidget {
  public:
    // The owner is also the Qt parent, so the area is destroyed with it.
    explicit BigNumbersTouchArea(BigNumbersDisplayView* owner) : QWidget(owner), owner_(owner) {
        setObjectName("stopButton");
    }
    void setBackground(const QColor& colour) {
        background_ = colour;
        update();
    }
    void setOpaque(bool opaque) {
        if (opaque == opaque_) return;
        opaque_ = opaque;
        update();
    }
    bool isOpaque() const { return opaque_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        // While not opaque, nothing is painted and the overlay's background shows only its
        // content.
        if (!opaque_) return;
        QPainter(this).fillRect(rect(), background_);
    }
    // Accepting the press makes Qt deliver the matching release to this widget.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release outside the area is ignored; the area fills the view, so its y is the distance
        // from the overlay's top.
        if (rect().contains(event->position().toPoint())) owner_->stopTouched(event->position().y());
    }

  private:
    BigNumbersDisplayView* owner_;
    QColor background_ = Qt::black;
    bool opaque_ = false;
};

BigNumbersDisplayView::BigNumbersDisplayView(QWidget* parent)
    : BigNumbersDisplayView(UserDefaults::standardUserDefaults(), parent) {}

BigNumbersDisplayView::BigNumbersDisplayView(KeyValueStore& defaults, QWidget* parent)
    : QWidget(parent), model_(defaults) {
    build();
    observers_.push_back(
        observe(kNC_updateBigNumbersColors, [this](const Notification&) { updateColors(); }));
    updateColors();
}

BigNumbersDisplayView::~BigNumbersDisplayView() {
    *alive_ = false;
}

QWidget* BigNumbersDisplayView::stopButton() const {
    return touchArea_;
}

void BigNumbersDisplayView::build() {
    touchArea_ = new BigNumbersTouchArea(this);

    contentView_ = new QWidget(this);
    // The content never takes clicks, so taps pass to the touch area beneath it.
    contentView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mainStack_ = new QWidget(contentView_);
    detailsParent_ = new QWidget(mainStack_);
    presetName_ = new FittableFontLabel(detailsParent_);
    tempo_ = new FittableFontLabel(detailsParent_);
    counter_ = new FittableFontLabel(detailsParent_);
    presetName_->setObjectName("presetName");
    tempo_->setObjectName("tempo");
    counter_->setObjectName("counter");
    QFont font = presetName_->font();
    font.setPointSizeF(kDetailFontSize);
    for (FittableFontLabel* label : {presetName_, tempo_, counter_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        label->maxFontSize = kDetailFontSize;
        label->minFontScale = kDetailMinimumFontScale;
    }

    bigNumberParent_ = new QWidget(mainStack_);
    // The ring reads ringProgress_ through the getter; the setter discards writes, so only
    // updateRingValueToValue changes the value.
    progressCircle_ = new CircularProgressView(
        Binding<float>([this] { return ringProgress_; }, [](const float&) {}), kRingColor, bigNumberParent_);
    progressCircle_->hide();
    bigNumber_ = new BigNumbers(bigNumberParent_);

    controlsView_ = new QWidget(this);
    controlsView_->setObjectName("controlsView");
    controlsView_->setAttribute(Qt::WA_StyledBackground);
    controlsView_->setStyleSheet(QString("#controlsView { background: %1; border-radius: %2px; }")
                                     .arg(kControlsColor.name())
                                     .arg(kControlsCornerRadius));
    toggleDetailsButton_ = new CustomTextOnOffButton("Details", controlsView_);
    toggleBounceButton_ = new CustomTextOnOffButton("Animate", controlsView_);
    togglePinButton_ = new CustomTextOnOffButton("Pin", controlsView_);
    positionChooser_ = new SegmentedControl({"Pane", "Full", "Lines"}, controlsView_);
    turnOffButton_ = new StyledButton(controlsView_);
    turnOffButton_->setTitle("Turn Off");
    toggleDetailsButton_->addAction([this] { toggleDetailsTouched(); });
    toggleBounceButton_->addAction([this] { toggleBounceTouched(); });
    togglePinButton_->addAction([this] { togglePinTouched(); });
    turnOffButton_->addAction([this] { turnOffButtonTouched(); });
    connect(positionChooser_, &SegmentedControl::valueChanged, this,
            [this](int index) { positionModeChanged(index); });
    controlsView_->hide();
    // Only a tablet places the overlay; it shows the stored place.
    positionChooser_->setVisible(DeviceInfo::isIpad());
    positionChooser_->setSelectedSegmentIndex(BigNumbersDisplayModel::segmentForPosition(
        UserDefaults::standardUserDefaults().integerForKey(kDefault_BigNumbersiPadPosition)));

    settingsButton_ = new Button(this);
    settingsButton_->setObjectName("settingsButton");
    settingsButton_->setImage("gearshape.fill", ControlColors::main());
    settingsButton_->addAction([this] { settingsButtonTouched(); });
    closeButton_ = new Button(this);
    closeButton_->setObjectName("closeButton");
    closeButton_->setImage("xmark.circle.fill", ControlColors::main());
    closeButton_->addAction([this] { closeButtonTouched(); });

    // The details start shown or hidden from the stored setting, before the first layout measures
    // them.
    detailsParent_->setVisible(model_.detailsShown());
    // Toggle states, then visibility state, then geometry; the model starts at opacity 0, so apply
    // hides the stack and makes the view transparent to the mouse until a visibility is set.
    updateControls();
    apply();
    layOut();
}

void BigNumbersDisplayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void BigNumbersDisplayView::layOut() {
    const QRect bounds = rect();
    touchArea_->setGeometry(bounds);
    contentView_->setGeometry(bounds);
    mainStack_->setGeometry(bounds.adjusted(0, kTopInset, 0, 0));
    // The details stand over the number; hidden, they leave it the whole stack.
    const int details = model_.detailsShown() ? 3 * kDetailLineHeight : 0;
    detailsParent_->setGeometry(0, 0, mainStack_->width(), details);
    int y = 0;
    for (QLabel* label : {presetName_, tempo_, counter_}) {
        label->setGeometry(0, y, detailsParent_->width(), kDetailLineHeight);
        y += kDetailLineHeight;
    }
    bigNumberParent_->setGeometry(0, details, mainStack_->width(),
                                  std::max(0, mainStack_->height() - details));
    progressCircle_->setGeometry(bigNumberParent_->rect());
    bigNumber_->setGeometry(bigNumberParent_->rect());

    // The panel is one row taller when the tablet position chooser shows, and hidden controls are
    // skipped so the rows stay contiguous.
    const int rows = positionChooser_->isVisibleTo(controlsView_) ? 5 : 4;
    const int controlsHeight = rows * kControlsRowHeight;
    // The panel is centred horizontally and ends kControlsBottomGap above the bottom edge.
    controlsView_->setGeometry((width() - kControlsWidth) / 2, height() - kControlsBottomGap - controlsHeight,
                               kControlsWidth, controlsHeight);
    int row = 0;
    for (QWidget* control : std::initializer_list<QWidget*>{
             toggleDetailsButton_, toggleBounceButton_, togglePinButton_, positionChooser_, turnOffButton_}) {
        if (!control->isVisibleTo(controlsView_)) continue;
        // Each control is inset 4 pixels on every side within its row.
        control->setGeometry(4, row * kControlsRowHeight + 4, kControlsWidth - 8, kControlsRowHeight - 8);
        ++row;
    }
    settingsButton_->setGeometry(width() - kSettingsButtonInset - kSettingsButtonSide,
                                 height() - kSettingsButtonInset - kSettingsButtonSide, kSettingsButtonSide,
                                 kSettingsButtonSide);
    closeButton_->setGeometry(width() - kCloseButtonInset - kCloseButtonSide, 0, kCloseButtonSide,
                              kCloseButtonSide);
    // Both buttons are raised so they stay above the content and panel laid out beneath them.
    settingsButton_->raise();
    closeButton_->raise();
}

void BigNumbersDisplayView::apply() {
    // While the model takes no touches, the whole view is mouse-transparent and clicks reach
    // whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !model_.takesTouches());
    const double opacity = model_.contentOpacity();
    mainStack_->setVisible(opacity > 0);
    // The opacity effect is used only for fractional opacity and reused between calls; at 0 the
    // stack is hidden, and at 1 the effect is removed.
    if (opacity > 0 && opacity < 1) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(mainStack_->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(mainStack_);
            mainStack_->setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    } else if (mainStack_->graphicsEffect()) {
        mainStack_->setGraphicsEffect(nullptr);
    }
    const bool opaque = model_.buttonsOpaque();
    touchArea_->setOpaque(opaque);
    settingsButton_->setVisible(opaque);
    // The close button needs an opaque overlay and the model not hiding it, which it does from the
    // time playing starts.
    closeButton_->setVisible(opaque && !model_.closeButtonHidden());
    progressCircle_->setVisible(model_.showProgressCircle());
    // Only a change in panel visibility reorders it; the settings button is raised afterwards so
    // it stays above the panel.
    if (controlsView_->isVisibleTo(this) != model_.controlsVisible()) {
        controlsView_->setVisible(model_.controlsVisible());
        controlsView_->raise();
        settingsButton_->raise();
    }
}

void BigNumbersDisplayView::setDisplayVisibility(double visibility) {
    model_.setDisplayVisibility(visibility);
    apply();
}

void BigNumbersDisplayView::setIsPinned(bool pinned) {
    model_.setIsPinned(pinned);
    updateControls();
}

void BigNumbersDisplayView::flashBigNumber(int number, double secondsPerNumber, int maxNumber) {
    bigNumber_->setMaxNumber(maxNumber);
    bigNumber_->setTimePerNumber(secondsPerNumber);
    // The plain option calls bounceNumber and any other option calls displayNumber.
    if (model_.bigNumberBounceOption() == BigNumbersBounceOptions::plain)
        bigNumber_->bounceNumber(number);
    else
        bigNumber_->displayNumber(number);
}

void BigNumbersDisplayView::setPercentComplete(float percent) {
    model_.setPercentComplete(percent);
    updateRingValueToValue(percent);
}

void BigNumbersDisplayView::updateRingValueToValue(float percent) {
    // The percentage is clamped to 0…100 and scaled to the ring's 0…1: 150 gives 1.0 and 25 gives
    // 0.25.
    ringProgress_ = BigNumbersDisplayModel::ringValue(percent) / 100.0f;
    progressCircle_->refreshNow();
}

void BigNumbersDisplayView::setShowProgressCircle(bool show) {
    model_.setShowProgressCircle(show);
    progressCircle_->setVisible(show);
}

void BigNumbersDisplayView::applyDetails() {
    presetName_->setText(QString::fromStdString(model_.presetName));
    tempo_->setText(QString::fromStdString(model_.tempo));
    counter_->setText(QString::fromStdString(model_.counter));
}

void BigNumbersDisplayView::setPresetName(const std::string& text) {
    model_.presetName = text;
    presetName_->setText(QString::fromStdString(text));
}

void BigNumbersDisplayView::setTempo(const std::string& text) {
    model_.tempo = text;
    tempo_->setText(QString::fromStdString(text));
}

void BigNumbersDisplayView::setCounter(const std::string& text) {
    // Identical counter text is skipped; the preset name and tempo setters always write.
    if (model_.counter == text) return;
    model_.counter = text;
    counter_->setText(QString::fromStdString(text));
}

void BigNumbersDisplayView::clearDisplay() {
    model_.clearDisplay();
    applyDetails();
    bigNumber_->reset();
}

void BigNumbersDisplayView::demoDisplay() {
    model_.demoDisplay();
    applyDetails();
    bigNumber_->displayNumber(1);
}

void BigNumbersDisplayView::showSettings() {
    // Toggle states are refreshed only when the panel is about to open, since this call closes an
    // open panel.
    if (!model_.controlsVisible()) updateControls();
    model_.showSettings();
    apply();
}

void BigNumbersDisplayView::hideSettings() {
    model_.hideSettings();
    apply();
}

void BigNumbersDisplayView::updateControls() {
    toggleBounceButton_->isOn = model_.bigNumberBounceOption() == BigNumbersBounceOptions::plain;
    toggleDetailsButton_->isOn = model_.detailsShown();
    togglePinButton_->isOn = model_.isPinned();
    for (auto* button : {toggleBounceButton_, toggleDetailsButton_, togglePinButton_})
        button->updateAppearance();
}

void BigNumbersDisplayView::updateColors() {
    std::weak_ptr<bool> alive = alive_;
    // The update runs later on the main queue and checks the alive flag first, so it never touches
    // the widgets after destruction.
    DispatchQueue::main().async([this, alive] {
        auto live = alive.lock();
        if (!live || !*live) return;
        Preferences& prefs = Preferences::shared();
        touchArea_->setBackground(toQColor(prefs.bigNumbersBGColor()));
        bigNumber_->numberColor(toQColor(prefs.bigNumbersNumberColor()));
        for (FittableFontLabel* label : {presetName_, tempo_, counter_})
            label->setTextColor(toQColor(prefs.bigNumbersDetailColor()));
    });
}

void BigNumbersDisplayView::stopTouched(double fromTop) {
    model_.stopTouched(fromTop);
    apply();
}

void BigNumbersDisplayView::closeButtonTouched() {
    model_.closeButtonTouched();
    apply();
}

void BigNumbersDisplayView::toggleDetailsTouched() {
    model_.toggleDetailsTouched();
    // The button and the details area follow the model, and layOut then resizes the number to fill
    // or give up the details' space.
    toggleDetailsButton_->isOn = model_.detailsShown();
    toggleDetailsButton_->updateAppearance();
    detailsParent_->setVisible(model_.detailsShown());
    layOut();
}

void BigNumbersDisplayView::toggleBounceTouched() {
    model_.toggleBounceTouched();
    // The bounce button flips its own state instead of reading the model; updateControls shows it
    // on while the option is plain.
    toggleBounceButton_->isOn = !toggleBounceButton_->isOn;
    toggleBounceButton_->updateAppearance();
}

void BigNumbersDisplayView::togglePinTouched() {
    model_.togglePinTouched();
    togglePinButton_->isOn = model_.isPinned();
    togglePinButton_->updateAppearance();
}

void BigNumbersDisplayView::positionModeChanged(int segment) {
    // The model passes the position to the delegate; no widget here changes.
    model_.positionModeChanged(segment);
}

void BigNumbersDisplayView::turnOffButtonTouched() {
    model_.turnOffButtonTouched();
}

void BigNumbersDisplayView::tickoraStarted() {
    // The model hides the close button on start and shows it again on stop unless pinned; apply
    // makes the change visible.
    model_.tickoraStarted();
    apply();
}

void BigNumbersDisplayView::tickoraStopped() {
    model_.tickoraStopped();
    apply();
}

}  // namespace tickora
