/*
 * Turns a design key name plus modifier flags into a Qt key sequence, and wraps it in a QAction on
 * a widget. keySequenceFor first looks the input up among the named keys. Otherwise it accepts a
 * single printable ASCII character, then maps the flags onto Qt modifiers. createCommandWithInput
 * builds the action from that sequence and checks KeyCommandRule each time the action fires.
 */
#include "remote/views/KeyCommandHelper.h"

#include <QAction>
#include <QWidget>

#include <map>

#include "main/state/KeyCommands.h"
#include "ui/controls/KeyCommandRule.h"

namespace tickora {

namespace {

// The named keys of the design; every other input is one printable character.
const std::map<std::string, Qt::Key>& namedKeys() {
    // Built on first call. Space and the control characters are listed here because the
    // single-character branch excludes them.
    static const std::map<std::string, Qt::Key> keys = {
        {kKeyInputLeftArrow, Qt::Key_Left},
        {kKeyInputRightArrow, Qt::Key_Right},
        {kKeyInputUpArrow, Qt::Key_Up},
        {kKeyInputDownArrow, Qt::Key_Down},
        {"UIKeyInputEscape", Qt::Key_Escape},
        {"UIKeyInputPageUp", Qt::Key_PageUp},
        {"UIKeyInputPageDown", Qt::Key_PageDown},
        {"UIKeyInputHome", Qt::Key_Home},
        {"UIKeyInputEnd", Qt::Key_End},
        {"\b", Qt::Key_Backspace},
        {"\x7f", Qt::Key_Delete},
        {"\r", Qt::Key_Return},
        {"\t", Qt::Key_Tab},
        {" ", Qt::Key_Space},
    };
    return keys;
}

}  // namespace

QKeySequence KeyCommandHelper::keySequenceFor(const std::string& input, std::uint32_t flags) {
    int key = 0;
    if (const auto named = namedKeys().find(input); named != namedKeys().end()) {
        key = named->second;
    } else if (input.size() == 1 && input[0] > ' ' && input[0] < 0x7f) {
        // Qt names printable keys by their upper-case character.
        key = QChar(input[0]).toUpper().unicode();
    } else {
        // Input such as "ab", or an empty string, gives an empty sequence, which
        // createCommandWithInput turns into null.
        return {};
    }
    Qt::KeyboardModifiers modifiers;
    if (flags & kKeyModifierShift) modifiers |= Qt::ShiftModifier;
    if (flags & kKeyModifierCommand) modifiers |= Qt::ControlModifier;
    // Control and Option both map to Alt, so a sequence cannot tell them apart.
    if (flags & (kKeyModifierControl | kKeyModifierOption)) modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

QAction* KeyCommandHelper::createCommandWithInput(const std::string& input, std::uint32_t modifierFlags,
                                                  std::function<void()> action, const std::string& title,
                                                  QWidget* owner) {
    const QKeySequence sequence = keySequenceFor(input, modifierFlags);
    // With no owner, nothing is created.
    if (sequence.isEmpty() || !owner) return nullptr;
    auto* command = new QAction(QString::fromStdString(title), owner);
    command->setShortcut(sequence);
    // The shortcut acts only while the focus is inside `owner`.
    command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(command, &QAction::triggered, owner, [action = std::move(action)] {
        // The rule is checked when the action fires, not when it is created. A null action does
        // nothing.
        if (action && KeyCommandRule::canUseKeyCommands()) action();
    });
    owner->addAction(command);
    return command;
}

}  // namespace tickora
