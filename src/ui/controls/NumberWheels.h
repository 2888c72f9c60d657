// Pickers of one integer out of a list, shown on a wheel with an optional unit
// text after it, editing a number their owner holds through a binding:
// WheelNumberPicker (the time-signature picker puts two side by side) and
// NumberPicker (rows of a fixed width in a clipped, rounded frame), and the
// repeat picker built on it (PickerViewController, 1 to 64 under a caption).
#pragma once

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/PickerView.h"
#include "ui/controls/OptionWheels.h"

namespace tickora {

class NumberWheel : public DeclarativeView {
  public:
    // The wheel shows the number the binding holds (when it is offered); a turn of
    // the wheel writes the number it rests on.
    void refresh() override;
    PickerView* picker() const { return picker_; }
    QLabel* postTextLabel() const { return postText_; }
    const std::vector<std::int64_t>& dataSource() const { return numbers_; }
    const std::string& label() const { return label_; }

  protected:
    NumberWheel(Binding<std::int64_t> binding, std::vector<std::int64_t> numbers, const std::string& postText,
                std::string label, QWidget* parent);
    // Limits the picker's frame and clips it to a rounded rectangle of radius 5.
    void clip(std::optional<double> maxWidth, std::optional<double> minHeight,
              std::optional<double> maxHeight);

  private:
    Binding<std::int64_t> binding_;
    std::vector<std::int64_t> numbers_;
    std::string label_;
    std::unique_ptr<OptionWheels> wheels_;
    PickerView* picker_;
    QLabel* postText_ = nullptr;
};

class WheelNumberPicker : public NumberWheel {
  public:
    // `maxWidth` and `maxHeight` are accepted and do not change the layout.
    WheelNumberPicker(Binding<std::int64_t> binding, std::vector<std::int64_t> dataSource,
                      const std::string& postText, std::string label, double maxWidth = 0,
                      double maxHeight = 0, QWidget* parent = nullptr);
};

class NumberPicker : public NumberWheel {
  public:
    // `forceWheel` is accepted: every picker here is a wheel.
    NumberPicker(Binding<std::int64_t> binding, std::vector<std::int64_t> dataSource,
                 const std::string& postText, std::string label, double maxWidth, double maxHeight,
                 bool forceWheel = false, QWidget* parent = nullptr);
};

// A caption over a NumberPicker; each newly picked number goes to the action.
class PickerViewController : public DeclarativeView {
  public:
    PickerViewController(std::function<void(std::int64_t)> action, std::vector<std::int64_t> options,
                         std::optional<std::string> aboveText, std::int64_t startNumber,
                         QWidget* parent = nullptr);

    std::int64_t selectedNumber() const { return selectedNumber_; }
    NumberPicker* numberPicker() const { return picker_; }
    QLabel* captionLabel() const { return caption_; }

  private:
    std::function<void(std::int64_t)> action_;
    std::int64_t selectedNumber_;
    QLabel* caption_;
    NumberPicker* picker_;
};

class PickerViewControllerInterface {
  public:
    static constexpr int kHighestRepeat = 64;
    // A new screen with a PickerViewController over 1 to 64; the caller presents it.
    std::shared_ptr<HostingController> makePickerViewControllerWithAction(
        std::function<void(std::int64_t)> action, const std::string& aboveText,
        std::int64_t startNumber) const;
};

}  // namespace tickora
