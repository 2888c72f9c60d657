/*
 * Shows three picker wheels for hours, minutes and seconds and keeps them in step with three
 * bindings. The widget is each wheel's data source and delegate: refresh moves the wheels to the
 * bound values, and a selection on a wheel writes its row back to that wheel's binding.
 */
#include "ui/TKStyledCustomViews/DurationWheels.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace tickora {

DurationWheels::DurationWheels(std::int64_t maximumDuration, Binding<std::int64_t> hours,
                               Binding<std::int64_t> minutes, Binding<std::int64_t> seconds, QWidget* parent)
    : QWidget(parent),
      maximumHours_(std::max<std::int64_t>(0, maximumDuration / 3600)),
      values_{std::move(hours), std::move(minutes), std::move(seconds)} {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {"h", "m", "s"};
    for (int i = 0; i < 3; ++i) {
        wheels_[i] = new PickerView(this);
        wheels_[i]->setObjectName(QString("durationWheel") + captions[i]);
        wheels_[i]->setDataSource(this);
        wheels_[i]->setDelegate(this);
        wheels_[i]->setFixedHeight(160);
        row->addWidget(wheels_[i], 1);
        row->addWidget(new QLabel(captions[i], this));
    }
    refresh();
}

void DurationWheels::refresh() {
    // A wheel whose binding is unset keeps its current row.
    for (int i = 0; i < 3; ++i)
        if (values_[i]) wheels_[i]->selectRow(int(values_[i]()), 0, false);
}

int DurationWheels::indexOf(const PickerView& picker) const {
    for (int i = 0; i < 3; ++i)
        if (wheels_[i] == &picker) return i;
    // A picker that is none of the three falls back to index 0, the hours wheel.
    return 0;
}

int DurationWheels::numberOfRowsInComponent(PickerView& picker, int) {
    // Minutes and seconds always have 60 rows, 0 to 59; the component argument is ignored.
    return indexOf(picker) == 0 ? int(maximumHours_) + 1 : 60;
}

void DurationWheels::didSelectRow(PickerView& picker, int row, int) {
    const int i = indexOf(picker);
    if (values_[i]) values_[i].set(row);
}

}  // namespace tickora
