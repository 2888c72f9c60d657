/*
 * Builds the widgets of the note and rest editor and passes its touches and keys to
 * RhythmRestEditModel, which holds the state. The controller registers with the model through
 * setView for its lifetime. loadView makes the bar with prev, options and next and a row that
 * scrolls sideways. viewDidLoad wires the options menu. rebuildButtonRow replaces the row's
 * columns from the model's subdivisions. Key presses reach handleKey through the root widget and
 * become the model's key inputs.
 */
#include "rhythm/lines/views/RhythmRestEditViewController.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "main/state/KeyCommands.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "preferences/PreferenceKeys.h"
#include "rhythm/tools/views/LayoutPassWatcher.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"
#include "ui/controls/MenuButtons.h"

namespace tickora {

namespace {

// The editor's root: its key presses go to the editor's commands first.
class RestEditRoot : public QWidget {
  public:
    explicit RestEditRoot(RhythmRestEditViewController& owner) : owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Handled keys are accepted. The rest take QWidget's default path, which passes them to
        // the parent.
        if (owner_.handleKey(event->key(), event->modifiers(), event->text())) {
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }

  private:
    RhythmRestEditViewController& owner_;
};

// An entry with no action becomes a submenu built from its children by recursion. An entry with an
// action becomes an item that runs it and is checked when entry.checked is set.
MenuElementPtr menuElementFor(const RestEditMenuEntry& entry) {
    if (!entry.action) {
        std::vector<MenuElementPtr> children;
        for (const auto& child : entry.children) children.push_back(menuElementFor(child));
        return Menu::menuWithTitle(entry.title, std::move(children));
    }
    // The action is copied into the item's callback, so the item does not depend on the entry
    // living on.
    auto action = entry.action;
    return MenuAction::actionWithTitle(entry.title, {}, [action](MenuAction&) { action(); },
                                       entry.checked ? MenuAction::State::On : MenuAction::State::Off);
}

}  // namespace

RhythmRestEditViewController::RhythmRestEditViewController(RhythmRestEditInputs inputs)
    : model_(std::move(inputs)) {
    model_.setView(this);
}

RhythmRestEditViewController::~RhythmRestEditViewController() {
    // Clearing the view leaves the model no pointer to a controller that is being destroyed.
    model_.setView(nullptr);
}

// The prev and next flags go into the inputs before the model is built from them. The size comes
// from the model's popover constants.
std::shared_ptr<RhythmRestEditViewController> RhythmRestEditViewController::instantiateHasPrev(
    RhythmRestEditInputs inputs, bool hasPrev, bool hasNext) {
    inputs.showPrevButton = hasPrev;
    inputs.showNextButton = hasNext;
    auto editor = std::make_shared<RhythmRestEditViewController>(std::move(inputs));
    editor->setPreferredContentSize(QSize(int(RhythmRestEditModel::kPopoverWidth),
                                          int(RhythmRestEditModel::kPopoverHeight)));
    return editor;
}

void RhythmRestEditViewController::loadView() {
    auto* root = new RestEditRoot(*this);
    root->setObjectName("rhythmRestEditView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);

    auto* bar = new QHBoxLayout();
    prevButton_ = new Button(root);
    prevButton_->setObjectName("prevButton");
    prevButton_->setImage("chevron.left");
    prevButton_->setAccessibleName("Previous");
    prevButton_->addAction([this] { model_.prevButtonTouched(); });
    nextButton_ = new Button(root);
    nextButton_->setObjectName("nextButton");
    nextButton_->setImage("chevron.right");
    nextButton_->setAccessibleName("Next");
    nextButton_->addAction([this] { model_.nextButtonTouched(); });
    ellipsisButton_ = new Button(root);
    ellipsisButton_->setObjectName("ellipsisButton");
    ellipsisButton_->setImage("ellipsis.circle");
    ellipsisButton_->setAccessibleName(RhythmRestEditModel::kOptionsTitle);
    bar->addWidget(prevButton_);
    bar->addStretch(1);
    bar->addWidget(ellipsisButton_);
    bar->addStretch(1);
    bar->addWidget(nextButton_);
    column->addLayout(bar);

    scrollParentView_ = new QWidget(root);
    scrollParentView_->setObjectName("scrollParentView");
    auto* parentColumn = new QVBoxLayout(scrollParentView_);
    parentColumn->setContentsMargins(0, 0, 0, 0);
    scrollView_ = new QScrollArea(scrollParentView_);
    scrollView_->setObjectName("scrollView");
    scrollView_->setFrameShape(QFrame::NoFrame);
    // The row scrolls only sideways. widgetResizable lets the row widget take the area's height.
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setWidgetResizable(true);
    noteRestStackView_ = new QWidget();
    noteRestStackView_->setObjectName("noteRestStackView");
    noteRestRow_ = new QHBoxLayout(noteRestStackView_);
    // Margins of 10 above and below, none at the sides.
    noteRestRow_->setContentsMargins(0, 10, 0, 10);
    noteRestRow_->setSpacing(0);
    scrollView_->setWidget(noteRestStackView_);
    parentColumn->addWidget(scrollView_);
    column->addWidget(scrollParentView_, 1);
    // The row is centred in the area's width, known only once it is laid out.
    new LayoutPassWatcher(scrollParentView_, [this] { centreRow(); });
    setView(root);
}

void RhythmRestEditViewController::viewDidLoad() {
    // The button gets a builder, so each menu can reflect the model's state at that time.
    wireMenuButton(ellipsisButton_, [this] { return optionsMenu(); });
    model_.viewDidLoad();
}

void RhythmRestEditViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    model_.viewWillAppear();
    // Focus goes to the root so that key presses reach RestEditRoot.
    view()->setFocus();
}

void RhythmRestEditViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    model_.viewDidDisappear();
}

MenuPtr RhythmRestEditViewController::optionsMenu() {
    std::vector<MenuElementPtr> children;
    for (const auto& entry : model_.optionsMenu()) children.push_back(menuElementFor(entry));
    return Menu::menuWithTitle(RhythmRestEditModel::kOptionsTitle, std::move(children));
}

void RhythmRestEditViewController::rebuildButtonRow() {
    if (!noteRestRow_) return;
    // The old columns go later: the tap that changed the group may still be
    // running in one of their buttons.
    while (QLayoutItem* item = noteRestRow_->takeAt(0)) {
        if (QWidget* column = item->widget()) {
            column->hide();
            column->deleteLater();
        }
        delete item;
    }
    // buttons_ holds only the new row's buttons, in subdivision order.
    buttons_.clear();
    const QFont glyphs = assets::font("Rhythms", RhythmRestEditModel::kButtonPointSize);
    // There is one column per subdivision: a note button above its index label.
    for (std::size_t i = 0; i < model_.numberOfSubdivisions(); ++i) {
        auto* cell = new QWidget(noteRestStackView_);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(1, 0, 1, 0);
        stack->setSpacing(0);
        auto* button = new NoteEditButton(cell);
        button->setObjectName(QString("subdivision%1").arg(i + 1));
        button->setFont(glyphs);
        // The buttons' titles are white: they sit on the main colour.
        button->setBackgroundColor(ColorResource::main());
        button->setTitle(model_.titleForSubdivision(i));
        button->setFixedHeight(int(RhythmRestEditModel::kButtonHeight));
        UIView::setAlpha(button, model_.alphaForSubdivision(i));
        const int tag = int(i);
        // The index is captured by value, so each button reports its own subdivision.
        button->addAction([this, tag] { model_.noteButtonTouched(tag); });
        auto* index = new QLabel(QString::fromStdString(RhythmRestEditModel::indexLabelForSubdivision(i)), cell);
        index->setAlignment(Qt::AlignCenter);
        index->setFixedHeight(int(RhythmRestEditModel::kIndexLabelHeight));
        index->setStyleSheet("color: lightgray;");
        stack->addWidget(button);
        stack->addWidget(index);
        cell->setFixedWidth(int(RhythmRestEditModel::kColumnWidth));
        noteRestRow_->addWidget(cell);
        buttons_.push_back(button);
    }
    // The trailing stretch keeps the columns packed at the left. centreRow's left margin then
    // moves them toward the centre.
    noteRestRow_->addStretch(1);
    centreRow();
}

void RhythmRestEditViewController::centreRow() {
    if (!noteRestRow_) return;
    // The left margin changes only when the model gives an inset; otherwise the earlier margins
    // stay.
    if (auto inset = model_.leftContentInsetForWidth(scrollParentView_->width())) {
        noteRestRow_->setContentsMargins(int(*inset), 10, 0, 10);
    }
}

void RhythmRestEditViewController::setPrevNextEnabled(bool prev, bool next) {
    if (prevButton_) prevButton_->setEnabled(prev);
    if (nextButton_) nextButton_->setEnabled(next);
}

bool RhythmRestEditViewController::handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool shortcuts = UserDefaults::standardUserDefaults().boolForKey(kDefault_keyboardShortcutsEnabled);
    // With shortcuts off, every key goes to Qt's default handling.
    if (!shortcuts) return false;
    std::uint32_t flags = kKeyModifierNone;
    // Qt's Control becomes the command flag and Alt becomes the control flag.
    if (modifiers & Qt::ControlModifier) flags |= kKeyModifierCommand;
    if (modifiers & Qt::AltModifier) flags |= kKeyModifierControl;
    std::string input;
    switch (key) {
        case Qt::Key_Escape: input = RhythmRestEditModel::kEscapeInput; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: input = RhythmRestEditModel::kReturnInput; break;
        case Qt::Key_Left: input = kKeyInputLeftArrow; break;
        case Qt::Key_Right: input = kKeyInputRightArrow; break;
        default:
            if (key >= Qt::Key_A && key <= Qt::Key_Z) {
                // Letter keys come from the key code, so Shift makes no difference. Example: Key_A
                // + 2 gives "c".
                input = std::string(1, char('a' + (key - Qt::Key_A)));
            } else {
                // Other keys use their typed text in lower case.
                input = text.toLower().toStdString();
            }
    }
    return model_.performKeyCommand(input, flags);
}

}  // namespace tickora
