// The cumulative timer's popover, opened by a tap on the strip's timer: the
// timer type ("Practice Today", "Practice Since Reset", "Stopwatch"), a reset
// (not for "Practice Today"), and buttons that open the practice log on
// everything, the loaded preset or the loaded playlist. 286 x 170.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <memory>

#include "platform/ui/ViewController.h"

namespace tickora {

class CumulativeTimerViewControllerDelegate {
  public:
    virtual ~CumulativeTimerViewControllerDelegate() = default;
    virtual void timerTypeChangedTo(std::int64_t type) = 0;
    virtual void resetCumulativeTimer() = 0;
    virtual void showPracticeLogWithFilterType(std::int64_t type) = 0;
    virtual void showPracticeLogAllPrevious() = 0;
};

class CumulativeTimerViewController : public ViewController {
  public:
    static constexpr int kWidth = 286;
    static constexpr int kHeight = 170;
    static constexpr const char* kResetTitle = "Reset Timer?";
    static constexpr const char* kResetMessage = "Are you sure you want to reset the timer?";

    static std::shared_ptr<CumulativeTimerViewController> instantiateFromStoryboard();
    void presentAsPopoverFrom(ViewController& presenter, QWidget* anchor);

    CumulativeTimerViewControllerDelegate* delegate = nullptr;

    void loadView() override;
    void viewDidLoad() override;
    void updateButtonTitles();
    void timerDisplayButtonTouched();
    void resetButtonTouched();
    void showPracticeLog(std::int64_t tag);
    void progressRingTouched();

    QPushButton* timerDisplayTypeButton() const { return timerDisplayTypeButton_; }
    QPushButton* resetButton() const { return resetButton_; }
    QLabel* timerTypeDescriptionLabel() const { return description_; }
    QPushButton* practiceLogButton(int tag) const;

  private:
    QPushButton* timerDisplayTypeButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QLabel* description_ = nullptr;
    QPushButton* miniProgressView_ = nullptr;
    QPushButton* PLEverythingButton_ = nullptr;
    QPushButton* PLPresetButton_ = nullptr;
    QPushButton* PLPlaylistButton_ = nullptr;
};

}  // namespace tickora
