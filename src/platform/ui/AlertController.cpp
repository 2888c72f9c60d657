/*
 * Builds Qt views for alerts and action sheets. Actions and text-field configurations are
 * collected first. loadView then makes the labels, the fields (alerts only) and one button per
 * action, and links each action to its button so later enabling reaches it. A click, Return or a
 * cancel request all go through performAction, which closes the alert before running the handler.
 * Return picks the action from returnKeyAction, and a user's dismiss request picks the first
 * cancel action.
 */
#include "platform/ui/AlertController.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/ButtonTitle.h"
#include "platform/ui/Color.h"

namespace tickora {
namespace {

// Destructive buttons are red and all others use the tint colour; cancel buttons get weight 600,
// the rest 400. Hover and disabled colours are part of the same style sheet.
QString buttonStyle(AlertAction::Style style) {
    const QColor color = style == AlertAction::Style::Destructive ? Color::systemRed() : Color::tint();
    const std::string weight = style == AlertAction::Style::Cancel ? "600" : "400";
    return QString::fromStdString("QPushButton { color: " + styleSheetColor(color) +
                                  "; font-size: 16px; font-weight: " + weight +
                                  "; background: transparent; border: none; border-top: 1px solid " +
                                  styleSheetColor(Color::separator()) +
                                  "; padding: 10px 12px; min-height: 24px; }"
                                  "QPushButton:hover { background: " +
                                  styleSheetColor(Color::named("systemFill")) +
                                  "; }"
                                  "QPushButton:disabled { color: " +
                                  styleSheetColor(Color::systemGray()) + "; }");
}

// The alert's own view: Return runs the preferred action (a text field hands
// the key on to it).
class AlertView : public QWidget {
  public:
    // owner_ is the controller whose loadView created this view.
    explicit AlertView(AlertController* owner) : owner_(owner) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const auto action = owner_->returnKeyAction();
        // Both Return and keypad Enter count. With no action, or a disabled one, the key goes on
        // to the base handler like any other key.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && action && action->isEnabled()) {
            owner_->performAction(action);
            return;
        }
        QWidget::keyPressEvent(event);
    }

  private:
    AlertController* owner_;
};

}  // namespace

std::shared_ptr<AlertAction> AlertAction::actionWithTitle(std::string title, Style style, Handler handler) {
    auto action = std::make_shared<AlertAction>();
    action->title_ = std::move(title);
    action->style_ = style;
    action->handler_ = std::move(handler);
    return action;
}

void AlertAction::setEnabled(bool enabled) {
    enabled_ = enabled;
    // button_ is null before loadView runs or once the widget is gone. In that case only the flag
    // changes, and loadView applies it when it creates the button.
    if (button_) button_->setEnabled(enabled);
}

std::shared_ptr<AlertController> AlertController::alertControllerWithTitle(std::optional<std::string> title,
                                                                           std::optional<std::string> message,
                                                                           Style preferredStyle) {
    // Plain new, because the constructor is private and make_shared cannot call it.
    std::shared_ptr<AlertController> alert(new AlertController());
    if (title) alert->setTitle(*title);
    alert->message_ = std::move(message);
    alert->style_ = preferredStyle;
    alert->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    alert->setModalInPresentation(true);
    return alert;
}

void AlertController::setMessage(std::optional<std::string> message) {
    message_ = std::move(message);
    if (isViewLoaded()) {
        // The label is found by the object name loadView gave it. Before loading, only message_
        // changes, and loadView reads it later.
        if (auto* label = view()->findChild<QLabel*>("alertMessage")) {
            label->setText(QString::fromStdString(message_.value_or("")));
            // Hidden both for no message and for an empty one.
            label->setVisible(message_.has_value() && !message_->empty());
        }
    }
}

void AlertController::addAction(AlertActionPtr action) {
    // Null actions are dropped, so every entry in actions_ can be dereferenced.
    if (!action) return;
    actions_.push_back(std::move(action));
}

void AlertController::addTextFieldWithConfigurationHandler(std::function<void(QLineEdit*)> configure) {
    // Only stored; the fields are created in loadView.
    textFieldConfigurations_.push_back(std::move(configure));
}

std::vector<QLineEdit*> AlertController::textFields() const {
    std::vector<QLineEdit*> fields;
    for (const auto& field : textFields_) {
        // Entries become null when their field is destroyed, and those are skipped.
        if (field) fields.push_back(field);
    }
    return fields;
}

AlertActionPtr AlertController::actionWithTitle(const std::string& title) const {
    for (const auto& action : actions_) {
        // With duplicate titles, the first one added wins.
        if (action->title() == title) return action;
    }
    return nullptr;
}

void AlertController::loadView() {
    auto* view = new AlertView(this);
    view->setObjectName("alert");
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 18, 0, 0);
    column->setSpacing(0);

    auto* text = new QVBoxLayout();
    text->setContentsMargins(18, 0, 18, 14);
    text->setSpacing(6);
    auto addLabel = [&](const char* name, const std::string& content, int pixels, bool bold, QColor color) {
        auto* label = new QLabel(view);
        // Titles and messages carry names users typed: never read them as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromStdString(content));
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPixelSize(pixels);
        font.setBold(bold);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
        // An empty title or message gets a hidden label, so it takes no space in the column.
        label->setVisible(!content.empty());
        text->addWidget(label);
    };
    const bool sheet = style_ == Style::ActionSheet;
    // An action sheet's title is 13 px, not bold and in the secondary colour; an alert's is 17 px
    // and bold.
    addLabel("alertTitle", title(), sheet ? 13 : 17, !sheet,
             sheet ? Color::secondaryLabel() : Color::label());
    addLabel("alertMessage", message_.value_or(""), 13, false,
             sheet ? Color::secondaryLabel() : Color::label());

    // Configurations added to an action sheet are never used.
    if (style_ == Style::Alert) {
        for (auto& configure : textFieldConfigurations_) {
            auto* field = new QLineEdit(view);
            field->setObjectName("alertTextField");
            if (configure) configure(field);
            textFields_.emplace_back(field);
            text->addWidget(field);
        }
    }
    column->addLayout(text);
    // The top margin goes only when nothing is shown above the buttons; a message that is present
    // but empty keeps it.
    if (title().empty() && !message_ && textFields_.empty()) column->setContentsMargins(0, 0, 0, 0);

    // Two buttons of an alert sit side by side; otherwise they stack, in the given order.
    const bool sideBySide = style_ == Style::Alert && actions_.size() == 2;
    // For example, an alert with two actions lays them out in a row, and one with three stacks
    // them.
    QBoxLayout* buttons = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout())
                                     : static_cast<QBoxLayout*>(new QVBoxLayout());
    buttons->setSpacing(0);
    for (const auto& action : actions_) {
        auto* button = new QPushButton(buttonText(action->title()), view);
        button->setObjectName("alertAction");
        button->setStyleSheet(buttonStyle(action->style()));
        button->setEnabled(action->isEnabled());
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
        // This is what lets setEnabled reach the button after load.
        action->button_ = button;
        // A weak pointer, so the connection does not keep the action alive; if the action is gone,
        // a click does nothing.
        std::weak_ptr<AlertAction> weakAction = action;
        QObject::connect(button, &QPushButton::clicked, button, [this, weakAction] {
            if (auto a = weakAction.lock()) performAction(a);
        });
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    setView(view);
}

AlertActionPtr AlertController::returnKeyAction() const {
    // With two default actions and a cancel, Return picks nothing; with one default and a cancel,
    // it picks that default.
    if (preferred_) return preferred_;
    AlertActionPtr only;
    for (const auto& action : actions_) {
        if (action->style() != AlertAction::Style::Default) continue;
        if (only) return nullptr;  // two choices: Return does not pick one
        only = action;
    }
    return only;
}

void AlertController::viewDidAppear(bool) {
    // Focus goes to the first field, else to the view, so that AlertView's keyPressEvent sees
    // Return.
    if (auto fields = textFields(); !fields.empty())
        fields.front()->setFocus();
    else if (isViewLoaded())
        view()->setFocus();
}

void AlertController::performAction(const AlertActionPtr& action) {
    // performing_ makes a second click or Return during the same call do nothing.
    if (!action || !action->isEnabled() || performing_) return;
    performing_ = true;
    auto self = sharedFromThis();  // stay alive while the handler runs
    // The lambda holds its own copy of the action, so the handler can still run after the caller's
    // pointer is released.
    auto keep = action;
    auto run = [keep] {
        if (keep->handler_) keep->handler_(*keep);
    };
    // When presented, the handler is passed to dismiss to run; otherwise it runs at once.
    if (presentingViewController())
        dismiss(true, run);
    else
        run();
    performing_ = false;
}

bool AlertController::handleUserDismissRequest() {
    // The first cancel action runs exactly as if its button had been chosen.
    for (const auto& action : actions_) {
        if (action->style() == AlertAction::Style::Cancel) {
            performAction(action);
            return true;
        }
    }
    // Without a cancel action an alert stays until a button is chosen; an action
    // sheet in a popover closes like any popover.
    if (style_ == Style::ActionSheet && modalPresentationStyle() == ModalPresentationStyle::Popover) {
        // The popover closes without running any handler.
        dismiss(true);
        return true;
    }
    return true;
}

}  // namespace tickora
