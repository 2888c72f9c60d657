// Alerts and action sheets. Buttons appear in exactly the order the actions were
// added; choosing one closes the alert and then runs the action's handler once.
// Escape runs the cancel action when there is one; an action sheet shown as a
// popover also closes on a click outside, which counts as cancel.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace tickora {

class AlertAction {
  public:
    enum class Style { Default, Cancel, Destructive };
    using Handler = std::function<void(AlertAction&)>;

    static std::shared_ptr<AlertAction> actionWithTitle(std::string title, Style style, Handler handler = {});

    const std::string& title() const { return title_; }
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The button that shows the action, once the alert has loaded.
    QWidget* button() const { return button_; }

  private:
    friend class AlertController;
    std::string title_;
    Style style_ = Style::Default;
    Handler handler_;
    bool enabled_ = true;
    QPointer<QWidget> button_;
};
using AlertActionPtr = std::shared_ptr<AlertAction>;

class AlertController : public ViewController {
  public:
    enum class Style { ActionSheet, Alert };

    static std::shared_ptr<AlertController> alertControllerWithTitle(std::optional<std::string> title,
                                                                     std::optional<std::string> message,
                                                                     Style preferredStyle);

    Style preferredStyle() const { return style_; }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message);

    void addAction(AlertActionPtr action);
    const std::vector<AlertActionPtr>& actions() const { return actions_; }
    // Return runs this action (default: none, or the only default-style action).
    void setPreferredAction(AlertActionPtr action) { preferred_ = std::move(action); }
    AlertActionPtr preferredAction() const { return preferred_; }
    // What Return runs, also from a text field: the preferred action, else the
    // alert's only default-style action; never a cancel or destructive one unasked.
    AlertActionPtr returnKeyAction() const;

    // Alert style only; the handler configures the field once it exists.
    void addTextFieldWithConfigurationHandler(std::function<void(QLineEdit*)> configure = {});
    std::vector<QLineEdit*> textFields() const;

    // Closes the alert, then runs the action's handler (what a tap on its button does).
    void performAction(const AlertActionPtr& action);
    AlertActionPtr actionWithTitle(const std::string& title) const;

    void loadView() override;
    void viewDidAppear(bool animated) override;

  protected:
    bool presentsAsAlert() const override { return true; }
    bool handleUserDismissRequest() override;

  private:
    AlertController() = default;
    friend class AlertAction;

    Style style_ = Style::Alert;
    std::optional<std::string> message_;
    std::vector<AlertActionPtr> actions_;
    AlertActionPtr preferred_;
    std::vector<std::function<void(QLineEdit*)>> textFieldConfigurations_;
    std::vector<QPointer<QLineEdit>> textFields_;
    bool performing_ = false;
};

}  // namespace tickora
