// Feeds the platform's picker wheels from lists of row titles and hands each
// wheel's resting row to a callback: the number and time pickers are built on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/PickerView.h"

namespace tickora {

class OptionWheels : public PickerViewDataSource, public PickerViewDelegate {
  public:
    using Selected = std::function<void(int component, int row)>;

    OptionWheels(std::vector<std::vector<std::string>> titles, Selected selected)
        : titles_(std::move(titles)), selected_(std::move(selected)) {}

    // Every wheel `width` pixels wide; a negative width shares the picker's width.
    void setComponentWidth(double width) { width_ = width; }

    int numberOfComponents(PickerView&) override { return int(titles_.size()); }
    int numberOfRowsInComponent(PickerView&, int component) override {
        return int(titles_[std::size_t(component)].size());
    }
    std::string titleForRow(PickerView&, int row, int component) override {
        return titles_[std::size_t(component)][std::size_t(row)];
    }
    void didSelectRow(PickerView&, int row, int component) override {
        if (selected_) selected_(component, row);
    }
    double widthForComponent(PickerView&, int) override { return width_; }

  private:
    std::vector<std::vector<std::string>> titles_;
    Selected selected_;
    double width_ = -1;
};

}  // namespace tickora
