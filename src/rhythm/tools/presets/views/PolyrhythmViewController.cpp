/*
 * Builds the x:y polyrhythm entry panel in two steps: loadView creates the widget tree with empty
 * host widgets, and viewDidLoad then fills those hosts with the note-group picker and the
 * time-signature picker. So viewDidLoad must run after loadView. After that, each button tap or
 * picker callback updates the stored preferences and then calls updateTimeSig and/or
 * updateVisible, which keep the signature at y/4 and the shown views in step with the automatic
 * switch. The panel never applies anything itself: done and cancel only pass the collected values
 * to the weak delegate, and do nothing if it has expired.
 */
#include "rhythm/tools/presets/views/PolyrhythmViewController.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"
#include "rhythm/lines/views/CustomNoteGroupViewController.h"
#include "ui/TKStyledCustomViews/TextControls.h"

namespace tickora {

namespace {

// The voice switch key is kept here rather than in the shared preference keys, so the tests read
// it by this literal string.
constexpr const char* kVoiceSwitchStateKey = "polyrhythmVoiceSwitchState";
constexpr std::int64_t kQuarterNoteType = 4;
// Fallback rate for any stored value below 1; with both stored rates unusable the panel opens at
// 3:3.
constexpr std::int64_t kUnsetRate = 3;

UserDefaults& defaults() {
    return UserDefaults::standardUserDefaults();
}

// Reads a stored rate and replaces anything below 1 with kUnsetRate, so 0 and -5 both give 3 while
// 7 stays 7.
std::int64_t storedRate(const char* key) {
    const std::int64_t rate = defaults().integerForKey(key);
    return rate < 1 ? kUnsetRate : rate;
}

// Fills `host` with `view`.
void embed(QWidget* view, QWidget* host) {
    // Creating the layout with `host` installs it on `host`, so `host` must not have a layout yet,
    // or Qt keeps the old one. Zero margins let `view` cover the whole host.
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
}

}  // namespace

// Adapter handed to the time-signature picker. Only live changes reach the panel; the picker's own
// finish and cancel are ignored because the panel's Done and Cancel buttons end the entry. `panel`
// is a raw back-pointer, so a callback after the panel is gone does nothing once it is cleared.
struct PolyrhythmViewController::TimeSigForwarder : TimeSignaturePickerViewControllerDelegate {
    PolyrhythmViewController* panel = nullptr;
    void timeSigChangedToTop(std::int64_t top, std::int64_t bottom) override {
        if (panel) panel->timeSigChangedToTop(top, bottom);
    }
    void timeSigPickerDidFinishWithTop(std::int64_t, std::int64_t, std::int64_t) override {}
    void timeSigPickerDidCancel() override {}
};

// The forwarder is made here so that it already exists when viewDidLoad passes it to the picker.
PolyrhythmViewController::PolyrhythmViewController() : forwarder_(std::make_shared<TimeSigForwarder>()) {
    forwarder_->panel = this;
}

PolyrhythmViewController::~PolyrhythmViewController() {
    // The forwarder is shared and the picker may still hold it, so the back-pointer is cleared to
    // stop later callbacks from reaching a destroyed panel.
    forwarder_->panel = nullptr;
}

// Lays out one column: the three toggles, then three equally stretched host widgets, then Cancel
// and Done. Only the label host is filled here; the two picker hosts stay empty until viewDidLoad.
void PolyrhythmViewController::loadView() {
    auto* root = new QWidget;
    root->setObjectName("polyrhythmEntryPanel");
    auto* column = new QVBoxLayout(root);
    mainStackView_ = root;
    controlsView_ = new QWidget(root);
    auto* controls = new QHBoxLayout(controlsView_);
    voiceCountButton_ = new CustomTextOnOffButton("Voice", controlsView_);
    // The grid button sits in its own container so updateVisible can hide its whole slot in the
    // toggle row.
    gridButtonStackView_ = new QWidget(controlsView_);
    auto* gridRow = new QHBoxLayout(gridButtonStackView_);
    gridRow->setContentsMargins(0, 0, 0, 0);
    gridButton_ = new CustomTextOnOffButton("Grid", gridButtonStackView_);
    gridRow->addWidget(gridButton_);
    autoTimeSigButton_ = new CustomTextOnOffButton("Time Sig Auto", controlsView_);
    for (QWidget* button : {static_cast<QWidget*>(voiceCountButton_),
                            static_cast<QWidget*>(autoTimeSigButton_), static_cast<QWidget*>(gridButton_)})
        button->setMinimumSize(120, 36);
    controls->addWidget(voiceCountButton_);
    controls->addWidget(autoTimeSigButton_);
    controls->addWidget(gridButtonStackView_);
    column->addWidget(controlsView_);

    notePickerParentView_ = new QWidget(root);
    notePickerParentView_->setObjectName("notePickerParentView");
    notePickerParentView_->setMinimumHeight(180);
    column->addWidget(notePickerParentView_, 1);
    timeSigParentView_ = new QWidget(root);
    timeSigParentView_->setObjectName("timeSigParentView");
    timeSigParentView_->setMinimumHeight(140);
    column->addWidget(timeSigParentView_, 1);
    explanationParentView_ = new QWidget(root);
    explanationParentView_->setObjectName("explanationParentView");
    gridExplanationLabel_ = new QLabel(explanationParentView_);
    gridExplanationLabel_->setObjectName("gridExplanationLabel");
    gridExplanationLabel_->setWordWrap(true);
    gridExplanationLabel_->setTextFormat(Qt::PlainText);
    embed(gridExplanationLabel_, explanationParentView_);
    column->addWidget(explanationParentView_, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancelButton = new QPushButton("Cancel", root);
    auto* doneButton = new QPushButton("Done", root);
    // The lambdas capture `this`. The buttons belong to the root widget, so these connections last
    // as long as the panel's view does.
    QObject::connect(cancelButton, &QPushButton::clicked, [this] { cancel(); });
    QObject::connect(doneButton, &QPushButton::clicked, [this] { done(); });
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    buttons->addWidget(doneButton);
    column->addLayout(buttons);

    QObject::connect(voiceCountButton_, &QPushButton::clicked, [this] { voiceButtonTouched(); });
    QObject::connect(gridButton_, &QPushButton::clicked, [this] { gridButtonTouched(); });
    QObject::connect(autoTimeSigButton_, &QPushButton::clicked, [this] { autoSigButtonTouched(); });
    setView(root);
}

// Uses the host widgets from loadView. The picker starts at the current timeSigTop/timeSigBottom
// (4/4 by default), and updateTimeSig below replaces that with y/4 because the automatic switch is
// forced on.
void PolyrhythmViewController::viewDidLoad() {
    timeSigPicker_ = TimeSignaturePickerViewController::instantiateWithDelegate(
        forwarder_, timeSigTop, timeSigBottom, 0, false, false);
    // Standard child-controller sequence: add the child, embed its view in the host, then tell it
    // that it has moved to this parent.
    addChildViewController(timeSigPicker_);
    embed(timeSigPicker_->view(), timeSigParentView_);
    timeSigPicker_->didMoveToParentViewController(this);

    customNotePicker_ = CustomNoteGroupViewController::instantiateFromStoryboard();
    customNotePicker_->setDelegate(this);
    customNotePicker_->setCalledByPolyrhythmCreator(true);
    addChildViewController(customNotePicker_);
    embed(customNotePicker_->view(), notePickerParentView_);
    customNotePicker_->didMoveToParentViewController(this);
    // Restores the last x and y, with any value below 1 shown as 3.
    customNotePicker_->initialRate(storedRate(kPrefKey_polyrhythmTopNumber),
                                   storedRate(kPrefKey_polyrhythmBottomNumber), kQuarterNoteType);

    // Sets titles and a first appearance, then restores the switch states and redraws them. The
    // voice and grid states come from the defaults, but automatic is set on at every load and is
    // never stored.
    for (CustomTextOnOffButton* button : {voiceCountButton_, gridButton_, autoTimeSigButton_}) {
        button->setTitle(button->initialTitle());
        button->updateAppearance();
    }
    voiceCountButton_->isOn = defaults().boolForKey(kVoiceSwitchStateKey);
    gridButton_->isOn = defaults().boolForKey(kPrefKey_polyrhythmGridSwitchState);
    autoTimeSigButton_->isOn = true;
    for (CustomTextOnOffButton* button : {voiceCountButton_, gridButton_, autoTimeSigButton_})
        button->updateAppearance();
    updateVisible();
    updateTimeSig();
}

// Does nothing in manual mode, so a hand-picked signature survives changes to x or y. In automatic
// mode the top follows y over 4: with x:y at 7:5 the signature becomes 5/4 and is pushed to the
// picker.
void PolyrhythmViewController::updateTimeSig() {
    if (!autoTimeSigButton_->isOn) return;
    timeSigTop = customNotePicker_->bottomNumber();
    timeSigBottom = 4;
    timeSigPicker_->setTimeSigWithTop(timeSigTop, timeSigBottom);
}

// Automatic mode shows the grid slot and the explanation and hides and disables the picker. Manual
// mode does the reverse. The label is rebuilt on every call because it depends on x, y and the
// grid state together.
void PolyrhythmViewController::updateVisible() {
    const bool automatic = autoTimeSigButton_->isOn;
    gridButtonStackView_->setVisible(automatic);
    gridButton_->setVisible(automatic);
    timeSigPicker_->view()->setEnabled(!automatic);
    explanationParentView_->setVisible(automatic);
    timeSigParentView_->setVisible(!automatic);
    timeSigPicker_->view()->setVisible(!automatic);
    gridExplanationLabel_->setText(QString::fromStdString(explanationFor(
        customNotePicker_->topNumber(), customNotePicker_->bottomNumber(), gridButton_->isOn)));
}

std::string PolyrhythmViewController::suffixFor(std::int64_t number) {
    // The suffix is picked only for 1 to 99, with 11 to 13 excluded; everything else, including 0,
    // 100, 101 and 111, falls through to "th". Example: 23 % 10 = 3 gives "rd", and 12 skips the
    // switch and gives "th".
    if (number >= 1 && number <= 99 && (number < 11 || number > 13)) {
        switch (number % 10) {
            case 1:
                return "st";
            case 2:
                return "nd";
            case 3:
                return "rd";
            default:
                break;
        }
    }
    return "th";
}

// y appears as the signature top and as the note count, and x as the subdivision or division.
// Example: (4, 23, true) reads "23/4 ... subdivided into 4 ... every 23rd note".
std::string PolyrhythmViewController::explanationFor(std::int64_t x, std::int64_t y, bool grid) {
    const std::string ys = std::to_string(y);
    const std::string opening = "The time signature will be set to\n " + ys +
                                "/4 so that the bottom Rhythm contains " + ys + " x 1/4 notes.\n\n";
    if (grid)
        return opening + "Each 1/4 note will be subdivided into " + std::to_string(x) +
               ".\nAccents will be placed above every " + ys + suffixFor(y) +
               " note lining up with the rhythm in the top Seq.";
    return opening + "The top Rhythm will be divided into " + std::to_string(x) +
           " notes to give the polyrhythm.";
}

// Stores x and refreshes the explanation. updateTimeSig is also called, but the automatic
// signature depends only on y, so it is left unchanged.
void PolyrhythmViewController::customNoteGroupRateNumberChangedTo(std::int64_t x) {
    defaults().setInteger(x, kPrefKey_polyrhythmTopNumber);
    updateTimeSig();
    updateVisible();
}

// Stores y. In automatic mode the signature follows it, for example y = 5 gives 5/4.
void PolyrhythmViewController::customNoteGroupBottomNumberChangedTo(std::int64_t y) {
    defaults().setInteger(y, kPrefKey_polyrhythmBottomNumber);
    updateTimeSig();
    updateVisible();
}

// Only records the values. done reports them when automatic mode is off; in automatic mode
// updateTimeSig overwrites them.
void PolyrhythmViewController::timeSigChangedToTop(std::int64_t top, std::int64_t bottom) {
    timeSigTop = top;
    timeSigBottom = bottom;
}

void PolyrhythmViewController::voiceButtonTouched() {
    voiceCountButton_->isOn = !voiceCountButton_->isOn;
    voiceCountButton_->updateAppearance();
    // The voice state has no visible effect on the panel, so it is only stored.
    defaults().setBool(voiceCountButton_->isOn, kVoiceSwitchStateKey);
}

void PolyrhythmViewController::gridButtonTouched() {
    gridButton_->isOn = !gridButton_->isOn;
    gridButton_->updateAppearance();
    defaults().setBool(gridButton_->isOn, kPrefKey_polyrhythmGridSwitchState);
    // Refreshed because the explanation text depends on the grid state.
    updateVisible();
}

// Not stored. Turning automatic back on resets the signature to y/4 and drops any hand-picked one.
void PolyrhythmViewController::autoSigButtonTouched() {
    autoTimeSigButton_->isOn = !autoTimeSigButton_->isOn;
    autoTimeSigButton_->updateAppearance();
    updateVisible();
    updateTimeSig();
}

void PolyrhythmViewController::done() {
    const bool automatic = autoTimeSigButton_->isOn;
    const std::int64_t x = customNotePicker_->topNumber();
    const std::int64_t y = customNotePicker_->bottomNumber();
    // The signature reported follows the same rule as updateTimeSig. The grid is reported only in
    // automatic mode: with the stored grid on and automatic off, useGrid is false.
    const std::int64_t top = automatic ? y : timeSigTop;
    const std::int64_t bottom = automatic ? 4 : timeSigBottom;
    const auto target = delegate.lock();
    // With no live delegate, Done does nothing; the panel neither saves nor dismisses itself.
    if (!target) return;
    target->PolyrhythmViewControllerDidFinishWithRate1(x, y, gridButton_->isOn && automatic,
                                                       voiceCountButton_->isOn, top, bottom);
}

void PolyrhythmViewController::cancel() {
    if (const auto target = delegate.lock()) target->PolyrhythmViewControllerDidCancel();
}

}  // namespace tickora
