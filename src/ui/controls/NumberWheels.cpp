/*
 * Shows a list of numbers as a one-column picker wheel tied to an integer binding. Picking a row
 * writes that row's number into the binding, and refresh selects the row that holds the binding's
 * value. clip fixes the picker's size and masks it to rounded corners. PickerViewController places
 * such a picker under a caption and reports only real changes. The interface builds one that
 * offers 1 to kHighestRepeat inside a hosting controller.
 */
#include "ui/controls/NumberWheels.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ui/Color.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

NumberWheel::NumberWheel(Binding<std::int64_t> binding, std::vector<std::int64_t> numbers,
                         const std::string& postText, std::string label, QWidget* parent)
    : DeclarativeView(parent),
      binding_(std::move(binding)),
      numbers_(std::move(numbers)),
      label_(std::move(label)) {
    std::vector<std::string> titles;
    // The titles run parallel to numbers_, so a row index names the same number in both.
    for (std::int64_t number : numbers_) titles.push_back(std::to_string(number));
    wheels_ =
        std::make_unique<OptionWheels>(std::vector<std::vector<std::string>>{titles}, [this](int, int row) {
            // The row indexes numbers_ directly, because the single component has exactly one row
            // per number.
            binding_.set(numbers_[std::size_t(row)]);
            // After the write, the row is selected again from the binding's value, so the wheel
            // shows what the binding now holds.
            refreshNow();
        });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    picker_ = new PickerView(this);
    picker_->setAccessibleName(QString::fromStdString(label_));
    // The picker takes its rows from wheels_ and reports choices to it; wheels_ is owned here
    // through a unique_ptr.
    picker_->setDataSource(wheels_.get());
    picker_->setDelegate(wheels_.get());
    row->addWidget(picker_, 0, Qt::AlignVCenter);
    // The trailing label is created only for non-empty text.
    if (!postText.empty()) {
        postText_ = new QLabel(QString::fromStdString(postText), this);
        postText_->setObjectName("postText");
        setLabelTextColor(postText_, Color::secondaryLabel());
        row->addWidget(postText_, 0, Qt::AlignVCenter);
    }
    // The binding's current value is selected from the start.
    refreshNow();
}

void NumberWheel::refresh() {
    const auto found = std::find(numbers_.begin(), numbers_.end(), binding_());
    // A value that is not among the numbers leaves the wheel's selection unchanged; the
    // reselection is not animated.
    if (found != numbers_.end()) picker_->selectRow(int(found - numbers_.begin()), 0, false);
}

void NumberWheel::clip(std::optional<double> maxWidth, std::optional<double> minHeight,
                       std::optional<double> maxHeight) {
    if (maxWidth) {
        // The maximum width also becomes the wheel column's width, so the rows fit the clipped
        // picker.
        picker_->setMaximumWidth(int(*maxWidth));
        wheels_->setComponentWidth(*maxWidth);
    }
    if (minHeight) picker_->setMinimumHeight(int(*minHeight));
    if (maxHeight) picker_->setMaximumHeight(int(*maxHeight));
    // A missing width or height comes from the picker's size hint; clip(40, nullopt, 70) fixes the
    // picker at 40×70.
    const QSize size(int(maxWidth.value_or(picker_->sizeHint().width())),
                     int(maxHeight.value_or(picker_->sizeHint().height())));
    picker_->setFixedSize(size);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 5, 5);
    // The mask follows a rounded rectangle of radius 5, so the corners outside it are neither
    // drawn nor clickable.
    picker_->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

WheelNumberPicker::WheelNumberPicker(Binding<std::int64_t> binding, std::vector<std::int64_t> dataSource,
                                     const std::string& postText, std::string label, double, double,
                                     QWidget* parent)
    : NumberWheel(std::move(binding), std::move(dataSource), postText, std::move(label), parent) {}

NumberPicker::NumberPicker(Binding<std::int64_t> binding, std::vector<std::int64_t> dataSource,
                           const std::string& postText, std::string label, double maxWidth, double maxHeight,
                           bool, QWidget* parent)
    : NumberWheel(std::move(binding), std::move(dataSource), postText, std::move(label), parent) {
    // Clips to the given width and height, with no minimum height.
    clip(maxWidth, std::nullopt, maxHeight);
}

PickerViewController::PickerViewController(std::function<void(std::int64_t)> action,
                                           std::vector<std::int64_t> options,
                                           std::optional<std::string> aboveText, std::int64_t startNumber,
                                           QWidget* parent)
    : DeclarativeView(parent), action_(std::move(action)), selectedNumber_(startNumber) {
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    caption_ = new QLabel(QString::fromStdString(aboveText.value_or("")), this);
    caption_->setObjectName("aboveText");
    caption_->setAlignment(Qt::AlignCenter);
    column->addWidget(caption_, 0, Qt::AlignHCenter);
    // Each change of the selection is reported; the start value and the dismissal are not.
    Binding<std::int64_t> selection([this] { return selectedNumber_; },
                                    [this](const std::int64_t& number) {
                                        // A write of the number already held stops here, without
                                        // calling the action.
                                        if (number == selectedNumber_) return;
                                        selectedNumber_ = number;
                                        if (action_) action_(number);
                                    });
    // The picker is fixed at 40×70, with no trailing text or label.
    picker_ = new NumberPicker(selection, std::move(options), "", "", 40, 70, false, this);
    column->addWidget(picker_, 0, Qt::AlignHCenter);
}

std::shared_ptr<HostingController> PickerViewControllerInterface::makePickerViewControllerWithAction(
    std::function<void(std::int64_t)> action, const std::string& aboveText, std::int64_t startNumber) const {
    // The options are 1 to kHighestRepeat in order; with a kHighestRepeat of 4, the list would be
    // 1, 2, 3, 4.
    std::vector<std::int64_t> options(kHighestRepeat);
    for (int i = 0; i < kHighestRepeat; ++i) options[std::size_t(i)] = i + 1;
    // The hosting controller is given the newly created view.
    return std::make_shared<HostingController>(
        new PickerViewController(std::move(action), std::move(options), aboveText, startNumber));
}

}  // namespace tickora
