/*
 * Builds the duration-filter page and the controller that hosts it, and all three share one view
 * model. The view puts a "Filter On" picker bound to the model's filter type and hours, minutes
 * and seconds wheels bound to the model's three fields into a single form section. refresh hides
 * the wheels while the kind is allDurations. The hosting controller puts Clear and Done in the
 * bar, both routed to the model, and sends the model's completion once the page has disappeared.
 * makeViewWithInitialDuration turns the integer kind into LogLengthFilter going in and back into
 * an integer going out.
 */
#include "practice/log/views/PracticeDurationFilterPickerView.h"

#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Form.h"
#include "preferences/views/ReusablePickerView.h"
#include "ui/TKStyledCustomViews/DurationWheels.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"

namespace tickora {

PracticeDurationFilterPickerView::PracticeDurationFilterPickerView(
    std::shared_ptr<PracticeDurationFilterPickerViewModel> viewModel, std::string header, QWidget* parent)
    : DeclarativeView(parent), viewModel_(std::move(viewModel)), header_(std::move(header)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    column->addWidget(form);
    FormSection* section = form->addSection();
    // The reference stays valid for the whole constructor because viewModel_ holds the shared
    // pointer.
    PracticeDurationFilterPickerViewModel& model = *viewModel_;
    kindPicker_ =
        ReusablePickerView("Filter On", std::string("line.3.horizontal.decrease.circle"),
                           model.filterType.binding(), allCases<LogLengthFilter>(), DefaultPickerStyle())
            .body(*section);
    kindPicker_->setObjectName("filterOnPicker");
    // The wheels are bound to the model's separate hours, minutes and seconds, with
    // kMaximumDuration passed as the limit.
    wheels_ = SharedControlsPort::hoursMinsSecsPicker(PracticeDurationFilterPickerViewModel::kMaximumDuration,
                                                      model.hours.binding(), model.minutes.binding(),
                                                      model.seconds.binding());
    wheels_->setObjectName("hoursMinsSecsPicker");
    section->addRowWidget(wheels_);
    column->addStretch(1);
    observe(model);
    // Runs refresh once at construction, so the wheels start hidden when the starting kind is
    // allDurations rather than waiting for the first change.
    refreshNow();
}

void PracticeDurationFilterPickerView::refresh() {
    wheels_->setVisible(viewModel_->filterType() != LogLengthFilter::allDurations);
    // qobject_cast gives null when the widget is not a DurationWheels, and then only the
    // visibility is updated.
    if (auto* wheels = qobject_cast<DurationWheels*>(wheels_)) wheels->refresh();
}

PracticeDurationFilterPickerHostingController::PracticeDurationFilterPickerHostingController(
    PracticeDurationFilterPickerView* view, std::shared_ptr<PracticeDurationFilterPickerViewModel> model)
    : HostingController(view), model_(std::move(model)) {
    // The button lambdas capture a raw pointer, which stays valid while model_ keeps the shared
    // model alive.
    PracticeDurationFilterPickerViewModel* state = model_.get();
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle("Clear", BarButtonItem::Style::Plain, [state] { state->clear(); }));
    navigationItem().setRightBarButtonItem(
        BarButtonItem::withTitle("Done", BarButtonItem::Style::Done, [state] { state->done(); }));
}

void PracticeDurationFilterPickerHostingController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // The completion is sent whenever the page disappears, after the base handling, whether Done,
    // Clear or neither was pressed.
    model_->sendCompletion();
}

std::shared_ptr<PracticeDurationFilterPickerHostingController>
PracticeDurationFilterPickerViewInterface::makeViewWithInitialDuration(
    std::int64_t initialDuration, std::int64_t filterType, std::string header, std::function<void()> dismiss,
    std::function<void(std::int64_t, std::int64_t)> completion) {
    auto model = std::make_shared<PracticeDurationFilterPickerViewModel>(
        initialDuration, static_cast<LogLengthFilter>(filterType), std::move(dismiss),
        [completion = std::move(completion)](std::int64_t seconds, LogLengthFilter kind) {
            // An empty completion is tolerated, and the kind is cast back to its integer before
            // being passed on.
            if (completion) completion(seconds, static_cast<std::int64_t>(kind));
        });
    // The view and the controller are handed the same model, so edits made on the page are what
    // the controller's buttons and completion see.
    return std::make_shared<PracticeDurationFilterPickerHostingController>(
        new PracticeDurationFilterPickerView(model, std::move(header)), model);
}

}  // namespace tickora
