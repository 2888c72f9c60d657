/*
 * Builds the duration sheet: a form section with the header, the wheels bound to the model's three
 * published fields, and the footer, plus a hosting controller whose bar buttons call the model.
 * The factory makes one model that the view and the controller share. observe(model) makes model
 * changes call refresh, and the controller's disappearance tells the model, which decides whether
 * to hand the total on.
 */
#include "ui/TKStyledCustomViews/GeneralTimePickerView.h"

#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Form.h"
#include "ui/TKStyledCustomViews/DurationWheels.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"

namespace tickora {

GeneralTimePickerView::GeneralTimePickerView(std::shared_ptr<GeneralTimePickerViewModel> viewModel,
                                             std::string header, std::string footer, QWidget* parent)
    : DeclarativeView(parent), viewModel_(std::move(viewModel)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    column->addWidget(form);
    FormSection* section = form->addSection();
    section->setHeader(header);  // shown as given, never looked up as a translation
    section->setFooter(footer);
    GeneralTimePickerViewModel& model = *viewModel_;
    // The wheels write each pick straight into the model through these bindings, so nothing here
    // copies values back.
    wheels_ = SharedControlsPort::hoursMinsSecsPicker(kMaximumDuration, model.hours.binding(),
                                                      model.minutes.binding(), model.seconds.binding());
    wheels_->setObjectName("hoursMinsSecsPicker");
    section->addRowWidget(wheels_);
    observe(model);
}

void GeneralTimePickerView::refresh() {
    // "Reset" and other changes of the model turn the wheels.
    if (auto* wheels = qobject_cast<DurationWheels*>(wheels_)) wheels->refresh();
}

GeneralTimePickerHostingController::GeneralTimePickerHostingController(
    GeneralTimePickerView* view, std::shared_ptr<GeneralTimePickerViewModel> model)
    : HostingController(view), model_(std::move(model)) {
    std::vector<BarButtonItemPtr> leading;
    GeneralTimePickerViewModel* state = model_.get();
    if (model_->dismiss) {
        auto cancel =
            BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, [state] { state->cancel(); });
        leading.push_back(cancel);
        // Separates Cancel from Reset by 8 points; without Cancel, Reset is the first item.
        leading.push_back(BarButtonItem::fixedSpace(8));
    }
    leading.push_back(
        BarButtonItem::withTitle("Reset", BarButtonItem::Style::Plain, [state] { state->reset(); }));
    navigationItem().setLeftBarButtonItems(leading);
    if (model_->dismiss)
        navigationItem().setRightBarButtonItem(
            BarButtonItem::withTitle("Done", BarButtonItem::Style::Done, [state] { state->done(); }));
}

void GeneralTimePickerHostingController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // Runs after the base handling on every disappearance, whether through Done, Cancel or
    // otherwise; the model commits unless Cancel has set its flag.
    model_->disappeared();
}

std::shared_ptr<GeneralTimePickerHostingController>
GeneralTimePickerViewInterface::makeViewWithInitialDuration(std::int64_t initialDuration, std::string header,
                                                            std::string footer, std::function<void()> dismiss,
                                                            std::function<void(std::int64_t)> completion) {
    auto model = std::make_shared<GeneralTimePickerViewModel>(initialDuration, std::move(completion),
                                                              std::move(dismiss));
    return std::make_shared<GeneralTimePickerHostingController>(
        new GeneralTimePickerView(model, std::move(header), std::move(footer)), model);
}

}  // namespace tickora
