/*
 * Every alertFromVC form funnels into the seven-argument form or the action-list form, and each of
 * those passes presentOnMainQueue a block that adds the buttons. The alert itself is built only
 * when the queued block runs and finds the screen alive. The text prompt and the tip build and
 * present their alerts at once, and the tip reads and writes its silencing flag in the standard
 * user defaults.
 */
#include "ui/TKStyledCustomViews/InfoAlert.h"

#include <QLineEdit>

#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"
#include "ui/helpers/AlertTexts.h"
#include "ui/helpers/TextUnits.h"

namespace tickora {
namespace {

std::shared_ptr<AlertController> makeAlert(const InfoAlert::Text& title, const InfoAlert::Text& message) {
    return AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
}

void addCancel(AlertController& alert) {
    // A Cancel button with no handler, so pressing it only closes the alert.
    alert.addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
}

// The block the message forms queue: everything it needs travels inside it,
// except the screen, which it holds weakly. A screen closed before its alert
// shows gets none, and a block that never runs (the program quitting) never
// holds the last reference to a screen, whose widgets would then be torn down
// from inside the event queue's own clean-up.
void presentOnMainQueue(InfoAlert::Screen screen, InfoAlert::Text title, InfoAlert::Text message,
                        std::function<void(AlertController&)> addButtons) {
    std::weak_ptr<ViewController> weakScreen = screen;
    DispatchQueue::main().async([weakScreen, title = std::move(title), message = std::move(message),
                                 addButtons = std::move(addButtons)] {
        const InfoAlert::Screen vc = weakScreen.lock();
        if (!vc) return;
        auto alert = makeAlert(title, message);
        // Buttons are added before presenting, in the order the caller's block adds them.
        addButtons(*alert);
        vc->present(alert, true);
    });
}

}  // namespace

void InfoAlert::alertFromVC(Screen vc, Text title, Text message, std::string buttonTitle) {
    // No handler: the button only closes the alert.
    alertFromVC(std::move(vc), std::move(title), std::move(message), std::move(buttonTitle), false, false,
                {});
}

void InfoAlert::alertFromVC(Screen vc, Text title, Text message, std::string buttonTitle, Handler handler) {
    // Older callers may hand no texts at all; this form shows them as empty texts.
    alertFromVC(std::move(vc), title.value_or(""), message.value_or(""), std::move(buttonTitle), false, false,
                std::move(handler));
}

void InfoAlert::alertFromVC(Screen vc, Text title, Text message, std::string buttonTitle, bool includeCancel,
                            Handler handler) {
    // Never destructive in this form.
    alertFromVC(std::move(vc), std::move(title), std::move(message), std::move(buttonTitle), false,
                includeCancel, std::move(handler));
}

void InfoAlert::alertFromVC(Screen vc, Text title, Text message, std::string buttonTitle, bool isDestructive,
                            bool includeCancel, Handler handler) {
    presentOnMainQueue(
        std::move(vc), std::move(title), std::move(message),
        [buttonTitle = std::move(buttonTitle), isDestructive, includeCancel,
         handler = std::move(handler)](AlertController& alert) {
            alert.addAction(AlertAction::actionWithTitle(
                buttonTitle, isDestructive ? AlertAction::Style::Destructive : AlertAction::Style::Default,
                handler));
            // Cancel always comes after the main button.
            if (includeCancel) addCancel(alert);
        });
}

void InfoAlert::alertFromVC(Screen vc, Text title, Text message, std::vector<AlertActionPtr> actions,
                            bool includeCancel) {
    presentOnMainQueue(std::move(vc), std::move(title), std::move(message),
                       [actions = std::move(actions), includeCancel](AlertController& alert) {
                           // Null entries in the list are skipped.
                           for (const auto& action : actions)
                               if (action) alert.addAction(action);
                           if (includeCancel) addCancel(alert);
                       });
}

void InfoAlert::noInternetFromVc(Screen vc) {
    alertFromVC(std::move(vc), std::string("No Internet"),
                std::string("You need an internet connection to view the web page."), "OK");
}

void InfoAlert::globalAlertWithTitle(Text title, Text message, std::string buttonTitle) {
    DispatchQueue::main().async(
        [title = std::move(title), message = std::move(message), buttonTitle = std::move(buttonTitle)] {
            // The key screen is looked up when this block runs, and alertFromVC then queues a
            // second turn, so the alert shows two main-queue turns after the call, and only if
            // that screen is still alive.
            ViewController* key = SharedControlsPort::keyViewController();
            if (!key) return;
            alertFromVC(key->sharedFromThis(), title, message, buttonTitle);
        });
}

void InfoAlert::presentAlertGlobally(const std::shared_ptr<AlertController>& alert) {
    // A null alert, or no key screen, presents nothing, and the caller is not told.
    if (!alert) return;
    if (ViewController* key = SharedControlsPort::keyViewController()) key->present(alert, true);
}

void InfoAlert::showTextFieldAlertFrom(Screen vc, Text title, Text subtitle, Text textFieldInitialText,
                                       Text textFieldPlaceholder, std::string actionButtonTitle,
                                       std::string cancelActionTitle,
                                       std::function<void(std::optional<std::string>)> completion) {
    // Without a screen nothing shows and the completion is never called.
    if (!vc) return;
    auto alert = makeAlert(title, subtitle);
    // The button's handler runs once the alert has closed, when its field may be
    // gone; the field keeps what it holds here instead.
    auto typed = std::make_shared<std::optional<std::string>>();
    alert->addTextFieldWithConfigurationHandler([initial = textFieldInitialText.value_or(""),
                                                 placeholder = textFieldPlaceholder,
                                                 typed](QLineEdit* field) {
        field->setText(QString::fromStdString(initial));
        if (placeholder) field->setPlaceholderText(QString::fromStdString(*placeholder));
        field->setClearButtonEnabled(true);
        field->setFocus();
        *typed = initial;
        QObject::connect(field, &QLineEdit::textChanged,
                         [typed](const QString& text) { *typed = text.toStdString(); });
    });
    alert->addAction(AlertAction::actionWithTitle(cancelActionTitle, AlertAction::Style::Cancel));
    alert->addAction(AlertAction::actionWithTitle(
        actionButtonTitle, AlertAction::Style::Default, [typed, completion](AlertAction&) {
            if (!completion) return;
            // Only blanks and line breaks count as nothing; otherwise the text goes back as typed.
            if (!*typed || TextUnits::trimmed(**typed, TextUnits::isWhitespaceOrNewline).empty())
                return completion(std::nullopt);
            // For example, a text of two spaces and a line break gives no value, while " a " is
            // handed back with its spaces.
            completion(**typed);
        }));
    vc->present(alert, true);
}

void InfoAlert::showTipAboutItemWithItem(const std::string& item, Text title, std::string message,
                                         bool showOnceOnly, Screen vc) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Registering false means an item never silenced reads as false, so its tip shows.
    defaults.registerDefaults({{item, Value(false)}});
    // A tip already silenced, or one with no screen to show on, does nothing.
    if (defaults.boolForKey(item) || !vc) return;
    auto alert = makeAlert(title, message);
    alert->addAction(AlertAction::actionWithTitle(
        showOnceOnly ? kAlertGotIt : kAlertDontTellMeAgain, AlertAction::Style::Default, [item](AlertAction&) {
            UserDefaults& store = UserDefaults::standardUserDefaults();
            store.setBool(true, item);
            store.synchronize();
        }));
    if (!showOnceOnly) alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Cancel));
    vc->present(alert, true);
}

}  // namespace tickora
