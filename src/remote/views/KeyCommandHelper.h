// Hardware-keyboard commands for screens that offer them as shortcuts: a key
// as the design names it ("UIKeyInputLeftArrow", "\b", "t") with the design's
// modifier flags becomes a Qt shortcut on the screen's widget, titled with the
// command's title (what a shortcut list or a menu shows). The phone keyboard's
// Command is Ctrl here, its Control and Option are Alt. A command acts only
// while keyboard commands may act (the setting is on and no text is typed).
// Main thread.
#pragma once

#include <QKeySequence>

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QWidget;

namespace tickora {

class KeyCommandHelper {
  public:
    // The command, owned by and added to `owner`; it fires while `owner` or one
    // of its children has the focus. Null for a key no keyboard has.
    static QAction* createCommandWithInput(const std::string& input, std::uint32_t modifierFlags,
                                           std::function<void()> action, const std::string& title,
                                           QWidget* owner);
    // The desktop's key sequence; empty for an unknown key.
    static QKeySequence keySequenceFor(const std::string& input, std::uint32_t modifierFlags);
};

}  // namespace tickora
