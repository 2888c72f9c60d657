/*
 * Builds the swing panel's widgets inside the shared line-panel frame and keeps them in step with
 * SwingModel. Each control passes its tap or new value to a model method. The model gets this
 * controller as its view and drives refreshControls, which copies the model's state onto the
 * widgets. inputsFromRequest turns a request plus the line's stored swing fraction into the
 * model's inputs before the controller is built. refreshControls dereferences every widget
 * pointer, so buildPanel creates them all before it calls model_.viewDidLoad at its end.
 */
#include "rhythm/lines/views/SwingViewController.h"

#include "main/state/LineActionPorts.h"

namespace tickora {

SwingInputs SwingViewController::inputsFromRequest(const SwingRequest& request,
                                                   std::optional<float> storedSwing) {
    // Every field except the percentage is copied straight from the request.
    SwingInputs inputs;
    inputs.initiatingMet = request.initiatingMet;
    inputs.alignRight = request.alignRight;
    // In float, as the line's percentage is computed everywhere else (0.29 gives 29, not 28).
    inputs.swingPercentage = storedSwing ? double(*storedSwing * 100.0f) : double(request.swingPercentage);
    inputs.swingType = request.swingType;
    inputs.swingMetLink = request.swingMetLink;
    inputs.swingOverlayLink = request.swingOverlayLink;
    return inputs;
}

// The base class gets the model's least width and height and the alignment side; the model gets
// the delegate and the inputs.
SwingViewController::SwingViewController(SwingViewControllerDelegate& delegate, const SwingInputs& inputs,
                                         LinePanelTargets targets)
    : LinePanelViewController(std::move(targets), SwingModel::kMinWidth, SwingModel::kMinHeight,
                              inputs.alignRight),
      model_(delegate, inputs) {
    // Gives the model this controller as its view, so changes in the model can reach
    // refreshControls.
    model_.setView(this);
}

void SwingViewController::buildPanel(QVBoxLayout* body) {
    QWidget* panel = mainStackView();
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(
        makeLabel("titleLabel", "Swing: Rhythm " + std::to_string(model_.initiatingMet() + 1)), 1);
    titleRow->addWidget(makeButton("moreInfoButton", "\u24D8", [this] { model_.moreInfoTouched(); }));
    body->addLayout(titleRow);
    swingPercentageLabel_ = makeLabel("swingPercentageLabel");
    body->addWidget(swingPercentageLabel_);
    swingSlider_ = new QSlider(Qt::Horizontal, panel);
    swingSlider_->setObjectName("swingSlider");
    // The slider works in whole percent. valueChanged reaches the model on every move, which is
    // why refreshControls blocks signals when it writes the value back.
    swingSlider_->setRange(0, 100);
    QObject::connect(swingSlider_, &QSlider::valueChanged,
                     [this](int value) { model_.swingSliderChanged(value); });
    body->addWidget(swingSlider_);
    auto* steps = new QHBoxLayout();
    // The arrows pass a direction of -1 or +1 to arrowButtonTouched, and the tweak buttons pass
    // the same signs to tweakButtonTouched.
    leftArrow_ = makeButton("leftArrow", "\u25C0", [this] { model_.arrowButtonTouched(-1); });
    rightArrow_ = makeButton("rightArrow", "\u25B6", [this] { model_.arrowButtonTouched(1); });
    steps->addWidget(makeButton("tweakDown", "-1", [this] { model_.tweakButtonTouched(-1); }));
    steps->addWidget(leftArrow_);
    steps->addWidget(rightArrow_);
    steps->addWidget(makeButton("tweakUp", "+1", [this] { model_.tweakButtonTouched(1); }));
    body->addLayout(steps);
    // Segment index 0 is eighths and 1 is sixteenths; the index goes to swingTypeChanged
    // unchanged.
    swingTypeSelector_ = new SegmentedControl({"8th Notes", "16th Notes"}, panel);
    swingTypeSelector_->setObjectName("swingTypeSelector");
    swingTypeSelector_->addAction(
        [this](SegmentedControl& s) { model_.swingTypeChanged(s.selectedSegmentIndex()); });
    body->addWidget(swingTypeSelector_);
    // The button names the other rhythm: from rhythm index 0 it offers to link rhythm 2, and
    // otherwise rhythm 1.
    linkMetButton_ =
        new CustomTextOnOffButton(model_.initiatingMet() == 0 ? "Link Rhythm 2" : "Link Rhythm 1", panel);
    linkMetButton_->setObjectName("linkMetButton");
    linkMetButton_->addAction([this] { model_.linkMetButtonTouched(); });
    body->addWidget(linkMetButton_);
    linkOverlayButton_ = new CustomTextOnOffButton("Link Overlay", panel);
    linkOverlayButton_->setObjectName("linkOverlayButton");
    linkOverlayButton_->addAction([this] { model_.linkOverlayButtonTouched(); });
    body->addWidget(linkOverlayButton_);
    // Only Done's action is given here; cancel reaches the model through the cancelTouched
    // override.
    addCancelAndDone(body, [this] { model_.doneTouched(); });
    // This call comes last, after every widget exists, so anything the model does on load can
    // refresh them.
    model_.viewDidLoad();
}

void SwingViewController::refreshControls() {
    swingPercentageLabel_->setText(QString::fromStdString(model_.swingPercentageText()));
    // The slider is set only when its value differs, and with its signals blocked, so writing the
    // model's value back does not call swingSliderChanged again. int() truncates, so a model value
    // of 66.7 puts the slider at 66.
    if (swingSlider_->value() != int(model_.swingPercentage())) {
        const QSignalBlocker quiet(swingSlider_);
        swingSlider_->setValue(int(model_.swingPercentage()));
    }
    leftArrow_->setEnabled(model_.leftArrowEnabled());
    rightArrow_->setEnabled(model_.rightArrowEnabled());
    swingTypeSelector_->setSelectedSegmentIndex(int(model_.selectedSegment()));
    linkMetButton_->setIsActive(model_.linkMetOn());
    linkOverlayButton_->setIsActive(model_.linkOverlayOn());
    // The overlay link button is hidden, not disabled, when the model does not offer it.
    linkOverlayButton_->setVisible(model_.linkOverlayButtonShown());
}

}  // namespace tickora
