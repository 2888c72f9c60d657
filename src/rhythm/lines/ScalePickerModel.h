// The scale picker's rules without its widgets: a table of the twelve keys
// beside the table of scales, dividers that cannot be chosen, the label
// "<key> <scale>" (or "OFF"), and the scale heard once both are chosen. The
// keyboard panel (ScalePickerViewControllerDelegate) applies what is chosen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class ScalePickerViewControllerDelegate {
  public:
    virtual ~ScalePickerViewControllerDelegate() = default;
    virtual void setScaleWithKey(std::int64_t key, std::int64_t scale, bool playingSounds) = 0;
    virtual void hideScalePicker() = 0;
};

class ScalePickerModel {
  public:
    static constexpr double kRowHeight = 20;
    static constexpr double kDividerHeight = 1;
    static constexpr double kListenDelay = 0.1;
    static constexpr const char* kOff = "OFF";
    static constexpr const char* kDividerMark = "___";
    static constexpr const char* kCellIdentifier = "eventCell";

    // `scales` is the scale table: [name, [offsets]] per row.
    explicit ScalePickerModel(const Array& scales);
    void setDelegate(ScalePickerViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    // Runs `task` after `seconds`; the main queue when empty.
    void setAfter(std::function<void(double, std::function<void()>)> after) { after_ = std::move(after); }

    static const std::array<const char*, 12>& listOfKeys();
    const std::vector<std::string>& listOfScales() const { return listOfScales_; }
    bool isDivider(std::size_t row) const;
    double heightForScaleRow(std::size_t row) const { return isDivider(row) ? kDividerHeight : kRowHeight; }

    void setKey(std::int64_t key, std::int64_t scale);
    std::int64_t keyIndex() const { return keyIndex_; }
    std::int64_t scaleIndex() const { return scaleIndex_; }
    // A row picked; false when it was a divider (deselected, nothing else).
    bool didSelectKeyRow(std::size_t row);
    bool didSelectScaleRow(std::size_t row);
    std::string currentScaleLabel() const;
    void listenButtonTouched();
    void closeButtonTouched();

  private:
    void afterPick();

    std::vector<std::string> listOfScales_;
    ScalePickerViewControllerDelegate* delegate_ = nullptr;
    std::function<void(double, std::function<void()>)> after_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::int64_t keyIndex_ = 0;
    std::int64_t scaleIndex_ = 0;
    bool keyChosen_ = true;
    bool scaleChosen_ = false;
};

}  // namespace tickora
