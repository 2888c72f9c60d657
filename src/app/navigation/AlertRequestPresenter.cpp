/*
 * Presents an AlertRequest over the topmost screen in one of two ways. Without a text field, the
 * buttons go to InfoAlert::alertFromVC and each handler receives an empty string. With a text
 * field, an AlertController is built with the field and the buttons, and each handler receives
 * what the field holds at the time of the tap. styleOf maps the request's button styles to the
 * styles of alert actions.
 */
#include "app/navigation/AlertRequestPresenter.h"

#include <QLineEdit>
#include <QPointer>

#include "platform/DispatchQueue.h"
#include "platform/ui/ViewController.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

namespace {

// An empty title or message becomes nullopt, so the alert leaves that part out instead of showing
// it blank.
std::optional<std::string> shown(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace

// Default, and any style that is neither cancel nor destructive, maps to the default action style.
AlertAction::Style AlertRequestPresenter::styleOf(AlertButton::Style style) {
    switch (style) {
        case AlertButton::Style::Cancel:
            return AlertAction::Style::Cancel;
        case AlertButton::Style::Destructive:
            return AlertAction::Style::Destructive;
        case AlertButton::Style::Default:
            break;
    }
    return AlertAction::Style::Default;
}

void AlertRequestPresenter::presentAlertOver(ViewController& screen, const AlertRequest& request) {
    // Over whatever the screen shows already.
    ViewController* presenter = &screen;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    if (!request.textField) {
        // Buttons only: the shared alert presenter's form.
        std::vector<AlertActionPtr> actions;
        for (const AlertButton& button : request.buttons)
            actions.push_back(AlertAction::actionWithTitle(
                button.title, styleOf(button.style), [handler = button.handler](AlertAction&) {
                    // In this form there is no field, so the handler always receives an empty
                    // string.
                    if (handler) handler({});
                }));
        InfoAlert::alertFromVC(presenter->sharedFromThis(), shown(request.title), shown(request.message),
                               std::move(actions), false);
        return;
    }
    auto alert = AlertController::alertControllerWithTitle(shown(request.title), shown(request.message),
                                                           AlertController::Style::Alert);
    // The actions hold only a weak reference, because the alert owns its actions and a strong
    // capture would keep both alive.
    std::weak_ptr<AlertController> weak = alert;
    if (request.textField) {
        // Copied by value, so the configuration lambda does not depend on the request outliving
        // this call.
        const AlertTextField field = *request.textField;
        alert->addTextFieldWithConfigurationHandler([field](QLineEdit* edit) {
            edit->setPlaceholderText(QString::fromStdString(field.placeholder));
            edit->setText(QString::fromStdString(field.text));
            edit->setClearButtonEnabled(field.clearButtonAlwaysShown);
            // Focus is set only after field.focusDelay; if the edit is destroyed before then, the
            // guarded pointer is null and nothing happens.
            QPointer<QLineEdit> guarded(edit);
            DispatchQueue::main().asyncAfter(field.focusDelay, [guarded] {
                if (guarded) guarded->setFocus(Qt::OtherFocusReason);
            });
        });
    }
    for (const AlertButton& button : request.buttons) {
        alert->addAction(AlertAction::actionWithTitle(
            button.title, styleOf(button.style), [weak, handler = button.handler](AlertAction&) {
                if (!handler) return;
                std::string typed;
                // The first text field is read at tap time; if the alert is gone or has no fields,
                // the handler receives an empty string.
                if (const auto strong = weak.lock(); strong && !strong->textFields().empty())
                    typed = strong->textFields().front()->text().toStdString();
                handler(typed);
            }));
    }
    presenter->present(alert, true);
}

}  // namespace tickora
