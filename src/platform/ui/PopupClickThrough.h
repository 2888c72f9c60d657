// The click that closes a menu (a QMenu) also reaches what lies under it, as on the
// desktops the program runs on. Qt replays such a press only when the window
// system granted the menu its pointer and keyboard grab, which X servers without
// a window manager, some window managers and the offscreen platform do not: the
// press closed the menu and went nowhere, so the first click after a menu
// seemed lost. This filter replays that press itself, every time, and stops Qt's
// own replay so a press is never delivered twice. A press on the button that
// opened the menu is not replayed: it closes the menu rather than opening it again.
#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

namespace tickora {

class PopupClickThrough : public QObject {
  public:
    // Installs the filter on the application once; later calls do nothing.
    static void install();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

  private:
    struct Press {
        QPoint global;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        quint64 timestamp;
        // The button of the menu; a press on it is not replayed.
        QObject* opener;
        // The window system sent the release before the replay ran (a fast click).
        bool released = false;
    };
    void replay();

    std::optional<Press> pending_;
};

}  // namespace tickora
