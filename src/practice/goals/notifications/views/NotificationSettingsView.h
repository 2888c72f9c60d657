// The notification settings page: switches for practice records, the daily,
// weekly and monthly summaries, the daily reminder and inbox messages, and the
// choice of when a missed-practice reminder comes. Each switch writes its
// preference at once. Turning one on hands the pending notifications to the
// desktop; a desktop without a notification server is said so in the footer
// (nothing is refused there, so the switches stay as the user sets them).
#pragma once

#include <QPointer>

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"
#include "practice/goals/notifications/NotificationSettingsViewModel.h"

namespace tickora {

class FormRow;
class FormSection;
class Switch;

class NotificationSettingsView : public ViewController {
  public:
    static constexpr const char* kTitle = "Notifications";
    static constexpr const char* kUnavailableFooter =
        "No notification service was found on this desktop, so notifications are not shown. They are "
        "planned again once one is running.";
    static constexpr const char* kWhileRunningFooter =
        "Reminders and summaries are shown while Tickora is running.";

    // `dismiss` closes the page (its Done button); empty when it is pushed.
    explicit NotificationSettingsView(std::function<void()> dismiss = {});
    // The page wrapped for presenting, as the coordinator shows it.
    static std::shared_ptr<ViewController> makeController(std::function<void()> dismiss);

    NotificationSettingsViewModel& model() { return *model_; }
    void loadView() override;
    void viewWillAppear(bool animated) override;

    Switch* switchNamed(const std::string& title) const;
    FormRow* missedDaysRow() const { return missedDays_; }
    FormSection* footerSection() const { return footer_; }
    // Sets the missed-practice reminder (0 none, 1 ... 6 days, 7 a week).
    void chooseMissedDays(std::int64_t rawValue);

  private:
    void refreshAvailability();
    void refreshMissedDays();

    std::shared_ptr<NotificationSettingsViewModel> model_;
    std::function<void()> dismiss_;
    std::vector<QPointer<Switch>> switches_;
    QPointer<FormRow> missedDays_;
    std::shared_ptr<class Menu> missedDaysMenu_;
    QPointer<FormSection> footer_;
};

}  // namespace tickora
