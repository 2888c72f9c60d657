/*
 * Shows the random mute panel for one rhythm line over RandomMuteModel, which sets this controller
 * as its view. The request's fields are copied into the model's inputs, and its alignRight also
 * decides the panel's side. buildPanel makes the controls once, each touch going to the model.
 * refreshControls then sets their titles, values, on states and visibility from the model. The
 * probability slider runs from 0 to 100 and reports both moving values and a finish.
 */
#include "rhythm/lines/views/RandomMuteViewController.h"

#include "main/state/LineActionPorts.h"
#include "ui/controls/PopoverMenu.h"

namespace tickora {

namespace {

RandomMuteInputs inputsOf(const RandomMuteRequest& request) {
    RandomMuteInputs inputs;
    inputs.initiatingMet = request.initiatingMet;
    inputs.alignRight = request.alignRight;
    // The probability is widened to double for the model.
    inputs.randomMuteProbability = double(request.randomMuteProbability);
    inputs.randomTypeValue = request.randomTypeValue;
    inputs.muteOverlayLink = request.muteOverlayLink;
    inputs.linkMetsStatus = request.linkMetsStatus;
    return inputs;
}

}  // namespace

RandomMuteViewController::RandomMuteViewController(RandomMuteViewControllerDelegate& delegate,
                                                   const RandomMuteRequest& request, LinePanelTargets targets)
    : LinePanelViewController(std::move(targets), RandomMuteModel::kMinWidth, RandomMuteModel::kMinHeight,
                              request.alignRight),
      model_(delegate, inputsOf(request)) {
    model_.setView(this);
}

void RandomMuteViewController::buildPanel(QVBoxLayout* body) {
    QWidget* panel = mainStackView();
    body->addWidget(
        makeLabel("titleLabel", "Random Muting: Rhythm " + std::to_string(model_.initiatingMet() + 1)));
    muteTypeButton_ = makeButton("muteTypeButton", model_.muteTypeTitle(), [this] {
        // The popover lists the model's random choices and reports the chosen index back to the
        // model.
        MyPopoverMenu::showForEventWithCalledFromVC(
            *this, muteTypeButton_, 0, RandomMuteModel::randomChoices(),
            [this](std::int64_t index) { model_.muteTypeChosen(index); });
    });
    body->addWidget(muteTypeButton_);
    sliderStackView_ = new QWidget(panel);
    sliderStackView_->setObjectName("sliderStackView");
    auto* sliderStack = new QVBoxLayout(sliderStackView_);
    sliderStack->setContentsMargins(0, 0, 0, 0);
    muteProbabilityTitle_ = makeLabel("muteProbabilityTitle", "Probability");
    muteProbabilityLabel_ = makeLabel("muteProbabilityLabel");
    muteSlider_ = new QSlider(Qt::Horizontal, sliderStackView_);
    muteSlider_->setObjectName("muteSlider");
    muteSlider_->setRange(0, 100);
    // A drag sends once, on release; a click or a key moves and releases at once.
    QObject::connect(muteSlider_, &QSlider::valueChanged, [this](int value) {
        model_.randomMuteSliderValueChanged(double(value));
        if (!muteSlider_->isSliderDown()) model_.sliderFinished();
    });
    QObject::connect(muteSlider_, &QSlider::sliderReleased, [this] { model_.sliderFinished(); });
    sliderStack->addWidget(muteProbabilityTitle_);
    sliderStack->addWidget(muteProbabilityLabel_);
    sliderStack->addWidget(muteSlider_);
    body->addWidget(sliderStackView_);
    linkOverlayMuteButton_ = new CustomTextOnOffButton("Link Overlay", panel);
    linkOverlayMuteButton_->setObjectName("linkOverlayMuteButton");
    linkOverlayMuteButton_->addAction([this] { model_.linkOverlayMuteButtonTouched(); });
    body->addWidget(linkOverlayMuteButton_);
    linkMetButton_ =
        new CustomTextOnOffButton(model_.initiatingMet() == 0 ? "Link Rhythm 2" : "Link Rhythm 1", panel);
    linkMetButton_->setObjectName("linkMetButton");
    linkMetButton_->addAction([this] { model_.linkMetsButtonTouched(); });
    body->addWidget(linkMetButton_);
    muteLinkMessage_ = makeLabel("muteLinkMessage", RandomMuteModel::kMuteLinkMessage);
    body->addWidget(muteLinkMessage_);
    addCancelAndDone(body, [this] { model_.doneTouched(); });
}

void RandomMuteViewController::refreshControls() {
    muteTypeButton_->setTitle(model_.muteTypeTitle());
    muteTypeButton_->setVisible(model_.muteTypeButtonShown());
    muteProbabilityLabel_->setText(QString::fromStdString(model_.muteProbabilityText()));
    // The slider is moved only when its value differs, and with its signals blocked, so a refresh
    // does not come back to the model as a change and a finish. Fractions are truncated: 37.8
    // shows as 37.
    if (muteSlider_->value() != int(model_.randomMuteProbability())) {
        const QSignalBlocker quiet(muteSlider_);
        muteSlider_->setValue(int(model_.randomMuteProbability()));
    }
    // The model decides which controls show, so the panel can grow or shrink on each refresh.
    sliderStackView_->setVisible(model_.sliderStackShown());
    linkOverlayMuteButton_->setIsActive(model_.overlayLinkOn());
    linkOverlayMuteButton_->setVisible(model_.linkOverlayMuteButtonShown());
    linkMetButton_->setIsActive(model_.metLinkOn());
    muteLinkMessage_->setVisible(model_.muteLinkMessageShown());
}

}  // namespace tickora
