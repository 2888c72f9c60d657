/*
 * Lays out the sheet for adding playlist items. From top to bottom it holds Cancel and the
 * single/multiple entry control, an entry-type menu, rows for name and repeats, alternate endings,
 * the time signature with recent signatures, and a nested tuplet, then a tappable preview line, an
 * add button, and either the pending list or a filler. The constructor builds every row once. Each
 * model change calls refresh(), which shows or hides rows and copies the model's values back into
 * them, while user input goes into the model through bindings and callbacks. The time-signature
 * popover and the floating notices are made on demand and held in members, and a new one is made
 * only when none is held.
 */
#include "playlists/views/PlaylistItemAdderView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "notation/NoteValue.h"
#include "platform/HapticDevice.h"
#include "platform/assets/Assets.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "playlists/views/PendingPlaylistItemsList.h"
#include "rhythm/tools/views/MusicalNoteView.h"
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/EnumPicker.h"
#include "ui/TKStyledCustomViews/FloatingNotice.h"
#include "ui/TKStyledCustomViews/TextControls.h"
#include "ui/controls/AlertModifier.h"
#include "ui/controls/NumberWheels.h"
#include "ui/controls/OptionWheels.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

// Gives EnumPicker the text of each entry type, and the way back from text to type, through
// PlaylistItemAdderState's own conversions.
template <>
struct EnumRawText<PlaylistItemAdderState::EntryType> {
    static std::string rawValue(PlaylistItemAdderState::EntryType type) {
        return PlaylistItemAdderState::rawValue(type);
    }
    static std::optional<PlaylistItemAdderState::EntryType> fromRawValue(const std::string& raw) {
        return PlaylistItemAdderState::entryTypeFromRawValue(raw);
    }
};

namespace {
using EntryType = PlaylistItemAdderState::EntryType;
using Mode = PlaylistItemAdderViewModel::MultipleEntry;

constexpr int kPadding = 16;
constexpr double kEntryTypeMaxHeight = 40;
constexpr double kRepeatPickerWidth = 40;
constexpr double kRepeatPickerHeight = 70;
constexpr double kTupletPickerWidth = 40;
constexpr double kTupletPickerHeight = 80;
constexpr double kNoteTextSize = 20;

// Makes the choices 1 through last for the tuplet wheels. For example, oneTo(3) gives {1, 2, 3},
// and a last below 1 gives an empty list.
std::vector<std::int64_t> oneTo(int last) {
    std::vector<std::int64_t> values;
    for (int i = 1; i <= last; ++i) values.push_back(i);
    return values;
}

// Shows its text literally, so angle brackets in a name or label are never taken as rich-text
// markup.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace

// Lists the note values offered by the note-type wheel. A wheel row is an index into this list, so
// row 2 means 4. The glyphs, the selection callback and the lookup in refresh all depend on this
// order.
const std::vector<std::int64_t>& PlaylistItemAdderView::noteValues() {
    static const std::vector<std::int64_t> values{1, 2, 4, 8, 16};
    return values;
}

PlaylistItemAdderView::PlaylistItemAdderView(std::shared_ptr<PlaylistItemAdderViewModel> vm, QWidget* parent)
    : DeclarativeView(parent), vm_(std::move(vm)) {
    setObjectName("PlaylistItemAdderView");
    auto& m = *vm_;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPadding, 8, kPadding, 8);
    page->setSpacing(8);

    // 1. Cancel and the entry mode.
    auto* header = new QHBoxLayout();
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("adderCancelButton");
    cancel_->setFlat(true);
    header->addWidget(cancel_);
    header->addStretch(1);
    modeControl_ = new SegmentedControl({}, this);
    modeControl_->setObjectName("entryModeControl");
    modeControl_->setAccessibleName(kMultipleEntryTitle);
    // Adds one segment per multiple-entry option, in the model's order, and the segment action
    // maps an index straight back to that position. refresh selects segment 1 for multiple entry
    // and segment 0 otherwise.
    for (std::size_t i = 0; i < m.multipleEntryOptions.size(); ++i)
        modeControl_->insertSegmentWithImage(PlaylistItemAdderViewModel::rawValue(m.multipleEntryOptions[i]), int(i));
    modeControl_->setMaximumSize(80, 70);
    header->addWidget(modeControl_);
    page->addLayout(header);

    // 2. The kind of entry, as a menu inside a rounded outline.
    auto* typeFrame = new QFrame(this);
    typeFrame->setObjectName("entryTypeFrame");
    typeFrame->setStyleSheet(QString("#entryTypeFrame { border: 1px solid %1; border-radius: 16px; }")
                                 .arg(buttonColor().name()));
    auto* typeLayout = new QHBoxLayout(typeFrame);
    typeLayout->setContentsMargins(kPadding, 2, kPadding, 2);
    // The picker writes the chosen type through entryTypeBinding, and its own change callback does
    // nothing. Only its body widget is kept, moved into the outlined frame.
    EnumPicker<EntryType> typePicker{"Entry Type", m.entryTypeBinding(), m.allowedEntryTypes, kEntryTypeMaxHeight,
                                     std::nullopt, [](EntryType) {}};
    typeRow_ = typePicker.body();
    typeRow_->setParent(typeFrame);
    typeLayout->addWidget(typeRow_);
    page->addWidget(typeFrame);
    page->addStretch(1);

    // 4. Name and repeats.
    auto* nameRow = new QHBoxLayout();
    nameBlock_ = new QWidget(this);
    auto* nameColumn = new QVBoxLayout(nameBlock_);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameField_ = new QLineEdit(nameBlock_);
    nameField_->setObjectName("itemNameField");
    nameField_->setPlaceholderText("Enter item name");
    // Binds a clear button to the model's item name. refresh copies the name back into the field
    // only when the two differ, so typing is not overwritten by its own echo.
    TextFieldClearButton{m.itemName.binding()}.body(nameField_);
    nameColumn->addWidget(nameField_);
    appendSig_ = new QPushButton(nameBlock_);
    appendSig_->setObjectName("appendTimeSigButton");
    appendSig_->setFlat(true);
    nameColumn->addWidget(appendSig_, 0, Qt::AlignLeft);
    nameRow->addWidget(nameBlock_, 1);
    repeatBlock_ = new QWidget(this);
    repeatBlock_->setObjectName("repeatBlock");
    auto* repeatLayout = new QHBoxLayout(repeatBlock_);
    repeatLayout->setContentsMargins(0, 0, 0, 0);
    repeatBefore_ = plainLabel({}, repeatBlock_);
    repeatAfter_ = plainLabel({}, repeatBlock_);
    // Binds the repeat-count wheel to repSelection over repOptions. refresh fills in the labels on
    // either side for each entry type: "Reps" after the wheel for a bar, and "Play … Times" around
    // it for a repeat end.
    auto* reps = new NumberPicker(m.repSelection.binding(), m.repOptions, "", "", kRepeatPickerWidth,
                                  kRepeatPickerHeight, false, repeatBlock_);
    reps->setObjectName("repeatPicker");
    repeatLayout->addWidget(repeatBefore_);
    repeatLayout->addWidget(reps);
    repeatLayout->addWidget(repeatAfter_);
    nameRow->addWidget(repeatBlock_);
    page->addLayout(nameRow);

    // 5. Ending buttons.
    endingRow_ = new QWidget(this);
    auto* endings = new QHBoxLayout(endingRow_);
    endings->setContentsMargins(0, 0, 0, 0);
    endings->addStretch(1);
    // Makes one button per alternate-ending option, labelled from 1. Each button captures its own
    // ending value and toggles it in the model.
    for (std::size_t i = 0; i < m.altEndingsOptions.size(); ++i) {
        auto* button = new QPushButton(QString::number(i + 1), endingRow_);
        button->setObjectName("endingButton");
        const AlternateRepeatEndings ending = m.altEndingsOptions[i];
        connect(button, &QPushButton::clicked, this, [this, ending] { vm_->toggleEnding(ending); });
        endings->addWidget(button);
        endingButtons_.push_back(button);
    }
    endings->addStretch(1);
    page->addWidget(endingRow_);

    // 6. Time signature with the recent ones.
    timeSigRow_ = new QWidget(this);
    timeSigRow_->setObjectName("timeSigRow");
    auto* sigRow = new QHBoxLayout(timeSigRow_);
    sigRow->setContentsMargins(0, 0, 0, 0);
    auto topBinding = m.topSelection.binding();
    auto bottomBinding = m.bottomSelection.binding();
    timeSigPicker_ = new TimeSigPicker(topBinding, bottomBinding, false, {}, timeSigRow_);
    timeSigPicker_->setMinimumHeight(40);
    // Two narrow wheels; the recent signatures take the rest of the row.
    timeSigPicker_->setMaximumWidth(150);
    // Observing the model keeps the wheels in step when topSelection or bottomSelection change
    // from elsewhere, such as a recent-signature button or the popover.
    timeSigPicker_->observe(m);
    sigRow->addWidget(timeSigPicker_);
    // The wheels take the pointer, so the full picker opens from the button beside them.
    popoverButton_ = new QPushButton(timeSigRow_);
    popoverButton_->setObjectName("timeSigPopoverButton");
    popoverButton_->setIcon(assets::symbolIcon("ellipsis.circle"));
    popoverButton_->setFlat(true);
    popoverButton_->setAccessibleName("Time Signature");
    // Toggles the popover. The flag is reset when the popup is destroyed, so a later press opens
    // it again instead of trying to close it.
    connect(popoverButton_, &QPushButton::clicked, this, [this] { setShowingTimeSigPicker(!showingTimeSigPicker_); });
    sigRow->addWidget(popoverButton_);
    auto* arrow = new QLabel(timeSigRow_);
    arrow->setPixmap(assets::symbolPixmap("arrow.left.circle", QSize(20, 20), ColorResource::labelSecondary().color()));
    sigRow->addWidget(arrow);
    auto* scroll = new QScrollArea(timeSigRow_);
    scroll->setObjectName("recentSigStrip");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Leaves 16 pixels beyond the button height for the horizontal scroll bar, which shows only
    // when the recent signatures overflow the row.
    scroll->setFixedHeight(kRecentSigHeight + 16);
    recentStrip_ = new QWidget();
    // The layout made here is the one buildRecentSigs casts back to QHBoxLayout and fills, so it
    // must stay a horizontal box layout.
    new QHBoxLayout(recentStrip_);
    recentStrip_->layout()->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(recentStrip_);
    scroll->setWidgetResizable(true);
    sigRow->addWidget(scroll, 1);
    page->addWidget(timeSigRow_);

    // 7. Nested tuplet: count, space and note value.
    tupletRow_ = new QWidget(this);
    tupletRow_->setObjectName("tupletRow");
    auto* tuplet = new QHBoxLayout(tupletRow_);
    tuplet->setContentsMargins(0, 0, 0, 0);
    tuplet->addStretch(1);
    // Both tuplet wheels offer 1 through kTupletMax, and each is bound to its own model field,
    // nestedTop or nestedBottom.
    auto* count = new NumberPicker(m.nestedTop.binding(), oneTo(kTupletMax), "", "", kTupletPickerWidth,
                                   kTupletPickerHeight, false, tupletRow_);
    count->setObjectName("tupletCountPicker");
    auto* space = new NumberPicker(m.nestedBottom.binding(), oneTo(kTupletMax), "", "", kTupletPickerWidth,
                                   kTupletPickerHeight, false, tupletRow_);
    space->setObjectName("tupletSpacePicker");
    count->observe(m);
    space->observe(m);
    std::vector<std::string> glyphs;
    // Builds one glyph per note value, in noteValues() order. The picker draws them in the
    // "Rhythms" font, so wheel row r shows the note for noteValues()[r].
    for (std::int64_t value : noteValues())
        glyphs.push_back(MusicalNoteView(value, kNoteTextSize).text().toStdString());
    // Choosing wheel row r stores noteValues()[r] as the nested note type. For example, row 3
    // stores 8.
    noteWheels_ = std::make_unique<OptionWheels>(std::vector<std::vector<std::string>>{glyphs},
                                                 [this](int, int row) {
                                                     vm_->nestedNoteType = noteValues()[std::size_t(row)];
                                                 });
    notePicker_ = new PickerView(tupletRow_);
    notePicker_->setObjectName("noteTypePicker");
    notePicker_->setAccessibleName("Note Type");
    notePicker_->setFont(assets::font("Rhythms", kNoteTextSize));
    notePicker_->setDataSource(noteWheels_.get());
    notePicker_->setDelegate(noteWheels_.get());
    notePicker_->setFixedSize(int(kTupletPickerWidth), int(kTupletPickerHeight));
    tuplet->addWidget(count);
    tuplet->addWidget(plainLabel("in the space of", tupletRow_));
    tuplet->addWidget(space);
    tuplet->addWidget(notePicker_);
    tuplet->addStretch(1);
    page->addWidget(tupletRow_);

    // 8. The preview line and the add button.
    auto* previewRow = new QHBoxLayout();
    preview_ = new QLabel(this);
    preview_->setObjectName("previewLine");
    preview_->setTextFormat(Qt::RichText);
    preview_->setCursor(Qt::PointingHandCursor);
    // Lets eventFilter treat a mouse release on the preview line as a press of the add button.
    preview_->installEventFilter(this);
    addButton_ = new QPushButton(this);
    addButton_->setObjectName("adderAddButton");
    addButton_->setFlat(true);
    addButton_->setIconSize(QSize(28, 28));
    addButton_->setAccessibleName("Add");
    previewRow->addStretch(1);
    previewRow->addWidget(preview_);
    previewRow->addWidget(addButton_);
    previewRow->addStretch(1);
    page->addLayout(previewRow);

    // 9. Pending list (multiple entry), or a see-through filler (single entry).
    pending_ = new PendingPlaylistItemsList(vm_, this);
    page->addWidget(pending_, 2);
    filler_ = new QWidget(this);
    filler_->setObjectName("singleEntryFiller");
    page->addWidget(filler_, 2);

    connect(cancel_, &QPushButton::clicked, this, [this] { vm_->dismiss(); });
    modeControl_->addAction([this](SegmentedControl& control) {
        // Ignores an index outside the options, such as -1 when no segment is selected. Otherwise
        // it stores the mode and raises the mode notice flag, which showNotices turns into a
        // notice.
        const int index = control.selectedSegmentIndex();
        if (index < 0 || std::size_t(index) >= vm_->multipleEntryOptions.size()) return;
        vm_->multipleEntrySelection = vm_->multipleEntryOptions[std::size_t(index)];
        vm_->showMultipleEntryHUD = true;
    });
    connect(appendSig_, &QPushButton::clicked, this,
            [this] { vm_->setAppendTimeSigSwitched(!vm_->appendTimeSigSwitched()); });
    connect(addButton_, &QPushButton::clicked, this, [this] { vm_->addItem(); });
    auto* alert = new AlertModifier(m.alertItem.binding(), this);
    alert->observe(m);
    // Observing the model makes every later change call refresh. refreshNow puts the first state
    // on screen before any change happens.
    observe(m);
    refreshNow();
}

PlaylistItemAdderView::~PlaylistItemAdderView() {
    if (popover_) popover_->deleteLater();
    // The picker is a child widget and outlives the noteWheels_ member, which is destroyed right
    // after this body. Detaching here keeps the picker from reaching a freed data source or
    // delegate while it is torn down.
    notePicker_->setDataSource(nullptr);
    notePicker_->setDelegate(nullptr);
}

void PlaylistItemAdderView::showEvent(QShowEvent* event) {
    DeclarativeView::showEvent(event);
    // The kind the sheet opens on, through the setter so its saved name and count come in.
    if (!appeared_) {
        appeared_ = true;
        vm_->setEntryType(vm_->defaultEntryType);
    }
}

bool PlaylistItemAdderView::eventFilter(QObject* watched, QEvent* event) {
    // Consumes the release so it is handled once, as a single addItem call.
    if (watched == preview_ && event->type() == QEvent::MouseButtonRelease) {
        vm_->addItem();
        return true;
    }
    return DeclarativeView::eventFilter(watched, event);
}

void PlaylistItemAdderView::setShowingTimeSigPicker(bool showing) {
    // A repeated request with the same value does nothing, so a second popover is never made while
    // one is open.
    if (showing == showingTimeSigPicker_) return;
    showingTimeSigPicker_ = showing;
    if (!showing) {
        // close() deletes the popup because of WA_DeleteOnClose. Its destroyed signal then resets
        // the flag again.
        if (popover_) popover_->close();
        return;
    }
    TimeSigPickerViewModel::Options options;
    options.allowIrregularDenominators = true;
    options.allowCompoundButton = true;
    // Done and Cancel buttons appear only when the device is not an iPad.
    options.showDoneCancelButtons = !DeviceInfo::isIpad();
    // The picker's callbacks can outlive this view, so each one checks the guarded pointer before
    // it touches the model.
    QPointer<PlaylistItemAdderView> self(this);
    auto setSig = [self](std::int64_t top, std::int64_t bottom) {
        if (!self) return;
        self->vm_->topSelection = top;
        self->vm_->bottomSelection = bottom;
    };
    auto pickerModel = std::make_shared<TimeSigPickerViewModel>(
        vm_->topSelection(), vm_->bottomSelection(), setSig,
        [setSig](std::int64_t top, std::int64_t bottom, std::int64_t) { setSig(top, bottom); },
        [self] {
            if (self) self->setShowingTimeSigPicker(false);
        },
        options, Binding<bool>::constant(false));
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setObjectName("timeSigPopover");
    popover->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popover);
    layout->addWidget(new TimeSigPickerView(pickerModel, popover));
    popover->adjustSize();
    // Opens the popup just below the time-signature wheels, in global coordinates because it is a
    // top-level popup window.
    popover->move(timeSigPicker_->mapToGlobal(QPoint(0, timeSigPicker_->height())));
    // A click outside closes the popup; the flag follows.
    connect(popover, &QObject::destroyed, this, [self] {
        if (self) self->showingTimeSigPicker_ = false;
    });
    popover_ = popover;
    popover->show();
}

void PlaylistItemAdderView::buildRecentSigs() {
    // refresh calls this on every change, so the strip is rebuilt only when the model's recent
    // signatures differ from those last drawn.
    if (shownRecents_ == vm_->model().recentSigs) return;
    shownRecents_ = vm_->model().recentSigs;
    for (QPushButton* button : recentButtons_) button->deleteLater();
    recentButtons_.clear();
    auto* layout = static_cast<QHBoxLayout*>(recentStrip_->layout());
    for (const auto& sig : shownRecents_) {
        // Shows the signature as top over bottom. For example, 7/8 becomes "7", a line break, then
        // "8".
        auto* button = new QPushButton(QString("%1\n%2").arg(sig.top).arg(sig.bottom), recentStrip_);
        button->setObjectName("recentSigButton");
        button->setFixedSize(kRecentSigWidth, kRecentSigHeight);
        button->setStyleSheet(QString("QPushButton { border: 1px solid gray; color: %1; }")
                                  .arg(ColorResource::labelSecondary().color().name()));
        // Copies the signature into the handler, so the button still sets those values after
        // shownRecents_ is replaced.
        const auto chosen = sig;
        connect(button, &QPushButton::clicked, this, [this, chosen] {
            // A light tap felt where the device has haptics (a desktop has none).
            HapticDevice::current()->impactOccurred(HapticImpactStyle::light);
            vm_->topSelection = chosen.top;
            vm_->bottomSelection = chosen.bottom;
        });
        layout->addWidget(button);
        recentButtons_.push_back(button);
    }
}

void PlaylistItemAdderView::showNotices() {
    auto& m = *vm_;
    // Makes each notice only while its model flag is set and no notice of that kind is held. The
    // notice receives the flag's binding, for example "Intro added" for an item named Intro.
    if (m.showItemAddedHUD() && !itemNotice_)
        itemNotice_ = FloatingNotice::show(this, m.showItemAddedHUD.binding(), m.nameForHUD() + " added", "checkmark",
                                           kNoticeSeconds);
    if (m.showMultipleEntryHUD() && !modeNotice_)
        modeNotice_ = FloatingNotice::show(this, m.showMultipleEntryHUD.binding(), m.multipleEntryNoticeText(),
                                           PlaylistItemAdderViewModel::rawValue(m.multipleEntrySelection()),
                                           kNoticeSeconds);
    // Keeps the mode notice above the item notice when both are shown.
    if (modeNotice_) modeNotice_->raise();
}

void PlaylistItemAdderView::refresh() {
    auto& m = *vm_;
    const EntryType type = m.entryType();
    const bool multiple = m.multipleEntrySelection() == Mode::multiple;
    modeControl_->setSelectedSegmentIndex(multiple ? 1 : 0);
    // Finds the menu button by its object name. If no child has that name, the title is left as it
    // was.
    if (auto* picker = typeRow_->findChild<Button*>("enumPicker"))
        picker->setTitle(PlaylistItemAdderState::rawValue(type));

    nameBlock_->setVisible(m.showsNameField());
    // Copies the name only when it differs, because setText on every refresh would move the cursor
    // while the user types.
    if (nameField_->text().toStdString() != m.itemName()) nameField_->setText(QString::fromStdString(m.itemName()));
    appendSig_->setVisible(type == EntryType::bar);
    appendSig_->setText(QString("Name + Time Sig:") + (m.appendTimeSigSwitched() ? "ON" : "OFF"));
    // Repeats are shown only for a bar and a repeat end. The label before the wheel is blank for a
    // bar.
    repeatBlock_->setVisible(type == EntryType::bar || type == EntryType::repeatEnd);
    repeatBefore_->setText(type == EntryType::repeatEnd ? "Play" : "");
    repeatAfter_->setText(type == EntryType::bar ? "Reps" : "Times");
    endingRow_->setVisible(m.isAltEnding());
    timeSigRow_->setVisible(m.isBar());
    tupletRow_->setVisible(m.isNested());
    const auto& notes = noteValues();
    // Selects the wheel row that matches the model's note type. For example, 16 is row 4. A value
    // not in the list leaves the wheel alone, and a row that is already selected is not chosen
    // again.
    const auto note = std::find(notes.begin(), notes.end(), m.nestedNoteType());
    if (note != notes.end() && notePicker_->selectedRowInComponent(0) != int(note - notes.begin()))
        notePicker_->selectRow(int(note - notes.begin()), 0, false);
    buildRecentSigs();

    const QString primary = ColorResource::labelPrimary().color().name();
    const QString secondary = ColorResource::labelSecondary().color().name();
    // Shows the name in the primary colour and the detail in the secondary colour. Both are
    // HTML-escaped because the label renders rich text, so a name like "A<B" shows as typed.
    preview_->setText(QString("<span style=\"color:%1\">%2</span> <span style=\"color:%3\">%4</span>")
                          .arg(primary, QString::fromStdString(m.itemDisplayName()).toHtmlEscaped(), secondary,
                               QString::fromStdString(m.itemDetailText()).toHtmlEscaped()));
    // The add button's icon follows the entry mode and uses the same symbol name as the mode
    // segment.
    addButton_->setIcon(assets::symbolIcon(PlaylistItemAdderViewModel::rawValue(m.multipleEntrySelection()),
                                           ColorResource::main().color()));

    pending_->setVisible(multiple);
    filler_->setVisible(!multiple);
    // Reloads the pending list on each refresh, so items added by addItem show up at once in
    // multiple-entry mode.
    pending_->reload();
    showNotices();
}

std::shared_ptr<HostingController> PlaylistItemAdderViewInterface::makePlaylistItemAdderViewWithDismiss(
    std::function<void()> dismiss, PlaylistItemAdderViewModel::InsertPlaylistItem insertAction,
    PlaylistItemAdderViewModel::InsertSectionHeader insertSectionHeader,
    PlaylistItemAdderViewModel::InsertNestedTuplet insertNestedTuplet,
    PlaylistItemAdderViewModel::InsertRepeatMarker insertRepeatMarker, InsertAltEndingRaw insertAltEnding,
    bool quickAccessIsLoaded, bool setlistContainsSongs, const std::string& showEntryType) const {
    // Collects the insert callbacks and dismiss into one Actions value for a new view model, then
    // hosts a new adder view on that model.
    PlaylistItemAdderViewModel::Actions actions;
    actions.insertPlaylistItem = std::move(insertAction);
    actions.insertSectionHeader = std::move(insertSectionHeader);
    actions.insertNestedTuplet = std::move(insertNestedTuplet);
    actions.insertRepeatMarker = std::move(insertRepeatMarker);
    // The alternate-ending callback takes a raw integer, so it is wrapped to convert the endings
    // value. An empty callback leaves insertAltEnding unset.
    if (insertAltEnding)
        actions.insertAltEnding = [insertAltEnding](AlternateRepeatEndings endings, const std::string& name) {
            insertAltEnding(std::int64_t(endings.rawValue), name);
        };
    actions.dismiss = std::move(dismiss);
    auto vm = std::make_shared<PlaylistItemAdderViewModel>(std::move(actions), quickAccessIsLoaded,
                                                           setlistContainsSongs, showEntryType);
    auto controller = std::make_shared<HostingController>(new PlaylistItemAdderView(vm));
    // Clears the hosting view's style sheet so the palette set below supplies its background,
    // painted through autoFillBackground.
    controller->view()->setStyleSheet({});
    QPalette palette = controller->view()->palette();
    palette.setColor(QPalette::Window, ColorResource::mainViewBackground().color());
    controller->view()->setPalette(palette);
    controller->view()->setAutoFillBackground(true);
    return controller;
}

}  // namespace tickora
