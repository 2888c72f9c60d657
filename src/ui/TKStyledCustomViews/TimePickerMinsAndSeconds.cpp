/*
 * Builds the duration picker's interface in code and links it to its model both ways. The wheels
 * ask the model for their rows and titles and report selections to it. The model drives the
 * wheels, the hours wheel and the length text back through the Port methods. Visibility settings
 * are stored on the model and take effect only in viewWillAppear. The setters that touch the
 * wheels load the view first.
 */
#include "ui/TKStyledCustomViews/TimePickerMinsAndSeconds.h"

#include <QVBoxLayout>

#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {
namespace {

// The cells the picker sits in are dark whatever the appearance; its texts are white.
const QColor kPanel = QColor::fromRgbF(0.153f, 0.153f, 0.18f);

// The caption's text is white, to stand out on the dark panel.
StyledLabel* caption(const char* text, QWidget* parent) {
    auto* label = new StyledLabel(parent);
    label->setText(std::string(text));
    label->setTextColor(QColor(Qt::white));
    return label;
}

}  // namespace

// The model is built with this controller, which implements its Port.
TimePickerMinsAndSeconds::TimePickerMinsAndSeconds() : model_(*this) {}

void TimePickerMinsAndSeconds::setMinuteInterval(std::int64_t minutes) {
    // Reloads the minutes wheel only when the model reports a change and the wheel already exists;
    // before loadView the pointer is still null.
    if (model_.setMinuteInterval(minutes) && minsPicker) minsPicker->reloadAllComponents();
}

void TimePickerMinsAndSeconds::setMaxHours(std::int64_t hours) {
    // Loads the view first so the wheels exist when the model calls back through the Port.
    loadViewIfNeeded();
    model_.setMaxHours(hours);
}

void TimePickerMinsAndSeconds::setCountDownDuration(std::int64_t seconds) {
    loadViewIfNeeded();
    model_.setCountDownDuration(seconds);
}

void TimePickerMinsAndSeconds::loadView() {
    auto* root = new StyledView();
    root->setBackgroundColor(kPanel);
    setView(root);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);

    titleArea = new StyledView(root);
    titleArea->setObjectName("titleArea");
    auto* titleRow = new QHBoxLayout(titleArea);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(caption("Duration", titleArea), 0, Qt::AlignCenter);
    column->addWidget(titleArea);

    toolbarBG = new StyledView(root);
    toolbarBG->setObjectName("toolbarBG");
    // The toolbar background is a lighter shade of the panel, so the strip that holds the buttons
    // stands apart.
    toolbarBG->setBackgroundColor(kPanel.lighter(130));
    auto* bar = new QHBoxLayout(toolbarBG);
    bar->setContentsMargins(4, 0, 4, 0);
    toolbarStack = new QWidget(toolbarBG);
    toolbarStack->setObjectName("toolbarStack");
    auto* buttons = new QHBoxLayout(toolbarStack);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* clear = new StyledButton(toolbarStack);
    clear->setTitle("Clear");
    clear->addAction([this] { clearTimer(); });
    auto* doneButton = new StyledButton(toolbarStack);
    doneButton->setTitle("Done");
    doneButton->addAction([this] { done(); });
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(doneButton);
    bar->addWidget(toolbarStack);
    column->addWidget(toolbarBG);

    auto* wheels = new QHBoxLayout();
    wheels->setSpacing(2);
    // Each wheel gets one stretch share of the row, and its unit caption follows at natural width.
    // The caption is returned so the seconds caption can be kept for hiding.
    auto addWheel = [&](PickerView*& picker, const char* name, StyledLabel* label) {
        picker = new PickerView(root);
        picker->setObjectName(name);
        picker->setTextColor(Qt::white);
        picker->setRowHeight(30);
        picker->setDataSource(this);
        picker->setDelegate(this);
        picker->setFixedHeight(150);
        wheels->addWidget(picker, 1);
        wheels->addWidget(label);
        return label;
    };
    addWheel(hoursPicker, "hoursPicker", caption("h", root));
    addWheel(minsPicker, "minsPicker", caption("min", root));
    secsLabel = addWheel(secondsPicker, "secondsPicker", caption("sec", root));
    secsLabel->setObjectName("secsLabel");
    column->addLayout(wheels);

    lengthLabel = new StyledLabel(root);
    lengthLabel->setObjectName("lengthLabel");
    lengthLabel->setTextColor(ColorResource::main());
    lengthLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(lengthLabel);
}

void TimePickerMinsAndSeconds::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The toolbar strip and its background both follow shouldHideToolbar; flags set after this
    // point wait for the next appearance.
    toolbarStack->setHidden(model_.shouldHideToolbar);
    toolbarBG->setHidden(model_.shouldHideToolbar);
    lengthLabel->setHidden(model_.hideTimeLabel);
    secondsPicker->setHidden(model_.hideSeconds);
    secsLabel->setHidden(model_.hideSeconds);
    titleArea->setHidden(!model_.showTitleArea);
}

void TimePickerMinsAndSeconds::hideToolBar() {
    // Hides only the buttons; the toolbar's background strip stays.
    if (toolbarStack) toolbarStack->hide();
}

TimePickerMinsAndSecondsModel::Wheel TimePickerMinsAndSeconds::wheelOf(const PickerView& picker) const {
    if (&picker == hoursPicker) return TimePickerMinsAndSecondsModel::Wheel::hours;
    if (&picker == minsPicker) return TimePickerMinsAndSecondsModel::Wheel::minutes;
    if (&picker == secondsPicker) return TimePickerMinsAndSecondsModel::Wheel::seconds;
    return TimePickerMinsAndSecondsModel::Wheel::other;
}

void TimePickerMinsAndSeconds::selectRows(int hoursRow, int minutesRow, int secondsRow, bool animated) {
    // Each wheel has a single column, so component 0 is the one selected.
    hoursPicker->selectRow(hoursRow, 0, animated);
    minsPicker->selectRow(minutesRow, 0, animated);
    secondsPicker->selectRow(secondsRow, 0, animated);
}

void TimePickerMinsAndSeconds::reloadHours() {
    hoursPicker->reloadAllComponents();
}

void TimePickerMinsAndSeconds::showLengthText(const std::string& text) {
    lengthLabel->setText(text);
}

// The component index is ignored because each wheel has one column; which picker is asking is
// enough to choose the model's wheel.
int TimePickerMinsAndSeconds::numberOfRowsInComponent(PickerView& picker, int) {
    return model_.numberOfRows(wheelOf(picker));
}

std::string TimePickerMinsAndSeconds::titleForRow(PickerView& picker, int row, int) {
    return model_.titleForRow(wheelOf(picker), row);
}

void TimePickerMinsAndSeconds::didSelectRow(PickerView& picker, int row, int) {
    model_.didSelectRow(wheelOf(picker), row);
}

}  // namespace tickora
