// The developers' test page for the option picker: one section, "Action", over
// the boundary actions, with the chosen action's explanation under it.
#pragma once

#include <memory>

#include "platform/Observable.h"
#include "platform/ui/HostingController.h"
#include "preferences/MoreOptionEnumerations.h"
#include "preferences/views/OptionPicker.h"

namespace tickora {

class TestView : public DeclarativeView, public ObservableObject {
    Q_OBJECT
  public:
    explicit TestView(QWidget* parent = nullptr);

    Published<BoundaryPassedActionType> tempoBoundaryActionType{this, BoundaryPassedActionType::doNothing};
    OptionPicker* picker() const { return picker_; }

  private:
    OptionPicker* picker_;
};

class TestViewInterface {
  public:
    // "Test View", in its own navigation stack with a close button calling `dismiss`.
    static std::shared_ptr<ViewController> maketestView(std::function<void()> dismiss);
};

}  // namespace tickora
