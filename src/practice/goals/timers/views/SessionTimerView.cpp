// The session timer's page.
#include "practice/goals/timers/views/SessionTimerView.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/SegmentedControl.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/DurationWheels.h"
#include "ui/TKStyledCustomViews/RoundButtonStyles.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"
#include "ui/controls/CircularProgressView.h"
#include "ui/controls/SymbolImage.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora {

namespace {

// Builds a new bell icon on each call, because a QLabel has only one parent and the page shows two
// bells: one in the set-up alarm row and one beside the expected end time.
QLabel* bell(QWidget* parent) {
    auto* label = new QLabel(parent);
    SymbolImage image;
    image.name = "bell.fill";
    label->setPixmap(image.pixmap(18, ColorResource::main().color()));
    return label;
}

}  // namespace

// Builds two panes in one fixed-size stacked area, set-up and counting, with the Cancel and action
// buttons below. The buttons only change the shared model's state, and refresh() redraws the page
// from that state, so the widgets keep no timer logic of their own.
SessionTimerView::SessionTimerView(SessionTimerViewModel& model, double componentWidth, double componentHeight,
                                   QWidget* parent)
    : DeclarativeView(parent), model_(model) {
    setObjectName("sessionTimerView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setAlignment(Qt::AlignHCenter);

    auto* content = new QWidget(this);
    // The content area is fixed at the size the caller passes. With the interface's 360 by 255,
    // the ring in the counting pane fills exactly that size, which the tests check.
    content->setFixedSize(int(componentWidth), int(componentHeight));
    auto* stack = new QStackedLayout(content);

    setUp_ = new QWidget(content);
    auto* setUpColumn = new QVBoxLayout(setUp_);
    setUpColumn->setContentsMargins(0, 0, 0, 0);
    // The wheels are bound directly to the model's hours, minutes and seconds, capped by
    // kMaximumDuration, so turning them writes to the model without passing through this view.
    wheels_ = SharedControlsPort::hoursMinsSecsPicker(SessionTimerViewModel::kMaximumDuration,
                                                      model.selectedHoursAmount.binding(),
                                                      model.selectedMinutesAmount.binding(),
                                                      model.selectedSecondsAmount.binding());
    wheels_->setObjectName("hoursMinsSecsPicker");
    // The wheels are at most 235 pixels high and stay 40 below the content height, leaving room
    // for the alarm row. With a height of 255, min(235, 215) gives 215.
    wheels_->setFixedHeight(std::min(235, int(componentHeight) - 40));
    setUpColumn->addWidget(wheels_);
    auto* alarmRow = new QHBoxLayout();
    alarmRow->addWidget(bell(setUp_));
    alarmRow->addWidget(new QLabel("Alarm Sound", setUp_));
    alarmPicker_ = new SegmentedControl({SessionTimerViewModel::kAlarmSoundTitles[0],
                                         SessionTimerViewModel::kAlarmSoundTitles[1]},
                                        setUp_);
    alarmPicker_->setObjectName("alarmSoundPicker");
    // The picker writes the chosen index to the model. refresh() sets the picker back only when
    // the model holds a different index, so an unchanged index is never pushed again.
    connect(alarmPicker_, &SegmentedControl::valueChanged, this,
            [this](int index) { model_.setAlarmSoundIndex(index); });
    alarmRow->addWidget(alarmPicker_, 1);
    setUpColumn->addLayout(alarmRow);
    stack->addWidget(setUp_);

    counting_ = new QWidget(content);
    auto* layers = new QStackedLayout(counting_);
    // StackAll keeps every layer visible. The centre widget is added first, so it is the current
    // widget and is raised above the ring, which leaves the time text on top.
    layers->setStackingMode(QStackedLayout::StackAll);
    ring_ = new CircularProgressView(model.progress.binding(), ColorResource::main().color(), counting_);
    ring_->observe(model);
    auto* centre = new QWidget(counting_);
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->setAlignment(Qt::AlignCenter);
    timeLabel_ = new QLabel(centre);
    timeLabel_->setObjectName("timeLeftLabel");
    QFont large = timeLabel_->font();
    large.setPointSizeF(30);
    large.setBold(true);
    // The monospace hint keeps the digit widths steady, so the label does not shift as the seconds
    // change.
    large.setStyleHint(QFont::Monospace);
    timeLabel_->setFont(large);
    timeLabel_->setAlignment(Qt::AlignCenter);
    centreColumn->addWidget(timeLabel_);
    auto* endRow = new QHBoxLayout();
    endRow->setAlignment(Qt::AlignCenter);
    endRow->addWidget(bell(centre));
    completionLabel_ = new QLabel(centre);
    completionLabel_->setObjectName("completionLabel");
    endRow->addWidget(completionLabel_);
    centreColumn->addLayout(endRow);
    layers->addWidget(centre);
    layers->addWidget(ring_);
    stack->addWidget(counting_);
    column->addWidget(content, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(32, 0, 32, 0);
    cancel_ = new RoundTimerButton("Cancel", this);
    cancel_->setObjectName("cancelButton");
    cancel_->setButtonStyle(CancelButtonStyle{});
    action_ = new RoundTimerButton("Start", this);
    action_->setObjectName("startPauseResumeButton");
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(action_);
    column->addLayout(buttons);
    column->addStretch(1);

    // Cancel sets the cancelled state from any state, and refresh() then shows the set-up pane
    // again.
    connect(cancel_, &QAbstractButton::clicked, this,
            [this] { model_.setState(SessionTimerViewModel::TimerState::cancelled); });
    // The action button maps cancelled to active (Start) and paused to resumed (Resume). Every
    // other state, such as active or resumed, goes to paused.
    connect(action_, &QAbstractButton::clicked, this, [this] {
        using S = SessionTimerViewModel::TimerState;
        switch (model_.state()) {
            case S::cancelled:
                model_.setState(S::active);
                break;
            case S::paused:
                model_.setState(S::resumed);
                break;
            default:
                model_.setState(S::paused);
        }
    });
    // The stored settings are loaded before observing and drawing, so the first frame already
    // shows the saved duration. In the test, a stored 1200 gives totalSelectedSeconds() of 1200.
    model_.loadTimerSettings();
    observe(model_);
    refreshNow();
}

void SessionTimerView::refresh() {
    using S = SessionTimerViewModel::TimerState;
    const S state = model_.state();
    // Only the cancelled state counts as setting up. Active, paused and resumed all show the
    // counting pane.
    const bool settingUp = state == S::cancelled;
    setUp_->setVisible(settingUp);
    counting_->setVisible(!settingUp);
    // The stacked layout is reached through setUp_'s parent, the content widget. Both the
    // visibility and the current widget are set so the two always agree.
    static_cast<QStackedLayout*>(setUp_->parentWidget()->layout())->setCurrentWidget(settingUp ? setUp_ : counting_);
    if (alarmPicker_->selectedSegmentIndex() != int(model_.alarmSoundIndex()))
        alarmPicker_->setSelectedSegmentIndex(int(model_.alarmSoundIndex()));
    // For example, starting 1200 seconds and advancing 60 leaves 1140 seconds, shown as
    // "00:19:00".
    timeLabel_->setText(QString::fromStdString(SessionTimerViewModel::pageTimeText(model_.secondsToCompletion())));
    completionLabel_->setText(
        QString::fromStdString(DateFormatter::dateFormatterWithTimeFacade().stringFromDate(model_.completionDate())));
    // The ring turns grey only while paused and uses the main colour otherwise.
    ring_->setProgressColor(state == S::paused ? Color::systemGray() : ColorResource::main().color());
    switch (state) {
        case S::cancelled:
            action_->setText("Start");
            action_->setButtonStyle(StartButtonStyle{});
            break;
        case S::paused:
            action_->setText("Resume");
            action_->setButtonStyle(PauseButtonStyle{});
            break;
        default:
            action_->setText("Pause");
            action_->setButtonStyle(PauseButtonStyle{});
    }
    // Only a DurationWheels is refreshed here. Any other widget returned by the picker factory is
    // left as it is.
    if (auto* wheels = qobject_cast<DurationWheels*>(wheels_)) wheels->refresh();
}

// Replaces the model's onTimerComplete, so any earlier callback is dropped. The model is held by
// reference and must outlive the page. An empty completion is checked before it is called.
std::shared_ptr<HostingController> SessionTimerViewInterface::makeViewWith(SessionTimerViewModel& model,
                                                                           std::function<void()> completion) {
    model.onTimerComplete = [completion = std::move(completion)] {
        if (completion) completion();
    };
    return std::make_shared<HostingController>(new SessionTimerView(model, kComponentWidth, kComponentHeight));
}

}  // namespace tickora
