// Random input for the real window: clicks, double clicks, right clicks,
// drags, wheel turns, key presses, menu choices and Escape now and then, sent to
// whatever is on screen (an open menu first, then a modal dialog, else the
// program's windows), weighted towards visible buttons and rows. It never
// chooses to quit. Each action is recorded before it is sent.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/monkey/ActionLog.h"

namespace tickora::monkey {

class WindowMonkey {
  public:
    WindowMonkey(std::uint64_t seed, ActionLog& log);

    // Sends one action; false when there was nothing on screen to act on.
    bool step();

    // The screens seen so far: the kinds of window, dialog, menu and sheet.
    const std::set<std::string>& screensReached() const { return screens_; }
    std::uint64_t actionsSent() const { return sent_; }
    // Notes what is on screen now among the screens reached.
    void noteScreens(const std::string& extra = {});

  private:
    QWidget* root();
    std::vector<QWidget*> candidates(QWidget* root, bool preferButtons);
    QWidget* pickWidget(QWidget* root);
    QPoint pointIn(QWidget* widget);
    std::string describe(QWidget* widget) const;
    void record(const std::string& what, QWidget* widget);

    void click(QWidget* root);
    void doubleClick(QWidget* root);
    void rightClick(QWidget* root);
    void drag(QWidget* root);
    void wheel(QWidget* root);
    void keyPress(QWidget* root);
    void escape(QWidget* root);
    void menuChoice();

    std::mt19937_64 random_;
    ActionLog& log_;
    std::set<std::string> screens_;
    std::uint64_t sent_ = 0;
};

// Whether a control's text asks to end the program (the monkey leaves those alone).
bool quitsTheProgram(const std::string& text);
// The menu open on screen, also one the offscreen display does not report as
// the active popup: while it is open, input goes to it, as a user's would.
QWidget* openMenu();

}  // namespace tickora::monkey
