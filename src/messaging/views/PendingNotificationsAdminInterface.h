// The developer page of pending notifications: every notification planned and
// not yet shown, by category, with a Remove button each that withdraws it.
// The list is PendingNotificationsModel's; this is its widget and the factory
// the coordinator's registry calls.
#pragma once

#include <QPointer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>

#include "messaging/notifications/PendingNotificationsModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class PendingNotificationsAdminView : public ViewController {
  public:
    explicit PendingNotificationsAdminView(std::function<void()> dismiss);

    void loadView() override;
    void viewWillAppear(bool animated) override;

    PendingNotificationsModel& model() { return model_; }
    Form* form() const { return form_; }
    // The Remove button of the row with this identifier, or null.
    Button* removeButtonFor(const std::string& identifier) const;
    // Lists the notifications again.
    void reload();

  private:
    PendingNotificationsModel model_;
    std::function<void()> dismiss_;
    QPointer<QVBoxLayout> layout_;
    QPointer<Form> form_;
};

class PendingNotificationsAdminInterface {
  public:
    // The page in a navigation bar with Done, closing with `dismiss`.
    static std::shared_ptr<ViewController> makePendingNotificationsAdminViewWithDismiss(
        std::function<void()> dismiss);
    static void registerScreen();
};

}  // namespace tickora
