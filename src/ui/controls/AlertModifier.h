// Shows the one-button alert a declarative screen's model publishes: while the
// bound item is present its alert is up (title, message, one default button);
// the tap closes it and clears the item. A new item (a new identifier) is a new
// alert, even with the same texts.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "platform/ui/AlertController.h"
#include "ui/helpers/AlertItem.h"

namespace tickora {

class AlertModifier : public QObject {
  public:
    using Presenter = std::function<ViewController*()>;

    // Lives as long as `content`. The alert is presented by `presenter`, or by the
    // topmost screen of the key window when none is given.
    AlertModifier(Binding<std::optional<AlertItem>> alert, QWidget* content, Presenter presenter = {});

    // Looks at the binding on the next turn of the main queue after each change of `model`.
    void observe(ObservableObject& model);
    // Looks at the binding now.
    void update();
    std::shared_ptr<AlertController> presentedAlert() const { return shown_.lock(); }

  private:
    ViewController* presenter() const;

    Binding<std::optional<AlertItem>> alert_;
    Presenter presenter_;
    std::string shownId_;
    std::weak_ptr<AlertController> shown_;
    Cancellable observation_;
    bool pending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
