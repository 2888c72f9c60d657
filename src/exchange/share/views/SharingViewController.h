// Lets a declarative screen present an ordinary screen (the share panel) the
// moment a flag of its model turns true: an empty anchor screen that, on each
// update with the flag set, presents what its closure builds. It never clears
// the flag; the owner does when the presented screen finishes.
#pragma once

#include <functional>
#include <memory>

#include "platform/Observable.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class SharingViewController : public ViewController {
  public:
    using Content = std::function<std::shared_ptr<ViewController>()>;

    SharingViewController(Binding<bool> isPresenting, Content content);

    // Called whenever the screen's inputs change: presents one new screen from
    // this anchor while the flag is set, and does nothing while it is clear.
    void update();
    // Runs update on the next turn of the main queue after each change of `model`.
    void observe(ObservableObject& model);

    void loadView() override;

  private:
    Binding<bool> isPresenting_;
    Content content_;
    Cancellable observation_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
