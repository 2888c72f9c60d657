// The window's side of the queue of greetings (the sheets and notices that open
// by themselves): the window is busy while it presents a screen or shows a
// popup menu, and after a greeting opens the keyboard returns to the screen the
// window shows, so that the user's next key press (Space for the metronome)
// still reaches it.
//
// A greeting often presents a turn of the main queue after it was opened (an
// alert is put up from the main queue): the window watches for that layer for
// a moment, marks it as opened by itself when it comes, and counts as busy
// until then, so a second greeting cannot open beside the first.
#pragma once

#include <QObject>
#include <QPointer>

#include "platform/DispatchTimer.h"
#include "platform/GreetingQueue.h"

namespace tickora {

class Window;

class WindowGreetings : public QObject, public GreetingQueuePort {
  public:
    // How long an opened greeting may take to show its layer.
    static constexpr double kLayerWaitSeconds = 1.0;

    // Becomes the queue's port until it is destroyed.
    explicit WindowGreetings(Window& window);
    ~WindowGreetings() override;
    WindowGreetings(const WindowGreetings&) = delete;
    WindowGreetings& operator=(const WindowGreetings&) = delete;

    bool showsSomething() const override;
    void returnKeyboardToMainScreen() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Marks the layers shown now as the greeting's; answers whether there were any.
    bool markLayersOpenedByItself();
    // The screen the window shows takes the keyboard back, once the greeting's
    // own appearance (which focuses it) is over.
    void giveKeyboardBackSoon();
    void stopAwaitingLayer();

    QPointer<Window> window_;
    bool awaitingLayer_ = false;
    CancelToken awaitEnd_;
};

}  // namespace tickora
