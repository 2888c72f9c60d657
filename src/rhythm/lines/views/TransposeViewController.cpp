/*
 * Builds the transpose panel's widgets inside the line-panel frame and mirrors TransposeModel's
 * state onto them. Button and selector actions call model methods. The model, given this
 * controller as its view, drives refreshControls. The constructor passes the request's rhythm
 * index, alignment and link-switch flag straight to the model. buildPanel creates every widget
 * before model_.viewDidLoad runs, because refreshControls dereferences them.
 */
#include "rhythm/lines/views/TransposeViewController.h"

#include <QGridLayout>

#include "main/state/LineActionPorts.h"

namespace tickora {

TransposeViewController::TransposeViewController(TransposeViewControllerDelegate& delegate,
                                                 const TransposeRequest& request, LinePanelTargets targets)
    : LinePanelViewController(std::move(targets), TransposeModel::kMinWidth, TransposeModel::kMinHeight,
                              request.alignRight),
      model_(delegate, request.initiatingMet, request.alignRight, request.hideLinkMetSwitch) {
    model_.setView(this);
}

void TransposeViewController::buildPanel(QVBoxLayout* body) {
    QWidget* panel = mainStackView();
    body->addWidget(
        makeLabel("titleLabel", "Transpose Rhythm " + std::to_string(model_.initiatingMet() + 1)));
    transposeAmountLabel_ = makeLabel("transposeAmountLabel");
    body->addWidget(transposeAmountLabel_);
    lineSelector_ = new SegmentedControl({"Line 1", "Line 2", "Both"}, panel);
    lineSelector_->setObjectName("lineSelector");
    lineSelector_->addAction(
        [this](SegmentedControl& s) { model_.lineSelectorChanged(s.selectedSegmentIndex()); });
    body->addWidget(lineSelector_);
    auto* steps = new QGridLayout();
    const char* names[] = {"down1", "up1", "down12", "up12"};
    const char* titles[] = {"-1", "+1", "-12", "+12"};
    // The four buttons fill a 2 × 2 grid at row i / 2 and column i % 2: -1 and +1 on the top row,
    // -12 and +12 below. Each button captures its step from TransposeModel::kSteps by value, so
    // names and titles must keep the same order as that table.
    for (int i = 0; i < 4; ++i) {
        const std::int64_t step = TransposeModel::kSteps[i];
        steps->addWidget(
            makeButton(names[i], titles[i], [this, step] { model_.transposeButtonTouched(step); }), i / 2,
            i % 2);
    }
    body->addLayout(steps);
    body->addWidget(makeButton("swap", "Swap Bass / Keys", [this] { model_.swapBassKeysButtonTouched(); }));
    // The link button sits in its own container, so refreshControls can hide the whole row when
    // the request asks for no link switch.
    linkMetStackView_ = new QWidget(panel);
    linkMetStackView_->setObjectName("linkMetStackView");
    auto* linkRow = new QHBoxLayout(linkMetStackView_);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkMetsButton_ = new CustomTextOnOffButton(
        model_.initiatingMet() == 0 ? "Link Rhythm 2" : "Link Rhythm 1", linkMetStackView_);
    linkMetsButton_->setObjectName("linkMetsButton");
    linkMetsButton_->addAction([this] { model_.linkMetsButtonTouched(); });
    linkRow->addWidget(linkMetsButton_);
    body->addWidget(linkMetStackView_);
    addCancelAndDone(body, [this] { model_.doneTouched(); });
    model_.viewDidLoad();
}

void TransposeViewController::refreshControls() {
    transposeAmountLabel_->setText(QString::fromStdString(model_.transposeAmountText()));
    lineSelector_->setSelectedSegmentIndex(int(model_.selectedSegment()));
    linkMetsButton_->setIsActive(model_.linkMets());
    linkMetStackView_->setVisible(!model_.hideLinkMetSwitch());
}

}  // namespace tickora
