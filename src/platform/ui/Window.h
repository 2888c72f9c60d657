// The application's main window: the root screen fills it, and every presented
// screen lives in a layer above it (a dimmed sheet, a popover, an alert or a
// full-screen cover), so presenting never opens another top-level window.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

namespace tickora {

class ViewController;

class Window : public QWidget {
    Q_OBJECT
  public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The most recently shown window that is still alive.
    static Window* keyWindow();

    void setRootViewController(std::shared_ptr<ViewController> root);
    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    // Shows the window and makes its root screen appear.
    void makeKeyAndVisible();

    // The layers of the screens presented now, lowest first.
    std::vector<QWidget*> presentationLayers() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Lets go of every screen presented from `screen` or from the screens it
    // contains, topmost first, each one's view before the screen itself.
    static void letGoOfPresentedScreens(ViewController& screen);

    std::shared_ptr<ViewController> root_;
};

}  // namespace tickora
