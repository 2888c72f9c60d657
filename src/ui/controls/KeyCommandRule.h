// When keyboard commands may act: the keyboard-shortcut setting is on and the
// user is not typing. Every screen that answers keys asks this one rule (the
// main screen, its tempo keypad, the editors, the library screens), so a key
// typed into a text field never also plays, stops or changes the tempo. The
// first responder is the widget with the keyboard focus. Main thread.
#pragma once

class QWidget;

namespace tickora {

class KeyCommandRule {
  public:
    // True when "kDefault_keyboardShortcutsEnabled" is on and no text input has focus.
    static bool canUseKeyCommands();
    // The widget that has the keyboard focus, or null.
    static QWidget* currentFirstResponder();
    // A line edit (a search bar is one), a text editor or a spin box.
    static bool firstResponderIsTextInput();
};

}  // namespace tickora
