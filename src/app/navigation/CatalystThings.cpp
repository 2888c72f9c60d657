#include "app/navigation/CatalystThings.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

std::string CatalystThings::replaceTapWithClickIfNeededFor(const std::string& text) {
    // The styled views' port carries the wording rule; the shell leaves it in place.
    return AppShellPort::replaceTapWithClickIfNeeded(text);
}

bool CatalystThings::showDoneCancelOnModalPicker() {
    return !DeviceInfo::isIpad();
}

bool CatalystThings::canUseKeyCommands() {
    if (!UserDefaults::standardUserDefaults().boolForKey(kDefault_keyboardShortcutsEnabled)) return false;
    return !firstResponderIsTextInput();
}

QWidget* CatalystThings::currentFirstResponder() {
    return QApplication::focusWidget();
}

bool CatalystThings::firstResponderIsTextInput() {
    QWidget* responder = currentFirstResponder();
    if (!responder) return false;
    return qobject_cast<QLineEdit*>(responder) || qobject_cast<QTextEdit*>(responder) ||
           qobject_cast<QPlainTextEdit*>(responder) || qobject_cast<QAbstractSpinBox*>(responder);
}

DismissDoneButton::DismissDoneButton(std::function<void()> dismiss, QWidget* parent)
    : QPushButton(QStringLiteral("Done"), parent) {
    connect(this, &QPushButton::clicked, this, [dismiss = std::move(dismiss)] {
        if (dismiss) dismiss();
    });
}

}  // namespace tickora
