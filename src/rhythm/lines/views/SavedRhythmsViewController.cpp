/*
 * Builds the saved-rhythms panel's widgets and carries out what SavedRhythmsModel asks of them
 * through the SavedRhythmsView calls. loadView lays out the header bar and a scroll area whose
 * inner column holds the button stack. viewDidLoad attaches the Edit menu and then starts the
 * model, which from then on drives redraws, edit state, tips and animations through this view.
 * Taps, long presses and menu picks are passed to the model by button tag rather than handled
 * here. The delayed fade and reveal follow-ups check the alive_ token, which the destructor
 * cancels, and are skipped once it is cancelled.
 */
#include "rhythm/lines/views/SavedRhythmsViewController.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include <chrono>

#include "platform/DispatchQueue.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Menu.h"
#include "rhythm/lines/views/CustomNoteGroupViewController.h"
#include "rhythm/tools/NotationHelpers.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

SavedRhythmsViewController::SavedRhythmsViewController() {
    // The model keeps this view to call back into; the destructor clears it again.
    model_.setView(this);
}

SavedRhythmsViewController::~SavedRhythmsViewController() {
    // Cancel first so any fade or reveal closure holding a copy of the token sees it cancelled.
    // Then unhook the model so it cannot call into a half-destroyed view, and close any bubble
    // still showing.
    alive_.cancel();
    model_.setView(nullptr);
    dismissTip();
}

std::shared_ptr<SavedRhythmsViewController> SavedRhythmsViewController::instantiateFromStoryboard() {
    return std::make_shared<SavedRhythmsViewController>();
}

void SavedRhythmsViewController::panelSaveRhythmToFav(const Value& input, std::int64_t num16ths) {
    // The save time is passed as a whole count of seconds since the system clock's epoch;
    // duration_cast truncates, so 12.9 s counts as 12.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    model_.panelSaveRhythmToFav(input, num16ths, now);
}

void SavedRhythmsViewController::closeButtonHidden(bool hidden) {
    // view() is called only so loadView has run; before that closeButton_ is null.
    view();
    closeButton_->setVisible(!hidden);
}

void SavedRhythmsViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("savedRhythmsView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(4);

    auto* bar = new QHBoxLayout();
    titleButton_ = new Button("Saved Rhythms", root);
    titleButton_->setObjectName("savedRhythmsTitleButton");
    titleButton_->addAction([this] { model_.savedRhythmsHint(); });
    editButton_ = new Button(SavedRhythmsModel::kEditTitle, root);
    editButton_->setObjectName("favouritesEditButton");
    // With no mode on, the button's primary action is its menu, so the tap reaches the model only
    // while arranging or deleting, when the button reads Done.
    editButton_->addAction([this] {
        if (model_.deleteMode() || model_.arrangeMode()) model_.editButtonTouched();
    });
    closeButton_ = new Button(root);
    closeButton_->setObjectName("closeButton");
    closeButton_->setImage("xmark.circle.fill");
    closeButton_->setAccessibleName("Close");
    closeButton_->addAction([this] { model_.closeTouched(); });
    bar->addWidget(titleButton_);
    bar->addStretch(1);
    bar->addWidget(editButton_);
    bar->addWidget(closeButton_);
    column->addLayout(bar);

    scrollView_ = new QScrollArea(root);
    scrollView_->setObjectName("scrollView");
    scrollView_->setFrameShape(QFrame::NoFrame);
    // A resizable inner widget tracks the scroll area's width. With the horizontal bar off, rows
    // only ever scroll vertically.
    scrollView_->setWidgetResizable(true);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    favouritesCustomButtonsParentView_ = new QWidget();
    favouritesCustomButtonsParentView_->setObjectName("favouritesCustomButtonsParentView");
    auto* parentColumn = new QVBoxLayout(favouritesCustomButtonsParentView_);
    // The inset sits on the inner column, so every button row is kSideInset (10 px) in from both
    // edges.
    parentColumn->setContentsMargins(kSideInset, 0, kSideInset, 0);
    parentColumn->setSpacing(0);
    scrollView_->setWidget(favouritesCustomButtonsParentView_);
    column->addWidget(scrollView_, 1);
    setView(root);
}

void SavedRhythmsViewController::viewDidLoad() {
    // The menu is attached before the model starts, so any edit state the model then sets through
    // setEditModeOn is applied last and kept.
    UIView::addBorder(view());
    connectEditMenu();
    model_.viewDidLoad();
}

void SavedRhythmsViewController::connectEditMenu() {
    // Restores the Edit title that setEditModeOn(true) replaced with Done, together with the
    // Arrange / Delete menu.
    editButton_->setTitle(SavedRhythmsModel::kEditTitle);
    editButton_->setMenu(Menu::menuWithTitle(
        "", {MenuAction::actionWithTitle(SavedRhythmsModel::kArrangeTitle, "arrow.up.arrow.down",
                                         [this](MenuAction&) { model_.favouriteButtonsArrangeMode(true); }),
             MenuAction::actionWithTitle(SavedRhythmsModel::kDeleteTitle, "trash",
                                         [this](MenuAction&) { model_.favouiteRhythmsDeleteMode(true); })}));
    editButton_->setShowsMenuAsPrimaryAction(true);
}

void SavedRhythmsViewController::setEditModeOn(bool on) {
    // Before loadView there is no button, so the call is ignored; viewDidLoad's connectEditMenu
    // then sets the default state.
    if (!editButton_) return;
    if (on) {
        // While a mode is on the button only ends it.
        editButton_->setMenu(nullptr);
        editButton_->setShowsMenuAsPrimaryAction(false);
        editButton_->setTitle(SavedRhythmsModel::kDoneTitle);
    } else {
        connectEditMenu();
    }
}

RhythmPaletteButton* SavedRhythmsViewController::makeCustomButton(std::size_t index) {
    // index must be below the model's rhythm count; operator[] does no check. The tag comes from
    // tagForIndex, and taps report that tag, not the index.
    const SavedRhythm& rhythm = model_.rhythms()[index];
    auto* button = new RhythmPaletteButton(int(SavedRhythmsModel::tagForIndex(index)));
    button->setObjectName(QString("savedRhythm%1").arg(index + 1));
    button->setFixedHeight(int(SavedRhythmsModel::kRowHeight));
    button->setDurationAsNumberOf16ths(rhythm.length);
    button->setNoteRestInfo(rhythm.input);
    button->redraw();
    button->addAction(PushButton::ControlEvent::TouchUpInside,
                      [this, button] { model_.musicalNoteButtonTouched(button->tag()); });
    auto* hold = new LongPressGestureRecognizer([this, button](GestureRecognizer& recognizer) {
        // Acts once per hold, when it begins; later states are ignored. Unhighlighting keeps the
        // button from looking pressed once the long press has taken over.
        if (recognizer.state() != GestureRecognizer::State::Began) return;
        button->setHighlighted(false);
        model_.musicalNoteButtonLongPressed(button->tag());
    });
    hold->addToView(button);
    // In delete mode a button shows the cross; otherwise it shows its order number, which the
    // model works out with the device type.
    if (model_.showsDeleteCross()) {
        button->showDeleteCross();
    } else {
        button->hideDeleteCross();
        button->showOrderNumber(model_.orderNumberForIndex(index, DeviceInfo::isIpad()));
    }
    return button;
}

RhythmPaletteButton* SavedRhythmsViewController::generateCustomButtonXYButton() {
    // A fixed tag, not a list index, lets the model tell the x:y button apart from the saved
    // rhythms.
    auto* button = new RhythmPaletteButton(int(SavedRhythmsModel::kXYButtonTag));
    button->setObjectName("customXYbutton");
    button->setFixedHeight(int(SavedRhythmsModel::kRowHeight));
    button->setTitle(NotationHelpers::shared().fullTupletStringWithBaseDurationIn16ths(
        SavedRhythmsModel::kXYGlyphBase, SavedRhythmsModel::kXYGlyphRate));
    button->setGlyphFont(assets::font("Rhythms", RhythmPaletteButton::kTitlePointSize));
    button->addTuplet(notation::TupletUI::make(std::string(SavedRhythmsModel::kXYLabel), true, 4, 4));
    button->addAction(PushButton::ControlEvent::TouchUpInside,
                      [this] { model_.musicalNoteButtonTouched(SavedRhythmsModel::kXYButtonTag); });
    return button;
}

void SavedRhythmsViewController::drawCustomButtons() {
    // Nothing to draw into before loadView; editButton_ is made in that same call, so it is set
    // whenever this check passes.
    if (!favouritesCustomButtonsParentView_) return;
    editButton_->setVisible(!model_.editButtonHidden());
    // A new stack replaces the old one, buttons and all. The old one goes later:
    // the tap that asked for this redraw may still be running in one of its buttons.
    if (QWidget* old = favouritesCustomButtonsVerticalStack_) {
        favouritesCustomButtonsParentView_->layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    // The old pointers belong to the stack being deleted, so the index-based calls (fade, reveal,
    // flash) now refer only to the new buttons.
    customButtons_.clear();
    auto* stack = new QWidget(favouritesCustomButtonsParentView_);
    stack->setObjectName("favouritesCustomButtonsVerticalStack");
    auto* rows = new QVBoxLayout(stack);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kSpacing);
    const std::size_t count = model_.count();
    customButtons_.reserve(count);
    // Two buttons to a row: with 5 rhythms, i runs 0, 2, 4, and the last row holds button 4 and a
    // spacer.
    for (std::size_t i = 0; i < count; i += 2) {
        auto* row = new QHBoxLayout();
        row->setSpacing(kSpacing);
        for (std::size_t j = i; j < i + 2; ++j) {
            if (j < count) {
                auto* button = makeCustomButton(j);
                customButtons_.push_back(button);
                row->addWidget(button, 1);
            } else {
                // An odd count leaves an empty half in the last row.
                auto* spacer = new QWidget();
                spacer->setFixedHeight(int(SavedRhythmsModel::kRowHeight));
                // Equal stretch with the buttons keeps a lone last button at half width.
                row->addWidget(spacer, 1);
            }
        }
        rows->addLayout(row);
    }
    // The x:y button follows the rows at full width; the trailing stretch keeps everything at the
    // top of a tall scroll area.
    customXYbutton_ = generateCustomButtonXYButton();
    rows->addWidget(customXYbutton_);
    rows->addStretch(1);
    favouritesCustomButtonsParentView_->layout()->addWidget(stack);
    // Held in a QPointer, so it reads as null if the stack is destroyed by some other path.
    favouritesCustomButtonsVerticalStack_ = stack;
}

void SavedRhythmsViewController::showTip(const std::string& text, SavedRhythmsTipAnchor anchor, double seconds) {
    // Only one bubble at a time: any earlier one is closed first.
    dismissTip();
    auto* tip = new MyPopTipView(AppShellPort::replaceTapWithClickIfNeeded(text));
    tip->setDelegate(this);
    tip->setDismissTapAnywhere(false);
    // EditButton points at the Edit button; every other anchor points at the title.
    QWidget* target = anchor == SavedRhythmsTipAnchor::EditButton ? static_cast<QWidget*>(editButton_) : titleButton_;
    tip->presentPointingAtView(target, view(), true);
    // With seconds at 0 or below, the bubble stays until it is dismissed.
    if (seconds > 0) tip->autoDismissAnimated(true, seconds);
    tooltip_ = tip;
}

void SavedRhythmsViewController::dismissTip() {
    // tooltip_ is a QPointer, so a bubble already destroyed reads as null and is skipped.
    if (tooltip_) tooltip_->dismissAnimated(true);
    tooltip_ = nullptr;
}

void SavedRhythmsViewController::popTipViewWasDismissedByUser(MyPopTipView*) {
    // Forgetting the bubble makes isTipShowing report false.
    tooltip_ = nullptr;
}

void SavedRhythmsViewController::fadeOutButton(std::size_t index, std::function<void()> then) {
    // For an index with no button, then() still runs at once, so the model's follow-up is never
    // lost.
    if (index >= customButtons_.size()) {
        then();
        return;
    }
    // The closure captures a copy of the token and not this, so it can run safely after the fade
    // even if the controller is gone.
    const CancelToken alive = alive_;
    Animator::fade(customButtons_[index], 0, kFadeSeconds, [alive, then = std::move(then)](bool) {
        if (!alive.isCancelled()) then();
    });
}

void SavedRhythmsViewController::revealNewButton(std::size_t index) {
    if (index >= customButtons_.size()) return;
    // A QPointer, because a redraw during the delay can delete the button.
    QPointer<RhythmPaletteButton> button = customButtons_[index];
    // A zero-length fade hides the button at once, so it does not show before the reveal.
    Animator::fade(button, 0, 0);
    const CancelToken alive = alive_;
    // After kRevealDelay (0.1 s) it scrolls to the end of the list, fades the button in over 0.3 s
    // and then flashes it for 0.5 s. Either a cancelled token or a deleted button stops it.
    asyncAfterCancellable(DispatchQueue::main(), kRevealDelay, [this, alive, button] {
        if (alive.isCancelled() || !button) return;
        if (auto* bar = scrollView_->verticalScrollBar()) bar->setValue(bar->maximum());
        Animator::fade(button, 1, kFadeSeconds, [button](bool) {
            if (button) button->flashButtonWithDuration(kRevealFlashSeconds);
        });
    });
}

void SavedRhythmsViewController::flashButton(std::size_t index) {
    // An out-of-range index is ignored.
    if (index < customButtons_.size()) customButtons_[index]->flashButton();
}

void SavedRhythmsViewController::presentCustomTupletPicker(std::int64_t lastCustomRate) {
    auto picker = CustomNoteGroupViewController::instantiateFromStoryboard();
    picker->setDelegate(this);
    picker->initialRate(lastCustomRate, 1, 0);
    // Only a weak reference: the controller does not keep the picker alive, and
    // customTupletPicker() returns null once it is gone.
    tupletPicker_ = picker;
    // The popover is anchored on the x:y button, so drawCustomButtons must have run first.
    picker->presentAsPopoverFrom(*this, customXYbutton_);
}

}  // namespace tickora
