/*
 * Builds the notes text-size popup in code, with its state in public fields that the presenter
 * fills before showing it. loadView makes the widgets, and viewDidLoad loads initialSliderValue
 * and initialSwitchState into them. Each slider move or segment change is reported to the weak
 * delegate at once. The final size and override choice go out through finish, which runs from Done
 * and from each disappearance.
 */
#include "playlists/views/EyeNotesFontSizeViewController.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/SegmentedControl.h"

namespace tickora {

std::shared_ptr<EyeNotesFontSizeViewController> EyeNotesFontSizeViewController::instantiateFromStoryboard() {
    return std::make_shared<EyeNotesFontSizeViewController>();
}

// Each half is picked from its own flag; for example (false, true) gives "Applies to all Presets"
// with "(maximized view)" on a second line.
std::string EyeNotesFontSizeViewController::explanationText(bool overrideOn, bool large) {
    return std::string("Applies to ") + (overrideOn ? "selected Preset" : "all Presets") + "\n" +
           (large ? "(maximized view)" : "(minimized view)");
}

void EyeNotesFontSizeViewController::loadView() {
    auto* root = new QWidget;
    root->setObjectName("eyeNotesFontSize");
    root->setMinimumSize(320, 240);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 16, 16, 16);
    mainContainerView_ = root;
    fontSizeLabel_ = new QLabel("Text Size", root);
    fontSizeLabel_->setObjectName("fontSizeLabel");
    column->addWidget(fontSizeLabel_);
    fontSizeSlider_ = new QSlider(Qt::Horizontal, root);
    fontSizeSlider_->setObjectName("fontSizeSlider");
    // QSlider clamps values to this range, so an initialSliderValue of 0 shows as 8 and 75 shows
    // as 60.
    fontSizeSlider_->setRange(8, 60);
    QObject::connect(fontSizeSlider_, &QSlider::valueChanged, root, [this] { fontSizeSliderChanged(); });
    column->addWidget(fontSizeSlider_);
    segmentControl_ = new SegmentedControl({"All Presets", "Selected Preset"}, root);
    segmentControl_->setObjectName("segmentControl");
    segmentControl_->setMinimumWidth(300);
    segmentControl_->addAction([this](SegmentedControl&) { segmentChanged(); });
    column->addWidget(segmentControl_, 0, Qt::AlignHCenter);
    explanationLabel_ = new QLabel(root);
    explanationLabel_->setObjectName("explanationLabel");
    explanationLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(explanationLabel_);
    auto* doneButton = new QPushButton("Done", root);
    doneButton->setObjectName("doneButton");
    QObject::connect(doneButton, &QPushButton::clicked, root, [this] { done(); });
    column->addWidget(doneButton, 0, Qt::AlignHCenter);
    // The controls stay together at the top however tall the popup is drawn.
    column->addStretch(1);
    setView(root);
}

void EyeNotesFontSizeViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    {
        // Blocks valueChanged while the starting value is set, so the delegate is not told of a
        // slider change the user did not make; the float is truncated, so 14.7 becomes 14.
        const QSignalBlocker quiet(fontSizeSlider_);
        fontSizeSlider_->setValue(static_cast<int>(initialSliderValue));
    }
    overrideIsOn = initialSwitchState;
    // Segment 1 is "Selected Preset", so a true initial state selects it and false selects "All
    // Presets".
    segmentControl_->setSelectedSegmentIndex(overrideIsOn ? 1 : 0);
    explanationLabel_->setText(QString::fromStdString(explanationText(overrideIsOn, isLarge)));
}

void EyeNotesFontSizeViewController::fontSizeSliderChanged() {
    if (auto d = delegate.lock()) d->eyeNotesFontSizeViewControllerDidChangeSlider(*this);
}

void EyeNotesFontSizeViewController::segmentChanged() {
    // The state is read back from the control rather than toggled, so the field matches the shown
    // segment before the delegate is asked.
    overrideIsOn = segmentControl_->selectedSegmentIndex() == 1;
    if (auto d = delegate.lock()) d->eyeNotesFontSizeViewControllerDidChangeOverrideSwitch(*this);
    explanationLabel_->setText(QString::fromStdString(explanationText(overrideIsOn, isLarge)));
}

// Only reports the choice; the popup is not closed here.
void EyeNotesFontSizeViewController::done() { finish(); }

void EyeNotesFontSizeViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Closing without Done still hands over the choice.
    finish();
}

void EyeNotesFontSizeViewController::finish() {
    // Sends the slider's integer value as a float, together with the current override state rather
    // than the initial one; with no live delegate nothing is sent.
    if (auto d = delegate.lock())
        d->eyeNotesFontSizeViewControllerDidFinishWithFontSize(static_cast<float>(fontSizeSlider_->value()),
                                                               overrideIsOn);
}

}  // namespace tickora
