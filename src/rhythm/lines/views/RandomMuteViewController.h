// The random-mute panel on screen over RandomMuteModel: the mute-type button
// with its menu, the probability slider and text, the two link buttons and,
// on rhythm 2 while it follows rhythm 1, the message that says so; the line's
// rhythm is revealed (with the other rhythm's while linked).
#pragma once

#include <QSlider>

#include "rhythm/lines/RandomMuteModel.h"
#include "rhythm/lines/views/LinePanelViewController.h"
#include "ui/TKStyledCustomViews/TextControls.h"

namespace tickora {

struct RandomMuteRequest;

class RandomMuteViewController : public LinePanelViewController {
  public:
    RandomMuteViewController(RandomMuteViewControllerDelegate& delegate, const RandomMuteRequest& request,
                             LinePanelTargets targets);

    RandomMuteModel& model() { return model_; }
    PushButton* muteTypeButton() const { return muteTypeButton_; }
    QLabel* muteProbabilityLabel() const { return muteProbabilityLabel_; }
    QSlider* muteSlider() const { return muteSlider_; }
    QWidget* sliderStackView() const { return sliderStackView_; }
    CustomTextOnOffButton* linkOverlayMuteButton() const { return linkOverlayMuteButton_; }
    CustomTextOnOffButton* linkMetButton() const { return linkMetButton_; }
    QLabel* muteLinkMessage() const { return muteLinkMessage_; }

  protected:
    void buildPanel(QVBoxLayout* body) override;
    void refreshControls() override;
    std::vector<Reveal> reveals() const override { return model_.reveals(); }
    void cancelTouched() override { model_.cancelTouched(); }

  private:
    RandomMuteModel model_;
    PushButton* muteTypeButton_ = nullptr;
    QLabel* muteProbabilityTitle_ = nullptr;
    QLabel* muteProbabilityLabel_ = nullptr;
    QSlider* muteSlider_ = nullptr;
    QWidget* sliderStackView_ = nullptr;
    CustomTextOnOffButton* linkOverlayMuteButton_ = nullptr;
    CustomTextOnOffButton* linkMetButton_ = nullptr;
    QLabel* muteLinkMessage_ = nullptr;
};

}  // namespace tickora
