/*
 * Builds the playlist controls form over a shared PlaylistControlsModel: sections of switches,
 * pickers and segmented controls bound to the model's fields, plus a number keypad for the tempo
 * boundaries. build creates every widget once and records sections and rows under keys. refresh,
 * which reruns when the model publishes, uses PlaylistControlsPanel to choose what is visible and
 * copies the model's values into the controls. The hosting controller adds a Done button that
 * calls the model's dismiss, presents or dismisses the keypad as isShowingNumberPicker changes,
 * and saves to the playlist when its view disappears. The factory wraps it in a navigation
 * controller.
 */
#include "playlists/views/PlaylistControlsView.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/DispatchQueue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "store/Setlist.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/NumberPickerView.h"

namespace tickora {

namespace {

using Panel = PlaylistControlsPanel;
using Field = PlaylistControlsModel::ActiveField;

// Picker rows keep views of their titles, so the titles live for the program.
std::vector<PickerOptionRow> numberRows(std::int64_t first, std::int64_t last,
                                        std::string (*title)(std::int64_t), std::vector<std::string>& titles) {
    // Every title is pushed before any row is made, so the titles vector stops growing before rows
    // take views into it.
    for (std::int64_t n = first; n <= last; ++n) titles.push_back(title(n));
    std::vector<PickerOptionRow> rows;
    // n - first maps a number to its title: with first 1 and n 5, the title is titles[4].
    for (std::int64_t n = first; n <= last; ++n) rows.push_back({n, titles[std::size_t(n - first)], {}});
    return rows;
}

const std::vector<PickerOptionRow>& repeatsRows() {
    static std::vector<std::string> titles;
    // Function-local statics build the rows once, on first use, and keep their titles alive for
    // the rows' whole life.
    static const auto rows = numberRows(0, Panel::kMostRepeats, &Panel::repeatsTitle, titles);
    return rows;
}

const std::vector<PickerOptionRow>& amountRows(bool percent) {
    static std::vector<std::string> bpmTitles, percentTitles;
    static const auto bpm = numberRows(Panel::kLeastAmount, Panel::kMostAmount,
                                       [](std::int64_t n) { return Panel::amountTitle(n, false); }, bpmTitles);
    static const auto percentRows = numberRows(
        Panel::kLeastAmount, Panel::kMostAmount, [](std::int64_t n) { return Panel::amountTitle(n, true); },
        percentTitles);
    // Both lists cover the same numbers; only the titles differ, tempo or percent.
    return percent ? percentRows : bpm;
}

// The number keypad for one boundary. Closing it without a number (Escape, a
// click outside) writes nothing; either way the model hears it is closed.
class BoundaryKeypadController : public ViewController {
  public:
    explicit BoundaryKeypadController(std::shared_ptr<PlaylistControlsModel> model) : model_(std::move(model)) {
        // The keypad asks for a 320x480 sheet.
        setPreferredContentSize(QSize(320, 480));
    }
    void loadView() override {
        std::weak_ptr<PlaylistControlsModel> weak = model_;
        // The completion holds the model weakly, so a number arriving after the model has gone is
        // dropped.
        auto* keypad = new NumberPickerView(Panel::keypadInitialText(*model_), [weak](std::int64_t number) {
            if (auto model = weak.lock()) Panel::keypadCompleted(*model, number);
        });
        keypad->setObjectName("boundaryKeypad");
        setView(keypad);
    }
    void viewDidDisappear(bool) override {
        // The flag is written only while it is still set, so a cleared flag is not published a
        // second time.
        if (model_->isShowingNumberPicker()) model_->isShowingNumberPicker = false;
    }

  private:
    std::shared_ptr<PlaylistControlsModel> model_;
};

}  // namespace

PlaylistControlsView::PlaylistControlsView(std::shared_ptr<PlaylistControlsModel> viewModel,
                                           bool isDefaultPlaylist, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(viewModel)), isDefaultPlaylist_(isDefaultPlaylist) {
    setObjectName("playlistControlsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);
    build();
    // From here on, every model change reruns refresh.
    observe(*model_);
    refreshNow();
}

FormSection* PlaylistControlsView::addSection(Row row) {
    FormSection* section = form_->addSection();
    sections_[row] = section;
    return section;
}

Switch* PlaylistControlsView::addSwitch(FormSection* section, const std::string& title, Published<bool>& field) {
    FormRow* row = section->addRow(title);
    auto* control = new Switch();
    control->setObjectName(QString::fromStdString(title));
    control->setOnTintColor(ControlColors::named("main"));
    // The action captures the model field by reference; the view holds model_ for its whole life.
    control->addAction([&field](Switch& s) { field = s.isOn(); });
    row->setAccessoryWidget(control);
    // Each control is paired with its field so that refresh can copy every value back in one loop.
    switches_.emplace_back(control, &field);
    // Rows are keyed by their titles; refresh and isRowShown look them up by these same strings.
    rows_[title] = row;
    return control;
}

FormSection* PlaylistControlsView::sectionOf(QWidget* widget) const {
    // ReusablePickerInSectionView makes its own section, so the section is found by walking up the
    // widget's parents.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* section = qobject_cast<FormSection*>(w)) return section;
    return nullptr;
}

void PlaylistControlsView::build() {
    PlaylistControlsModel& m = *model_;

    auto* note = new QLabel(QString::fromStdString(Panel::defaultPlaylistNote(m.playlistName)));
    note->setObjectName("defaultPlaylistNote");
    note->setWordWrap(true);
    note->setContentsMargins(16, 10, 16, 10);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, Color::secondaryLabel());
    note->setPalette(palette);
    addSection(Row::defaultPlaylistNote)->addRowWidget(note);

    FormSection* advance = addSection(Row::autoAdvance);
    advance->setFooter(Panel::kAutoAdvanceFooter);
    addSwitch(advance, "Auto Advance", m.autoAdvance);

    FormSection* playOn = addSection(Row::playWhenAdvancing);
    playOn->setFooter(Panel::kPlayWhenAdvancingFooter);
    addSwitch(playOn, "Play When Advancing", m.playWhenAdvancing);

    OptionPicker* onStop = ReusablePickerInSectionView(Panel::kOnStopHeader, m.jumpAction.binding(),
                                                       allCases<PlaylistJumpAction>(), DefaultPickerStyle())
                               .body(*form_);
    // The picker reruns on model changes so it follows jumpAction.
    onStop->observe(m);
    sections_[Row::onStop] = sectionOf(onStop);

    FormSection* cues = addSection(Row::cues);
    cues->setFooter(Panel::kCuesFooter);
    addSwitch(cues, "Play Sound when Advancing", m.playSoundWhenAdvancing);
    addSwitch(cues, "Play Sound when Looping", m.playSoundWhenLooping);
    addSwitch(cues, "\"Ready, And\" voice cue", m.voiceCue34);
    addSwitch(cues, "Voice Announce Item", m.autoVoiceCue);
    addSwitch(cues, "1 Bar Before", m.cue1Bar);

    FormSection* looping = addSection(Row::looping);
    looping->setFooter(Panel::kLoopingFooter);
    addSwitch(looping, "Playlist Looping", m.setlistLoopingEnabled);
    repeats_ = new OptionPicker("Repeats", std::nullopt, repeatsRows(), m.loopNumber.binding(),
                                PickerStyleKind::menu);
    repeats_->observe(m);
    looping->addRowWidget(repeats_);
    rows_["Repeats"] = repeats_;

    FormSection* change = addSection(Row::tempoChange);
    addSwitch(change, "Auto Tempo Change", m.bpmChangeEnabled);
    auto* settings = new QWidget();
    settings->setObjectName("changeSettingsRow");
    auto* settingsLayout = new QHBoxLayout(settings);
    settingsLayout->setContentsMargins(16, 6, 16, 6);
    settingsLayout->addWidget(new QLabel("Settings:"), 0, Qt::AlignVCenter);
    direction_ = new SegmentedControl({"Increase", "Decrease"});
    direction_->setObjectName("Settings:");
    // Segment 1 is Decrease, which makes the change negative.
    direction_->addAction([&m](SegmentedControl& c) { m.bpmChangeIsNegative = c.selectedSegmentIndex() == 1; });
    settingsLayout->addWidget(direction_, 1, Qt::AlignVCenter);
    unit_ = new SegmentedControl({"Tempo", "Percent"});
    unit_->setObjectName("changeUnit");
    // Segment 1 is Percent.
    unit_->addAction([&m](SegmentedControl& c) { m.usePercent = c.selectedSegmentIndex() == 1; });
    settingsLayout->addWidget(unit_, 1, Qt::AlignVCenter);
    change->addRowWidget(settings);
    rows_["Settings:"] = settings;
    amountBpm_ = new OptionPicker("Amount", std::nullopt, amountRows(false), m.bpmChange.binding(),
                                  PickerStyleKind::menu);
    // Both pickers share bpmChange and refresh shows only the one matching usePercent, so
    // switching units keeps the number and changes only its titles.
    amountPercent_ = new OptionPicker("Amount", std::nullopt, amountRows(true), m.bpmChange.binding(),
                                      PickerStyleKind::menu);
    for (OptionPicker* amount : {amountBpm_, amountPercent_}) {
        amount->observe(m);
        change->addRowWidget(amount);
    }

    FormSection* boundaries = addSection(Row::boundaries);
    addSwitch(boundaries, "Boundaries", m.tempoBoundaryEnabled);
    FormRow* checkRow = boundaries->addRow("Check");
    check_ = new SegmentedControl({"Tempo", "Percentage"});
    check_->setObjectName("Check");
    check_->addAction([&m](SegmentedControl& c) { m.usePercentForBoundary = c.selectedSegmentIndex() == 1; });
    checkRow->setAccessoryWidget(check_);
    rows_["Check"] = checkRow;
    auto* limits = new QWidget();
    limits->setObjectName("boundariesRow");
    auto* limitsLayout = new QHBoxLayout(limits);
    limitsLayout->setContentsMargins(0, 0, 0, 0);
    // The tap closures hold the model weakly, so a row kept after the model is gone does nothing.
    std::weak_ptr<PlaylistControlsModel> weak = model_;
    // part makes one tappable boundary row and adds it to the shared limits layout.
    auto part = [&](const char* label, Field field) {
        auto* row = new FormRow(label);
        row->setObjectName(label);
        row->setOnTap([weak, field] {
            if (auto model = weak.lock()) Panel::beginEditingBoundary(*model, field);
        });
        limitsLayout->addWidget(row);
        return row;
    };
    minimum_ = part(Panel::kMinLabel, Field::boundaryMin);
    limitsLayout->addStretch(1);
    maximum_ = part(Panel::kMaxLabel, Field::boundaryMax);
    boundaries->addRowWidget(limits);
    // Min and max share one widget, stored under this single key, so hiding that key hides both.
    rows_["Min: "] = limits;

    OptionPicker* action = ReusablePickerInSectionView(Panel::kActionHeader, m.tempoBoundaryActionType.binding(),
                                                       allCases<BoundaryPassedActionType>(), DefaultPickerStyle())
                               .body(*form_);
    action->observe(m);
    // The picker's section is found by walking its parents, the same as for the jump action
    // picker.
    sections_[Row::boundaryAction] = sectionOf(action);
}

void PlaylistControlsView::refresh() {
    const PlaylistControlsModel& m = *model_;
    // A section shows only when visibleRows, given the model and the default-playlist flag, lists
    // its row.
    const std::vector<Row> shown = Panel::visibleRows(m, isDefaultPlaylist_);
    for (auto& [row, section] : sections_)
        section->setVisible(std::find(shown.begin(), shown.end(), row) != shown.end());

    // Every switch is reset from its field, so a tap the model changes or refuses shows the
    // model's value.
    for (auto& [control, field] : switches_) control->setOn(field->get());
    rows_["1 Bar Before"]->setVisible(Panel::showsOneBarBefore(m));
    repeats_->setVisible(Panel::showsRepeats(m));
    const bool changeSettings = Panel::showsChangeSettings(m);
    rows_["Settings:"]->setVisible(changeSettings);
    // At most one amount picker shows: the one matching the unit, and only while change settings
    // show.
    amountBpm_->setVisible(changeSettings && !m.usePercent());
    amountPercent_->setVisible(changeSettings && m.usePercent());
    direction_->setSelectedSegmentIndex(m.bpmChangeIsNegative() ? 1 : 0);
    unit_->setSelectedSegmentIndex(m.usePercent() ? 1 : 0);

    const bool details = Panel::showsBoundaryDetails(m);
    rows_["Check"]->setVisible(details);
    rows_["Min: "]->setVisible(details);
    check_->setSelectedSegmentIndex(m.usePercentForBoundary() ? 1 : 0);
    // The footer text follows the boundary unit.
    sections_[Row::boundaries]->setFooter(Panel::boundariesFooter(m.usePercentForBoundary()));
    minimum_->setValueText(Panel::boundaryValueText(m.tempoBoundaryMin(), m.usePercentForBoundary()));
    maximum_->setValueText(Panel::boundaryValueText(m.tempoBoundaryMax(), m.usePercentForBoundary()));
}

std::vector<PlaylistControlsView::Row> PlaylistControlsView::shownRows() const {
    std::vector<Row> shown;
    for (const auto& [row, section] : sections_)
        if (section->isVisibleTo(form_->widget())) shown.push_back(row);
    return shown;
}

FormSection* PlaylistControlsView::section(Row row) const {
    const auto found = sections_.find(row);
    return found == sections_.end() ? nullptr : found->second;
}

Switch* PlaylistControlsView::switchTitled(const std::string& title) const {
    for (const auto& [control, field] : switches_)
        if (control->objectName().toStdString() == title) return control;
    return nullptr;
}

bool PlaylistControlsView::isRowShown(const std::string& title) const {
    // "Amount" names two pickers, so it counts as shown when either one is.
    if (title == "Amount") return amountPicker() != nullptr;
    const auto found = rows_.find(title);
    return found != rows_.end() && found->second->isVisibleTo(form_->widget());
}

OptionPicker* PlaylistControlsView::amountPicker() const {
    for (OptionPicker* amount : {amountBpm_, amountPercent_})
        if (amount->isVisibleTo(form_->widget())) return amount;
    return nullptr;
}

PlaylistControlsHostingController::PlaylistControlsHostingController(std::shared_ptr<PlaylistControlsModel> model,
                                                                     bool isDefaultPlaylist)
    : HostingController(new PlaylistControlsView(model, isDefaultPlaylist)), model_(std::move(model)) {
    view_ = static_cast<PlaylistControlsView*>(rootView());
    setTitle(Panel::kTitle);
    std::weak_ptr<PlaylistControlsModel> weak = model_;
    auto done = BarButtonItem::withTitle(Panel::kDone, BarButtonItem::Style::Done, [weak] {
        auto model = weak.lock();
        if (model && model->dismiss) model->dismiss();
    });
    done->setIdentifier("doneButton");
    navigationItem().setRightBarButtonItem(done);
    // The subscription is kept in pickerShown_ for the controller's life; each change of the flag
    // reaches numberPickerShownChanged.
    pickerShown_ = model_->isShowingNumberPicker.sink([this](const bool& shown) { numberPickerShownChanged(shown); });
}

std::shared_ptr<ViewController> PlaylistControlsHostingController::keypadSheet() const {
    auto keypad = keypad_.lock();
    // A closed keypad may outlive its sheet for a moment; it no longer counts.
    return keypad && keypad->presentingViewController() ? keypad : nullptr;
}

// The keypad comes and goes on the next turn of the main queue: the change may
// come from inside the keypad's own completion, which must not see itself closed.
void PlaylistControlsHostingController::numberPickerShownChanged(bool shown) {
    // The queued block holds the controller weakly, so a controller already gone is simply
    // skipped.
    std::weak_ptr<ViewController> weakSelf = sharedFromThis();
    DispatchQueue::main().async([weakSelf, shown] {
        auto self = std::static_pointer_cast<PlaylistControlsHostingController>(weakSelf.lock());
        // The block is skipped if the flag changed again before it ran. For example, true then
        // false in one turn: the true block stops here, and the false block finds no keypad.
        if (!self || self->model_->isShowingNumberPicker() != shown) return;
        auto keypad = self->keypadSheet();
        // A sheet is presented only when none is up, so a repeated true never stacks keypads.
        if (shown && !keypad) {
            keypad = std::make_shared<BoundaryKeypadController>(self->model_);
            keypad->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
            self->keypad_ = keypad;
            self->present(keypad, true);
        } else if (!shown && keypad) {
            keypad->dismiss(true);
        }
    });
}

void PlaylistControlsHostingController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // The controls' edits are written to the playlist when the panel leaves the screen.
    model_->saveToPlaylist();
}

std::shared_ptr<ViewController> PlaylistControlsViewViewInterface::makePlaylistControlsViewWithSetlist(
    std::shared_ptr<Setlist> setlist, bool isDefaultPlaylist, std::function<void()> dismiss) {
    auto model = std::make_shared<PlaylistControlsModel>(std::move(setlist), std::move(dismiss));
    auto controls = std::make_shared<PlaylistControlsHostingController>(std::move(model), isDefaultPlaylist);
    // The navigation controller gives the controls a bar to show their title and Done button.
    return std::make_shared<NavigationController>(controls);
}

}  // namespace tickora
