/*
 * Builds the custom tuplet picker's widgets in code and passes every wheel and button event to
 * CustomNoteGroupModel, which holds the numbers. loadView makes three PickerViews, each tagged
 * with the model's Wheel value, plus a colon label, a preview button and a Done button. The
 * controller is data source and delegate for all three wheels and maps each picker back to its
 * wheel through that tag. viewDidLoad shows the note-type wheel and preview only when the model
 * asks for them. viewWillAppear seeds the wheels from the model once, and each later wheel change
 * redraws the preview from the model's numbers.
 */
#include "rhythm/lines/views/CustomNoteGroupViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "platform/ui/PresentationController.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// Handed to the popover controller unchanged as its permitted arrow directions.
constexpr int kPermittedArrowDown = 2;

// The "tag" property stores the model's Wheel value so wheelOf can recover it later. Because owner
// is both data source and delegate, all three wheels share one set of callbacks.
PickerView* makeTupletWheel(QWidget* parent, const char* name, int tag, const QFont& font,
                            CustomNoteGroupViewController* owner) {
    auto* wheel = new PickerView(parent);
    wheel->setObjectName(name);
    wheel->setProperty("tag", tag);
    wheel->setFont(font);
    wheel->setTextColor(ControlColors::main());
    wheel->setDataSource(owner);
    wheel->setDelegate(owner);
    return wheel;
}

}  // namespace

CustomNoteGroupViewController::CustomNoteGroupViewController() = default;

// ownedDelegate_ is declared after model_, so it is destroyed first. Clearing the model's pointer
// here keeps the model from holding a dangling delegate while it is destroyed.
CustomNoteGroupViewController::~CustomNoteGroupViewController() {
    model_.setDelegate(nullptr);
}

std::shared_ptr<CustomNoteGroupViewController> CustomNoteGroupViewController::instantiateFromStoryboard() {
    return std::make_shared<CustomNoteGroupViewController>();
}

// The model keeps only the raw pointer; the unique_ptr keeps the object alive for the controller's
// life. A later setDelegate call repoints the model but leaves this object held.
void CustomNoteGroupViewController::setOwnedDelegate(std::unique_ptr<CustomNoteGroupViewControllerDelegate> delegate) {
    ownedDelegate_ = std::move(delegate);
    model_.setDelegate(ownedDelegate_.get());
}

// Style and preferred size are set before present so the popover uses them. The anchor and arrow
// are set only when a popover controller exists. sharedFromThis requires the controller to be held
// by a shared_ptr, as instantiateFromStoryboard returns it.
void CustomNoteGroupViewController::presentAsPopoverFrom(ViewController& presenter, QWidget* anchor) {
    setModalPresentationStyle(ModalPresentationStyle::Popover);
    setPreferredContentSize(QSize(kPopoverWidth, kPopoverHeight));
    if (auto* popover = popoverPresentationController()) {
        popover->setSourceView(anchor);
        popover->setPermittedArrowDirections(kPermittedArrowDown);
    }
    presenter.present(sharedFromThis(), true);
}

void CustomNoteGroupViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("customNoteGroupView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    auto* wheels = new QHBoxLayout();
    wheels->setSpacing(2);
    // Both number wheels and the colon share this bold font. The note-type wheel uses the
    // "Rhythms" font at the same point size.
    const QFont numbers = assets::font("HelveticaNeue-Bold", CustomNoteGroupModel::kRowPointSize);
    ratePicker_ = makeTupletWheel(root, "ratePicker", CustomNoteGroupModel::RateWheel, numbers, this);
    numNotesPicker_ = makeTupletWheel(root, "numNotesPicker", CustomNoteGroupModel::NumNotesWheel, numbers, this);
    noteTypePicker_ = makeTupletWheel(root, "noteTypePicker", CustomNoteGroupModel::NoteTypeWheel,
                                      assets::font("Rhythms", CustomNoteGroupModel::kRowPointSize), this);
    colonLabel_ = new QLabel(":", root);
    colonLabel_->setObjectName("colonLabel");
    colonLabel_->setFont(numbers);
    colonLabel_->setAlignment(Qt::AlignCenter);
    // Stretch 1 splits spare width equally among the three wheels, and the colon keeps its natural
    // width. The note-type wheel is added even when it will be hidden.
    wheels->addWidget(ratePicker_, 1);
    wheels->addWidget(colonLabel_);
    wheels->addWidget(numNotesPicker_, 1);
    wheels->addWidget(noteTypePicker_, 1);
    column->addLayout(wheels, 1);

    customRateButton_ = new RhythmPaletteButton(root);
    customRateButton_->setObjectName("customRateButton");
    customRateButton_->setMinimumHeight(56);
    customRateButton_->addAction(PushButton::ControlEvent::TouchUpInside, [this] { buttonPressed(); });
    column->addWidget(customRateButton_);

    doneButton_ = new PushButton(root);
    doneButton_->setObjectName("doneButton");
    doneButton_->setupWithShape(int(ButtonShape::rounded));
    doneButton_->setTitle("Done");
    doneButton_->addAction(PushButton::ControlEvent::TouchUpInside, [this] { doneTouched(); });
    column->addWidget(doneButton_);
    explanationLabel_ = new QLabel(root);
    explanationLabel_->setObjectName("explanationLabel");
    column->addWidget(explanationLabel_);
    setView(root);
}

// The model loads first, so showsNoteTypeAndPreview reflects its loaded state when visibility is
// decided.
void CustomNoteGroupViewController::viewDidLoad() {
    model_.viewDidLoad();
    doneButton_->hide();
    explanationLabel_->hide();
    const bool full = model_.showsNoteTypeAndPreview();
    customRateButton_->setVisible(full);
    noteTypePicker_->setVisible(full);
}

void CustomNoteGroupViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Later appearances return here, so showPicker and the initial wheel positions run only on the
    // first appearance and the user's positions survive.
    if (shown_) return;
    shown_ = true;
    model_.showPicker();
    // Each wheel has the single component 0 and is moved without animation.
    ratePicker_->selectRow(model_.selectedRow(CustomNoteGroupModel::RateWheel), 0, false);
    numNotesPicker_->selectRow(model_.selectedRow(CustomNoteGroupModel::NumNotesWheel), 0, false);
    noteTypePicker_->selectRow(model_.selectedRow(CustomNoteGroupModel::NoteTypeWheel), 0, false);
    updateButton();
}

void CustomNoteGroupViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    model_.viewDidDisappear();
}

// The preview takes its note info from the top number and its length from the group length in
// 16ths, then is redrawn explicitly.
void CustomNoteGroupViewController::updateButton() {
    customRateButton_->setNoteRestInfo(Value(model_.topNumber()));
    customRateButton_->setDurationAsNumberOf16ths(model_.groupLengthIn16ths());
    customRateButton_->redraw();
}

// Reads back the tag set in makeTupletWheel and casts it straight to Wheel.
CustomNoteGroupModel::Wheel CustomNoteGroupViewController::wheelOf(const PickerView& picker) const {
    return CustomNoteGroupModel::Wheel(picker.property("tag").toInt());
}

// Row counts, titles and heights come from static model functions, so they depend only on which
// wheel is asked. The component index is ignored.
int CustomNoteGroupViewController::numberOfRowsInComponent(PickerView& picker, int) {
    return CustomNoteGroupModel::numberOfRows(wheelOf(picker));
}

std::string CustomNoteGroupViewController::titleForRow(PickerView& picker, int row, int) {
    return CustomNoteGroupModel::titleForRow(wheelOf(picker), row);
}

// The selection goes into the model first, so updateButton reads the new numbers.
void CustomNoteGroupViewController::didSelectRow(PickerView& picker, int row, int) {
    model_.didSelectRow(wheelOf(picker), row);
    updateButton();
}

double CustomNoteGroupViewController::rowHeightForComponent(PickerView&, int) {
    return CustomNoteGroupModel::kRowHeight;
}

}  // namespace tickora
