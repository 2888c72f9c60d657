/*
 * Pending-notifications page over the shared LocalNotificationManager: a Form is rebuilt from the
 * model's sections when the view loads, on every appearance and after each removal. Every row
 * carries a Remove button named "remove:" plus its identifier, which is how removeButtonFor finds
 * it. registerScreen maps the screen id to a factory that wraps the page in a
 * NavigationController.
 */
#include "messaging/views/PendingNotificationsAdminInterface.h"

#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/NavigationController.h"

namespace tickora {

PendingNotificationsAdminView::PendingNotificationsAdminView(std::function<void()> dismiss)
    : model_(LocalNotificationManager::sharedInstance()), dismiss_(std::move(dismiss)) {
    setTitle(PendingNotificationsModel::kTitle);
}

void PendingNotificationsAdminView::loadView() {
    auto* page = new QWidget;
    page->setObjectName("PendingNotificationsAdminView");
    layout_ = new QVBoxLayout(page);
    layout_->setContentsMargins(0, 0, 0, 0);
    setView(page);
    if (dismiss_)
        navigationItem().setRightBarButtonItem(BarButtonItem::withSystemItem(
            BarButtonItem::SystemItem::Done, [dismiss = dismiss_] { dismiss(); }));
    reload();
}

void PendingNotificationsAdminView::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    reload();
}

void PendingNotificationsAdminView::reload() {
    // Before loadView there is no layout, so a reload does nothing.
    if (!layout_) return;
    // The list changes shape with every removal: a new form replaces the old.
    if (form_) form_->deleteLater();
    // Made without a parent; adding it to the layout reparents it to the page.
    form_ = new Form;
    layout_->addWidget(form_);
    const auto sections = model_.sections();
    // With nothing pending, the page shows one section holding only the footer text.
    if (sections.empty()) {
        FormSection* empty = form_->addSection();
        empty->setObjectName("empty");
        empty->setFooter(PendingNotificationsModel::kEmpty);
        return;
    }
    for (const auto& section : sections) {
        FormSection* shown = form_->addSection();
        shown->setHeader(section.header);
        for (const auto& row : section.rows) {
            FormRow* formRow = shown->addRow(row.title);
            formRow->setObjectName(QString::fromStdString(row.identifier));
            formRow->setValueText(row.detail);
            auto* remove = new Button;
            remove->setObjectName(QString::fromStdString("remove:" + row.identifier));
            remove->setTitle("Remove");
            remove->setTintColor(Color::systemRed());
            // The identifier is captured by value, because the row it came from is replaced by the
            // reload that follows.
            remove->addAction([this, id = row.identifier] {
                model_.removeNotificationWithIdentifier(id);
                reload();
            });
            formRow->setAccessoryWidget(remove);
        }
    }
}

Button* PendingNotificationsAdminView::removeButtonFor(const std::string& identifier) const {
    if (!form_) return nullptr;
    // Searches only the current form; null when no row has that identifier.
    return form_->findChild<Button*>(QString::fromStdString("remove:" + identifier));
}

std::shared_ptr<ViewController>
PendingNotificationsAdminInterface::makePendingNotificationsAdminViewWithDismiss(
    std::function<void()> dismiss) {
    return std::make_shared<NavigationController>(
        std::make_shared<PendingNotificationsAdminView>(std::move(dismiss)));
}

void PendingNotificationsAdminInterface::registerScreen() {
    ScreenRegistry::registerScreen(screens::kPendingNotifications, [](const ScreenRequest& request) {
        // The request's dismiss is passed on; an empty one leaves the page without a Done button.
        return makePendingNotificationsAdminViewWithDismiss(request.dismiss);
    });
}

}  // namespace tickora
