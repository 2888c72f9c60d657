// Three wheels captioned "h", "m" and "s" that write the picked hours, minutes and
// seconds through bindings: hours from 0 to maximum ÷ 3600, minutes and seconds
// 0 to 59. The stand-in for the shared controls' duration picker.
#pragma once

#include <cstdint>

#include "platform/Observable.h"
#include "platform/ui/PickerView.h"

namespace tickora {

class DurationWheels : public QWidget, private PickerViewDataSource, private PickerViewDelegate {
    Q_OBJECT
  public:
    DurationWheels(std::int64_t maximumDuration, Binding<std::int64_t> hours, Binding<std::int64_t> minutes,
                   Binding<std::int64_t> seconds, QWidget* parent = nullptr);

    PickerView* wheel(int index) const { return wheels_[index]; }
    // Turns the wheels to the bindings' values.
    void refresh();
    // Narrow enough for a phone-sized sheet; the wheels share whatever width there is.
    QSize sizeHint() const override { return QSize(260, 160); }

  private:
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;
    int indexOf(const PickerView& picker) const;

    std::int64_t maximumHours_;
    Binding<std::int64_t> values_[3];
    PickerView* wheels_[3] = {};
};

}  // namespace tickora
