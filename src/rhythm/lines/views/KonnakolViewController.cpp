// The konnakol panel's widgets over KonnakolModel. See KonnakolViewController.h.
#include "rhythm/lines/views/KonnakolViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "main/state/AppData.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/SwipeActions.h"
#include "platform/ui/TableViewCell.h"
#include "rhythm/tools/views/CirclePushButton.h"
#include "sounds/MelodicSounds.h"
#include "sounds/TKSounds.h"
#include "ui/controls/PopoverMenu.h"
#include "ui/controls/PushButton.h"

namespace tickora {

namespace {

// Gives every control the shared minimum height, so the control row and the chain-edit row line
// up. The object name lets the widget be found by name.
PushButton* controlButton(QWidget* parent, const char* name, const std::string& title) {
    auto* button = new PushButton(parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setMinimumHeight(KonnakolViewController::kControlHeight);
    return button;
}

}  // namespace

// The port is set at once, so model calls made before the view loads reach the setters below;
// their null checks make those calls do nothing until the widgets exist.
KonnakolViewController::KonnakolViewController(std::unique_ptr<KonnakolModel> model)
    : model_(std::move(model)) {
    model_->setPort(this);
}

KonnakolViewController::~KonnakolViewController() {
    // model_ is destroyed only after this body runs, so clearing the port first keeps any call the
    // model makes on its way out from reaching this object.
    model_->setPort(nullptr);
}

std::shared_ptr<KonnakolViewController> KonnakolViewController::instantiateFromStoryboard() {
    auto& defaults = UserDefaults::standardUserDefaults();
    // A registered default applies only while no value is stored, so accent-first starts on and a
    // saved choice wins afterwards.
    defaults.registerDefaults({{KonnakolModel::kAccentFirstKey, Value(true)}});
    // Both lambdas go through AppData on every call and hold no table of their own, so chains read
    // and saved here are the global ones.
    KonnakolTableStore table{[] { return AppData::data().konnakolTableArray(); },
                             [](const Array& t) { AppData::data().setKonnakolTableArray(t); }};
    auto model = std::make_unique<KonnakolModel>(sounds::MelodicSounds::shared().arrayOfKonnakolFilesAndNames,
                                                 std::move(table),
                                                 defaults.boolForKey(KonnakolModel::kAccentFirstKey));
    // Each accent-first change is written back to the defaults, so the next panel built here
    // starts from it.
    model->setAccentFirstChanged(
        [](bool on) { UserDefaults::standardUserDefaults().setBool(on, KonnakolModel::kAccentFirstKey); });
    return std::make_shared<KonnakolViewController>(std::move(model));
}

// Builds the widget tree top to bottom: the control row, the chain-edit row, the sound-button area
// and the chains table, then wires each button to the model. Which parts show is left to
// relayMode.
void KonnakolViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("konnakolView");
    root->setStyleSheet(QString("#konnakolView { border-radius: %1px; }").arg(KonnakolModel::kCornerRadius));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);

    controls_ = new QWidget(root);
    controls_->setObjectName("controlButtonStackView");
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(0, 0, 0, 0);
    spacingButton_ = controlButton(controls_, "restsBetweenButton", "Spacing: 1");
    undoButton_ = controlButton(controls_, "undoLastButton", "Undo");
    accentFirstButton_ = controlButton(controls_, "accentFirstNoteButton", KonnakolModel::kAccentFirstOn);
    editButton_ = controlButton(controls_, "editButton", "Create Chain");
    for (auto* b : {spacingButton_, undoButton_, accentFirstButton_, editButton_}) {
        b->setContentsMargins(10, 0, 10, 0);
        row->addWidget(b);
    }
    column->addWidget(controls_);

    chainEditRow_ = new QWidget(root);
    chainEditRow_->setObjectName("chainEditStackView");
    auto* editRow = new QHBoxLayout(chainEditRow_);
    editRow->setContentsMargins(0, 0, 0, 0);
    chainLabel_ = new QLabel(chainEditRow_);
    chainLabel_->setObjectName("chainEditLabel");
    chainLabel_->setTextFormat(Qt::PlainText);
    chainLabel_->setWordWrap(true);
    editRow->addWidget(chainLabel_, 1);
    auto* backSpace = controlButton(chainEditRow_, "backSpaceButton", "\u21E6");
    auto* cancel = controlButton(chainEditRow_, "cancelButton", "Cancel");
    auto* save = controlButton(chainEditRow_, "saveButton", "Save");
    for (auto* b : {backSpace, cancel, save}) editRow->addWidget(b);
    column->addWidget(chainEditRow_);

    soundsStack_ = new QWidget(root);
    soundsStack_->setObjectName("soundsStackView");
    // The layout is left empty here; buildButtons fetches it through layout() and fills it.
    new QVBoxLayout(soundsStack_);
    // The sound area and the table both stretch, but relayMode shows only one of them at a time,
    // so the visible one takes the space.
    column->addWidget(soundsStack_, 1);

    table_ = new TableView(TableView::Style::Plain, root);
    table_->setObjectName("tableView");
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setRowHeight(KonnakolModel::kRowHeight);
    column->addWidget(table_, 1);
    setView(root);

    const auto on = [](PushButton* button, std::function<void()> action) {
        button->addAction(PushButton::ControlEvent::TouchUpInside, std::move(action));
    };
    // The chosen menu index goes only to the model; the button's title changes only through
    // setSpacingTitle.
    on(spacingButton_, [this] {
        MyPopoverMenu::showForEventWithCalledFromVC(
            *this, spacingButton_, 0, KonnakolModel::spacingMenuTitles(),
            [this](std::int64_t k) { model_->chooseSpacingIndex(k); });
    });
    on(undoButton_, [this] { model_->undoLastEntry(); });
    on(accentFirstButton_, [this] { model_->accentFirstNoteButtonTouched(); });
    on(editButton_, [this] { model_->editButtonTouched(); });
    on(backSpace, [this] { model_->backSpaceButtonTouched(); });
    on(cancel, [this] { model_->cancelButtonTouched(); });
    on(save, [this] { model_->saveButtonTouched(); });
}

void KonnakolViewController::viewDidLoad() {
    // The model sets up its state first, then relayMode applies the current flags. The sound area
    // may still be empty because the buttons are built later.
    model_->viewDidLoad();
    relayMode();
}

void KonnakolViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The table is reloaded on each appearance, so it reads the chain store afresh every time the
    // panel comes into view.
    model_->reloadTable();
}

void KonnakolViewController::doHeavyLoading() {
    // view() forces loading, so soundsStack_ and its layout exist before buildButtons. The buttons
    // are built only when the model's heavy loading returns true.
    view();
    if (model_->doHeavyLoading()) buildButtons();
}

void KonnakolViewController::buildButtons() {
    auto* rows = static_cast<QVBoxLayout*>(soundsStack_->layout());
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    const auto& infos = model_->singleKonnakolButtons();
    // buttons_ holds one slot per entry in the model's order; rowOrder's indices point into it.
    buttons_.assign(infos.size(), nullptr);
    for (std::size_t j = 0; j < infos.size(); ++j) {
        auto* button = new CirclePushButton(int(infos[j].tag), soundsStack_);
        button->setObjectName(QString("konnakol%1").arg(infos[j].tag));
        button->setTitle(infos[j].title);
        // The Ignored policy lets the stretch factors alone decide the widths, so long titles
        // don't widen their buttons.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        const std::int64_t tag = infos[j].tag;
        button->addAction(PushButton::ControlEvent::TouchUpInside,
                          [this, tag] { model_->konnakolButtonClicked(tag); });
        if (infos[j].hasLongForm) {
            // The QPointer turns null if the button is deleted, so a late long press returns
            // without touching it.
            QPointer<CirclePushButton> guarded(button);
            auto* hold = new LongPressGestureRecognizer([this, guarded, tag](GestureRecognizer& gesture) {
                // The handler acts only at Began, so a hold fires once however long it lasts.
                // Clearing the highlight keeps the button from looking pressed afterwards.
                if (gesture.state() != GestureRecognizer::State::Began || !guarded) return;
                guarded->setHighlighted(false);
                model_->longPressButton(tag);
            });
            addGestureRecognizer(button, hold);
        }
        buttons_[j] = button;
    }
    // Each row but the last is padded with disabled blanks up to six, so a row of four gets two
    // blanks and keeps its buttons as wide as a full row. The last row is left unpadded and
    // stretches. The address check needs rowOrder() to return the same container each time.
    for (const auto& order : KonnakolModel::rowOrder()) {
        auto* line = new QHBoxLayout();
        line->setSpacing(6);
        for (auto j : order) line->addWidget(buttons_[j], 1);
        if (&order != &KonnakolModel::rowOrder().back())
            for (std::size_t pad = order.size(); pad < 6; ++pad) {
                // Blanks are not stored in buttons_, so flashing and lighting never reach them.
                auto* blank = new CirclePushButton(-1, soundsStack_);
                blank->setEnabled(false);
                blank->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
                line->addWidget(blank, 1);
            }
        rows->addLayout(line, 1);
    }
    // Applies the current mode to the newly built buttons.
    relayMode();
}

void KonnakolViewController::relayMode() {
    // Before loading, the port calls only record the flags; this applies them once the widgets
    // exist.
    if (!isViewLoaded()) return;
    // Editing shows the sound buttons and the chain-edit row and hides the control row. Button
    // mode shows the buttons and only spacing and undo. Otherwise the table shows with all four
    // controls.
    const bool buttons = editing_ || showingButtons_;
    soundsStack_->setVisible(buttons);
    table_->setVisible(!buttons);
    controls_->setVisible(!editing_);
    editButton_->setVisible(!editing_ && !showingButtons_);
    accentFirstButton_->setVisible(!editing_ && !showingButtons_);
    chainEditRow_->setVisible(editing_);
}

// ---------------------------------------------------------------- KonnakolPort

void KonnakolViewController::flashButtonWithTag(std::int64_t tag) {
    // Every button with a matching tag flashes; an unknown tag flashes nothing.
    for (auto* b : buttons_)
        if (b && b->tag() == tag) b->flashButton();
}

void KonnakolViewController::playSampleNamed(const std::string& file, double volume) {
    // The volume is passed on as an integer, truncated toward zero.
    sounds::TKSounds::shared().playSoundWithName(file, std::int64_t(volume));
}

void KonnakolViewController::setUndoEnabled(bool enabled) {
    if (undoButton_) undoButton_->setEnabled(enabled);
}

void KonnakolViewController::setSpacingTitle(const std::string& title) {
    if (spacingButton_) spacingButton_->setTitle(title);
}

void KonnakolViewController::setAccentFirstTitle(const std::string& title) {
    if (accentFirstButton_) accentFirstButton_->setTitle(title);
}

void KonnakolViewController::setChainLabel(const std::string& text) {
    if (chainLabel_) chainLabel_->setText(QString::fromStdString(text));
}

void KonnakolViewController::showEditMode(bool on) {
    // Records the flag, then re-lays the panel; relayMode does nothing until the view is loaded.
    editing_ = on;
    relayMode();
}

void KonnakolViewController::showButtons(bool buttons) {
    showingButtons_ = buttons;
    relayMode();
}

void KonnakolViewController::reloadTable() {
    if (table_) table_->reloadData();
}

void KonnakolViewController::selectRow(std::size_t section, std::size_t row) {
    // indexPathForRow takes the row before the section, the reverse of this method's parameters.
    // The selection is animated and scrolled to the middle.
    if (table_)
        table_->selectRowAtIndexPath(IndexPath::indexPathForRow(int(row), int(section)), true,
                                     TableView::ScrollPosition::Middle);
}

void KonnakolViewController::deselectRow(std::size_t section, std::size_t row) {
    if (table_) table_->deselectRowAtIndexPath(IndexPath::indexPathForRow(int(row), int(section)), true);
}

void KonnakolViewController::setButtonsLit(bool lit) {
    // Buttons with either silence tag keep their lit state whatever is passed.
    for (auto* b : buttons_)
        if (b && b->tag() != KonnakolModel::kSilenceTagA && b->tag() != KonnakolModel::kSilenceTagB)
            b->setIsLit(lit);
}

// ---------------------------------------------------------------- the chains table

int KonnakolViewController::numberOfRowsInSection(TableView&, int section) {
    return int(model_->numberOfRowsInSection(std::size_t(section)));
}

TableViewCell* KonnakolViewController::cellForRowAtIndexPath(TableView& tableView,
                                                             const IndexPath& indexPath) {
    auto* cell = tableView.dequeueReusableCellWithIdentifier(KonnakolModel::kCellIdentifier);
    // A reused cell comes back if one is free; otherwise one is made under the same identifier so
    // later dequeues can return it.
    if (!cell) cell = new TableViewCell(TableViewCell::CellStyle::Subtitle, KonnakolModel::kCellIdentifier);
    cell->textLabel()->setText(QString::fromStdString(
        model_->textForRow(std::size_t(indexPath.section), std::size_t(indexPath.row))));
    // Font and colours are set on every call, so a reused cell looks the same as a new one.
    QFont font = cell->textLabel()->font();
    font.setPixelSize(16);
    cell->textLabel()->setFont(font);
    cell->textLabel()->setStyleSheet("color: rgb(170, 174, 187); background: transparent;");
    cell->setStyleSheet("background: rgb(23, 23, 23);");
    return cell;
}

std::string KonnakolViewController::titleForHeaderInSection(TableView&, int section) {
    return model_->titleForSection(std::size_t(section));
}

double KonnakolViewController::heightForHeaderInSection(TableView&, int section) {
    return model_->heightForHeaderInSection(std::size_t(section));
}

void KonnakolViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    model_->didSelectRow(std::size_t(indexPath.section), std::size_t(indexPath.row));
}

SwipeActionsConfigurationPtr KonnakolViewController::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    // indexPath is captured by value when the swipe is configured, and the deletion is left to the
    // model. completion(true) reports the action as performed.
    auto remove = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Destructive, "Delete",
        [this, indexPath](ContextualAction&, QWidget*, std::function<void(bool)> completion) {
            model_->deleteRow(std::size_t(indexPath.section), std::size_t(indexPath.row));
            if (completion) completion(true);
        });
    return SwipeActionsConfiguration::configurationWithActions({remove});
}

}  // namespace tickora
