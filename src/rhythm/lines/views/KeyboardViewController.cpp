// The keyboard panel's widgets over KeyboardModel. See KeyboardViewController.h.
#include "rhythm/lines/views/KeyboardViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "main/state/AppData.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/SegmentedControl.h"
#include "rhythm/lines/views/KeyboardButton.h"
#include "rhythm/lines/views/ScalePickerViewController.h"
#include "sounds/MelodicSounds.h"
#include "sounds/TKSounds.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/controls/PushButton.h"

namespace tickora {

namespace {

// The keyboard's full width is divided evenly among this many white keys in layOutPicker.
constexpr int kWhiteKeyCount = 42;

// The keys' frame: the picker on the left at its offset, the scroller beside it.
class KeyboardPanelView : public QWidget {
  public:
    // The picker holder and scroller are placed by hand without a layout, so every resize must
    // call back to recompute their geometry.
    std::function<void()> onResize;
    using QWidget::QWidget;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) onResize();
    }
};

}  // namespace

// The model reports through this port; the destructor clears it so the model cannot call into a
// destroyed controller, and it removes the embedded picker.
KeyboardViewController::KeyboardViewController(std::unique_ptr<KeyboardModel> model)
    : model_(std::move(model)) {
    model_->setPort(this);
}

KeyboardViewController::~KeyboardViewController() {
    model_->setPort(nullptr);
    if (picker_) picker_->remove();
}

// Builds the model from the shared melodic sample lists, the first twelve defined note names, the
// stored scales, and closures over user defaults and app data.
std::shared_ptr<KeyboardViewController> KeyboardViewController::instantiateFromStoryboard() {
    const auto& melodic = sounds::MelodicSounds::shared();
    KeyboardSamples samples{melodic.arrayOfKeysFilesAndNames, melodic.arrayOfBassFilesAndNames, {}};
    for (std::size_t i = 0; i < 12; ++i) samples.noteNames[i] = sounds::MelodicSounds::DefinedNoteNames()[i];
    KeyboardServices services;
    services.storeAuditionMode = [](bool on) {
        UserDefaults::standardUserDefaults().setBool(on, KeyboardModel::kAuditionModeKey);
    };
    services.userHasCompletedActionForKey = [](const std::string& key) {
        return AppData::data().userHasCompletedActionForKey(key);
    };
    services.markThatUserHasCompletedActionForKey = [](const std::string& key) {
        AppData::data().markThatUserHasCompletedActionForKey(key);
    };
    services.replaceTapWithClickIfNeededFor = AppShellPort::replaceTapWithClickIfNeeded;
    return std::make_shared<KeyboardViewController>(std::make_unique<KeyboardModel>(
        std::move(samples), AppData::data().dictOfScales(), std::move(services)));
}

void KeyboardViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("keyboardViewController");
    auto* row = new QHBoxLayout(root);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto* frame = new KeyboardPanelView(root);
    frame->setObjectName("keyboardCase");
    frame->setMinimumHeight(kKeyboardHeight);
    pickerHolder_ = new QWidget(frame);
    pickerHolder_->setObjectName("scalePickerHolder");
    scroll_ = new QScrollArea(frame);
    scroll_->setObjectName("keyboardScrollView");
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget();
    content_->setObjectName("keyboardStackView");
    // The content is fixed at key count × slot width and is not resized by the scroll area, so
    // horizontal scrolling spans the whole keyboard.
    content_->setFixedWidth(int(KeyboardModel::kKeyCount * KeyboardModel::kSlotWidth));
    scroll_->setWidget(content_);
    scroll_->setWidgetResizable(false);
    // Uses the current pickerOffset_, so a resize during a slide keeps the picker where the
    // animation has it.
    frame->onResize = [this] { layOutPicker(pickerOffset_); };
    row->addWidget(frame, 1);

    auto* controls = new QWidget(root);
    controls->setObjectName("keyboardControlsStack");
    controls->setFixedWidth(kControlsWidth);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    instrument_ = new SegmentedControl({"Keys", "Bass"}, controls);
    instrument_->setObjectName("instrumentSelector");
    instrument_->setSelectedSegmentIndex(0);
    const auto button = [controls](const char* name, const char* title) {
        auto* b = new PushButton(controls);
        b->setObjectName(name);
        b->setTitle(title);
        b->setContentsMargins(15, 0, 15, 0);
        b->setMinimumHeight(36);
        return b;
    };
    auditionButton_ = button("auditionButton", KeyboardModel::kAuditionNo);
    addButton_ = button("addButton", "Add");
    restButton_ = button("restButton", "Rest");
    scaleButton_ = button("scalePickerButton", "Scale");
    column->addWidget(instrument_);
    for (auto* b : {auditionButton_, addButton_, restButton_, scaleButton_}) column->addWidget(b);
    column->addStretch(1);
    row->addWidget(controls);
    setView(root);

    // The actions are connected after the widgets exist, and each one calls the model only.
    instrument_->addAction(
        [this](SegmentedControl& c) { model_->instrumentSelectorChanged(c.selectedSegmentIndex()); });
    const auto on = [](PushButton* b, std::function<void()> action) {
        b->addAction(PushButton::ControlEvent::TouchUpInside, std::move(action));
    };
    on(auditionButton_, [this] { model_->auditionClicked(); });
    on(addButton_, [this] { model_->addButtonClicked(); });
    on(restButton_, [this] { model_->restButtonClicked(); });
    on(scaleButton_, [this] { model_->toggleScalePicker(); });
}

// The model receives the stored audition mode. The picker is then embedded as a child controller
// inside the holder, starts hidden, and is placed at the current offset.
void KeyboardViewController::viewDidLoad() {
    model_->viewDidLoad(UserDefaults::standardUserDefaults().boolForKey(KeyboardModel::kAuditionModeKey));
    picker_ = ScalePickerViewController::instantiateFromStoryboard();
    addChildViewController(picker_);
    picker_->view()->setParent(pickerHolder_);
    picker_->didMoveToParentViewController(this);
    picker_->setDelegate(this);
    picker_->setKey(model_->keyIndex(), model_->scaleIndex());
    pickerHolder_->setHidden(true);
    layOutPicker(pickerOffset_);
}

// The holder sits at x = offset and is 5 px narrower than the picker slot. The scroller starts at
// offset + kScalePickerWidth and fills the rest. With offset = -kScalePickerWidth, as when closed,
// the scroller starts at x 0 and the holder is off-screen to the left.
void KeyboardViewController::layOutPicker(double offset) {
    auto* frame = pickerHolder_->parentWidget();
    const int h = frame->height();
    const int pickerWidth = int(KeyboardModel::kScalePickerWidth) - 5;
    pickerHolder_->setGeometry(int(offset), 0, pickerWidth, h);
    if (picker_ && picker_->isViewLoaded()) picker_->view()->setGeometry(0, 0, pickerWidth, h);
    const int left = int(offset + KeyboardModel::kScalePickerWidth);
    scroll_->setGeometry(left, 0, std::max(0, frame->width() - left), h);
    if (content_) {
        // The keys fill the frame height minus the scroll bar's hinted height, with a floor of 60
        // px.
        const int contentHeight = h - scroll_->horizontalScrollBar()->sizeHint().height();
        content_->setFixedHeight(std::max(contentHeight, 60));
        if (!keys_.empty()) {
            // White keys lie edge to edge in order, so the third white key (white = 2) starts at 2
            // × whiteWidth. A black key sits at tag × slot width, one slot wide and half height,
            // and is raised above its white neighbours.
            const double whiteWidth = KeyboardModel::kKeyCount * KeyboardModel::kSlotWidth / kWhiteKeyCount;
            int white = 0;
            for (auto* key : keys_) {
                if (key->isWhite()) {
                    key->setGeometry(int(white * whiteWidth), 0, int(whiteWidth), content_->height());
                    ++white;
                } else {
                    key->setGeometry(int(key->tag() * KeyboardModel::kSlotWidth), 0,
                                     int(KeyboardModel::kSlotWidth), content_->height() / 2);
                    key->raise();
                }
            }
            // Each octave label finds its key through the "keyIndex" property. It is centred on
            // that key 2 px above the key's bottom and raised over it. Labels exist only after
            // makeKeyboard runs.
            for (auto* label : content_->findChildren<QLabel*>()) {
                const auto* key = keys_[std::size_t(label->property("keyIndex").toInt())];
                label->move(key->geometry().center().x() - label->width() / 2,
                            key->geometry().bottom() - label->height() - 2);
                label->raise();
            }
        }
    }
}

// view() forces loadView and viewDidLoad, so content_ exists before keys are built; the empty
// check builds them only once.
void KeyboardViewController::doHeavyLoading() {
    view();
    if (keys_.empty()) makeKeyboard();
    model_->doHeavyLoading();
}

// A key's tag is its index, and the model decides black or white. A click goes to
// keyboardButtonClicked, and a long press goes to keyboardButtonLongpress.
void KeyboardViewController::makeKeyboard() {
    keys_.reserve(std::size_t(KeyboardModel::kKeyCount));
    for (std::int64_t k = 0; k < KeyboardModel::kKeyCount; ++k) {
        auto* key = new KeyboardButton(int(k), content_);
        key->setObjectName(QString("key%1").arg(k));
        if (!model_->isBlackKey(k)) key->setupForWhiteButton();
        key->setFocusPolicy(Qt::NoFocus);
        QObject::connect(key, &QAbstractButton::clicked, key,
                         [this, k] { model_->keyboardButtonClicked(k); });
        auto* hold = new LongPressGestureRecognizer([this, k](GestureRecognizer& gesture) {
            // Only the Began state acts, so one long press reports once; setDown(false) then drops
            // the key's held look.
            if (gesture.state() != GestureRecognizer::State::Began) return;
            model_->keyboardButtonLongpress(k);
            keys_[std::size_t(k)]->setDown(false);
        });
        addGestureRecognizer(key, hold);
        keys_.push_back(key);
        // Each C gets an octave label: key 0 gets "C1" and key 12 gets "C2".
        if (k % 12 == 0) {
            auto* label = new QLabel(QString::fromStdString("C" + std::to_string(k / 12 + 1)), content_);
            label->setProperty("keyIndex", int(k));
            label->setStyleSheet("color: lightgray; background: transparent;");
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->adjustSize();
        }
    }
    for (auto* key : keys_) key->show();
    // Places the new keys and labels, which have no geometry until now.
    layOutPicker(pickerOffset_);
}

// ---------------------------------------------------------------- KeyboardPort

void KeyboardViewController::flashKey(std::int64_t index) {
    // Out-of-range indices, including those before the keys exist, are ignored.
    if (index >= 0 && index < std::int64_t(keys_.size())) keys_[std::size_t(index)]->flashButton();
}

void KeyboardViewController::playSampleNamed(const std::string& file, double volume) {
    sounds::TKSounds::shared().playSoundWithName(file, std::int64_t(volume));
}

// Applies marks to as many keys as both lists cover and ignores any extra; each setter repaints
// only on change.
void KeyboardViewController::applyMarks(const std::vector<KeyMark>& marks) {
    for (std::size_t k = 0; k < keys_.size() && k < marks.size(); ++k) {
        keys_[k]->greyOutButton(marks[k].greyed);
        keys_[k]->setScaleNumber(QString::fromStdString(marks[k].number));
        keys_[k]->addCircle(marks[k].circle);
    }
}

void KeyboardViewController::setAuditionTitle(const std::string& title) {
    if (auditionButton_) auditionButton_->setTitle(title);
}

void KeyboardViewController::setAddButtonVisible(bool visible) {
    if (addButton_) addButton_->setVisible(visible);
}

// The OK button calls acknowledged only when one was supplied.
void KeyboardViewController::showAuditionHint(const std::string& title, const std::string& message,
                                              std::function<void()> acknowledged) {
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    alert->addAction(
        AlertAction::actionWithTitle("OK", AlertAction::Style::Default, [acknowledged](AlertAction&) {
            if (acknowledged) acknowledged();
        }));
    present(alert, true);
}

// Both of these queries return 0 before the view is loaded.
double KeyboardViewController::contentOffset() const {
    return scroll_ ? scroll_->horizontalScrollBar()->value() : 0;
}

double KeyboardViewController::visibleWidth() const {
    return scroll_ ? scroll_->viewport()->width() : 0;
}

void KeyboardViewController::scrollTo(double offset) {
    if (scroll_) scroll_->horizontalScrollBar()->setValue(int(offset));
}

// Opening hides the scale button at once, while closing leaves it hidden until the slide ends. The
// holder is shown in both directions so the moving picker is visible, then hidden at the end if
// closed. The slide starts from the current pickerOffset_, so reversing mid-slide continues from
// where the picker is.
void KeyboardViewController::setScalePickerOpen(bool open) {
    if (open) scaleButton_->setHidden(true);
    pickerHolder_->setHidden(false);
    if (picker_) picker_->view()->show();
    const double from = pickerOffset_;
    const double to = open ? 0 : -KeyboardModel::kScalePickerWidth;
    slide_ = Animator::animate(
        KeyboardModel::kScalePickerSlideSeconds,
        [this, from, to](double f) {
            pickerOffset_ = from + (to - from) * f;
            layOutPicker(pickerOffset_);
        },
        [this, open](bool) {
            scaleButton_->setHidden(open);
            pickerHolder_->setHidden(!open);
        },
        AnimationCurve::EaseInOut, view());
}

}  // namespace tickora
