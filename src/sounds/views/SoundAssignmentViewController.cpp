/*
 * The sound assignment screen. Its left side switches between the saved sound sets and the full
 * catalogue list, with a search field and a categories menu. A fixed-width panel on the right
 * holds the slot selector, the slot table, Save Set and the apply switches. SoundAssignmentModel
 * owns the state and decisions. The controller registers itself as the model's port in its
 * constructor, and the model calls the port methods (reloads, selections, row animations, alerts,
 * the help card) to redraw. The controller serves only the saved-set table; the slot and catalogue
 * tables have their own sources. Lifecycle hooks forward to the model, and viewDidLoad relies on
 * the widgets that loadView built.
 */
#include "sounds/views/SoundAssignmentViewController.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ui/AlertController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Menu.h"
#include "sounds/views/SoundCells.h"
#include "sounds/views/SoundPickerHelpView.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/controls/CustomSwitchButton.h"

namespace tickora::sounds {

namespace {

// Each row's fade and slide takes 0.3 s.
constexpr double kRowFadeSeconds = 0.3;
// Each next row starts 0.05 s later. With five rows, the last starts at 0.2 s and ends at 0.5 s.
constexpr double kRowStaggerSeconds = 0.05;
// The right-hand panel keeps this width whatever the window size, and the sounds side takes the
// rest.
constexpr int kControlPanelWidth = 300;

// Which row animation a cell follows. A table reuses its cells on every
// reload, so a cell can still be sliding for the list shown before: each new
// animation (and each reload) takes the cell over, and the older animation's
// steps and end leave it alone, rather than moving it to where its earlier row
// was or leaving it faded out.
constexpr const char* kRowAnimationProperty = "rowAnimation";

// The counter is stored as a dynamic property on the cell. A cell with no property reads as 0, so
// its first animation is generation 1.
int takeOverRowAnimation(QWidget* cell) {
    const int generation = cell->property(kRowAnimationProperty).toInt() + 1;
    cell->setProperty(kRowAnimationProperty, generation);
    return generation;
}

// Every visible row where the table laid it out, fully shown.
void settleRows(TableView* table) {
    // Bumping the generation stops any running animation from touching the cell further.
    for (TableViewCell* cell : table->visibleCells()) {
        takeOverRowAnimation(cell);
        ViewLayer::of(cell)->setOpacity(1);
    }
}

// The visible rows fade in from nothing while sliding in from `offset` points
// sideways, one after another.
void animateRowsIn(TableView* table, double offset) {
    std::vector<TableViewCell*> cells = table->visibleCells();
    // Sorting by y makes the stagger run from top to bottom, whatever order visibleCells returns.
    std::sort(cells.begin(), cells.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    for (std::size_t i = 0; i < cells.size(); ++i) {
        QPointer<QWidget> cell = cells[i];
        const int generation = takeOverRowAnimation(cell);
        const auto current = [cell, generation] {
            return cell && cell->property(kRowAnimationProperty).toInt() == generation;
        };
        // The position the table gave the cell is captured first, because the steps move the cell
        // away from it.
        const QPoint home = cell->pos();
        const double delay = kRowStaggerSeconds * double(i);
        // For the third row (i = 2): delay 0.1 s and total 0.4 s. Each row's animation covers its
        // wait plus its own fade.
        const double total = delay + kRowFadeSeconds;
        ViewLayer::of(cell)->setOpacity(0);
        Animator::animate(
            total,
            [cell, current, home, delay, total, offset](double fraction) {
                if (!current()) return;
                // Maps the shared fraction into this row's window. With total 0.4 and delay 0.1,
                // fraction 0.5 gives (0.2 − 0.1) / 0.3 ≈ 0.33; any fraction before 0.25 clamps to
                // 0, so the row stays invisible during its wait.
                const double local = std::clamp((fraction * total - delay) / kRowFadeSeconds, 0.0, 1.0);
                ViewLayer::of(cell)->setOpacity(local);
                // The sideways shift shrinks from the full offset to zero; a negative offset
                // brings the row in from the left.
                cell->move(home.x() + int(offset * (1 - local)), home.y());
            },
            [cell, current, home](bool) {
                // A cell taken over by a newer animation or a reload keeps the state the newer one
                // gives it.
                if (!current()) return;
                ViewLayer::of(cell)->setOpacity(1);
                cell->move(home);
            },
            AnimationCurve::Linear, cell);
    }
}

// The label shrinks to a tenth and springs back.
void popLabel(QLabel* label) {
    ViewLayer* layer = ViewLayer::of(label);
    if (!layer) return;
    // Scale is set to 0.1 first so the spring always starts from the shrunken state; a widget
    // without a layer is left alone.
    layer->setScale(0.1);
    Animator::spring(layer, "scale", 1.0, 2.0, 0.2, 6.0);
}

QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Secondary label colour marks these as captions for the switches beside them.
    label->setStyleSheet(QString("color: %1;").arg(ColorResource::labelSecondary().color().name()));
    return label;
}

}  // namespace

MenuPtr makeMetronomeSoundSetsMenu(const std::shared_ptr<Preset>& loadedPreset,
                                   std::function<void()> completion) {
    // SoundSet builds the menu's title and entries; each entry becomes an untitled-image action
    // that runs the entry's perform.
    const SoundSetMenu menu =
        SoundSet::metronomeSoundSetsMenuWithLoadedPreset(loadedPreset, std::move(completion));
    std::vector<MenuElementPtr> actions;
    for (const SoundSetMenuEntry& entry : menu.entries)
        actions.push_back(MenuAction::actionWithTitle(entry.title, {},
                                                      [perform = entry.perform](MenuAction&) { perform(); }));
    return Menu::menuWithTitle(menu.title, std::move(actions));
}

std::shared_ptr<SoundAssignmentViewController> SoundAssignmentViewController::makeForLine(
    const std::shared_ptr<Preset>& preset, int line,
    std::weak_ptr<SoundAssignmentViewControllerDelegate> delegate, std::int64_t stickingNumber) {
    auto screen = instantiateFromStoryboard();
    screen->setCalledByType(line == 1 ? SoundSetType::seq2 : SoundSetType::seq1);
    // Only the rhythm-line screen is given a sticking number; the metronome screen never sets one.
    screen->setCalledByStickingNumber(stickingNumber);
    screen->setSuppliedPreset(preset);
    screen->setDelegate(std::move(delegate));
    return screen;
}

std::shared_ptr<SoundAssignmentViewController> SoundAssignmentViewController::makeForMetronomeSounds(
    const std::shared_ptr<Preset>& preset, std::weak_ptr<SoundAssignmentViewControllerDelegate> delegate) {
    auto screen = instantiateFromStoryboard();
    screen->setCalledByType(SoundSetType::met);
    screen->setSuppliedPreset(preset);
    screen->setDelegate(std::move(delegate));
    return screen;
}

// Only a reference to the catalogue is kept, so it must outlive the controller.
SoundAssignmentViewController::SoundAssignmentViewController(TKSounds& catalogue)
    : catalogue_(catalogue),
      model_(std::make_shared<SoundAssignmentModel>(catalogue)),
      allSoundsSource_(catalogue) {
    // The model reaches the view only through this port.
    model_->setPort(this);
}

SoundAssignmentViewController::~SoundAssignmentViewController() {
    // Unregisters the port, so a model still held elsewhere stops calling into the destroyed
    // controller.
    model_->setPort(nullptr);
}

void SoundAssignmentViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("soundAssignmentView");
    auto* row = new QHBoxLayout(root);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    // Stretch 1 lets the sounds side absorb the window's width beyond the fixed panel.
    row->addWidget(buildSoundsSide(), 1);
    // The divider: a one-point line of dark grey at 0.7 along the panel's left edge.
    auto* divider = new QWidget(root);
    divider->setObjectName("verticalDivider");
    divider->setFixedWidth(1);
    divider->setStyleSheet("background-color: rgba(85, 85, 85, 178);");
    row->addWidget(divider);
    row->addWidget(buildControlPanel());
    setView(root);
}

QWidget* SoundAssignmentViewController::buildSoundsSide() {
    auto* side = new QWidget();
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* top = new QHBoxLayout();
    soundSetOrSoundSelector_ = new SegmentedControl({"Sound Sets", "Sounds"}, side);
    soundSetOrSoundSelector_->setObjectName("soundSetOrSoundSelector");
    soundSetOrSoundSelector_->addAction(
        [this](SegmentedControl& c) { model_->soundsOrSetsSelectorChanged(c.selectedSegmentIndex()); });
    // Never narrower than its titles: squeezed by a narrow sheet, the
    // segments would cut "Sound Sets" down to "So…".
    soundSetOrSoundSelector_->setMinimumWidth(soundSetOrSoundSelector_->sizeHint().width());
    top->addWidget(soundSetOrSoundSelector_, 1);
    allSoundsCategoryButton_ = new Button("Categories", side);
    allSoundsCategoryButton_->setObjectName("allSoundsCategoryButton");
    // A tap opens the menu directly. The menu is attached in viewDidLoad, after the model has
    // loaded.
    allSoundsCategoryButton_->setShowsMenuAsPrimaryAction(true);
    top->addWidget(allSoundsCategoryButton_);
    column->addLayout(top);

    searchBar_ = new SearchBar(side);
    searchBar_->setObjectName("searchBar");
    searchBar_->setPlaceholder("Search Sounds");
    // Edits arrive in textDidChange, which hands the text to the model.
    searchBar_->setDelegate(this);
    column->addWidget(searchBar_);

    soundSetStack_ = new QWidget(side);
    soundSetStack_->setObjectName("soundSetStack");
    auto* sets = new QVBoxLayout(soundSetStack_);
    sets->setContentsMargins(0, 0, 0, 0);
    tableViewSoundSets_ = new TableView(TableView::Style::Plain, soundSetStack_);
    tableViewSoundSets_->setObjectName("tableViewSoundSets");
    tableViewSoundSets_->registerCell(PresetPickerTableViewCell::kReuseIdentifier,
                                      [] { return new PresetPickerTableViewCell(); });
    tableViewSoundSets_->setDataSource(this);
    // This table is the one the controller itself serves, with the row, cell, select and swipe
    // methods at the end of the file.
    tableViewSoundSets_->setDelegate(this);
    sets->addWidget(tableViewSoundSets_, 1);
    // Shares the stack with the table; numberOfRowsInSection chooses which of the two shows.
    emptySoundSetsLabel_ = new QLabel(
        "No saved Sound Sets yet.\nSave the current sounds with the Save Set button.", soundSetStack_);
    emptySoundSetsLabel_->setObjectName("emptySoundSetsLabel");
    emptySoundSetsLabel_->setAlignment(Qt::AlignCenter);
    emptySoundSetsLabel_->setWordWrap(true);
    sets->addWidget(emptySoundSetsLabel_, 1);
    column->addWidget(soundSetStack_, 1);

    allSoundsStack_ = new QWidget(side);
    allSoundsStack_->setObjectName("allSoundsStack");
    auto* sounds = new QVBoxLayout(allSoundsStack_);
    sounds->setContentsMargins(0, 0, 0, 0);
    tableViewAllSounds_ = new TableView(TableView::Style::Plain, allSoundsStack_);
    tableViewAllSounds_->setObjectName("tableViewAllSounds");
    // The catalogue list is served by allSoundsSource_, not by the controller.
    allSoundsSource_.attach(*tableViewAllSounds_);
    sounds->addWidget(tableViewAllSounds_, 1);
    column->addWidget(allSoundsStack_, 1);
    return side;
}

QWidget* SoundAssignmentViewController::buildControlPanel() {
    controlPanel_ = new QWidget();
    controlPanel_->setObjectName("controlPanel");
    controlPanel_->setFixedWidth(kControlPanelWidth);
    auto* column = new QVBoxLayout(controlPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    soundButtonSetSelector_ = new SegmentedControl({"Met", "Rhy1", "Rhy2"}, controlPanel_);
    soundButtonSetSelector_->setObjectName("soundButtonSetSelector");
    soundButtonSetSelector_->addAction(
        [this](SegmentedControl& c) { model_->soundButtonSetSelectorChanged(c.selectedSegmentIndex()); });
    column->addWidget(soundButtonSetSelector_);

    soundButtonsStackView_ = new QWidget(controlPanel_);
    soundButtonsStackView_->setObjectName("soundButtonsStackView");
    auto* buttons = new QVBoxLayout(soundButtonsStackView_);
    buttons->setContentsMargins(0, 0, 0, 0);
    tableViewSoundButtons_ = new TableView(TableView::Style::Plain, soundButtonsStackView_);
    tableViewSoundButtons_->setObjectName("tableViewSoundButtons");
    // The slot list is served by soundButtonsSource_, whose set reloadSoundButtonTable replaces.
    soundButtonsSource_.attach(*tableViewSoundButtons_);
    // Over the slots of a rhythm that has no notes: why they play nothing.
    emptySlotsLabel_ = new QLabel(soundButtonsStackView_);
    emptySlotsLabel_->setObjectName("emptySlotsLabel");
    emptySlotsLabel_->setAlignment(Qt::AlignCenter);
    emptySlotsLabel_->setWordWrap(true);
    emptySlotsLabel_->setContentsMargins(12, 8, 12, 8);
    emptySlotsLabel_->hide();
    // Placed above the slot table and hidden until reloadSoundButtonTable gives it text.
    buttons->addWidget(emptySlotsLabel_);
    buttons->addWidget(tableViewSoundButtons_, 1);
    column->addWidget(soundButtonsStackView_, 1);

    saveSoundSetButton_ = new QPushButton("Save Set", controlPanel_);
    saveSoundSetButton_->setObjectName("saveSoundSetButton");
    QObject::connect(saveSoundSetButton_, &QPushButton::clicked,
                     [this] { model_->saveSoundSetButtonTouched(); });
    column->addWidget(saveSoundSetButton_);

    applyButtonsStack_ = new QWidget(controlPanel_);
    applyButtonsStack_->setObjectName("applyButtonsStack");
    auto* apply = new QHBoxLayout(applyButtonsStack_);
    apply->setContentsMargins(0, 0, 0, 0);
    // The helper captures the local layout by reference and is used only within this function.
    // Each switch is named "apply" plus its title and reports its on state to the model for its
    // type.
    auto addSwitch = [&](const char* title, SoundSetType type) {
        apply->addWidget(sectionLabel(title, applyButtonsStack_));
        auto* button = new CustomSwitchButton(applyButtonsStack_);
        button->setObjectName(QString("apply") + title);
        button->makeCheckCrossButton();
        button->addAction([this, button, type] { model_->setApplySwitch(type, button->isOn()); });
        apply->addWidget(button);
        return button;
    };
    applyMet_ = addSwitch("Met", SoundSetType::met);
    applySeq1_ = addSwitch("Rhy1", SoundSetType::seq1);
    applySeq2_ = addSwitch("Rhy2", SoundSetType::seq2);
    column->addWidget(applyButtonsStack_);
    return controlPanel_;
}

void SoundAssignmentViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    setTitle("Sound Picker");
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Cancel, [this] { cancel(); }));
    navigationItem().setRightBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this] { done(); }));
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), view());
    find->setObjectName("Search");
    QObject::connect(find, &QShortcut::activated, [this] { searchTouched(); });
    // Read before the model's own viewDidLoad, so settingPlaylistSounds must already be set when
    // the view loads.
    applyButtonsStack_->setVisible(model_->settingPlaylistSounds);
    model_->viewDidLoad();
    // The category menu is built once, from the catalogue's section titles at load time.
    allSoundsCategoryButton_->setMenu(soundCategoryMenu());
}

void SoundAssignmentViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Opened from the pattern editor, the screen hides the Met/Rhy1/Rhy2 selector.
    soundButtonSetSelector_->setVisible(!model_->callingFromEditPatternPage);
    // Single-sound mode hides the saved sets, their selector, Save Set, the slot list and the
    // whole panel, leaving only the catalogue side.
    if (model_->isSingleSoundMode()) {
        for (QWidget* part :
             {static_cast<QWidget*>(tableViewSoundSets_), static_cast<QWidget*>(soundSetOrSoundSelector_),
              static_cast<QWidget*>(saveSoundSetButton_), soundButtonsStackView_, controlPanel_})
            part->hide();
    }
}

void SoundAssignmentViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    model_->viewDidAppear();
}

void SoundAssignmentViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Closes the search field's input before the model handles leaving.
    searchBar_->resignFirstResponder();
    model_->viewWillDisappear();
}

std::shared_ptr<Menu> SoundAssignmentViewController::soundCategoryMenu() {
    std::vector<MenuElementPtr> actions;
    // Menu entry i scrolls to table section i, so the titles' order must match the table's
    // sections.
    const std::vector<std::string> titles = catalogue_.sectionTitles();
    QPointer<TableView> table = tableViewAllSounds_;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const int section = static_cast<int>(i);
        actions.push_back(MenuAction::actionWithTitle(titles[i], {}, [table, section](MenuAction&) {
            // The sections may have changed with a search since the menu was made.
            if (table && section < table->numberOfSections() && table->numberOfRowsInSection(section) > 0)
                table->scrollToRowAtIndexPath(IndexPath{section, 0}, TableView::ScrollPosition::Top, false);
        }));
    }
    return Menu::menuWithTitle("Categories", std::move(actions));
}

void SoundAssignmentViewController::searchTouched() {
    searchBar_->becomeFirstResponder();
}

// ---------------------------------------------------------------- the port

void SoundAssignmentViewController::reloadSoundButtonTable() {
    // The source gets the model's current set before the reload; settleRows then stops row
    // animations left over from the previous list.
    soundButtonsSource_.setSoundSet(model_->relevantSoundSet());
    tableViewSoundButtons_->reloadData();
    settleRows(tableViewSoundButtons_);
    const std::string why = model_->emptySlotsText();
    emptySlotsLabel_->setText(QString::fromStdString(why));
    // An empty text hides the label, so a slot list with notes shows no caption.
    emptySlotsLabel_->setVisible(!why.empty());
}

void SoundAssignmentViewController::selectSoundButtonRow(std::optional<int> row) {
    // Clears every selection first. Passing nullopt, or a row beyond the table's count, leaves
    // nothing selected.
    for (const IndexPath& selected : tableViewSoundButtons_->indexPathsForSelectedRows())
        tableViewSoundButtons_->deselectRowAtIndexPath(selected, false);
    if (row && *row < tableViewSoundButtons_->numberOfRowsInSection(0))
        tableViewSoundButtons_->selectRowAtIndexPath(IndexPath{0, *row}, false);
}

void SoundAssignmentViewController::animateSoundButtonRowsIn(double fromOffset) {
    animateRowsIn(tableViewSoundButtons_, fromOffset);
}

void SoundAssignmentViewController::popSoundLabels(bool everyVisibleRow) {
    // Pops only the selected slot's label unless everyVisibleRow is set; cells of other types fail
    // the cast and are skipped.
    for (TableViewCell* cell : tableViewSoundButtons_->visibleCells()) {
        auto* slot = qobject_cast<SoundButtonTableViewCell*>(cell);
        if (slot && (everyVisibleRow || slot->isSelected())) popLabel(slot->assignedSoundLabel());
    }
}

void SoundAssignmentViewController::reloadSoundSetTable() {
    // Reload, then settle, then select, so the selection lands on the freshly built cells.
    tableViewSoundSets_->reloadData();
    settleRows(tableViewSoundSets_);
    for (const IndexPath& selected : tableViewSoundSets_->indexPathsForSelectedRows())
        tableViewSoundSets_->deselectRowAtIndexPath(selected, false);
    // When the model reports no selected set, the list is left with nothing selected.
    if (auto row = model_->selectedSoundSetRow())
        tableViewSoundSets_->selectRowAtIndexPath(IndexPath{0, *row}, false);
}

void SoundAssignmentViewController::animateSoundSetRowsIn(double fromOffset) {
    animateRowsIn(tableViewSoundSets_, fromOffset);
}

void SoundAssignmentViewController::reloadAllSoundsTable() {
    tableViewAllSounds_->reloadData();
}

double SoundAssignmentViewController::allSoundsContentOffsetY() const {
    // Only the vertical offset crosses the port; the setter below always puts x at 0.
    return tableViewAllSounds_->contentOffset().y();
}

void SoundAssignmentViewController::setAllSoundsContentOffsetY(double y) {
    tableViewAllSounds_->setContentOffset(QPointF(0, y), false);
}

void SoundAssignmentViewController::selectAllSoundsRow(int section, int row, bool animated,
                                                       bool scrollToMiddle) {
    // Scrolls only when scrollToMiddle is set; otherwise the list stays where it is.
    tableViewAllSounds_->selectRowAtIndexPath(
        IndexPath{section, row}, animated,
        scrollToMiddle ? TableView::ScrollPosition::Middle : TableView::ScrollPosition::None);
}

void SoundAssignmentViewController::animateAllSoundsRowsIn(double fromOffset) {
    animateRowsIn(tableViewAllSounds_, fromOffset);
}

void SoundAssignmentViewController::showSides() {
    // The categories button shows only with the catalogue, since it scrolls that list.
    const bool sets = model_->viewingSoundSets();
    soundSetStack_->setVisible(sets);
    allSoundsStack_->setVisible(!sets);
    allSoundsCategoryButton_->setVisible(!sets);
    // The model's segment values drive the controls, so a change made by the model also moves the
    // selectors.
    if (soundSetOrSoundSelector_->selectedSegmentIndex() != model_->soundSetOrSoundSelectorSegment())
        soundSetOrSoundSelector_->setSelectedSegmentIndex(model_->soundSetOrSoundSelectorSegment());
    // In single-sound mode the hidden slot selector is left untouched.
    if (!model_->isSingleSoundMode() &&
        soundButtonSetSelector_->selectedSegmentIndex() != model_->soundButtonSetSelectorSegment())
        soundButtonSetSelector_->setSelectedSegmentIndex(model_->soundButtonSetSelectorSegment());
}

// Returns null for any type other than these three; updateApplySwitches passes only these three.
CustomSwitchButton* SoundAssignmentViewController::applySwitch(SoundSetType type) {
    switch (type) {
        case SoundSetType::met:
            return applyMet_;
        case SoundSetType::seq1:
            return applySeq1_;
        case SoundSetType::seq2:
            return applySeq2_;
        default:
            return nullptr;
    }
}

void SoundAssignmentViewController::updateApplySwitches() {
    for (SoundSetType type : {SoundSetType::met, SoundSetType::seq1, SoundSetType::seq2}) {
        CustomSwitchButton* button = applySwitch(type);
        const bool on = model_->applySwitchIsOn(type);
        // setIsOn runs only when the state differs, while the checked state is set every time.
        if (button->isOn() != on) button->setIsOn(on);
        button->setChecked(on);
    }
}

void SoundAssignmentViewController::setSaveButtonTitle(const std::string& title) {
    saveSoundSetButton_->setText(QString::fromStdString(title));
}

void SoundAssignmentViewController::pulseSaveButton(bool on) {
    UIView::pulse(saveSoundSetButton_, on);
}

void SoundAssignmentViewController::presentSaveAlert(const SoundSetSaveAlert& request) {
    auto alert = AlertController::alertControllerWithTitle(request.title, request.message,
                                                           AlertController::Style::Alert);
    // The action closures hold the model and alert weakly, so the alert holds no strong reference
    // to itself and neither alert nor model is kept alive by the other.
    std::weak_ptr<SoundAssignmentModel> weakModel = model_;
    std::weak_ptr<AlertController> weakAlert = alert;
    // The name is read when Save is tapped; an alert that is gone, or one without a field, yields
    // an empty string.
    auto nameField = [weakAlert]() -> std::string {
        auto a = weakAlert.lock();
        if (!a || a->textFields().empty()) return {};
        return a->textFields().front()->text().toStdString();
    };
    auto save = AlertAction::actionWithTitle(request.saveTitle, AlertAction::Style::Default,
                                             [weakModel, nameField](AlertAction&) {
                                                 if (auto m = weakModel.lock())
                                                     m->saveSoundSetWithName(nameField());
                                             });
    // Save stays disabled until the typed name passes saveActionEnabledForText.
    save->setEnabled(false);
    alert->addTextFieldWithConfigurationHandler([save](QLineEdit* field) {
        // Using the field as context ends the connection when the field is destroyed.
        QObject::connect(field, &QLineEdit::textChanged, field, [save](const QString& text) {
            save->setEnabled(SoundAssignmentModel::saveActionEnabledForText(text.toStdString()));
        });
    });
    alert->addAction(save);
    // The update choice appears only when the request carries an update title.
    if (request.updateTitle) {
        alert->addAction(AlertAction::actionWithTitle(*request.updateTitle, AlertAction::Style::Default,
                                                      [weakModel](AlertAction&) {
                                                          if (auto m = weakModel.lock())
                                                              m->updateLoadedSoundSet();
                                                      }));
    }
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    present(alert, true);
}

void SoundAssignmentViewController::showHelpCard() {
    // Only one card at a time; a second request while one shows is ignored.
    if (helpView_) return;
    std::weak_ptr<SoundAssignmentModel> weakModel = model_;
    helpView_ = new SoundPickerHelpView(
        [weakModel] {
            if (auto m = weakModel.lock()) m->helpCardClosed();
        },
        view());
    helpView_->adjustSize();
    // Centred on the view's size at the moment it is shown; the card does not follow a later
    // resize.
    helpView_->move((view()->width() - helpView_->width()) / 2, (view()->height() - helpView_->height()) / 2);
    helpView_->show();
    helpView_->raise();
}

void SoundAssignmentViewController::hideHelpCard() {
    QPointer<SoundPickerHelpView> card = helpView_;
    // The field is cleared before the fade, so showHelpCard can build a new card while the old one
    // fades out.
    helpView_.clear();
    if (!card) return;
    // Fades to nothing over 0.2 s, then deletes the card if it still exists.
    Animator::fade(card, 0, 0.2, [card](bool) {
        if (card) card->deleteLater();
    });
}

void SoundAssignmentViewController::removeSearchBar() {
    // The bar is only hidden, so its delegate and text remain.
    searchBar_->hide();
}

void SoundAssignmentViewController::textDidChange(SearchBar&, const std::string& text) {
    model_->updateSearchResultsForSearchController(text);
}

// ---------------------------------------------------------------- the saved-set list

int SoundAssignmentViewController::numberOfRowsInSection(TableView&, int) {
    // Besides counting rows, this call switches the empty-list label.
    const int rows = static_cast<int>(model_->relevantSoundSetDataSource().size());
    // An empty list gives way to the label that says how to save a set.
    tableViewSoundSets_->setVisible(rows > 0 && !model_->isSingleSoundMode());
    emptySoundSetsLabel_->setVisible(rows == 0);
    return rows;
}

TableViewCell* SoundAssignmentViewController::cellForRowAtIndexPath(TableView& table,
                                                                    const IndexPath& indexPath) {
    auto* cell = qobject_cast<PresetPickerTableViewCell*>(
        table.dequeueReusableCellWithIdentifier(PresetPickerTableViewCell::kReuseIdentifier, indexPath));
    // Registration in buildSoundsSide guarantees this cell type for the identifier.
    Q_ASSERT_X(cell, "SoundAssignmentViewController", "Unexpected Index Path");
    // at() on the row index of the model's current list.
    const auto& preset = model_->relevantSoundSetDataSource().at(static_cast<std::size_t>(indexPath.row));
    cell->presetNameLabel()->setText(
        QString::fromStdString(SoundAssignmentModel::soundsetDisplayName(preset->name())));
    return cell;
}

void SoundAssignmentViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    model_->soundSetRowTapped(indexPath.row);
}

SwipeActionsConfigurationPtr
SoundAssignmentViewController::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    std::weak_ptr<SoundAssignmentModel> weakModel = model_;
    // The row index is taken when the swipe begins, and the deletion removes whatever set sits at
    // that index.
    const int row = indexPath.row;
    auto remove = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Destructive, "Delete",
        [weakModel, row](ContextualAction&, QWidget*, std::function<void(bool)> completion) {
            if (auto m = weakModel.lock()) m->deleteSoundSetAtRow(row);
            // The swipe reports success even when the model is already gone, so the action always
            // closes.
            if (completion) completion(true);
        });
    return SwipeActionsConfiguration::configurationWithActions({remove});
}

}  // namespace tickora::sounds
