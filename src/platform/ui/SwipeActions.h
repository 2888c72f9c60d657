// The actions a row reveals when it is swiped sideways. A table asks its delegate
// for them per row and side; the same actions appear in the row's right-click and
// long-press menu, so a desktop user reaches them without a swipe.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tickora {

class ContextualAction {
  public:
    enum class Style { Normal, Destructive };
    // The handler gets the action, the view that showed it (the button, or the
    // table when chosen from a menu) and a completion to call with whether the
    // action was performed; the row closes either way.
    using Handler = std::function<void(ContextualAction& action, QWidget* sourceView,
                                       std::function<void(bool actionPerformed)> completion)>;

    static std::shared_ptr<ContextualAction> contextualActionWithStyle(Style style, std::string title,
                                                                       Handler handler);

    Style style = Style::Normal;
    std::string title;
    std::string image;       // a system-symbol name; empty for none
    QColor backgroundColor;  // invalid: red for destructive, grey otherwise

    bool isDestructive() const { return style == Style::Destructive; }
    QColor effectiveBackgroundColor() const;
    void perform(QWidget* sourceView, std::function<void(bool)> completion = {});

  private:
    Handler handler_;
};
using ContextualActionPtr = std::shared_ptr<ContextualAction>;

class SwipeActionsConfiguration {
  public:
    static std::shared_ptr<SwipeActionsConfiguration> configurationWithActions(
        std::vector<ContextualActionPtr> actions);

    // The first action is the one nearest the swiped edge.
    std::vector<ContextualActionPtr> actions;
    // A swipe across most of the row performs the first action without a tap.
    bool performsFirstActionWithFullSwipe = true;
};
using SwipeActionsConfigurationPtr = std::shared_ptr<SwipeActionsConfiguration>;

}  // namespace tickora
