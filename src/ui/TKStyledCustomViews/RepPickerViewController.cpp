/*
 * A reps wheel: loadView builds a dark panel with Reset and Done above a 200-row wheel whose data
 * source and delegate are this controller. Turning the wheel reports to the weak delegate with
 * callerId, while reps_ changes only through setReps and reset. Done reports reps_; Reset sets
 * zero, turns the wheel to "Loop" and reports the change first and then the finish.
 */
#include "ui/TKStyledCustomViews/RepPickerViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/TKStyledCustomViews/StyledView.h"

namespace tickora {

void RepPickerViewController::loadView() {
    auto* root = new StyledView();
    // The item editor's cells are dark; the rows are white.
    root->setBackgroundColor(QColor::fromRgbF(0.153f, 0.153f, 0.18f));
    setView(root);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(8, 4, 8, 4);
    auto* bar = new QHBoxLayout();
    auto* resetButton = new StyledButton(root);
    resetButton->setTitle("Reset");
    resetButton->addAction([this] { reset(); });
    auto* doneButton = new StyledButton(root);
    doneButton->setTitle("Done");
    doneButton->addAction([this] { done(); });
    bar->addWidget(resetButton);
    bar->addStretch();
    bar->addWidget(doneButton);
    column->addLayout(bar);
    picker_ = new PickerView(root);
    picker_->setObjectName("repsPicker");
    picker_->setTextColor(Qt::white);
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    picker_->setMinimumHeight(150);
    column->addWidget(picker_);
}

void RepPickerViewController::setReps(std::int64_t reps) {
    reps_ = reps;
    // The wheel exists only after the view loads, so setReps may be called before the view is
    // shown.
    loadViewIfNeeded();
    // The wheel is clamped to its rows while reps_ keeps the value as given: 250 shows 199, and -3
    // shows "Loop".
    picker_->selectRow(int(std::clamp<std::int64_t>(reps, 0, kRows - 1)), 0, false);
}

void RepPickerViewController::done() {
    if (auto listener = delegate.lock()) listener->repPickerIsDone(callerId, reps_);
}

void RepPickerViewController::reset() {
    reps_ = 0;
    if (picker_) picker_->selectRow(0, 0, false);
    if (auto listener = delegate.lock()) listener->repPickerDidSetReps(0, callerId);
    // The delegate hears the new value before the finish, each through its own lock, so a delegate
    // gone after the first call gets no second.
    if (auto listener = delegate.lock()) listener->repPickerIsDone(callerId, 0);
}

void RepPickerViewController::didSelectRow(PickerView&, int row, int) {
    // The row is the rep count itself, with row 0 meaning "Loop"; reps_ is left unchanged.
    if (auto listener = delegate.lock()) listener->repPickerDidSetReps(row, callerId);
}

}  // namespace tickora
