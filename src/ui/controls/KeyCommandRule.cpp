/*
 * Allows key commands only when the shortcut setting is on and the focus widget is not a line
 * edit, text edit, plain text edit or spin box.
 */
#include "ui/controls/KeyCommandRule.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "preferences/Prefs.h"

namespace tickora {

bool KeyCommandRule::canUseKeyCommands() {
    // The setting is read first: while it is off, no probe runs.
    if (!Prefs::isKeyboardShortcutsEnabled()) return false;
    return !firstResponderIsTextInput();
}

QWidget* KeyCommandRule::currentFirstResponder() {
    return QApplication::focusWidget();
}

bool KeyCommandRule::firstResponderIsTextInput() {
    QWidget* responder = currentFirstResponder();
    // With no focus widget every cast yields null, so keys are allowed.
    return qobject_cast<QLineEdit*>(responder) || qobject_cast<QTextEdit*>(responder) ||
           qobject_cast<QPlainTextEdit*>(responder) || qobject_cast<QAbstractSpinBox*>(responder);
}

}  // namespace tickora
