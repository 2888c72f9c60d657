// Where the desktop build answers differently from a touch device: this is the
// desktop build, help texts say "click" where they would say "tap", and keyboard
// commands act only while the user is not typing. The first responder is the
// widget that has the keyboard focus.
#pragma once

#include <QPushButton>

#include <functional>
#include <string>

#include "ui/controls/KeyCommandRule.h"

namespace tickora {

class CatalystThings {
  public:
    static bool isCatalyst() { return true; }
    // "Tap here to view" → "Click here to view".
    static std::string replaceTapWithClickIfNeededFor(const std::string& text);
    // Modal pickers bring their own Done and Cancel buttons on phones only.
    static bool showDoneCancelOnModalPicker();
    // The one key-command rule of every screen (KeyCommandRule), by this name too.
    static bool canUseKeyCommands() { return KeyCommandRule::canUseKeyCommands(); }
    static QWidget* currentFirstResponder() { return KeyCommandRule::currentFirstResponder(); }
    static bool firstResponderIsTextInput() { return KeyCommandRule::firstResponderIsTextInput(); }
};

// A "Done" button that closes the screen showing it.
class DismissDoneButton : public QPushButton {
  public:
    explicit DismissDoneButton(std::function<void()> dismiss, QWidget* parent = nullptr);
};

}  // namespace tickora
