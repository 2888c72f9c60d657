// The window's side of the queue of greetings (the sheets and notices that open
// by themselves): the window is busy while it presents a screen or shows a
// popup menu, and after a greeting opens the keyboard returns to the screen the
// window shows, so that the user's next key press (Space for the metronome)
// still reaches it.
#pragma once

#include <QPointer>

#include "platform/GreetingQueue.h"

namespace tickora {

class Window;

class WindowGreetings : public GreetingQueuePort {
  public:
    // Becomes the queue's port until it is destroyed.
    explicit WindowGreetings(Window& window);
    ~WindowGreetings() override;
    WindowGreetings(const WindowGreetings&) = delete;
    WindowGreetings& operator=(const WindowGreetings&) = delete;

    bool showsSomething() const override;
    void returnKeyboardToMainScreen() override;

  private:
    QPointer<Window> window_;
};

}  // namespace tickora
