/*
 * Turns key events anywhere in the application into main-screen actions. The filter sits on the
 * whole application, so every widget's key events pass through eventFilter first. Ctrl+Q and F11
 * are checked before anything else. Next it checks whether the key is the screen's to take. Page
 * Up and Page Down become pedal-port notifications. Any other key is translated by keyPressFor and
 * looked up in KeyCommands. Both KeyPress and ShortcutOverride are handled, because Qt sends the
 * override first and a claimed override comes back as a KeyPress.
 */
#include "main/screen/MainScreenKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>

#include "main/state/KeyCommands.h"
#include "main/state/RemoteCommands.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/PresentationLayer.h"
#include "platform/ui/Window.h"
#include "ui/controls/KeyCommandRule.h"

namespace tickora {

std::optional<KeyPress> keyPressFor(const QKeyEvent& event) {
    // The keypad flag is dropped so that keypad digits and arrows match the same commands as the
    // main keys.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods & Qt::MetaModifier) return std::nullopt;
    KeyPress press;
    if (mods & Qt::ShiftModifier) press.modifiers |= kKeyModifierShift;
    if (mods & Qt::ControlModifier) press.modifiers |= kKeyModifierCommand;
    if (mods & Qt::AltModifier) press.modifiers |= kKeyModifierControl;

    const int key = event.key();
    switch (key) {
        case Qt::Key_Left:
            press.input = kKeyInputLeftArrow;
            return press;
        case Qt::Key_Right:
            press.input = kKeyInputRightArrow;
            return press;
        case Qt::Key_Up:
            press.input = kKeyInputUpArrow;
            return press;
        case Qt::Key_Down:
            press.input = kKeyInputDownArrow;
            return press;
        case Qt::Key_Space:
            press.input = " ";
            return press;
        case Qt::Key_Backspace:
            press.input = kKeyInputBackspace;
            return press;
        // With Shift the keyboard reports the shifted character; the table names the key.
        case Qt::Key_Plus:
            press.input = "=";
            return press;
        case Qt::Key_Underscore:
            press.input = "-";
            return press;
        case Qt::Key_Minus:
            press.input = "-";
            return press;
        case Qt::Key_Equal:
            press.input = "=";
            return press;
        default:
            break;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        // Qt's codes for 0–9 and A–Z equal their ASCII characters, so 'a' and Shift+'a' both give
        // "A"; Shift stays only in the modifiers.
        press.input = std::string(1, static_cast<char>(key));
        return press;
    }
    return std::nullopt;
}

std::optional<std::int64_t> pageTurnerPortFor(const QKeyEvent& event) {
    // Any modifier other than the keypad flag (even Shift) means the key is not a pedal's.
    if (event.modifiers() & ~Qt::KeypadModifier) return std::nullopt;
    if (event.key() == Qt::Key_PageUp) return 1;
    if (event.key() == Qt::Key_PageDown) return 2;
    return std::nullopt;
}

MainScreenKeyFilter::MainScreenKeyFilter(QWidget* screenView, KeyCommands& commands)
    : view_(screenView), commands_(commands) {
    // Installed on the application rather than the view, so keys sent to any focused widget in any
    // window pass through here.
    qApp->installEventFilter(this);
}

MainScreenKeyFilter::~MainScreenKeyFilter() {
    // qApp is null once the QApplication is gone, so a filter outliving it skips removal.
    if (qApp) qApp->removeEventFilter(this);
}

// Keys reach the screen while it is in the window and nothing is presented over
// it, or only what opened by itself and the user has not turned to (clicked
// into) yet: the first Space after the launch still plays.
bool MainScreenKeyFilter::belongsToScreen(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    // view_ is a QPointer and reads null once the screen's widget is deleted.
    if (!view_ || !widget || !view_->isVisible()) return false;
    QWidget* window = view_->window();
    if (widget->window() != window) return false;
    // Any presented layer the user opened, or any layer containing the widget, keeps the key from
    // the screen.
    if (auto* tickoraWindow = qobject_cast<Window*>(window))
        for (QWidget* layer : tickoraWindow->presentationLayers())
            if (!layer->property(kOpenedByItselfProperty).toBool() || layer == widget || layer->isAncestorOf(widget))
                return false;
    return true;
}

bool MainScreenKeyFilter::windowCommand(QObject* watched, QKeyEvent& event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!view_ || !widget || widget->window() != view_->window()) return false;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool quit = event.key() == Qt::Key_Q && mods == Qt::ControlModifier;
    const bool fullScreen = event.key() == Qt::Key_F11 && mods == Qt::NoModifier;
    if (!quit && !fullScreen) return false;
    // Accepting a ShortcutOverride stops a shortcut from taking Ctrl+Q or F11, so the key comes
    // back as a KeyPress.
    event.accept();
    // The override and auto-repeats are still swallowed, so holding F11 does not flip full screen
    // over and over.
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return true;
    if (quit) {
        // The application's one quit path: what plays stops and is logged, then the saves.
        if (Application* application = Application::sharedApplication()) application->quit();
        return true;
    }
    QWidget* window = view_->window();
    if (window->isFullScreen())
        window->showNormal();
    else
        window->showFullScreen();
    return true;
}

bool MainScreenKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    // Runs before belongsToScreen so that quit and full screen work over alerts and sheets.
    if (windowCommand(watched, *static_cast<QKeyEvent*>(event))) return true;
    if (!belongsToScreen(watched)) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A page-turner pedal's keys are its ports, whatever the key commands say.
    if (const auto port = pageTurnerPortFor(*keyEvent); port && !KeyCommandRule::firstResponderIsTextInput()) {
        // The ShortcutOverride is only claimed; the notification is posted once, on the first real
        // press.
        if (event->type() == QEvent::KeyPress && !keyEvent->isAutoRepeat())
            NotificationCenter::defaultCenter().post(kNC_AirTurnPedalPress, nullptr,
                                                     Value(Dictionary{{kAirTurnPortNumberKey, Value(*port)}}));
        event->accept();
        return true;
    }
    const auto press = keyPressFor(*keyEvent);
    if (!press) return false;
    const auto usable = commands_.keyCommands(false, KeyCommandRule::canUseKeyCommands());
    // When commands may not be used now, the list is empty and every key passes on.
    if (usable.empty()) return false;
    const auto command = commands_.commandFor(press->input, press->modifiers);
    if (!command) return false;
    // Claiming the override keeps a focused button or shortcut from taking the key.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Held keys repeat only tempo up/down; other repeats are consumed without running again, so a
    // held Space toggles play once.
    if (keyEvent->isAutoRepeat() && command->action != KeyAction::keyboardIncTempo &&
        command->action != KeyAction::keyboardDecTempo)
        return true;
    commands_.perform(*command);
    return true;
}

}  // namespace tickora
