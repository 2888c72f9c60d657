/*
 * Builds the time-signature picker in three layers that pass data down through bindings and
 * control up through callbacks. TimeSigPicker lays out two number wheels with a slash, each wheel
 * reading and writing one integer binding. TimeSigPickerView adds the compound button and optional
 * Cancel and Done around those wheels. It binds the wheels to the model's top and bottom
 * selections, so turning a wheel changes the model directly. TimeSignaturePickerViewController
 * creates that model with callbacks that forward to a weakly held delegate, then hosts the view. A
 * controller has no model until addHostedViewWithDelegate runs, and instantiateWithDelegate makes
 * that call for the caller.
 */
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "preferences/Preferences.h"

namespace tickora {

namespace {

// Counts up from 1 to `last` inclusive, so oneTo(3) gives {1, 2, 3}, and any `last` below 1 gives
// an empty list.
std::vector<std::int64_t> oneTo(std::int64_t last) {
    std::vector<std::int64_t> numbers;
    for (std::int64_t n = 1; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

}  // namespace

// ---------------------------------------------------------------- the wheels

TimeSigPicker::TimeSigPicker(Binding<std::int64_t> topBinding, Binding<std::int64_t> bottomBinding,
                             bool includeIrregularDenominators, std::vector<std::int64_t> topNumbers,
                             QWidget* parent)
    : DeclarativeView(parent) {
    setObjectName("timeSigPicker");
    // An empty list from the caller becomes 1 to 64, so the top wheel always has rows.
    if (topNumbers.empty()) topNumbers = oneTo(64);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The stretches on both sides, together with the one added after the bottom wheel, keep the
    // wheels and slash centred at their fixed maximum size.
    row->addStretch(1);
    // The top bindings and numbers are moved into the wheel here and are not touched again
    // afterwards.
    top_ = new WheelNumberPicker(std::move(topBinding), std::move(topNumbers), "", "Top", kWheelMaxWidth,
                                 kWheelMaxHeight, this);
    top_->setObjectName("topWheel");
    auto* slash = new QLabel("/", this);
    slash->setObjectName("timeSigSlash");
    bottom_ = new WheelNumberPicker(std::move(bottomBinding), bottomNumbers(includeIrregularDenominators), "",
                                    "Bottom", kWheelMaxWidth, kWheelMaxHeight, this);
    bottom_->setObjectName("bottomWheel");
    row->addWidget(top_);
    row->addWidget(slash);
    row->addWidget(bottom_);
    row->addStretch(1);
}

std::vector<std::int64_t> TimeSigPicker::bottomNumbers(bool includeIrregularDenominators) {
    // The irregular list adds 3, 5, 6, 7, 9, 10 and 12 to the four powers of two.
    if (includeIrregularDenominators) return {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16};
    return {2, 4, 8, 16};
}

// Makes both wheels show their bindings' current values at once.
void TimeSigPicker::refresh() {
    top_->refreshNow();
    bottom_->refreshNow();
}

// ---------------------------------------------------------------- the full picker

TimeSigPickerView::TimeSigPickerView(std::shared_ptr<TimeSigPickerViewModel> vm, QWidget* parent)
    : DeclarativeView(parent), vm_(std::move(vm)) {
    setObjectName("timeSigPickerView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    // The compound button is always created; refresh decides whether it is shown and what it says.
    compound_ = new QPushButton(this);
    compound_->setObjectName("compoundButton");
    connect(compound_, &QPushButton::clicked, this, [this] { vm_->compoundButtonPressed(); });
    column->addWidget(compound_, 0, Qt::AlignHCenter);
    // The wheels are bound to the model's selections. Irregular bottoms come from the model's
    // options and the top rows come from the model's own list.
    picker_ = new TimeSigPicker(vm_->topSelection.binding(), vm_->bottomSelection.binding(),
                                vm_->options().allowIrregularDenominators, TimeSigPickerViewModel::topWheelNumbers(),
                                this);
    picker_->setMinimumSize(kMinimumPickerWidth, kMinimumPickerHeight);
    column->addWidget(picker_, 1);
    // Without this option, done_ and cancel_ stay null and their accessors return null.
    if (vm_->options().showDoneCancelButtons) {
        buttons_ = new QWidget(this);
        auto* row = new QHBoxLayout(buttons_);
        row->setContentsMargins(8, 4, 8, 4);
        cancel_ = new QPushButton("Cancel", buttons_);
        cancel_->setObjectName("Cancel");
        done_ = new QPushButton("Done", buttons_);
        done_->setObjectName("Done");
        row->addWidget(cancel_);
        row->addStretch(1);
        row->addWidget(done_);
        // Done and Cancel close the picker, which frees this view and its model
        // while the model's answer still runs: the call holds the model alive.
        connect(cancel_, &QPushButton::clicked, this, [this] {
            const auto model = vm_;
            model->cancel();
        });
        connect(done_, &QPushButton::clicked, this, [this] {
            const auto model = vm_;
            model->done();
        });
        column->addWidget(buttons_);
    }
    // After observing the model, the view refreshes once so the first state is shown before any
    // change arrives.
    observe(*vm_);
    refreshNow();
}

// Reads the button's visibility and title from the model on every refresh, then refreshes the
// wheels.
void TimeSigPickerView::refresh() {
    compound_->setVisible(vm_->showCompoundButton());
    compound_->setText(QString::fromStdString(vm_->compoundButtonTitle()));
    picker_->refreshNow();
}

// ---------------------------------------------------------------- the hosting screen

std::shared_ptr<TimeSignaturePickerViewController> TimeSignaturePickerViewController::instantiateFromStoryboard() {
    // The result has no model and no hosted view yet, so setTimeSigWithTop does nothing on it
    // until addHostedViewWithDelegate has run.
    return std::make_shared<TimeSignaturePickerViewController>();
}

std::shared_ptr<TimeSignaturePickerViewController> TimeSignaturePickerViewController::instantiateWithDelegate(
    std::weak_ptr<TimeSignaturePickerViewControllerDelegate> delegate, std::int64_t top, std::int64_t bottom,
    std::int64_t initiatingMet, bool allowCompoundButton, bool showDoneCancelButtons) {
    // Creation comes first because the hosted view is added to the new controller.
    auto controller = instantiateFromStoryboard();
    controller->addHostedViewWithDelegate(std::move(delegate), top, bottom, initiatingMet, allowCompoundButton,
                                          showDoneCancelButtons);
    return controller;
}

void TimeSignaturePickerViewController::addHostedViewWithDelegate(
    std::weak_ptr<TimeSignaturePickerViewControllerDelegate> delegate, std::int64_t top, std::int64_t bottom,
    std::int64_t initiatingMet, bool allowCompoundButton, bool showDoneCancelButtons) {
    TimeSigPickerViewModel::Options options;
    // The controller never offers irregular bottoms, whatever the caller wants.
    options.allowIrregularDenominators = false;
    options.allowCompoundButton = allowCompoundButton;
    options.showDoneCancelButtons = showDoneCancelButtons;
    // Each callback locks the weak delegate and does nothing once it is gone. The finish callback
    // ignores the model's third value and reports the `initiatingMet` captured here instead.
    vm_ = std::make_shared<TimeSigPickerViewModel>(
        top, bottom,
        [delegate](std::int64_t t, std::int64_t b) {
            if (auto d = delegate.lock()) d->timeSigChangedToTop(t, b);
        },
        [delegate, initiatingMet](std::int64_t t, std::int64_t b, std::int64_t) {
            if (auto d = delegate.lock()) d->timeSigPickerDidFinishWithTop(t, b, initiatingMet);
        },
        [delegate] {
            if (auto d = delegate.lock()) d->timeSigPickerDidCancel();
        },
        options, Preferences::shared().useCompoundTimeSignature.binding());
    // The view and the controller share ownership of the model.
    auto* hosted = new TimeSigPickerView(vm_);
    auto host = std::make_shared<HostingController>(hosted);
    addChild(host, true);
    // hosted_ is a QPointer, so it reads null once the view has been destroyed.
    hosted_ = hosted;
}

void TimeSignaturePickerViewController::setTimeSigWithTop(std::int64_t top, std::int64_t bottom) {
    // Before a model exists the call is ignored.
    if (!vm_) return;
    // Writing the selections updates the model, and the bound wheels follow on their next refresh.
    vm_->topSelection.set(top);
    vm_->bottomSelection.set(bottom);
}

}  // namespace tickora
