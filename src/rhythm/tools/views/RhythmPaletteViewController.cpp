/*
 * Builds the rhythm palette's screen and forwards every input to RhythmPaletteModel, which calls
 * back through the redraw and show methods to update it. The row holds a note-value wheel with a
 * dot button, a grid of the rate buttons plus a custom-rate button, a custom-count wheel that can
 * be hidden, and the delete and saved-rhythms buttons. Both wheels share this object as data
 * source and delegate and are told apart by address. The model points at this screen from
 * construction until the destructor detaches it.
 */
#include "rhythm/tools/views/RhythmPaletteViewController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/DevLog.h"
#include "platform/assets/Assets.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

constexpr int kPickerWidth = 64;
constexpr int kCustomPickerWidth = 48;
constexpr int kGroupButtonMinimumWidth = 64;
constexpr int kGroupButtonMinimumHeight = 52;
// The gap is used for the row's margins and spacing, the grid's spacing and the tools column.
constexpr int kGap = 6;

// With a symbol, the button shows that image and keeps the title only as its accessible name;
// otherwise the title is its text. The 44×36 minimum keeps small buttons tappable.
PushButton* makePaletteTextButton(QWidget* parent, const char* name, const std::string& title,
                                  const std::string& symbol = {}) {
    auto* button = new PushButton(parent);
    button->setObjectName(name);
    button->setupWithShape(int(ButtonShape::rounded));
    if (!symbol.empty()) {
        button->setImageName(symbol);
        button->setAccessibleName(QString::fromStdString(title));
    } else {
        button->setTitle(title);
    }
    button->setMinimumSize(44, 36);
    return button;
}

}  // namespace

// Sets the group, its length and the time signature, then redraws. num16thsInBar is not set here,
// so the button keeps its own value.
void applyPaletteButtonContent(RhythmPaletteButton& button, const PaletteButtonContent& content) {
    button.setNoteRestInfo(content.noteRestInfo);
    button.setDurationAsNumberOf16ths(content.durationAsNumberOf16ths);
    button.setTimeSigTop(content.timeSigTop);
    button.setTimeSigBottom(content.timeSigBottom);
    button.redraw();
}

RhythmPaletteViewController::RhythmPaletteViewController() {
    // The model calls back into this screen; the destructor detaches it so no callback reaches a
    // destroyed screen.
    model_.setView(this);
}

RhythmPaletteViewController::~RhythmPaletteViewController() {
    model_.setView(nullptr);
}

std::shared_ptr<RhythmPaletteViewController> RhythmPaletteViewController::instantiateObjc() {
    return std::make_shared<RhythmPaletteViewController>();
}

void RhythmPaletteViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("rhythmPaletteView");
    auto* row = new QHBoxLayout(root);
    row->setContentsMargins(kGap, kGap, kGap, kGap);
    row->setSpacing(kGap);

    auto* selector = new QWidget(root);
    selector->setObjectName("parentNoteSelectorBGView");
    auto* selectorColumn = new QVBoxLayout(selector);
    selectorColumn->setContentsMargins(0, 0, 0, 0);
    selectorColumn->setSpacing(4);
    parentNotePicker_ = new PickerView(selector);
    parentNotePicker_->setObjectName("parentNotePicker");
    parentNotePicker_->setFont(assets::font("Rhythms", RhythmPaletteModel::kNoteValueGlyphPointSize));
    parentNotePicker_->setTextColor(ControlColors::main());
    parentNotePicker_->setFixedWidth(kPickerWidth);
    parentNotePicker_->setDataSource(this);
    parentNotePicker_->setDelegate(this);
    selectorColumn->addWidget(parentNotePicker_, 1);
    dotButton_ = makePaletteTextButton(selector, "dotButton", ".");
    dotButton_->setTitleFont(assets::font("HelveticaNeue-Bold", 24));
    dotButton_->addAction(PushButton::ControlEvent::TouchUpInside, [this] { model_.dotButtonTouched(); });
    selectorColumn->addWidget(dotButton_);
    row->addWidget(selector);

    auto* palette = new QWidget(root);
    palette->setObjectName("paletteBGView");
    auto* grid = new QGridLayout(palette);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kGap);
    // One object name per palette slot, indexed like rhythmButtons_ and rhythmButtonRates(). The
    // loop reads names[i] for each slot, so rhythmButtons_ may hold no more than these seven.
    static const char* const names[] = {"rate1", "rate2", "rate3", "rate4", "rate6", "rate8", "rate0"};
    for (std::size_t i = 0; i < rhythmButtons_.size(); ++i) {
        // Each button's tag is the rate at the same index in the model's list.
        auto* button = new RhythmPaletteButton(int(RhythmPaletteModel::rhythmButtonRates()[i]), palette);
        button->setObjectName(names[i]);
        button->setMinimumSize(kGroupButtonMinimumWidth, kGroupButtonMinimumHeight);
        button->addAction(PushButton::ControlEvent::TouchUpInside, [this, i] { model_.rhythmButtonTouched(i); });
        auto* hold = new LongPressGestureRecognizer([this, i, button](GestureRecognizer& recognizer) {
            // Acts once, when the hold begins, and clears the highlight so the pressed look
            // doesn't stay while the model handles the long press.
            if (recognizer.state() != GestureRecognizer::State::Began) return;
            button->setHighlighted(false);
            model_.rhythmButtonLongPressed(i);
        });
        hold->addToView(button);
        rhythmButtons_[i] = button;
        // Four buttons per row: index 5 goes to row 1, column 1, and index 6 to row 1, column 2,
        // which leaves column 3 free for rateX_.
        grid->addWidget(button, int(i / 4), int(i % 4));
    }
    rateX_ = new RhythmPaletteButton(palette);
    rateX_->setObjectName("rateX");
    rateX_->setMinimumSize(kGroupButtonMinimumWidth, kGroupButtonMinimumHeight);
    rateX_->addAction(PushButton::ControlEvent::TouchUpInside,
                      [this] { model_.rhythmButtonTouched(RhythmPaletteModel::kCustomXButtonIndex); });
    grid->addWidget(rateX_, 1, 3);
    // Equal stretch gives the four columns equal width.
    for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);
    row->addWidget(palette, 1);

    xRateBGView_ = new QWidget(root);
    xRateBGView_->setObjectName("xRateBGView");
    auto* xColumn = new QVBoxLayout(xRateBGView_);
    xColumn->setContentsMargins(2, 2, 2, 2);
    xRatePicker_ = new PickerView(xRateBGView_);
    xRatePicker_->setObjectName("xRatePicker");
    xRatePicker_->setTextColor(ControlColors::main());
    xRatePicker_->setFixedWidth(kCustomPickerWidth);
    xRatePicker_->setDataSource(this);
    xRatePicker_->setDelegate(this);
    xColumn->addWidget(xRatePicker_);
    row->addWidget(xRateBGView_);

    auto* tools = new QVBoxLayout();
    tools->setSpacing(kGap);
    delButton_ = makePaletteTextButton(root, "delButton", "Delete", "delete.left");
    delButton_->addAction(PushButton::ControlEvent::TouchUpInside, [this] { model_.delTouched(); });
    revealSavedRhythmsButton_ = makePaletteTextButton(root, "revealSavedRhythmsButton", "Saved Rhythms", "star");
    revealSavedRhythmsButton_->addAction(PushButton::ControlEvent::TouchUpInside, [this] {
        // Deselected before the model acts, so the button doesn't stay marked as selected.
        revealSavedRhythmsButton_->setSelected(false);
        model_.revealSavedRhythmsButtonTouched();
    });
    tools->addWidget(delButton_);
    tools->addWidget(revealSavedRhythmsButton_);
    tools->addStretch(1);
    row->addLayout(tools);
    setView(root);
}

void RhythmPaletteViewController::viewDidLoad() {
    UIView::addBorder(view());
    UIView::addBorder(xRateBGView_);
    // Runs after every widget exists and has its border, so the model's first callbacks find the
    // buttons and wheels.
    model_.viewDidLoad();
}

void RhythmPaletteViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    model_.viewWillDisappear();
}

void RhythmPaletteViewController::redrawRhythmButton(std::size_t index, const PaletteButtonContent& content) {
    // Indexes out of range and missing buttons are ignored.
    if (index < rhythmButtons_.size() && rhythmButtons_[index]) applyPaletteButtonContent(*rhythmButtons_[index], content);
}

void RhythmPaletteViewController::redrawCustomXButton(const PaletteButtonContent& content, bool customPickerHidden) {
    if (!rateX_) return;
    applyPaletteButtonContent(*rateX_, content);
    // The custom-count wheel's whole background is shown or hidden with it.
    xRateBGView_->setVisible(!customPickerHidden);
}

void RhythmPaletteViewController::showNoteValueRow(int row, bool dotted) {
    if (!parentNotePicker_) return;
    (void)dotted;
    // The wheel is reloaded first because the model's shown note types may have changed; then the
    // dot state is refreshed and the row is selected without animation.
    parentNotePicker_->reloadAllComponents();
    dotButton_->setSelected(model_.dotSelected());
    parentNotePicker_->selectRow(row, 0, false);
}

void RhythmPaletteViewController::showCustomCountRow(int row) {
    if (xRatePicker_) xRatePicker_->selectRow(row, 0, false);
}

void RhythmPaletteViewController::flashRhythmButton(std::size_t index) {
    if (index < rhythmButtons_.size() && rhythmButtons_[index]) rhythmButtons_[index]->flashButton();
}

int RhythmPaletteViewController::numberOfRowsInComponent(PickerView& picker, int) {
    // Any picker other than the two wheels gets zero rows, an empty title and zero row height.
    if (&picker == parentNotePicker_) return int(model_.shownNoteTypes().size());
    if (&picker == xRatePicker_) return RhythmPaletteModel::kCustomCountRows;
    return 0;
}

std::string RhythmPaletteViewController::titleForRow(PickerView& picker, int row, int) {
    if (&picker == parentNotePicker_) return model_.noteValueGlyphForRow(row);
    if (&picker == xRatePicker_) return RhythmPaletteModel::customCountTitleForRow(row);
    return {};
}

void RhythmPaletteViewController::didSelectRow(PickerView& picker, int row, int) {
    if (&picker == parentNotePicker_) {
        // A note-value row goes to the model, which may call showNoteValueRow back to update the
        // wheel.
        model_.selectAndUpdatePickerWithRow(row);
    } else if (&picker == xRatePicker_) {
        model_.customCountPickerDidSelectRow(row);
    } else {
        // Any other picker is only logged.
        DevLog::write("WHAT? Shouldn't see this");
    }
}

double RhythmPaletteViewController::rowHeightForComponent(PickerView& picker, int) {
    // Each wheel's row height comes from the model's constants.
    if (&picker == parentNotePicker_) return RhythmPaletteModel::kNoteValueRowHeight;
    if (&picker == xRatePicker_) return RhythmPaletteModel::kCustomCountRowHeight;
    return 0;
}

}  // namespace tickora
