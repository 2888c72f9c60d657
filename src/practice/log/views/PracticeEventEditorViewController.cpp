// The practice-event carousel's widget; the rules are in the model.
#include "practice/log/views/PracticeEventEditorViewController.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "main/state/AppData.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/TextEditView.h"
#include "ui/controls/SymbolImage.h"

namespace tickora {

namespace {

// Builds a flat, borderless square button of side `size` showing the named symbol in the main
// colour. The icon is 8 smaller than the button (16 inside the page's 24-pixel buttons), which
// leaves a margin inside the fixed size. The object name lets tests and style sheets find the
// button.
QPushButton* iconButton(QWidget* parent, const char* name, const char* symbol, int size) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    SymbolImage image;
    image.name = symbol;
    button->setIcon(image.icon(ColorResource::main().color()));
    button->setIconSize(QSize(size - 8, size - 8));
    button->setFixedSize(size, size);
    button->setStyleSheet("QPushButton { border: none; background: transparent; }");
    return button;
}

}  // namespace

// Builds the page (two labels and a row of paging, note and trash buttons) and the three fixed
// buttons, then wires each button to the model or the delegate. The model is made last and the
// first page is filled from it, because fillPage touches every widget built above.
PracticeEventEditorViewController::PracticeEventEditorViewController(ViewController& presenter, QWidget* parent)
    : QWidget(parent), presenter_(presenter) {
    setObjectName("practiceEventCarousel");
    page_ = new QWidget(this);
    page_->setObjectName("practiceEventPage");
    page_->setAutoFillBackground(true);
    page_->setStyleSheet("#practiceEventPage { background: rgba(128,128,128,40); border-radius: 8px; }");
    eventInfo_ = new QLabel(page_);
    eventInfo_->setObjectName("eventInfo");
    presetPlaylistInfo_ = new QLabel(page_);
    presetPlaylistInfo_->setObjectName("presetPlaylistInfo");
    // Both labels are centred. A minimum width of 1 lets the layout shrink them below their text
    // width instead of widening the page.
    for (QLabel* label : {eventInfo_, presetPlaylistInfo_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(1);
    }
    // On a narrow strip the duration, tempo and start wrap onto a second line.
    eventInfo_->setWordWrap(true);
    // eventInfo_ is given the plain 11-point copy of the font before that copy is made bold for
    // the preset line, so the order of these lines matters.
    QFont small = eventInfo_->font();
    small.setPointSizeF(11);
    eventInfo_->setFont(small);
    small.setBold(true);
    presetPlaylistInfo_->setFont(small);
    leftButton_ = iconButton(page_, "leftButton", "chevron.left", 24);
    rightButton_ = iconButton(page_, "rightButton", "chevron.right", 24);
    noteButton_ = iconButton(page_, "noteButton", "note.text", 24);
    // Checkable so it can show whether the displayed event has a note; fillPage and the click
    // handler set its state from the model.
    noteButton_->setCheckable(true);
    trashButton_ = iconButton(page_, "trashButton", "trash", 24);

    // From left to right: previous chevron, the two stacked texts (stretch 1, taking the spare
    // width), note, trash, next chevron.
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(presetPlaylistInfo_);
    texts->addWidget(eventInfo_);
    auto* row = new QHBoxLayout(page_);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    row->addWidget(leftButton_);
    row->addLayout(texts, 1);
    row->addWidget(noteButton_);
    row->addWidget(trashButton_);
    row->addWidget(rightButton_);

    // The fixed buttons are children of the carousel, not the page, so they stay visible when
    // fillPage hides the page for an empty log. placeChildren positions them by hand.
    staticJournalButton_ = iconButton(this, "staticJournalButton", "book", kFixedButtonSize);
    staticPracticeLogButton_ = iconButton(this, "staticPracticeLogButton", "list.bullet", kFixedButtonSize);
    staticTrashButton_ = iconButton(this, "staticTrashButton", "trash", kFixedButtonSize);

    connect(staticJournalButton_, &QPushButton::clicked, this, [this] {
        if (delegate) delegate->showDailyJournal();
    });
    connect(staticPracticeLogButton_, &QPushButton::clicked, this, [this] {
        if (delegate) delegate->showPracticeLogOptions();
    });
    // Both trash buttons address the page on show: the fixed one lies in no page.
    auto trash = [this] { model_->trashButtonTouched(model_->displayedIndex()); };
    connect(staticTrashButton_, &QPushButton::clicked, this, trash);
    connect(trashButton_, &QPushButton::clicked, this, trash);
    // Paging goes through the model: false asks for the previous event and true for the next.
    connect(leftButton_, &QPushButton::clicked, this, [this] { model_->scrollCollectionDirectionNext(false); });
    connect(rightButton_, &QPushButton::clicked, this, [this] { model_->scrollCollectionDirectionNext(true); });
    // Qt has already toggled the check state on click; it is reset from the model first, so the
    // button shows the stored note state rather than the click. Only then is the touch forwarded
    // for the displayed index.
    connect(noteButton_, &QPushButton::clicked, this, [this] {
        noteButton_->setChecked(model_->noteSelected(model_->displayedIndex()));
        model_->noteButtonTouched(model_->displayedIndex());
    });

    // The model takes this widget as its port, plus the app's object context. numberOfItems is
    // called before pageForIndex here and in reloadPages, and its result is discarded. An empty
    // optional from pageForIndex becomes -1, which fillPage treats as no page.
    model_ = std::make_unique<PracticeEventCarouselModel>(this, AppData::data().managedObjectContext());
    model_->numberOfItems();
    fillPage(model_->pageForIndex(-1).value_or(-1));
}

// The model is released first thing in the destructor, while this object is still whole.
PracticeEventEditorViewController::~PracticeEventEditorViewController() { model_.reset(); }

// Each resize repositions the fixed buttons and the page by hand, because neither sits in a layout
// on this widget.
void PracticeEventEditorViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

// Example: a 300×60 widget with 26-pixel buttons gives a 30-pixel column, with buttons at x 270
// and y 0, 17 and 34. The model is asked for the page size in the remaining 270×60. It keeps the
// width and height it used in mWidthToUse and mHeightToUse, which are read only after that call to
// centre the page.
void PracticeEventEditorViewController::placeChildren() {
    const int buttons = kFixedButtonSize;
    const int column = buttons + 4;
    const int h = height();
    staticJournalButton_->move(width() - column, 0);
    staticPracticeLogButton_->move(width() - column, (h - buttons) / 2);
    staticTrashButton_->move(width() - column, h - buttons);
    const auto size = model_->sizeForCollectionView(width() - column, h);
    // The page sits centred in the collection's part, 10 smaller each way.
    const double collectionWidth = model_->mWidthToUse;
    const double collectionHeight = model_->mHeightToUse;
    page_->setGeometry(int((collectionWidth - size.width) / 2), int((collectionHeight - size.height) / 2),
                       int(size.width), int(size.height));
}

// Hands the current size to the model; unlike resizeEvent, it does not place the children itself.
void PracticeEventEditorViewController::layoutChanged() { model_->layoutChanged(width(), height()); }

// After the events change, the page shown before is passed back (or -1 if there was none), so the
// model can map it to an index that is still valid.
void PracticeEventEditorViewController::reloadPages() {
    model_->numberOfItems();
    fillPage(model_->pageForIndex(shown_ < 0 ? -1 : shown_).value_or(-1));
}

void PracticeEventEditorViewController::showPage(int index, bool) {
    // Pages change at once: the strip is small and a slide adds nothing here.
    fillPage(index);
}

void PracticeEventEditorViewController::fillPage(int index) {
    shown_ = index;
    // An index outside 0 to count-1, such as -1 for an empty log, hides the page and disables the
    // fixed trash, which then has nothing to delete. Only a valid index reaches pageSettled and
    // the texts. shown_ keeps even an invalid index.
    const bool any = index >= 0 && index < model_->numberOfItems();
    page_->setVisible(any);
    staticTrashButton_->setEnabled(any);
    if (!any) return;
    model_->pageSettled(index);
    eventInfo_->setText(QString::fromStdString(model_->eventInfo(index)));
    presetPlaylistInfo_->setText(QString::fromStdString(model_->presetPlaylistInfo(index)));
    noteButton_->setChecked(model_->noteSelected(index));
    leftButton_->setVisible(!model_->leftButtonHidden(index));
    rightButton_->setVisible(!model_->rightButtonHidden(index));
}

// Deletion is asked through a two-action alert presented from presenter_. The answer goes back to
// the model as deleteConfirmed or deleteCancelled.
void PracticeEventEditorViewController::confirmDeletion(const std::string& title, const std::string& message) {
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle(PracticeEventCarouselModel::kDeleteButton,
                                                  AlertAction::Style::Default, [this](AlertAction&) {
                                                      model_->deleteConfirmed();
                                                  }));
    alert->addAction(AlertAction::actionWithTitle(PracticeEventCarouselModel::kCancelButton,
                                                  AlertAction::Style::Cancel,
                                                  [this](AlertAction&) { model_->deleteCancelled(); }));
    presenter_.present(alert, true);
}

// Opens the text editor, wrapped in a navigation controller with a close button and presented from
// presenter_. The editor's second callback argument is dropped, and only the text reaches the
// model's `done`.
void PracticeEventEditorViewController::editNote(const std::string& note,
                                                 std::function<void(const std::string&)> done) {
    auto editor = TextEditViewInterface::makeViewControllerWithText(
        note, std::nullopt, PracticeEventCarouselModel::kNotePlaceholder,
        [done = std::move(done)](const std::string& text, std::int64_t) { done(text); });
    Coordinator::WrapOptions options;
    options.closeButtonTitle = PracticeEventCarouselModel::kNoteCloseTitle;
    options.title = PracticeEventCarouselModel::kNoteTitle;
    options.presenter = &presenter_;
    Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(editor, options);
}

}  // namespace tickora
