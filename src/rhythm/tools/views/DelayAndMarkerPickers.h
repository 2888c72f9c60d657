// The mixer's two small pickers on screen, each a declarative view over its
// model (DelayAndMarkerPickerModels.h) hosted in a screen that hands the choice
// back as it disappears: the delay picker's wheel of three note values, and the
// marker picker's "Mark Every" row of a count wheel and a division menu with
// its caption. The main screen shows them in a navigation container with a
// close button.
#pragma once

#include <QLabel>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/HostingController.h"
#include "platform/ui/PickerView.h"
#include "preferences/views/OptionPicker.h"
#include "rhythm/tools/DelayAndMarkerPickerModels.h"

namespace tickora {

class DelayPickerView : public DeclarativeView, PickerViewDataSource, PickerViewDelegate {
  public:
    explicit DelayPickerView(std::shared_ptr<DelayPickerViewModel> viewModel, QWidget* parent = nullptr);
    DelayPickerViewModel& viewModel() { return *viewModel_; }
    PickerView* picker() const { return picker_; }
    QLabel* titleLabel() const { return title_; }

  protected:
    void refresh() override;

  private:
    int numberOfRowsInComponent(PickerView&, int) override;
    std::string titleForRow(PickerView&, int row, int) override;
    void didSelectRow(PickerView&, int row, int) override;

    std::shared_ptr<DelayPickerViewModel> viewModel_;
    QLabel* title_;
    PickerView* picker_;
};

class MarkerPickerView : public DeclarativeView, PickerViewDataSource, PickerViewDelegate {
  public:
    explicit MarkerPickerView(std::shared_ptr<MarkerPickerViewModel> viewModel, QWidget* parent = nullptr);
    MarkerPickerViewModel& viewModel() { return *viewModel_; }
    PickerView* numberPicker() const { return numbers_; }
    OptionPicker* divisionPicker() const { return division_; }
    QLabel* captionLabel() const { return caption_; }

  protected:
    void refresh() override;

  private:
    int numberOfRowsInComponent(PickerView&, int) override;
    std::string titleForRow(PickerView&, int row, int) override;
    void didSelectRow(PickerView&, int row, int) override;

    std::shared_ptr<MarkerPickerViewModel> viewModel_;
    PickerView* numbers_;
    OptionPicker* division_;
    QLabel* caption_;
};

// A hosting screen that runs `disappeared` whenever it leaves the screen.
class PickerHostingController : public HostingController {
  public:
    PickerHostingController(QWidget* rootView, std::function<void()> disappeared)
        : HostingController(rootView), disappeared_(std::move(disappeared)) {}
    void viewDidDisappear(bool animated) override;

  private:
    std::function<void()> disappeared_;
};

class DelayPickerViewInterface {
  public:
    // `completion` gets the chosen raw division type when the picker disappears.
    static std::shared_ptr<HostingController> makeViewWithDivisionType(
        std::int64_t divisionType, std::function<void(std::int64_t)> completion);
};

class MarkerPickerViewViewInterface {
  public:
    // `completion` gets the raw division type and the count when the picker disappears.
    static std::shared_ptr<HostingController> makeViewWithDivisionType(
        std::int64_t divisionType, std::int64_t everyX,
        std::function<void(std::int64_t, std::int64_t)> completion);
};

}  // namespace tickora
