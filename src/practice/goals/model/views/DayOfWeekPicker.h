// The panel of ten buttons with which the user picks a goal's active days: every
// day, every X days, paused, or weekdays. Each touch changes the list (the rules
// are DayOfWeekPickerModel's), refreshes the buttons and tells the delegate.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"
#include "practice/goals/model/DayOfWeekPickerModel.h"
#include "ui/TKStyledCustomViews/StyledButtons.h"

namespace tickora {

class DayOfWeekPickerDelegate {
  public:
    virtual ~DayOfWeekPickerDelegate() = default;
    virtual void DayOfWeekPickerDidSetActiveDays(const std::vector<std::int64_t>& activeDays) = 0;
};

class DayOfWeekPicker : public ViewController {
  public:
    static const char* storyboardName() { return "PreferencesStoryBoard"; }
    static std::shared_ptr<DayOfWeekPicker> instantiateObjc() { return std::make_shared<DayOfWeekPicker>(); }

    DayOfWeekPickerDelegate* delegate = nullptr;  // not owned
    const std::vector<std::int64_t>& activeDays() const { return model_.activeDays; }
    // Replaces the list; the buttons show it when the picker next appears.
    void setActiveDays(std::vector<std::int64_t> days) { model_.activeDays = std::move(days); }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void updateButtonStates();
    void dayButtonTouched(int tag);
    void pauseButtonTouched();
    void everyXDaysButtonTouched();
    // The every-X-days menu's choice (the menu's index).
    void everyXDaysChosen(std::int64_t index);

    ButtonShowsBGWhenSelected* buttonEveryDay = nullptr;
    ButtonShowsBGWhenSelected* buttonEveryXDays = nullptr;
    ButtonShowsBGWhenSelected* buttonPaused = nullptr;
    // Sunday … Saturday (tags 1…7).
    std::array<ButtonShowsBGWhenSelected*, 7> weekdays{};
    // The ten buttons: paused, every X days, every day, then Sunday … Saturday.
    std::vector<ButtonShowsBGWhenSelected*> dayButtons;

  private:
    void updateDelegate();
    DayOfWeekPickerModel model_;
};

}  // namespace tickora
