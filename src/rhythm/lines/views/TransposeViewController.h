// The transpose panel on screen over TransposeModel: the running total, the
// line selector, the four step buttons, the bass/keys swap and the link to the
// other rhythm, with the melodic rows of the chosen lines revealed.
#pragma once

#include <memory>

#include "platform/ui/SegmentedControl.h"
#include "rhythm/lines/TransposeModel.h"
#include "rhythm/lines/views/LinePanelViewController.h"
#include "ui/TKStyledCustomViews/TextControls.h"

namespace tickora {

struct TransposeRequest;

class TransposeViewController : public LinePanelViewController {
  public:
    TransposeViewController(TransposeViewControllerDelegate& delegate, const TransposeRequest& request,
                            LinePanelTargets targets);

    TransposeModel& model() { return model_; }
    QLabel* transposeAmountLabel() const { return transposeAmountLabel_; }
    SegmentedControl* lineSelector() const { return lineSelector_; }
    CustomTextOnOffButton* linkMetsButton() const { return linkMetsButton_; }
    QWidget* linkMetStackView() const { return linkMetStackView_; }

  protected:
    void buildPanel(QVBoxLayout* body) override;
    void refreshControls() override;
    std::vector<Reveal> reveals() const override { return model_.reveals(); }
    void cancelTouched() override { model_.cancelTouched(); }

  private:
    TransposeModel model_;
    QLabel* transposeAmountLabel_ = nullptr;
    SegmentedControl* lineSelector_ = nullptr;
    CustomTextOnOffButton* linkMetsButton_ = nullptr;
    QWidget* linkMetStackView_ = nullptr;
};

}  // namespace tickora
