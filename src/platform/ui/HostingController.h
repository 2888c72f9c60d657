// The declarative screens: a DeclarativeView is a widget that redraws itself from
// the ObservableObject models it observes (once per turn of the main queue however
// many values changed), and a HostingController presents such a view as a screen.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/Observable.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class DeclarativeView : public QWidget {
    Q_OBJECT
  public:
    explicit DeclarativeView(QWidget* parent = nullptr);

    // Redraws whenever `model` announces a change, for as long as this view lives.
    void observe(ObservableObject& model);
    // Asks for one refresh on the next turn of the main queue.
    void setNeedsRefresh();
    // Rebuilds the view from its models now.
    void refreshNow();
    int refreshCount() const { return refreshCount_; }

  protected:
    // The body: bring the widgets in line with the models.
    virtual void refresh() {}

  private:
    std::vector<Cancellable> observations_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool refreshPending_ = false;
    int refreshCount_ = 0;

  public:
    ~DeclarativeView() override { *alive_ = false; }
};

class HostingController : public ViewController {
  public:
    // Takes ownership of `rootView`.
    explicit HostingController(QWidget* rootView);
    QWidget* rootView() const { return rootView_; }
    // The environment's dismiss action: closes this screen however it was shown.
    std::function<void()> dismissAction();

    void loadView() override;
    void viewWillAppear(bool animated) override;

  private:
    QPointer<QWidget> rootView_;
};

}  // namespace tickora
