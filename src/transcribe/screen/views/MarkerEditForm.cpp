// Builds the marker edit form once and keeps it in step with the editor model
// and the transcribe model. Text fields write into the working copy as the user
// types and are only rewritten from the model while they do not have focus.
#include "transcribe/screen/views/MarkerEditForm.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/shell/AdminMenu.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"
#include "transcribe/screen/MarkerEditTexts.h"
#include "transcribe/screen/views/JumpToSectionMenu.h"
#include "transcribe/screen/views/UserLabelsEditView.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace me = markeredit;

namespace {

// `box` is what refresh shows and hides as a whole; `section` is where the group's rows are added.
struct Group {
    QWidget* box;
    FormSection* section;
};

// A section of the form with an optional header widget of its own, inside one
// box that shows and hides as a whole.
Group addGroup(Form& form, QWidget* header = nullptr) {
    // The static_cast assumes the form's column is laid out by a QVBoxLayout with at least one
    // item. Each box goes in just before that layout's last item, so groups appear in the order
    // they are added.
    QWidget* column = form.widget();
    auto* layout = static_cast<QVBoxLayout*>(column->layout());
    auto* box = new QWidget(column);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    if (header) v->addWidget(header);
    auto* section = new FormSection(box);
    v->addWidget(section);
    layout->insertWidget(layout->count() - 1, box);
    return {box, section};
}

// A form row that is one tap target, drawn as the row itself.
QPushButton* makeRowButton() {
    // The stylesheet drops the background and border and aligns text left, so the button looks
    // like the form row it sits in.
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setStyleSheet("QPushButton { background: transparent; border: none; text-align: left; }");
    return button;
}

// The placeholder text is also the field's object name, so the field can be found by it.
QLineEdit* addTextField(FormSection& section, const char* placeholder) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setObjectName(placeholder);
    field->setFrame(false);
    field->setMinimumHeight(36);
    field->setTextMargins(12, 0, 12, 0);
    section.addRowWidget(field);
    return field;
}

// A focused field is left alone so model echoes never overwrite what the user is typing. An equal
// text is skipped so the cursor does not move. An empty optional clears the field. The blocker
// keeps the rewrite from emitting change signals.
void syncText(QLineEdit* field, const std::optional<std::string>& value) {
    const QString text = QString::fromStdString(value.value_or(""));
    if (field->hasFocus() || field->text() == text) return;
    const QSignalBlocker block(field);
    field->setText(text);
}

// Selects the choice holding `value`; none when it is not offered (a stored 7/12).
void selectValue(QComboBox* picker, std::int64_t value) {
    // findData returns -1 for a value with no choice, and index -1 clears the selection. The
    // blocker keeps this programmatic change silent.
    const QSignalBlocker block(picker);
    picker->setCurrentIndex(picker->findData(QVariant::fromValue<qlonglong>(value)));
}

// Each choice stores its number as qlonglong data, the same type selectValue searches with and the
// activated handlers read back.
QComboBox* addPicker(FormSection& section, const char* title, const std::vector<int>& choices) {
    auto* picker = new QComboBox;
    picker->setObjectName(title);
    for (int n : choices) picker->addItem(QString::number(n), QVariant::fromValue<qlonglong>(n));
    section.addRow(title)->setAccessoryWidget(picker);
    return picker;
}

}  // namespace

// The groups are built first, then both models are observed, and refreshNow fills every widget at
// once rather than waiting for the first change.
MarkerEditForm::MarkerEditForm(MarkerEditViewModel& viewModel, std::shared_ptr<TranscribeModel> songModel,
                               Binding<bool> fullScreenVideo,
                               Binding<bool> showingRemoveSectionConfirmationDialog, PushPage pushPage,
                               QWidget* parent)
    : DeclarativeView(parent),
      viewModel_(viewModel),
      songModel_(std::move(songModel)),
      fullScreenVideo_(std::move(fullScreenVideo)),
      showingRemoveSection_(std::move(showingRemoveSectionConfirmationDialog)),
      pushPage_(std::move(pushPage)) {
    setObjectName("MarkerEditForm");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    form_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(form_);
    buildMarkerSections(*form_);
    buildTimeSignature(*form_);
    buildSectionOnly(*form_);
    buildBeatsAndVideo(*form_);
    observe(viewModel_);
    observe(*songModel_);
    refreshNow();
}

// Each edit copies the marker, changes the copy and writes the whole marker back in one
// assignment, so every field edit goes through the view model's marker.
void MarkerEditForm::editMarker(const std::function<void(Marker&)>& change) {
    Marker m = viewModel_.marker.get();
    change(m);
    viewModel_.marker = std::move(m);
}

// Two groups are built here: the section-mode group (header menu, labels link, section text) and
// the bar-mode group (bar menu, label, detail). refresh shows exactly one of them.
void MarkerEditForm::buildMarkerSections(Form& form) {
    // Section mode: "Section" and the section's menu above the rows.
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 0, 16, 0);
    headerRow->addWidget(new QLabel(me::kSectionHeader, header));
    headerRow->addStretch();
    sectionMenuButton_ = new QToolButton(header);
    sectionMenuButton_->setObjectName("ellipsis.circle");
    sectionMenuButton_->setIcon(assets::symbolIcon("ellipsis.circle", Color::systemBlue()));
    sectionMenuButton_->setAutoRaise(true);
    headerRow->addWidget(sectionMenuButton_);
    // The menu is rebuilt on each click, so it reflects the marker and sections as they are now.
    // It deletes itself once closed.
    connect(sectionMenuButton_, &QToolButton::clicked, this, [this] {
        QMenu* menu = makeSectionMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(sectionMenuButton_->mapToGlobal(QPoint(0, sectionMenuButton_->height())));
    });
    Group section = addGroup(form, header);
    sectionMarker_ = section.box;
    // A link to the labels page: the section's capsule, then the disclosure mark.
    labelsLink_ = section.section->addRow("");
    labelsLink_->setObjectName("sectionLabelsLink");
    auto* linkContent = new QWidget;
    auto* linkRow = new QHBoxLayout(linkContent);
    linkRow->setContentsMargins(0, 4, 0, 4);
    sectionTitle_ = new SectionTitleView(std::nullopt, std::nullopt, false, linkContent);
    linkRow->addWidget(sectionTitle_);
    linkRow->addStretch();
    labelsLink_->setLeadingWidget(linkContent);
    labelsLink_->setShowsDisclosure(true);
    labelsLink_->setOnTap([this] { openLabelsPage(); });
    sectionText_ = addTextField(*section.section, me::kSectionDetailsPlaceholder);
    // textEdited fires only for the user's edits, not for setText. syncText's rewrites therefore
    // never loop back into the marker.
    connect(sectionText_, &QLineEdit::textEdited, this,
            [this](const QString& t) { editMarker([&](Marker& m) { m.sectionText = t.toStdString(); }); });

    // Bar mode: the bar's section and number open a menu; its two texts below.
    barMenuButton_ = makeRowButton();
    barMenuButton_->setObjectName("barMenu");
    auto* barHeader = new QHBoxLayout(barMenuButton_);
    barHeader->setContentsMargins(16, 2, 16, 2);
    barSectionTitle_ = new SectionTitleView(std::nullopt, 150.0, true, barMenuButton_);
    // Both children ignore the mouse, so a click anywhere on the row reaches the button and opens
    // the bar menu.
    barSectionTitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    barMenuBarText_ = new QLabel(barMenuButton_);
    barMenuBarText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    barHeader->addWidget(barSectionTitle_);
    barHeader->addWidget(barMenuBarText_);
    barHeader->addStretch();
    barMenuButton_->setMinimumHeight(34);
    connect(barMenuButton_, &QPushButton::clicked, this, [this] {
        QMenu* menu = makeBarMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(barMenuButton_->mapToGlobal(QPoint(0, barMenuButton_->height())));
    });
    Group bar = addGroup(form, barMenuButton_);
    barMarker_ = bar.box;
    barLabel_ = addTextField(*bar.section, me::kBarLabelPlaceholder);
    detailText_ = addTextField(*bar.section, me::kDetailTextPlaceholder);
    connect(barLabel_, &QLineEdit::textEdited, this,
            [this](const QString& t) { editMarker([&](Marker& m) { m.label = t.toStdString(); }); });
    connect(detailText_, &QLineEdit::textEdited, this,
            [this](const QString& t) { editMarker([&](Marker& m) { m.detailText = t.toStdString(); }); });
}

// The remove item appears only for a section marker that has a previous section. Choosing it just
// raises the confirmation binding; nothing is removed here.
QMenu* MarkerEditForm::makeSectionMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    // The same binding is followed by the outer menu and by the jump submenu built below.
    const Binding<bool> menuOpen = songModel_->menuOpen.binding();
    followMenuOpen(menu, menuOpen);
    const Marker& marker = viewModel_.marker.get();
    if (marker.isSection && viewModel_.prevSection.get()) {
        QAction* remove =
            menu->addAction(assets::symbolIcon("rectangle.stack.fill.badge.minus"), me::kRemoveSectionItem);
        connect(remove, &QAction::triggered, this, [this] {
            if (showingRemoveSection_) showingRemoveSection_.set(true);
        });
    }
    // The view model is captured as a pointer, so each menu action relies on the view model
    // outliving the menu. Jumps from this menu pass false; the bar menu passes true.
    MarkerEditViewModel* vm = &viewModel_;
    menu->addMenu(JumpToSectionMenu::makeMenu(
        marker, songModel_->sectionMarkers.get(), [vm](const Marker& s) { vm->jumpToSection(s, false); },
        menuOpen, menu));
    return menu;
}

QMenu* MarkerEditForm::makeBarMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const Binding<bool> menuOpen = songModel_->menuOpen.binding();
    followMenuOpen(menu, menuOpen);
    const Marker& marker = viewModel_.marker.get();
    // The menu opens with a section header naming the bar, built from the current marker.
    menu->addSection(QString::fromStdString(MarkerEditViewModel::barTitle(marker)));
    MarkerEditViewModel* vm = &viewModel_;
    connect(menu->addAction(me::kViewEditSection), &QAction::triggered, this, [vm] { vm->editSection(); });
    menu->addMenu(JumpToSectionMenu::makeMenu(
        marker, songModel_->sectionMarkers.get(), [vm](const Marker& s) { vm->jumpToSection(s, true); },
        menuOpen, menu));
    return menu;
}

// Without a pushPage handler nothing opens. An unnamed section shows the section header text as
// its name. A label chosen on the page is applied through the view model.
void MarkerEditForm::openLabelsPage() {
    if (!pushPage_) return;
    const Marker& marker = viewModel_.marker.get();
    MarkerEditViewModel* vm = &viewModel_;
    pushPage_(std::make_shared<UserLabelsEditView>(
        songModel_->userLabelsModel(), marker.sectionName.value_or(me::kSectionHeader),
        [vm](const SectionLabel& label) { vm->applySectionLabel(label); }, false));
}

// The header's text depends on the mode, so refresh sets it rather than this builder.
void MarkerEditForm::buildTimeSignature(Form& form) {
    timeSigHeader_ = new QLabel;
    timeSigHeader_->setObjectName("timeSignatureHeader");
    timeSigHeader_->setContentsMargins(16, 0, 16, 0);
    Group group = addGroup(form, timeSigHeader_);
    top_ = addPicker(*group.section, me::kTop, me::timeSignatureTops());
    bottom_ = addPicker(*group.section, me::kBottom, me::timeSignatureBottoms());
    // activated fires only on a user choice. The new top keeps the marker's current bottom:
    // picking 3 on a 4/4 marker gives 3/4.
    connect(top_, &QComboBox::activated, this, [this](int i) {
        const int top = static_cast<int>(top_->itemData(i).toLongLong());
        editMarker(
            [top](Marker& m) { m.timeSig = notation::TimeSignature::unchecked(top, m.timeSig.bottom); });
    });
    connect(bottom_, &QComboBox::activated, this, [this](int i) {
        const int bottom = static_cast<int>(bottom_->itemData(i).toLongLong());
        editMarker(
            [bottom](Marker& m) { m.timeSig = notation::TimeSignature::unchecked(m.timeSig.top, bottom); });
    });
}

void MarkerEditForm::buildSectionOnly(Form& form) {
    Group numbering = addGroup(form);
    numbering_ = numbering.box;
    numbering.section->setHeader(me::kSectionBarNumberingHeader);
    numbering.section->setFooter(me::kSectionBarNumberingFooter);
    customSwitch_ = new Switch;
    customSwitch_->setObjectName(me::kCustomStartBarNumber);
    customSwitch_->setOnTintColor(ControlColors::main());
    numbering.section->addRow(me::kCustomStartBarNumber)->setAccessoryWidget(customSwitch_);
    MarkerEditViewModel* vm = &viewModel_;
    // Runs for the user's taps only: the model's own changes set the switch silently.
    customSwitch_->addAction([vm](Switch& s) {
        // The flag is set before the change handler runs, so the handler sees the new state.
        vm->useCustomBarNumber = s.isOn();
        vm->customBarNumberSwitchChanged(s.isOn());
    });
    startPicker_ = new QComboBox;
    startPicker_->setObjectName(me::kStartBarNumber);
    FormRow* startRow = numbering.section->addRow(me::kStartBarNumber);
    startRow->setAccessoryWidget(startPicker_);
    startRow_ = startRow;
    // The pick is stored as the working number before the view model is told of it.
    connect(startPicker_, &QComboBox::activated, this, [this, vm](int i) {
        const std::int64_t n = startPicker_->itemData(i).toLongLong();
        vm->tempCustomBarNumber = n;
        vm->customBarNumberPicked(n);
    });

    Group distribute = addGroup(form);
    distribute_ = distribute.box;
    auto* button = makeRowButton();
    button->setText(me::kDistributeBarsEvenly);
    button->setObjectName(me::kDistributeBarsEvenly);
    distribute.section->addRowWidget(button);
    distribute.section->setFooter(me::kDistributeFooter);
    connect(button, &QPushButton::clicked, this, [vm] { vm->distributeSectionBars(); });

    Group bars = addGroup(form);
    barsSection_ = bars.box;
    barsRowsSection_ = bars.section;
    // The bar rows themselves are filled in by rebuildBarRows during refresh.
    bars.section->setHeader(me::kBarsInSection);
}

void MarkerEditForm::buildBeatsAndVideo(Form& form) {
    Group beats = addGroup(form);
    beatsSection_ = beats.box;
    beatsRowsSection_ = beats.section;
    beats.section->setHeader(me::kBeatsInBar);

    Group video = addGroup(form);
    videoSection_ = video.box;
    auto* holder = new QWidget;
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    // Without a song player the video view is created with the none type.
    const auto& player = songModel_->songPlayer();
    video_ =
        new UniversalVideoPlayer(player ? player->videoPlayerType() : VideoPlayerType::none(), true, holder);
    // Touches pass through to the form.
    video_->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(video_);
    expandButton_ = new QToolButton(holder);
    expandButton_->setAutoRaise(true);
    expandButton_->setObjectName("videoExpand");
    // The binding is toggled only when present. The refresh that follows updates the video's
    // height and the expand icon either way.
    connect(expandButton_, &QToolButton::clicked, this, [this] {
        if (fullScreenVideo_) fullScreenVideo_.set(!fullScreenVideo_());
        setNeedsRefresh();
    });
    video.section->addRowWidget(holder);
}

// The whole list of rows is rebuilt, but only when the bars differ from those last shown.
void MarkerEditForm::rebuildBarRows() {
    if (viewModel_.barsInSection == shownBars_) return;
    shownBars_ = viewModel_.barsInSection;
    barsRowsSection_->clearRows();
    barRows_.clear();
    QFont caption = font();
    // The span and length captions use 85% of the form's font, e.g. 12 pt becomes 10.2 pt.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    caption.setStyleHint(QFont::Monospace);
    // The bar column is as wide as the widest bar label in the normal font plus 4 px, so every
    // row's span and length start at the same place.
    const int barColumn = QFontMetrics(font()).horizontalAdvance(me::kWidestBarLabel) + 4;
    MarkerEditViewModel* vm = &viewModel_;
    for (const Marker& bar : shownBars_) {
        const auto texts = me::barsInSectionRow(bar);
        auto* row = barsRowsSection_->addRow(texts.bar);
        row->setObjectName(QString::fromStdString(bar.id.uuidString()));
        auto* content = new QWidget;
        auto* h = new QHBoxLayout(content);
        h->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(QString::fromStdString(texts.bar), content);
        label->setFixedWidth(barColumn);
        auto* span = new QLabel(QString::fromStdString(texts.span), content);
        auto* length = new QLabel(QString::fromStdString(texts.length), content);
        // Both captions draw their text at 80% opacity of the palette's window-text colour.
        for (QLabel* l : {span, length}) {
            l->setFont(caption);
            QPalette p = l->palette();
            QColor text = p.color(QPalette::WindowText);
            text.setAlphaF(0.8);
            p.setColor(QPalette::WindowText, text);
            l->setPalette(p);
        }
        h->addWidget(label);
        h->addStretch();
        h->addWidget(span);
        h->addStretch();
        h->addWidget(length);
        row->setLeadingWidget(content);
        content->show();  // rows added to a form on screen start hidden
        // Each row's tap opens its own copy of the bar, independent of shownBars_ being replaced
        // later.
        const Marker target = bar;
        row->setOnTap([vm, target] { vm->openBar(target); });
        barRows_.push_back(row);
    }
}

// beatsBuilt_ makes the first call always build, even when the beats equal the initially empty
// shownBeats_. Later calls rebuild only when the beats change.
void MarkerEditForm::rebuildBeatRows(const Marker& marker) {
    if (beatsBuilt_ && marker.beatMarkers == shownBeats_) return;
    beatsBuilt_ = true;
    shownBeats_ = marker.beatMarkers;
    beatsRowsSection_->clearRows();
    for (std::size_t i = 0; i < shownBeats_.size(); ++i) {
        auto* row = new QLabel(QString::fromStdString(me::beatRowText(i, shownBeats_[i])));
        row->setContentsMargins(16, 6, 16, 6);
        beatsRowsSection_->addRowWidget(row);
    }
}

// editingSectionDetails picks the mode. Every group's visibility and content is worked out again
// from the two models on each refresh.
void MarkerEditForm::refresh() {
    const Marker& marker = viewModel_.marker.get();
    const bool sectionMode = viewModel_.editingSectionDetails.get();

    sectionMarker_->setVisible(sectionMode);
    barMarker_->setVisible(!sectionMode);
    if (sectionMode) {
        sectionTitle_->setMarker(marker);
        // The capsule's minimum size is pinned to its size hint so the link row cannot squeeze it.
        sectionTitle_->setMinimumSize(sectionTitle_->sizeHint());
        syncText(sectionText_, marker.sectionText);
    } else {
        barSectionTitle_->setMarker(marker);
        // The height is taken for a width of 150, the same 150 the view was created with.
        barSectionTitle_->setMinimumHeight(barSectionTitle_->heightForWidth(150));
        barMenuBarText_->setText(QString::fromStdString(me::barText(marker.sectionBarNumber)));
        syncText(barLabel_, marker.label);
        syncText(detailText_, marker.detailText);
    }

    timeSigHeader_->setText(QString::fromStdString(me::timeSignatureHeader(sectionMode)));
    // A stored value the pickers do not offer, such as a 7/12, leaves the matching picker with no
    // selection.
    selectValue(top_, marker.timeSig.top);
    selectValue(bottom_, marker.timeSig.bottom);

    // The numbering group shows only in section mode while the song model is in score mode.
    numbering_->setVisible(sectionMode && songModel_->scoreMode.get());
    customSwitch_->setOn(viewModel_.useCustomBarNumber.get());
    startRow_->setVisible(viewModel_.useCustomBarNumber.get());
    // The start-bar choices depend on the marker's bar number, so they are rebuilt, silently, only
    // when it changes. The selection is set again on every refresh.
    if (startPickerBarNumber_ != marker.barNumber) {
        const QSignalBlocker block(startPicker_);
        startPicker_->clear();
        for (auto n : me::startBarNumbers(marker))
            startPicker_->addItem(QString::number(n), QVariant::fromValue<qlonglong>(n));
        startPickerBarNumber_ = marker.barNumber;
    }
    selectValue(startPicker_, viewModel_.tempCustomBarNumber.get());

    // The first bar of the section, or none when the section has no bars, decides whether the
    // distribute button shows.
    const std::optional<Marker> first = viewModel_.barsInSection.empty()
                                            ? std::nullopt
                                            : std::optional<Marker>(viewModel_.barsInSection.front());
    distribute_->setVisible(sectionMode && !songModel_->sectionIsEvenlyDistributed(first));
    barsSection_->setVisible(sectionMode);
    if (sectionMode) rebuildBarRows();

    // The beats group appears only in bar mode for an admin, and its rows are built only then.
    const bool admin = AdminMenu::isAdmin();
    beatsSection_->setVisible(!sectionMode && admin);
    if (!sectionMode && admin) rebuildBeatRows(marker);

    const auto& player = songModel_->songPlayer();
    // The video shows only in bar mode with a marker manager and a song player whose type is not
    // none.
    const bool showsVideo = !sectionMode && viewModel_.markerManager() && player &&
                            player->videoPlayerType().kind() != VideoPlayerType::Case::none;
    videoSection_->setVisible(showsVideo);
    if (showsVideo) {
        const bool full = fullScreenVideo_ && fullScreenVideo_();
        // Full screen makes the video at least as tall as the form: with a form 900 px tall it
        // gets 900, unless kVideoHeight is larger.
        video_->setFixedHeight(full ? std::max(kVideoHeight, height()) : kVideoHeight);
        expandButton_->setIcon(assets::symbolIcon(
            full ? "rectangle.compress.vertical" : "rectangle.expand.vertical", Color::systemBlue()));
        // The expand button sits 8 px in from the holder's top-right corner. It is raised so it
        // stays above the video.
        expandButton_->move(expandButton_->parentWidget()->width() - expandButton_->sizeHint().width() - 8,
                            8);
        expandButton_->raise();
    }
}

// Full-screen height follows height() and the button's position follows the holder's width, so
// each resize asks for a refresh.
void MarkerEditForm::resizeEvent(QResizeEvent* event) {
    DeclarativeView::resizeEvent(event);
    setNeedsRefresh();
}

}  // namespace tickora
