// The giant fader: one mixer fader enlarged to the whole screen, with its
// name and volume in large type, buttons that set the volume in steps of ten,
// previous and next to walk the mixer's visible faders, and the mixer-lock
// switch while a playlist is loaded. It owns no volumes: each change moves the
// mixer fader it mirrors and goes to the delegate, which applies it to the
// channel of the fader's sticking tag. The rules are GiantFaderModel's.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/ViewController.h"
#include "sounds/GiantFaderModel.h"
#include "ui/TKStyledCustomViews/Storyboarded.h"
#include "ui/controls/FaderVolumeControl.h"

namespace tickora {
class CustomSwitchButton;
}

namespace tickora::sounds {

class GiantFaderViewControllerDelegate {
  public:
    virtual ~GiantFaderViewControllerDelegate() = default;
    virtual void giantFaderDidFinish() = 0;
    virtual bool isMixerLockOn() = 0;
    virtual void setMixerLock(bool on) = 0;
    // The mixer fader after or before the one at that position, or none.
    virtual FaderVolumeControl* nextFaderFromFaderTag(std::uint32_t positionTag) = 0;
    virtual FaderVolumeControl* previousFaderFromFaderTag(std::uint32_t positionTag) = 0;
    virtual void volumeValueChangedTo(int value, std::uint32_t stickingTag) = 0;
    virtual void volumeValueFinishedAt(int value, std::uint32_t stickingTag) = 0;
};

class GiantFaderViewController : public ViewController,
                                 public Storyboarded<GiantFaderViewController>,
                                 private FaderVolumeControlDelegate {
  public:
    static const char* storyboardName() { return "PreferencesStoryBoard"; }

    // Set by the caller before showing the screen.
    std::shared_ptr<GiantFaderViewControllerDelegate> delegate;
    QPointer<FaderVolumeControl> miniFader;
    bool showMixerLock = false;

    const GiantFaderModel& model() const { return model_; }
    FaderVolumeControl* giantFader() const { return giantFader_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* seqLabel() const { return seqLabel_; }
    QPushButton* prevButton() const { return prevButton_; }
    QPushButton* nextButton() const { return nextButton_; }
    CustomSwitchButton* mixerLockButton() const { return mixerLockButton_; }
    QWidget* faderVolButtonsStackView() const { return volumeButtons_; }

    void closeButton();
    void volLabelTapped(int volume);
    void nextFader() { moveToAdjacentFader(false); }
    void prevFader() { moveToAdjacentFader(true); }
    void mixerLockTapped();
    void applyMixerLockValue();
    void updateGiantFaderFromMixerFader();
    void updateTitleLabelWithVol(int volume);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

  private:
    void volumeValueChangedTo(int value, std::uint32_t tag) override;
    void volumeValueFinishedAt(int value, std::uint32_t tag) override;
    void volumeWillChangeForFaderLabel(const std::string&, std::uint32_t, const QFont&) override {}
    void faderWasTapped(FaderVolumeControl& fader) override;

    void addVolLabelButtons();
    void placeVolumeButtons();
    void setInitialMixerLockState();
    void moveToAdjacentFader(bool previous);
    void markLockedVolume(bool sent);
    void showMoveButtons();

    GiantFaderModel model_;
    FaderVolumeControl* giantFader_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* seqLabel_ = nullptr;
    QPushButton* prevButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    CustomSwitchButton* mixerLockButton_ = nullptr;
    QWidget* mixerLockSpacer_ = nullptr;
    QWidget* faderOutlineView_ = nullptr;
    QWidget* faderStripGuideView_ = nullptr;
    QWidget* volumeButtons_ = nullptr;
    std::vector<std::pair<int, QPushButton*>> volumeButtonsByValue_;
};

}  // namespace tickora::sounds
