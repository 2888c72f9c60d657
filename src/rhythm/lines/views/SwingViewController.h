// The swing panel on screen over SwingModel: the percentage with its slider,
// arrows between the usual amounts and fine steps, the eighths/sixteenths
// selector, the two link buttons and help; the line's swing label is revealed
// (with the other rhythm's while linked).
#pragma once

#include <QSlider>

#include <optional>

#include "platform/ui/SegmentedControl.h"
#include "rhythm/lines/SwingModel.h"
#include "rhythm/lines/views/LinePanelViewController.h"
#include "ui/TKStyledCustomViews/TextControls.h"

namespace tickora {

struct SwingRequest;

class SwingViewController : public LinePanelViewController {
  public:
    SwingViewController(SwingViewControllerDelegate& delegate, const SwingInputs& inputs,
                        LinePanelTargets targets);
    // The inputs of a request; `storedSwing`, the line's stored swing fraction when known, is read
    // again here, so that a value that is not a number opens as 0.
    static SwingInputs inputsFromRequest(const SwingRequest& request, std::optional<float> storedSwing);

    SwingModel& model() { return model_; }
    QLabel* swingPercentageLabel() const { return swingPercentageLabel_; }
    QSlider* swingSlider() const { return swingSlider_; }
    SegmentedControl* swingTypeSelector() const { return swingTypeSelector_; }
    PushButton* leftArrow() const { return leftArrow_; }
    PushButton* rightArrow() const { return rightArrow_; }
    CustomTextOnOffButton* linkMetButton() const { return linkMetButton_; }
    CustomTextOnOffButton* linkOverlayButton() const { return linkOverlayButton_; }

  protected:
    void buildPanel(QVBoxLayout* body) override;
    void refreshControls() override;
    std::vector<Reveal> reveals() const override { return model_.reveals(); }
    void cancelTouched() override { model_.cancelTouched(); }

  private:
    SwingModel model_;
    QLabel* swingPercentageLabel_ = nullptr;
    QSlider* swingSlider_ = nullptr;
    SegmentedControl* swingTypeSelector_ = nullptr;
    PushButton* leftArrow_ = nullptr;
    PushButton* rightArrow_ = nullptr;
    CustomTextOnOffButton* linkMetButton_ = nullptr;
    CustomTextOnOffButton* linkOverlayButton_ = nullptr;
};

}  // namespace tickora
