// The sheet for entering a duration in hours, minutes and seconds (a song's
// length in the preset and playlist-item editors and the library): a form with a
// header, the three wheels and a footer, and "Cancel", "Reset" and "Done" in the
// navigation bar. Closing it any way but "Cancel" hands the total in seconds to
// the caller's completion, once, as it disappears.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/HostingController.h"
#include "ui/TKStyledCustomViews/GeneralTimePickerViewModel.h"

namespace tickora {

class DurationWheels;

class GeneralTimePickerView : public DeclarativeView {
  public:
    static constexpr std::int64_t kMaximumDuration = 31600;  // the hours wheel offers 0 to 8

    GeneralTimePickerView(std::shared_ptr<GeneralTimePickerViewModel> viewModel, std::string header,
                          std::string footer, QWidget* parent = nullptr);
    GeneralTimePickerViewModel& viewModel() { return *viewModel_; }
    QWidget* wheels() const { return wheels_; }

  protected:
    void refresh() override;

  private:
    std::shared_ptr<GeneralTimePickerViewModel> viewModel_;
    QWidget* wheels_ = nullptr;
};

class GeneralTimePickerHostingController : public HostingController {
  public:
    GeneralTimePickerHostingController(GeneralTimePickerView* view,
                                       std::shared_ptr<GeneralTimePickerViewModel> model);
    void viewDidDisappear(bool animated) override;
    GeneralTimePickerViewModel& viewModel() { return *model_; }

  private:
    std::shared_ptr<GeneralTimePickerViewModel> model_;
};

class GeneralTimePickerViewInterface {
  public:
    static std::shared_ptr<GeneralTimePickerHostingController> makeViewWithInitialDuration(
        std::int64_t initialDuration, std::string header, std::string footer, std::function<void()> dismiss,
        std::function<void(std::int64_t)> completion);
};

}  // namespace tickora
