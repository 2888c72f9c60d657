// Leaving the event loops that menus, dialogs and drags run inside an action,
// whatever holds them open. Escape first, as a user would; then the popup or
// dialog in front is closed outright; and when a loop runs on with nothing on
// screen (a menu that was opened again inside its own loop forgets the outer
// one, which no hiding ends any more), every loop of the main thread is told to
// end and the run goes on in a fresh one.
#pragma once

#include <QWidget>

#include <string>

namespace tickora::monkey {

class NestedLoops {
  public:
    // How many actions an open menu or dialog gets before the monkey leaves it,
    // and how many tries each way of leaving gets before the next.
    static constexpr int kMostActionsInside = 40;
    static constexpr int kTriesEachWay = 3;

    // Called once for each action: whether the one now due runs inside a
    // nested loop (`depth` actions on the stack, this one counted).
    void noteAction(int depth);
    // Whether the monkey should leave the nested loops now rather than act.
    bool shouldLeave(int depth, bool timeUp) const;
    // One step out, harder with each try; returns what it did, for the log.
    std::string leave(QWidget* fallback);

    // Every loop has been told to end: the main loop returns and is run again.
    bool endedEveryLoop() const { return endedEveryLoop_; }
    // Lets loops run again after every loop was told to end.
    void allowLoopsAgain();

    // How often each way out was taken, for the run's figures.
    int escapes() const { return escapes_; }
    int closes() const { return closes_; }
    int loopsEnded() const { return loopsEnded_; }

  private:
    int actionsInside_ = 0;
    int tries_ = 0;
    bool endedEveryLoop_ = false;
    int escapes_ = 0;
    int closes_ = 0;
    int loopsEnded_ = 0;
};

// What holds the nested loop open: the menu, then the modal dialog, else the
// widget with the keyboard (a drag hears Escape there).
QWidget* frontmostOpen();

}  // namespace tickora::monkey
