/*
 * Keeps one alert on screen in step with an optional item read from a binding. observe folds each
 * burst of model changes into a single update queued on the main queue. update dismisses the shown
 * alert when the item is gone, and skips when the alert for the same identifier is still alive.
 * Otherwise it presents a new alert from the given presenter, or from the key window's topmost
 * screen. The shared alive_ token is captured weakly, so queued work and button callbacks stop
 * once the modifier is destroyed.
 */
#include "ui/controls/AlertModifier.h"

#include "platform/DispatchQueue.h"
#include "platform/ui/Window.h"

namespace tickora {

AlertModifier::AlertModifier(Binding<std::optional<AlertItem>> alert, QWidget* content, Presenter presenter)
    : QObject(content), alert_(std::move(alert)), presenter_(std::move(presenter)) {}

void AlertModifier::observe(ObservableObject& model) {
    std::weak_ptr<bool> alive = alive_;
    observation_ = model.objectWillChange().sink([this, alive] {
        // pending_ turns several changes in one turn into one queued update; it is cleared just
        // before that update runs.
        if (pending_) return;
        pending_ = true;
        // The change is announced before it is made: look once it is done.
        DispatchQueue::main().async([this, alive] {
            // alive_ dies with this object, so the weak copy fails here instead of touching freed
            // state.
            if (!alive.lock()) return;
            pending_ = false;
            update();
        });
    });
}

ViewController* AlertModifier::presenter() const {
    if (presenter_) return presenter_();
    Window* window = Window::keyWindow();
    ViewController* top =
        window && window->rootViewController() ? window->rootViewController().get() : nullptr;
    while (top && top->presentedViewController()) top = top->presentedViewController().get();
    return top;
}

void AlertModifier::update() {
    const std::optional<AlertItem> item = alert_();
    if (!item) {
        // Cleared from code while it shows: the alert goes too.
        if (auto shown = shown_.lock()) shown->dismiss(false);
        shownId_.clear();
        return;
    }
    // The same identifier with a live alert means it is already showing; a new identifier always
    // gets a new alert.
    if (item->id == shownId_ && !shown_.expired()) return;
    ViewController* from = presenter();
    // With no screen to present from, shownId_ is left unchanged, so a later update tries again.
    if (!from) return;
    shownId_ = item->id;
    auto alert =
        AlertController::alertControllerWithTitle(item->title, item->message, AlertController::Style::Alert);
    std::weak_ptr<bool> alive = alive_;
    alert->addAction(AlertAction::actionWithTitle(item->buttonTitle, AlertAction::Style::Default,
                                                  [this, alive](AlertAction&) {
                                                      if (!alive.lock()) return;
                                                      // The tap has closed it already.
                                                      shown_.reset();
                                                      shownId_.clear();
                                                      // Clearing the binding after the tap means the next
                                                      // update sees no item and has nothing to dismiss.
                                                      alert_.set(std::nullopt);
                                                  }));
    shown_ = alert;
    from->present(alert, true);
}

}  // namespace tickora
