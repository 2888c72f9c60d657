/*
 * Builds the polyrhythm generator screen in Qt widgets and keeps it in step with
 * PolyrhythmViewModel. The constructor lays out a scrolling column holding an optional
 * creation-type picker, a rates panel and a time-signature panel, with the Create/Update button
 * below. It then observes the model so that refresh can reapply texts, visibility and sound names
 * after each change. Taps open sheets through a presenter set after construction: a RateDisplay
 * opens RatePickerSheet, and a sound label opens SingleSoundPickerView. Each sheet is held in a
 * member while it shows. The factory wires the model's callbacks and wraps the view in a
 * HostingController inside a NavigationController, and generatorIn finds the view again from that
 * result.
 */
#include "rhythm/tools/presets/views/PolyrhythmView.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "preferences/Preferences.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"
#include "sounds/views/MultiItemSoundPickerView.h"
#include "sounds/views/SingleSoundPickerView.h"

namespace tickora {

namespace {

constexpr int kCornerRadius = 10;
constexpr int kEditButtonSize = 44;
// Used as the edit button's top contents margin.
constexpr int kEditButtonDrop = 10;
constexpr int kMinimumFormHeight = 200;
constexpr int kMinimumPickerHeight = 200;

// The PlaceholderText role gives the label the palette's secondary text colour.
QLabel* secondaryLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A full-width panel with the quaternary label colour at 30 % behind it,
// rounded at 10 points.
QWidget* roundedBackground(const QString& name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    // A plain QWidget paints a stylesheet background only with WA_StyledBackground set. The
    // "#name" selector limits the rule to this panel, so its child widgets are not styled.
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QString("#%1 { background: rgba(116, 116, 128, 77); border-radius: %2px; }")
                             .arg(name)
                             .arg(kCornerRadius));
    return panel;
}

}  // namespace

// ---------------------------------------------------------------- the rate picker

RatePickerSheet::RatePickerSheet(const std::string& title, Binding<std::int64_t> selection,
                                 std::function<void()> close, QWidget* parent)
    : QWidget(parent) {
    setObjectName("ratePickerSheet");
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromStdString(title), this);
    QFont headline = heading->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.15);
    heading->setFont(headline);
    column->addWidget(heading);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    // The loop is inclusive, giving 20 buttons for rates 1 through 20.
    for (std::int64_t rate = kFirstRate; rate <= kLastRate; ++rate) {
        auto* button = new QPushButton(QString::number(rate), list);
        button->setFlat(true);
        QFont title2 = button->font();
        title2.setPointSizeF(title2.pointSizeF() * 1.5);
        button->setFont(title2);
        // The rate is set before `close` runs, so close's refresh already reads the new value. An
        // empty `close` leaves the sheet open.
        connect(button, &QPushButton::clicked, this, [selection, close, rate] {
            selection.set(rate);
            if (close) close();
        });
        buttons_.push_back(button);
        rows->addWidget(button);
    }
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

RateDisplay::RateDisplay(std::string title, Binding<std::int64_t> selection, QWidget* parent)
    : QPushButton(parent), title_(std::move(title)), selection_(std::move(selection)) {
    setObjectName("rateDisplay");
    setAccessibleName(QString::fromStdString(title_));
    setMinimumWidth(kMinimumWidth);
    QFont large = font();
    large.setPointSizeF(28);
    large.setBold(true);
    setFont(large);
    setStyleSheet(QString("QPushButton { color: #007aff; border: 1px solid #007aff; border-radius: %1px; "
                          "padding: 8px 16px; background: transparent; }")
                      .arg(kCornerRadius));
    // Every tap goes to showSheet, which ignores taps while a sheet shows or when no presenter is
    // set.
    connect(this, &QPushButton::clicked, this, [this] { showSheet(); });
    // Sets the initial text from the binding.
    refresh();
}

void RateDisplay::refresh() {
    // A stored rate beyond the picker's 1-20 still shows as its number.
    setText(QString::number(selection_()));
}

void RateDisplay::showSheet() {
    // Blocks a second sheet while one is showing.
    if (sheet_) return;
    const auto presenter = presenter_.lock();
    // Until setPresenter is called, taps do nothing.
    if (!presenter) return;
    // The close callback can outlive this widget, and the QPointer turns a late callback into a
    // no-op.
    QPointer<RateDisplay> self = this;
    auto* picker = new RatePickerSheet(title_, selection_, [self] {
        if (!self) return;
        self->refresh();
        // Moving sheet_ out clears the member before dismissing, so the next tap can open a new
        // sheet. The local copy keeps the controller alive through dismiss.
        if (auto sheet = std::move(self->sheet_)) sheet->dismiss(true);
    });
    sheet_ = std::make_shared<HostingController>(picker);
    sheet_->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    presenter->present(sheet_, true);
}

// ---------------------------------------------------------------- the generator

PolyrhythmView::PolyrhythmView(std::shared_ptr<PolyrhythmViewModel> viewModel, sounds::TKSounds& catalogue,
                               QWidget* parent)
    : DeclarativeView(parent), viewModel_(std::move(viewModel)), catalogue_(catalogue) {
    setObjectName("polyrhythmView");
    PolyrhythmViewModel& m = *viewModel_;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("polyrhythmScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(16);

    // The creation type can be chosen only when creating in playlist mode. Otherwise
    // creationPicker_ stays null.
    if (!m.isEditing && m.isPlaylistMode) {
        auto* form = new Form(content);
        form->setObjectName("creationTypeForm");
        form->setMinimumHeight(kMinimumFormHeight);
        creationPicker_ =
            ReusablePickerInSectionView(kCreationHeader, m.creationType.binding(),
                                        allCases<PolyrhythmCreationType>(), DefaultPickerStyle())
                .body(*form);
        creationPicker_->observe(m);
        column->addWidget(form);
    }
    column->addStretch(1);

    // Labels are pushed in call order 0, 1, 2, so a label's index in soundLabels_ equals its
    // entry. refresh relies on this to treat index 2 as the beat.
    const auto soundLabel = [this, content](std::size_t entry) {
        auto* label = new sounds::SoundLabelView(
            std::nullopt, "", std::nullopt, [this, entry] { showSoundPicker(entry); }, content);
        label->setObjectName(QString("soundLabel%1").arg(entry));
        soundLabels_.push_back(label);
        return label;
    };

    // The rates: "Rate 1" vs "Rate 2", each over its sound.
    auto* rates = roundedBackground("ratesRow", content);
    auto* ratesRow = new QHBoxLayout(rates);
    ratesRow->setContentsMargins(12, 12, 12, 12);
    auto* baseColumn = new QVBoxLayout;
    baseRate_ = new RateDisplay("Rate 1", m.baseRateBinding(), rates);
    baseColumn->addWidget(baseRate_, 0, Qt::AlignHCenter);
    // Entry 0 is the base rate's sound, and entry 1 (below) is the poly rate's.
    baseColumn->addWidget(soundLabel(0));
    ratesRow->addLayout(baseColumn, 1);
    ratesRow->addWidget(secondaryLabel("vs", rates));
    auto* polyColumn = new QVBoxLayout;
    auto* polyLine = new QHBoxLayout;
    // These only frame rate 2 as a range; refresh shows them in range mode alone.
    rangeStart_ = secondaryLabel("1...", rates);
    rangeStart_->setObjectName("rangeStart");
    polyRate_ = new RateDisplay("Rate 2", m.polyRateBinding(), rates);
    rangeEnd_ = secondaryLabel("...1", rates);
    rangeEnd_->setObjectName("rangeEnd");
    polyLine->addStretch(1);
    polyLine->addWidget(rangeStart_);
    polyLine->addWidget(polyRate_);
    polyLine->addWidget(rangeEnd_);
    polyLine->addStretch(1);
    polyColumn->addLayout(polyLine);
    polyColumn->addWidget(soundLabel(1));
    ratesRow->addLayout(polyColumn, 1);
    column->addWidget(rates);

    // The time signature: fixed text, or the picker with the beat's sound.
    auto* signature = roundedBackground("timeSignatureSection", content);
    auto* sigColumn = new QVBoxLayout(signature);
    sigColumn->setContentsMargins(12, 12, 12, 12);
    auto* sigHeader = new QHBoxLayout;
    sigHeader->addWidget(secondaryLabel("Time Signature", signature));
    sigHeader->addStretch(1);
    editTimeSig_ = new QPushButton(signature);
    editTimeSig_->setObjectName("editTimeSigButton");
    editTimeSig_->setFlat(true);
    editTimeSig_->setFixedSize(kEditButtonSize, kEditButtonSize);
    editTimeSig_->setContentsMargins(0, kEditButtonDrop, 0, 0);
    connect(editTimeSig_, &QPushButton::clicked, this, [this] {
        // Switches between fixed text and picker, then lets the model recompute the automatic
        // signature.
        viewModel_->customTimeSig = !viewModel_->customTimeSig();
        viewModel_->updateAutoTimeSig();
    });
    sigHeader->addWidget(editTimeSig_, 0, Qt::AlignTop);
    sigColumn->addLayout(sigHeader);
    timeSigText_ = new QPushButton(signature);
    timeSigText_->setObjectName("timeSigText");
    timeSigText_->setFlat(true);
    QFont titleFont = timeSigText_->font();
    titleFont.setPointSizeF(24);
    timeSigText_->setFont(titleFont);
    timeSigText_->setForegroundRole(QPalette::PlaceholderText);
    // Turning the picker on keeps the signature as it is.
    connect(timeSigText_, &QPushButton::clicked, this, [this] { viewModel_->customTimeSig = true; });
    sigColumn->addWidget(timeSigText_, 0, Qt::AlignHCenter);
    timeSigPicker_ =
        new TimeSigPicker(m.timeSigTop.binding(), m.timeSigBottom.binding(), false, {}, signature);
    timeSigPicker_->setMinimumHeight(kMinimumPickerHeight);
    timeSigPicker_->observe(m);
    sigColumn->addWidget(timeSigPicker_);
    // The builder created this label under `content`, so it is moved into the signature panel
    // before it joins that layout.
    auto* beat = soundLabel(2);
    beat->setParent(signature);
    sigColumn->addWidget(beat);
    column->addWidget(signature);
    column->addStretch(1);

    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // The caption is chosen once at construction; isEditing is not read again.
    create_ = new QPushButton(QString::fromUtf8(m.isEditing ? kUpdateTitle : kCreateTitle), this);
    create_->setObjectName("createButton");
    create_->setDefault(true);
    create_->setMinimumHeight(44);
    // Only asks the model to create. Dismissing the screen is left to its owner.
    connect(create_, &QPushButton::clicked, this, [this] { viewModel_->createPolyrhythm(); });
    outer->addWidget(create_);

    // Observing before refreshNow makes the widgets match the model at once, without waiting for
    // its first change.
    observe(m);
    refreshNow();
}

std::string PolyrhythmView::titleFor(const PolyrhythmViewModel& model) {
    return model.isEditing ? kEditTitle : kGeneratorTitle;
}

// Both rate displays need the presenter for their sheets. The view keeps only a weak reference, so
// the presenter's owner controls its lifetime.
void PolyrhythmView::setPresenter(std::weak_ptr<ViewController> presenter) {
    presenter_ = presenter;
    baseRate_->setPresenter(presenter);
    polyRate_->setPresenter(presenter);
}

void PolyrhythmView::refresh() {
    const PolyrhythmViewModel& m = *viewModel_;
    baseRate_->refresh();
    polyRate_->refresh();
    // Example: with type polyrhythmRange and rate 2 at 5, the row reads "1... 5 ...1".
    const bool range = m.creationType() == PolyrhythmCreationType::polyrhythmRange;
    rangeStart_->setVisible(range);
    rangeEnd_->setVisible(range);
    const bool custom = m.customTimeSig();
    // The fixed text reads "top/bottom", for example "7/8". With a custom signature, the picker
    // and the beat's sound label show in its place.
    timeSigText_->setText(QString("%1/%2").arg(m.timeSigTop()).arg(m.timeSigBottom()));
    timeSigText_->setVisible(!custom);
    timeSigPicker_->setVisible(custom);
    soundLabels_[2]->setVisible(custom);
    // The button shows "xmark" to leave custom mode and "pencil" to enter it.
    editTimeSig_->setIcon(Image::systemName(custom ? "xmark" : "pencil"));
    editTimeSig_->setAccessibleName(custom ? "xmark" : "pencil");
    // Labels without a matching stored sound get nullopt. With two stored sounds, label 2 is
    // cleared.
    const auto& sounds = m.localSettings().soundsToUse;
    for (std::size_t i = 0; i < soundLabels_.size(); ++i)
        soundLabels_[i]->setLabelText(i < sounds.size() ? std::optional<std::string>(sounds[i].displayName)
                                                        : std::nullopt);
}

void PolyrhythmView::soundSelected(std::size_t entry, const sounds::TKSoundPtr& sound) {
    if (!sound) return;
    // Prefers the catalogue's name for the system index and falls back to the sound's own display
    // name.
    const std::string name =
        catalogue_.nameForSoundWithSystemIndex(sound->systemIndex).value_or(sound->displayName);
    viewModel_->changeSound(entry, {sound->systemIndex, name});
}

void PolyrhythmView::showSoundPicker(std::size_t entry) {
    // The same one-sheet-at-a-time and presenter rules as RateDisplay::showSheet apply here.
    if (soundSheet_) return;
    const auto presenter = presenter_.lock();
    if (!presenter) return;
    QPointer<PolyrhythmView> self = this;
    auto* picker =
        new sounds::SingleSoundPickerView(catalogue_, [self, entry](const sounds::TKSoundPtr& sound) {
            if (!self) return;
            self->soundSelected(entry, sound);
            // The member is cleared before dismiss so a later tap can open the picker again.
            if (auto sheet = std::move(self->soundSheet_)) sheet->dismiss(true);
        });
    soundSheet_ = std::make_shared<HostingController>(picker);
    soundSheet_->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    presenter->present(soundSheet_, true);
}

// ---------------------------------------------------------------- the factory

std::shared_ptr<ViewController> PolyrhythmViewInterface::makeViewWithInitializingPreset(
    Preset::Ptr initializingPreset, bool isEditing, bool isPlaylistMode, std::function<void()> updateSounds,
    std::int64_t initialType, std::function<void(std::int64_t, const PolyRhythmStoredSettings&)> didFinish,
    std::function<void()> didCancel, sounds::TKSounds& catalogue) {
    // A raw value that maps to no case falls back to simplePolyrhythm.
    const auto type =
        fromRawValue<PolyrhythmCreationType>(initialType).value_or(PolyrhythmCreationType::simplePolyrhythm);
    auto model = std::make_shared<PolyrhythmViewModel>(
        std::move(initializingPreset), isEditing, isPlaylistMode, std::move(updateSounds), type,
        [finish = std::move(didFinish)](PolyrhythmCreationType chosen,
                                        const PolyRhythmStoredSettings& settings) {
            // Turns the chosen type back into its raw value, and does nothing if no didFinish was
            // given.
            if (finish) finish(static_cast<std::int64_t>(chosen), settings);
        },
        std::move(didCancel),
        [&catalogue](std::int64_t index) { return catalogue.nameForSoundWithSystemIndex(index); },
        Preferences::shared());
    auto* view = new PolyrhythmView(model, catalogue);
    auto hosting = std::make_shared<HostingController>(view);
    hosting->setTitle(PolyrhythmView::titleFor(*model));
    hosting->navigationItem().setRightBarButtonItem(
        BarButtonItem::withImage("xmark", BarButtonItem::Style::Plain, [model] { model->cancel(); }));
    // The hosting controller becomes the presenter for the rate and sound sheets.
    view->setPresenter(hosting);
    return std::make_shared<NavigationController>(hosting);
}

PolyrhythmView* PolyrhythmViewInterface::generatorIn(const std::shared_ptr<ViewController>& made) {
    auto* navigation = dynamic_cast<NavigationController*>(made.get());
    // Accepts either the navigation controller returned by the factory or a bare controller.
    const auto root = navigation ? navigation->topViewController() : made;
    auto* hosting = dynamic_cast<HostingController*>(root.get());
    // Returns nullptr when the root is not a hosting controller or when its view is not a
    // PolyrhythmView.
    return hosting ? qobject_cast<PolyrhythmView*>(hosting->rootView()) : nullptr;
}

}  // namespace tickora
