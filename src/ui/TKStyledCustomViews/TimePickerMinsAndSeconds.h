// The embedded duration wheels (hours, minutes, seconds) of the practice-log
// entry, the playlist item's timer and the goal settings: older screens put it in
// a table cell as a child screen and tell several apart by a caller number. Every
// change and the press of Done go to the delegate; the logic is the model's.
#pragma once

#include <QHBoxLayout>

#include <memory>

#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"
#include "ui/TKStyledCustomViews/Storyboarded.h"
#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/TKStyledCustomViews/StyledLabel.h"
#include "ui/TKStyledCustomViews/StyledView.h"
#include "ui/TKStyledCustomViews/TimePickerMinsAndSecondsModel.h"

namespace tickora {

class TimePickerMinsAndSeconds : public ViewController,
                                 public Storyboarded<TimePickerMinsAndSeconds>,
                                 private TimePickerMinsAndSecondsModel::Port,
                                 private PickerViewDataSource,
                                 private PickerViewDelegate {
  public:
    TimePickerMinsAndSeconds();
    static const char* storyboardName() { return "PreferencesStoryBoard"; }

    TimePickerMinsAndSecondsModel& model() { return model_; }

    // The settings and operations, as the embedding screens call them.
    void setDelegate(std::weak_ptr<TimePickerMinsAndSecondsDelegate> delegate) { model_.delegate = delegate; }
    void setCallerId(std::int64_t id) { model_.callerId = id; }
    void setMinuteInterval(std::int64_t minutes);
    void setHideTimeLabel(bool hide) { model_.hideTimeLabel = hide; }
    void setHideSeconds(bool hide) { model_.hideSeconds = hide; }
    void setShouldHideToolbar(bool hide) { model_.shouldHideToolbar = hide; }
    void setShowTitleArea(bool show) { model_.showTitleArea = show; }
    void setMaxHours(std::int64_t hours);
    void setCountDownDuration(std::int64_t seconds);
    void setTime(std::int64_t seconds) { setCountDownDuration(seconds); }
    void countDownTime(std::int64_t seconds) { setCountDownDuration(seconds); }
    std::int64_t countDownDuration() const { return model_.countDownDuration(); }
    void done() { model_.done(); }
    void clearTimer() { model_.clearTimer(); }
    void hideToolBar();
    // Accepted for the callers' sake; they change nothing.
    void setBackgroundColor(const QColor&) {}
    void setMinsAndSeconds(std::int64_t, std::int64_t) {}
    void redrawToolBar() {}

    // The interface elements.
    StyledView* titleArea = nullptr;
    QWidget* toolbarStack = nullptr;
    StyledView* toolbarBG = nullptr;
    PickerView* hoursPicker = nullptr;
    PickerView* minsPicker = nullptr;
    PickerView* secondsPicker = nullptr;
    StyledLabel* secsLabel = nullptr;
    StyledLabel* lengthLabel = nullptr;

    void loadView() override;
    void viewWillAppear(bool animated) override;

  private:
    TimePickerMinsAndSecondsModel::Wheel wheelOf(const PickerView& picker) const;

    // Port
    void selectRows(int hoursRow, int minutesRow, int secondsRow, bool animated) override;
    void reloadHours() override;
    void showLengthText(const std::string& text) override;
    // Wheels
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    std::string titleForRow(PickerView& picker, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;
    double rowHeightForComponent(PickerView&, int) override { return 30; }

    TimePickerMinsAndSecondsModel model_;
};

}  // namespace tickora
