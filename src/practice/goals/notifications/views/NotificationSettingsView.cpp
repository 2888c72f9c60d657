/*
 * Builds the notification settings page as a form of switch sections, a missed-practice row with a
 * pop-up menu, and a footer whose text depends on whether the desktop can show notifications. One
 * table of title and preference-member pairs per section drives both each switch's starting state
 * and what it writes back, and each switch is named by its title so switchNamed can find it.
 * Switching on, or choosing a missed-practice delay above zero, tells the view model. The footer
 * is refreshed on each appearance and the row's value after each choice.
 */
#include "practice/goals/notifications/views/NotificationSettingsView.h"

#include <QVBoxLayout>

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "preferences/OptionEnumerations.h"
#include "preferences/Preferences.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// Pairs a row title with a pointer to the Preferences member it reads and writes, so one table
// serves several preferences.
struct SwitchRow {
    const char* title;
    Setting<bool> Preferences::*setting;
};

constexpr SwitchRow kRecords[] = {{"Practice Records", &Preferences::isNotificationAchievementsOn}};
constexpr SwitchRow kSummaries[] = {{"Daily Summary", &Preferences::isNotificationDailySummaryOn},
                                    {"Weekly Summary", &Preferences::isNotificationWeeklySummaryOn},
                                    {"Monthly Summary", &Preferences::isNotificationMonthlySummaryOn}};
constexpr SwitchRow kReminders[] = {{"Daily Reminder", &Preferences::isNotificationDailyReminderOn}};
constexpr SwitchRow kInbox[] = {{"Inbox Messages", &Preferences::isNotificationInboxMessagesOn}};

// Finds the title of the option with this raw value, falling back to the first option's title when
// none matches.
std::string missedDaysTitle(std::int64_t raw) {
    for (const auto& option : OptionTraits<MissedPracticeReminder>::cases)
        if (option.rawValue == raw) return std::string(option.title);
    return std::string(OptionTraits<MissedPracticeReminder>::cases[0].title);
}

}  // namespace

NotificationSettingsView::NotificationSettingsView(std::function<void()> dismiss)
    : model_(std::make_shared<NotificationSettingsViewModel>()), dismiss_(std::move(dismiss)) {
    setTitle(kTitle);
}

std::shared_ptr<ViewController> NotificationSettingsView::makeController(std::function<void()> dismiss) {
    return std::make_shared<NavigationController>(
        std::make_shared<NotificationSettingsView>(std::move(dismiss)));
}

void NotificationSettingsView::loadView() {
    auto* page = new QWidget;
    page->setObjectName("NotificationSettingsView");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(page);
    layout->addWidget(form);

    // Generic over rows so tables of different lengths share one body. It returns the section so a
    // caller can add more rows to it.
    auto addSwitches = [this, form](const char* header, const auto& rows) {
        FormSection* section = form->addSection();
        section->setHeader(header);
        for (const SwitchRow& row : rows) {
            FormRow* formRow = section->addRow(row.title);
            auto* control = new Switch();
            // The object name is the title, which is what switchNamed compares against.
            control->setObjectName(row.title);
            control->setOnTintColor(ControlColors::main());
            control->setOn((Preferences::shared().*row.setting)());
            // The member pointer is captured by value from the constant table. Turning a switch
            // off writes the preference but does not call the model.
            control->addAction([this, setting = row.setting](Switch& s) {
                (Preferences::shared().*setting) = s.isOn();
                if (s.isOn()) model_->notificationSwitchTurnedOn();
            });
            formRow->setAccessoryWidget(control);
            switches_.push_back(control);
        }
        return section;
    };
    addSwitches("Achievements", kRecords);
    addSwitches("Summaries", kSummaries);
    FormSection* reminders = addSwitches("Reminders", kReminders);
    missedDays_ = reminders->addRow("Missed Practice");
    missedDays_->setObjectName("Missed Practice");
    missedDays_->setShowsDisclosure(true);
    missedDays_->setOnTap([this] {
        // The menu is rebuilt on each tap so its tick follows the current preference, not the one
        // at load time.
        std::vector<MenuElementPtr> choices;
        const auto current = static_cast<std::int64_t>(Preferences::shared().notificationMissedDays());
        for (const auto& option : OptionTraits<MissedPracticeReminder>::cases)
            choices.push_back(MenuAction::actionWithTitle(
                std::string(option.title), {},
                [this, raw = option.rawValue](MenuAction&) { chooseMissedDays(raw); },
                option.rawValue == current ? MenuAction::State::On : MenuAction::State::Off));
        // Held in a member so the page keeps the menu object while its popup is open; the next tap
        // replaces it.
        missedDaysMenu_ = Menu::menuWithTitle("", std::move(choices));
        auto* menu = missedDaysMenu_->makeQMenu(missedDays_);
        // The popup frees itself on close and opens under the row, 200 pixels left of the row's
        // right edge.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(missedDays_->mapToGlobal(QPoint(missedDays_->width() - 200, missedDays_->height())));
    });
    addSwitches("Inbox", kInbox);
    footer_ = form->addSection();
    footer_->setObjectName("availability");
    setView(page);

    // Only a page opened with a dismiss handler gets a Done button.
    if (dismiss_)
        navigationItem().setRightBarButtonItem(BarButtonItem::withSystemItem(
            BarButtonItem::SystemItem::Done, [dismiss = dismiss_] { dismiss(); }));
    // Fills the row's value text once the row exists.
    refreshMissedDays();
}

void NotificationSettingsView::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    refreshAvailability();
}

Switch* NotificationSettingsView::switchNamed(const std::string& title) const {
    // Entries are guarded pointers, so a switch already destroyed reads as null and is skipped.
    for (const auto& control : switches_)
        if (control && control->objectName().toStdString() == title) return control;
    return nullptr;
}

void NotificationSettingsView::chooseMissedDays(std::int64_t rawValue) {
    // Values outside 0 to 7 are ignored and leave the preference unchanged. 0 is stored as no
    // reminder and does not tell the model.
    if (rawValue < 0 || rawValue > 7) return;
    Preferences::shared().notificationMissedDays = static_cast<MissedPracticeReminder>(rawValue);
    refreshMissedDays();
    if (rawValue > 0) model_->notificationSwitchTurnedOn();
}

void NotificationSettingsView::refreshMissedDays() {
    if (missedDays_)
        missedDays_->setValueText(
            missedDaysTitle(static_cast<std::int64_t>(Preferences::shared().notificationMissedDays())));
}

void NotificationSettingsView::refreshAvailability() {
    auto& manager = LocalNotificationManager::sharedInstance();
    // Has the manager update its permission state first, so localPermissionsGranted is current
    // when the footer is chosen.
    manager.setNotificationTypesAllowed();
    if (footer_)
        footer_->setFooter(manager.localPermissionsGranted ? kWhileRunningFooter : kUnavailableFooter);
}

}  // namespace tickora
