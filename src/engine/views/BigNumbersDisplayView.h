// The big-numbers overlay of the main screen: the current beat as one very
// large number, with an optional detail line (preset name, tempo, repeat or
// timer counter) and a progress ring. Each counted beat arrives as
// flashBigNumber; the display loop writes the ring and the details; touches go
// back to the main screen through the delegate. A gear button opens a small
// panel (details, bounce, pin, position, turn off). The rules are
// BigNumbersDisplayModel's; the number itself is the shared BigNumbers view.
#pragma once

#include <QLabel>
#include <QWidget>

#include "engine/views/BigNumbersDisplayModel.h"
#include "platform/NotificationCenter.h"
#include "platform/Observable.h"
#include "ui/TKStyledCustomViews/FittableFontLabel.h"

namespace tickora {

class BigNumbers;
class BigNumbersTouchArea;
class Button;
class CircularProgressView;
class CustomTextOnOffButton;
class KeyValueStore;
class SegmentedControl;
class StyledButton;

class BigNumbersDisplayView : public QWidget {
  public:
    static constexpr int kControlsWidth = 170;
    static constexpr int kControlsRowHeight = 40;
    static constexpr int kControlsBottomGap = 50;
    static constexpr int kSettingsButtonSide = 40;
    static constexpr int kSettingsButtonInset = 15;
    static constexpr int kCloseButtonSide = 30;
    static constexpr int kCloseButtonInset = 5;
    static constexpr int kTopInset = 20;

    // The settings are read from and written to `defaults` (the standard user defaults by default).
    explicit BigNumbersDisplayView(QWidget* parent = nullptr);
    BigNumbersDisplayView(KeyValueStore& defaults, QWidget* parent = nullptr);
    ~BigNumbersDisplayView() override;

    void setDelegate(BigNumbersDisplayViewDelegate* delegate) { model_.setDelegate(delegate); }
    BigNumbersDisplayModel& model() { return model_; }

    void setDisplayVisibility(double visibility);
    double displayVisibility() const { return model_.displayVisibility(); }
    void setIsPinned(bool pinned);
    bool isPinned() const { return model_.isPinned(); }
    // A beat: `number` of at most `maxNumber`, lasting `secondsPerNumber`.
    void flashBigNumber(int number, double secondsPerNumber, int maxNumber);
    void setPercentComplete(float percent);
    void updateRingValueToValue(float percent);
    void setShowProgressCircle(bool show);
    void setPresetName(const std::string& text);
    void setTempo(const std::string& text);
    void setCounter(const std::string& text);
    void clearDisplay();
    void demoDisplay();

    void showSettings();
    void settingsButtonTouched() { showSettings(); }
    void hideSettings();
    void updateControls();
    // On the main queue.
    void updateColors();
    // A touch `fromTop` points below the overlay's top.
    void stopTouched(double fromTop);
    void closeButtonTouched();
    void toggleDetailsTouched();
    void toggleBounceTouched();
    void togglePinTouched();
    void positionModeChanged(int segment);
    void turnOffButtonTouched();
    // The play state's notifications, forwarded by the main screen.
    void tickoraStarted();
    void tickoraStopped();

    // The parts, for the screen and tests.
    BigNumbers* bigNumber() const { return bigNumber_; }
    CircularProgressView* progressCircle() const { return progressCircle_; }
    QWidget* stopButton() const;
    Button* settingsButton() const { return settingsButton_; }
    Button* closeButton() const { return closeButton_; }
    QWidget* controlsView() const { return controlsView_; }
    QWidget* mainStackView() const { return mainStack_; }
    QWidget* detailsParent() const { return detailsParent_; }
    CustomTextOnOffButton* toggleDetailsButton() const { return toggleDetailsButton_; }
    CustomTextOnOffButton* toggleBounceButton() const { return toggleBounceButton_; }
    CustomTextOnOffButton* togglePinButton() const { return togglePinButton_; }
    SegmentedControl* positionChooser() const { return positionChooser_; }
    QLabel* counterLabel() const { return counter_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void build();
    void apply();
    void layOut();
    void applyDetails();

    BigNumbersDisplayModel model_;
    BigNumbersTouchArea* touchArea_ = nullptr;
    QWidget* contentView_ = nullptr;
    QWidget* mainStack_ = nullptr;
    QWidget* detailsParent_ = nullptr;
    // The detail lines shrink a long name or counter to the display's width.
    FittableFontLabel* presetName_ = nullptr;
    FittableFontLabel* tempo_ = nullptr;
    FittableFontLabel* counter_ = nullptr;
    QWidget* bigNumberParent_ = nullptr;
    BigNumbers* bigNumber_ = nullptr;
    CircularProgressView* progressCircle_ = nullptr;
    float ringProgress_ = 0;
    QWidget* controlsView_ = nullptr;
    CustomTextOnOffButton* toggleDetailsButton_ = nullptr;
    CustomTextOnOffButton* toggleBounceButton_ = nullptr;
    CustomTextOnOffButton* togglePinButton_ = nullptr;
    SegmentedControl* positionChooser_ = nullptr;
    StyledButton* turnOffButton_ = nullptr;
    Button* settingsButton_ = nullptr;
    Button* closeButton_ = nullptr;
    std::vector<ScopedObserver> observers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
