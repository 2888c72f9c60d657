/*
 * Two wheel pickers, each kept in step with its own view model. The delay picker shows one wheel
 * of division options. The marker picker shows an "every N" number wheel, a reusable division
 * picker bound to the model, and a caption. Each view observes its model: refresh selects the
 * model's row and, for the marker picker, updates the caption. A wheel choice writes straight back
 * to the model. The interface functions wrap a completion in a new model and put the view in a
 * PickerHostingController, which tells the model when it disappears.
 */
#include "rhythm/tools/views/DelayAndMarkerPickers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "preferences/views/ReusablePickerView.h"

namespace tickora {

namespace {

// This is the minimum height of each wheel.
constexpr int kWheelHeight = 180;
// "Division" and the longest division's title side by side.
constexpr int kDivisionMinimumWidth = 240;

// Plain text keeps names from being read as rich text, and the placeholder role gives the label
// the dimmer secondary colour.
QLabel* secondaryLabel(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

}  // namespace

// ---------------------------------------------------------------- delay picker

DelayPickerView::DelayPickerView(std::shared_ptr<DelayPickerViewModel> viewModel, QWidget* parent)
    : DeclarativeView(parent), viewModel_(std::move(viewModel)) {
    setObjectName("delayPickerView");
    // The stretches above and below keep the title and the wheel vertically centred.
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    title_ = secondaryLabel(DelayPickerViewModel::kTitle, this);
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    picker_ = new PickerView(this);
    picker_->setObjectName("delayPicker");
    picker_->setMinimumHeight(kWheelHeight);
    // The view supplies its own rows and handles its own selections, which is why the picker
    // methods below ignore the component.
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    column->addWidget(picker_);
    column->addStretch(1);
    observe(*viewModel_);
    // Observing first and then refreshing puts the wheel on the model's initial value.
    refreshNow();
}

void DelayPickerView::refresh() {
    const int row = static_cast<int>(viewModel_->divisionType());
    // The wheel is moved only when it disagrees with the model, so a refresh after the user's own
    // choice leaves the wheel alone.
    if (picker_->selectedRowInComponent(0) != row) picker_->selectRow(row, 0, false);
}

int DelayPickerView::numberOfRowsInComponent(PickerView&, int) {
    return static_cast<int>(DelayPickerViewModel::pickerOptions().size());
}

std::string DelayPickerView::titleForRow(PickerView&, int row, int) {
    // at() throws for a row outside the options.
    return DelayPickerViewModel::pickerOptions().at(std::size_t(row));
}

void DelayPickerView::didSelectRow(PickerView&, int row, int) {
    // The row number is the division's index in pickerOptions, matching the cast in refresh.
    viewModel_->divisionType = row;
}

// ---------------------------------------------------------------- marker picker

MarkerPickerView::MarkerPickerView(std::shared_ptr<MarkerPickerViewModel> viewModel, QWidget* parent)
    : DeclarativeView(parent), viewModel_(std::move(viewModel)) {
    setObjectName("markerPickerView");
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    auto* markEvery = secondaryLabel(MarkerPickerViewModel::kMarkEveryTitle, this);
    QFont headline = markEvery->font();
    headline.setBold(true);
    // Only the "Mark every" headline is bold at 13 pt; the other labels keep the secondary style.
    headline.setPointSizeF(13);
    markEvery->setFont(headline);
    row->addWidget(markEvery);
    numbers_ = new PickerView(this);
    numbers_->setObjectName("markerNumberPicker");
    numbers_->setMinimumHeight(kWheelHeight);
    numbers_->setMinimumWidth(70);
    numbers_->setDataSource(this);
    numbers_->setDelegate(this);
    row->addWidget(numbers_);
    // The division picker reads and writes the model's divisionType through the binding. It also
    // observes the model, so it updates on its own.
    division_ =
        ReusablePickerView<DivisionType, DefaultPickerStyle>(
            MarkerPickerViewModel::kDivisionTitle, std::string(MarkerPickerViewModel::kDivisionSymbol),
            viewModel_->divisionType.binding(), allCases<DivisionType>(), DefaultPickerStyle())
            .makeBody(this);
    division_->setObjectName("markerDivisionPicker");
    division_->setMinimumWidth(kDivisionMinimumWidth);
    division_->observe(*viewModel_);
    // A stretch of 1 gives the division picker the width the number wheel does not use.
    row->addWidget(division_, 1);
    column->addLayout(row);
    caption_ = secondaryLabel("", this);
    caption_->setObjectName("markerCaption");
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setContentsMargins(16, 16, 16, 16);
    column->addWidget(caption_);
    column->addStretch(1);
    observe(*viewModel_);
    refreshNow();
}

void MarkerPickerView::refresh() {
    // Row 0 is kMinNumber, so the number kMinNumber + 3 is row 3.
    const int row = static_cast<int>(viewModel_->selectedNumber() - MarkerPickerViewModel::kMinNumber);
    if (numbers_->selectedRowInComponent(0) != row) numbers_->selectRow(row, 0, false);
    caption_->setText(QString::fromStdString(viewModel_->captionText()));
}

int MarkerPickerView::numberOfRowsInComponent(PickerView&, int) {
    // The range includes both ends, hence the + 1.
    return static_cast<int>(MarkerPickerViewModel::kMaxNumber - MarkerPickerViewModel::kMinNumber + 1);
}

std::string MarkerPickerView::titleForRow(PickerView&, int row, int) {
    return std::to_string(row + MarkerPickerViewModel::kMinNumber);
}

void MarkerPickerView::didSelectRow(PickerView&, int row, int) {
    // Inverse of refresh: the row plus kMinNumber is the chosen number.
    viewModel_->selectedNumber = row + MarkerPickerViewModel::kMinNumber;
}

// ---------------------------------------------------------------- hosting

void PickerHostingController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // The callback is optional and is called after the base class has handled the disappearance.
    if (disappeared_) disappeared_();
}

std::shared_ptr<HostingController> DelayPickerViewInterface::makeViewWithDivisionType(
    std::int64_t divisionType, std::function<void(std::int64_t)> completion) {
    auto model = std::make_shared<DelayPickerViewModel>(
        divisionType, [completion = std::move(completion)](DivisionType type) {
            if (completion) completion(static_cast<std::int64_t>(type));
        });
    auto* view = new DelayPickerView(model);
    // The disappear callback holds its own copy of the model's shared_ptr, so the model lives at
    // least as long as the hosting controller.
    return std::make_shared<PickerHostingController>(view, [model] { model->viewDidDisappear(); });
}

std::shared_ptr<HostingController> MarkerPickerViewViewInterface::makeViewWithDivisionType(
    std::int64_t divisionType, std::int64_t everyX,
    std::function<void(std::int64_t, std::int64_t)> completion) {
    auto model = std::make_shared<MarkerPickerViewModel>(
        divisionType, everyX, [completion = std::move(completion)](DivisionType type, std::int64_t number) {
            // Passes both the division, as int64, and the chosen "every" number to the caller.
            if (completion) completion(static_cast<std::int64_t>(type), number);
        });
    auto* view = new MarkerPickerView(model);
    // The hosting is the same as for the delay picker: the model hears of the disappearance
    // through its viewDidDisappear.
    return std::make_shared<PickerHostingController>(view, [model] { model->viewDidDisappear(); });
}

}  // namespace tickora
