// The notes text-size popup: a slider for the size and a segment choosing
// whether it applies to all presets or only the selected one, with a line
// saying which and for which notes view. The final choice reaches the
// delegate whenever the popup closes, with Done or without.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QSlider>

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace tickora {

class SegmentedControl;
class EyeNotesFontSizeViewController;

class EyeNotesFontSizeViewControllerDelegate {
  public:
    virtual ~EyeNotesFontSizeViewControllerDelegate() = default;
    virtual void eyeNotesFontSizeViewControllerDidChangeSlider(EyeNotesFontSizeViewController& popup) = 0;
    virtual void eyeNotesFontSizeViewControllerDidChangeOverrideSwitch(EyeNotesFontSizeViewController& popup) = 0;
    virtual void eyeNotesFontSizeViewControllerDidFinishWithFontSize(float size, bool override) = 0;
};

class EyeNotesFontSizeViewController : public ViewController {
  public:
    static std::shared_ptr<EyeNotesFontSizeViewController> instantiateFromStoryboard();
    // "Applies to selected Preset\n(maximized view)" and its three siblings.
    static std::string explanationText(bool overrideIsOn, bool isLarge);

    float initialSliderValue = 0;
    bool initialSwitchState = false;
    bool isLarge = false;
    bool overrideIsOn = false;
    std::weak_ptr<EyeNotesFontSizeViewControllerDelegate> delegate;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void fontSizeSliderChanged();
    void segmentChanged();
    void done();

    QSlider* fontSizeSlider() const { return fontSizeSlider_; }
    SegmentedControl* segmentControl() const { return segmentControl_; }
    QLabel* explanationLabel() const { return explanationLabel_; }

  private:
    void finish();

    QPointer<QWidget> mainContainerView_;
    QPointer<QSlider> fontSizeSlider_;
    QPointer<SegmentedControl> segmentControl_;
    QPointer<QLabel> fontSizeLabel_;
    QPointer<QLabel> explanationLabel_;
};

}  // namespace tickora
