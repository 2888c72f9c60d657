/*
 * Builds the shared action and configuration objects, picks an action's background colour, and
 * runs an action by passing a completion to its handler.
 */
#include "platform/ui/SwipeActions.h"

#include "platform/ui/Color.h"

namespace tickora {

std::shared_ptr<ContextualAction> ContextualAction::contextualActionWithStyle(Style style, std::string title,
                                                                              Handler handler) {
    auto action = std::make_shared<ContextualAction>();
    action->style = style;
    action->title = std::move(title);
    action->handler_ = std::move(handler);
    return action;
}

QColor ContextualAction::effectiveBackgroundColor() const {
    if (backgroundColor.isValid()) return backgroundColor;
    // An explicit colour wins; otherwise destructive actions are red and the rest grey.
    return isDestructive() ? Color::systemRed() : Color::systemGray();
}

void ContextualAction::perform(QWidget* sourceView, std::function<void(bool)> completion) {
    // An empty completion becomes a no-op so the handler can always call it. An action without a
    // handler reports false at once.
    if (!completion) completion = [](bool) {};
    if (handler_)
        handler_(*this, sourceView, std::move(completion));
    else
        completion(false);
}

std::shared_ptr<SwipeActionsConfiguration> SwipeActionsConfiguration::configurationWithActions(
    std::vector<ContextualActionPtr> actions) {
    auto configuration = std::make_shared<SwipeActionsConfiguration>();
    configuration->actions = std::move(actions);
    return configuration;
}

}  // namespace tickora
