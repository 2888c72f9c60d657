// Hands the main screen's window's key presses to its keyboard commands: a key
// with its modifiers becomes the command table's input (Ctrl is the design's
// Command, Alt its Control; a key with Meta is the desktop's own) and, when a
// command matches and commands may be used now, runs it and takes the key.
// Keys meant for a presented screen (an alert, a sheet) or a focused text
// input pass on untouched, except the window's own two, which work whatever is
// shown: Ctrl+Q quits through the application's quit path, F11 toggles full
// screen.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class QKeyEvent;

namespace tickora {

class KeyCommands;

struct KeyPress {
    std::string input;
    std::uint32_t modifiers = 0;
};

// The command table's input and modifiers for a key event; none for keys the
// table has no way to name.
std::optional<KeyPress> keyPressFor(const QKeyEvent& event);
// The pedal port a page turner's key stands for: Page Up 1, Page Down 2.
std::optional<std::int64_t> pageTurnerPortFor(const QKeyEvent& event);

class MainScreenKeyFilter : public QObject {
  public:
    MainScreenKeyFilter(QWidget* screenView, KeyCommands& commands);
    ~MainScreenKeyFilter() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool belongsToScreen(QObject* watched) const;
    // Ctrl+Q and F11 on any widget of the screen's window; answers whether taken.
    bool windowCommand(QObject* watched, QKeyEvent& event);

    QPointer<QWidget> view_;
    KeyCommands& commands_;
};

}  // namespace tickora
