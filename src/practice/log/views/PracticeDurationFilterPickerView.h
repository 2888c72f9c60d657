// The page on which the practice log's duration filter is chosen: the filter
// kind ("All Durations", "Longer Than", "Shorter Than") and, unless all
// durations are shown, the hours, minutes and seconds wheels; "Clear" and "Done"
// in the bar. The practice log hears the choice when the page disappears.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/HostingController.h"
#include "practice/log/PracticeDurationFilterPickerViewModel.h"

namespace tickora {

class PracticeDurationFilterPickerView : public DeclarativeView {
  public:
    PracticeDurationFilterPickerView(std::shared_ptr<PracticeDurationFilterPickerViewModel> viewModel,
                                     std::string header, QWidget* parent = nullptr);
    PracticeDurationFilterPickerViewModel& viewModel() { return *viewModel_; }
    // Stored as given and not shown.
    const std::string& header() const { return header_; }
    QWidget* wheels() const { return wheels_; }
    QWidget* kindPicker() const { return kindPicker_; }

  protected:
    void refresh() override;

  private:
    std::shared_ptr<PracticeDurationFilterPickerViewModel> viewModel_;
    std::string header_;
    QWidget* wheels_ = nullptr;
    QWidget* kindPicker_ = nullptr;
};

class PracticeDurationFilterPickerHostingController : public HostingController {
  public:
    PracticeDurationFilterPickerHostingController(
        PracticeDurationFilterPickerView* view, std::shared_ptr<PracticeDurationFilterPickerViewModel> model);
    void viewDidDisappear(bool animated) override;
    PracticeDurationFilterPickerViewModel& viewModel() { return *model_; }

  private:
    std::shared_ptr<PracticeDurationFilterPickerViewModel> model_;
};

class PracticeDurationFilterPickerViewInterface {
  public:
    // `filterType` is the integer of LogLengthFilter; the completion hears the
    // total seconds and the kind as integers.
    static std::shared_ptr<PracticeDurationFilterPickerHostingController> makeViewWithInitialDuration(
        std::int64_t initialDuration, std::int64_t filterType, std::string header,
        std::function<void()> dismiss, std::function<void(std::int64_t, std::int64_t)> completion);
};

}  // namespace tickora
