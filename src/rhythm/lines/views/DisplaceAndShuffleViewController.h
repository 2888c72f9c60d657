// The shift-and-randomize panel on screen over DisplaceAndShuffleModel: the
// material and sound-line selectors, the shift buttons and their net shift,
// randomize, randomize accent groups and invert, the three link buttons and
// the three locks; the parts of the lines the choices affect are revealed, and
// the main screen's lock strip while a lock is on.
#pragma once

#include "platform/ui/SegmentedControl.h"
#include "rhythm/lines/DisplaceAndShuffleModel.h"
#include "rhythm/lines/views/LinePanelViewController.h"
#include "ui/TKStyledCustomViews/TextControls.h"
#include "ui/controls/CustomSwitchButton.h"

namespace tickora {

class DisplaceAndShuffleViewController : public LinePanelViewController {
  public:
    using Lock = DisplaceAndShuffleModel::Lock;
    using Link = DisplaceAndShuffleModel::Link;

    DisplaceAndShuffleViewController(DisplaceAndShuffleViewControllerDelegate& delegate,
                                     ShuffleDisplaceSettings& settings,
                                     const DisplaceAndShuffleInputs& inputs, LinePanelTargets targets);

    DisplaceAndShuffleModel& model() { return model_; }
    SegmentedControl* typeSelector() const { return typeSelector_; }
    SegmentedControl* lineSelector() const { return lineSelector_; }
    QLabel* displacementLabel() const { return displacementLabel_; }
    PushButton* shuffleButton() const { return shuffleButton_; }
    CustomSwitchButton* lockButton(Lock lock) const { return locks_[int(lock)]; }
    CustomTextOnOffButton* linkButton(Link link) const { return links_[int(link)]; }

    void viewDidAppear(bool animated) override;

  protected:
    void buildPanel(QVBoxLayout* body) override;
    void refreshControls() override;
    std::vector<Reveal> reveals() const override { return model_.reveals(); }
    void cancelTouched() override { model_.cancelTouched(); }

  private:
    QWidget* row(QVBoxLayout* body, const char* name, std::initializer_list<QWidget*> items);
    CustomSwitchButton* makeLock(const char* name, Lock lock);
    CustomTextOnOffButton* makeLink(const char* name, const std::string& title, Link link);

    DisplaceAndShuffleModel model_;
    PushButton* titleHelpButton_ = nullptr;
    SegmentedControl* typeSelector_ = nullptr;
    SegmentedControl* lineSelector_ = nullptr;
    QLabel* displacementLabel_ = nullptr;
    PushButton* shuffleButton_ = nullptr;
    PushButton* invertButton_ = nullptr;
    QWidget* shuffleAccentGroupsStackView_ = nullptr;
    QWidget* linkAccentsStackView_ = nullptr;
    QWidget* linkSoundsStackView_ = nullptr;
    QWidget* linkToOtherMetStackView_ = nullptr;
    CustomSwitchButton* locks_[3] = {nullptr, nullptr, nullptr};
    CustomTextOnOffButton* links_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace tickora
