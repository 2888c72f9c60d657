// The preset timer's page, and both timer pages' place on the main screen.
#include "practice/goals/timers/views/PresetTimerView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/navigation/TimerPagesSlot.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Form.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "practice/goals/timers/SessionTimerViewModel.h"
#include "practice/goals/timers/views/SessionTimerView.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/DurationWheels.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"

namespace tickora {

// The wheels, capped at kMaximumDuration, bind directly to hours, minutes and seconds; the switch
// and the segmented control write into the model, and refresh copies the model back into the
// controls.
PresetTimerView::PresetTimerView(std::shared_ptr<PresetTimerViewModel> viewModel, QWidget* parent)
    : DeclarativeView(parent), viewModel_(std::move(viewModel)) {
    setObjectName("presetTimerView");
    PresetTimerViewModel& model = *viewModel_;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    column->addWidget(form);

    FormSection* timer = form->addSection();
    timer->setHeader(PresetTimerViewModel::kTimerHeader);
    timer->setFooter(PresetTimerViewModel::kTimerFooter);
    wheels_ = SharedControlsPort::hoursMinsSecsPicker(PresetTimerViewModel::kMaximumDuration, model.hours.binding(),
                                                      model.minutes.binding(), model.seconds.binding());
    wheels_->setObjectName("hoursMinsSecsPicker");
    timer->addRowWidget(wheels_);

    alarmSection_ = form->addSection();
    FormRow* alarm = alarmSection_->addRow("Alarm");
    alarmSwitch_ = new Switch();
    alarmSwitch_->setObjectName("alarmSwitch");
    alarmSwitch_->setOnTintColor(ColorResource::main().color());
    // The switch only writes the model; refresh then shows or hides the sound row to match.
    alarmSwitch_->addAction([this](Switch& s) { viewModel_->isAlarmOn = s.isOn(); });
    alarm->setAccessoryWidget(alarmSwitch_);
    soundRow_ = new QWidget();
    auto* soundLayout = new QHBoxLayout(soundRow_);
    soundLayout->addWidget(new QLabel("Alarm Sound"));
    soundPicker_ = new SegmentedControl({SessionTimerViewModel::kAlarmSoundTitles[0],
                                         SessionTimerViewModel::kAlarmSoundTitles[1]});
    soundPicker_->setObjectName("alarmSoundPicker");
    // The segment index becomes the alarm sound index, using the same two titles as the session
    // timer.
    connect(soundPicker_, &SegmentedControl::valueChanged, this,
            [this](int index) { viewModel_->alarmSoundIndex = index; });
    soundLayout->addWidget(soundPicker_, 1);
    alarmSection_->addRowWidget(soundRow_);
    // The view observes the model before the first refreshNow, so the controls start with the
    // values loaded from the preset.
    observe(model);
    refreshNow();
}

void PresetTimerView::refresh() {
    PresetTimerViewModel& model = *viewModel_;
    // A control is written only when its value differs from the model's.
    if (alarmSwitch_->isOn() != model.isAlarmOn()) alarmSwitch_->setOn(model.isAlarmOn());
    soundRow_->setVisible(model.isAlarmOn());
    if (soundPicker_->selectedSegmentIndex() != int(model.alarmSoundIndex()))
        soundPicker_->setSelectedSegmentIndex(int(model.alarmSoundIndex()));
    alarmSection_->setFooter(model.alarmFooter());
    // The wheels are refreshed only when the picker is a DurationWheels.
    if (auto* wheels = qobject_cast<DurationWheels*>(wheels_)) wheels->refresh();
}

PresetTimerHostingController::PresetTimerHostingController(PresetTimerView* view,
                                                           std::shared_ptr<PresetTimerViewModel> model)
    : HostingController(view), model_(std::move(model)) {
    // The raw pointer in the button depends on model_, which this controller holds.
    PresetTimerViewModel* state = model_.get();
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle("Clear", BarButtonItem::Style::Plain, [state] { state->clear(); }));
}

void PresetTimerHostingController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // This runs after the base class handling, on every disappearance.
    model_->sendCompletion();
}

std::shared_ptr<PresetTimerHostingController> PresetTimerViewInterface::makeViewWith(
    std::shared_ptr<Preset> preset, std::function<void(bool, bool, std::int64_t, std::int64_t)> completion) {
    auto model = std::make_shared<PresetTimerViewModel>(std::move(preset), std::move(completion));
    // The view and its controller share one model.
    return std::make_shared<PresetTimerHostingController>(new PresetTimerView(model), model);
}

void PresetTimerViewInterface::installOnMainScreen() {
    // The session timer's activation hook is installed before the two presenters.
    MainSessionTimer::install();
    TimerPagesSlot pages;
    pages.presentPresetTimer = [](ViewController& presenter, std::shared_ptr<Preset> preset,
                                  std::function<void(const PresetTimerResult&)> done) {
        // The four values are packed into a PresetTimerResult; an empty done is skipped.
        auto page = makeViewWith(std::move(preset), [done = std::move(done)](bool cleared, bool alarmOn,
                                                                            std::int64_t sound, std::int64_t total) {
            if (done) done(PresetTimerResult{cleared, alarmOn, sound, total});
        });
        Coordinator::WrapOptions options;
        options.title = "Preset Timer";
        options.presenter = &presenter;
        Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(page, options);
    };
    pages.presentSessionTimer = [](ViewController& presenter, std::function<void(std::int64_t)> finished) {
        // The page uses the single session model; finished receives the alarm sound index read
        // from user defaults at the moment it fires.
        auto page = SessionTimerViewInterface::makeViewWith(MainSessionTimer::model(), [finished = std::move(finished)] {
            if (finished) finished(MainSessionTimer::alarmSoundIndex());
        });
        Coordinator::WrapOptions options;
        options.title = "Session Timer";
        options.presenter = &presenter;
        Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(page, options);
    };
    TimerPagesSlot::install(std::move(pages));
}

}  // namespace tickora
