/*
 * Builds the editor as one column: an optional note-type row with a divider, then the text area.
 * The keyboard button floats outside the layout at the bottom right. Text flows both ways between
 * the area and the model, each side writing only when the texts differ. The input method's
 * visibility and keyboard rectangle drive the button and the bottom margin, and the hosting
 * controller hands the model's result on when the screen disappears.
 */
#include "ui/TKStyledCustomViews/TextEditView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/DispatchQueue.h"
#include "preferences/views/ReusablePickerView.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {

TextEditView::TextEditView(std::shared_ptr<TextEditViewModel> viewModel, QWidget* parent)
    : DeclarativeView(parent), viewModel_(std::move(viewModel)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The row appears whenever an overridden text is given, even an empty one, so a playlist item
    // can always choose which note to change.
    if (viewModel_->overriddenText) {
        auto* row = new QWidget(this);
        row->setObjectName("noteTypeRow");
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 4, 12, 4);
        auto* editing = new QLabel("Editing", row);
        editing->setForegroundRole(QPalette::PlaceholderText);
        line->addStretch();
        line->addWidget(editing);
        typePicker_ = ReusablePickerView("", viewModel_->updateType.binding(),
                                         allCases<PlaylistItemNoteType>(), DefaultPickerStyle())
                          .makeBody(row);
        line->addWidget(typePicker_);
        line->addStretch();
        column->addWidget(row);
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
    }
    textArea_ = new QPlainTextEdit(this);
    textArea_->setObjectName("noteText");
    textArea_->setFrameShape(QFrame::NoFrame);
    QPalette colours = textArea_->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    textArea_->setPalette(colours);
    textArea_->document()->setDocumentMargin(12);
    textArea_->setPlainText(QString::fromStdString(viewModel_->text()));
    column->addWidget(textArea_);
    connect(textArea_, &QPlainTextEdit::textChanged, this, [this] {
        const std::string typed = textArea_->toPlainText().toStdString();
        // The comparison stops refresh's setPlainText, which emits textChanged again, from writing
        // the same text back into the model.
        if (typed != viewModel_->text()) viewModel_->text = typed;
    });

    // The button is not in the column layout; placeKeyboardButton positions it by hand and raises
    // it over the text area.
    keyboardButton_ = new StyledButton(this);
    keyboardButton_->setObjectName("keyboardButton");
    keyboardButton_->setImage("keyboard.chevron.compact.down");
    keyboardButton_->setFixedSize(44, 44);
    keyboardButton_->setBackgroundColor(QColor(128, 128, 128, int(0.7 * 255)));
    ViewLayer::of(keyboardButton_)->setCornerRadius(22);
    ViewLayer::of(keyboardButton_)->setMasksToBounds(true);
    keyboardButton_->addAction([this] {
        // Resigning the first responder puts the keyboard away.
        textArea_->clearFocus();
        QGuiApplication::inputMethod()->hide();
    });
    setKeyboardVisible(false);

    // The on-screen keyboard of a tablet: its visibility and the room it takes.
    QInputMethod* input = QGuiApplication::inputMethod();
    connect(input, &QInputMethod::visibleChanged, this,
            [this, input] { setKeyboardVisible(input->isVisible()); });
    connect(input, &QInputMethod::keyboardRectangleChanged, this, [this, input] {
        // A hidden keyboard counts as height 0, so the margin drops back when the keyboard goes
        // away.
        setKeyboardHeight(input->isVisible() ? input->keyboardRectangle().height() : 0);
    });
    observe(*viewModel_);
}

void TextEditView::setKeyboardVisible(bool visible) {
    isKeyboardVisible_ = visible;
    UIView::setAlpha(keyboardButton_, visible ? 1.0 : 0.0);
    // Disabling it as well as making it transparent stops an invisible button from catching taps.
    keyboardButton_->setEnabled(visible);
    placeKeyboardButton();
}

void TextEditView::setKeyboardHeight(double height) {
    currentHeight_ = std::max(0.0, height);
    // The bottom layout margin equals the keyboard height, pushing the text area above the
    // keyboard; a negative height counts as 0.
    layout()->setContentsMargins(0, 0, 0, int(currentHeight_));
    placeKeyboardButton();
}

void TextEditView::placeKeyboardButton() {
    const int margin = 12;
    // With a 400 by 800 view, the 44-point button and a keyboard 300 high, the button lands at x
    // 344, y 444: 12 in from the right edge and 12 above the keyboard.
    keyboardButton_->move(width() - keyboardButton_->width() - margin,
                          height() - int(currentHeight_) - keyboardButton_->height() - margin);
    keyboardButton_->raise();
}

void TextEditView::refresh() {
    const QString now = QString::fromStdString(viewModel_->text());
    if (textArea_->toPlainText() != now) textArea_->setPlainText(now);
    placeKeyboardButton();
}

void TextEditView::showEvent(QShowEvent* event) {
    DeclarativeView::showEvent(event);
    placeKeyboardButton();
    // An empty note takes the focus on the next turn, so typing can start at once.
    if (viewModel_->text().empty()) {
        QPointer<QPlainTextEdit> area(textArea_);
        DispatchQueue::main().async([area] {
            if (area) area->setFocus();
        });
    }
}

void TextEditView::resizeEvent(QResizeEvent* event) {
    DeclarativeView::resizeEvent(event);
    placeKeyboardButton();
}

void TextEditHostingController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // Runs on every disappearance; the model decides whether anything changed and calls the
    // completion only then.
    model_->saveIfChanged();
}

std::shared_ptr<TextEditHostingController> TextEditViewInterface::makeViewControllerWithText(
    std::string text, std::optional<std::string> overriddenText, std::string placeholder,
    std::function<void(const std::string& text, std::int64_t updateType)> completion) {
    auto model = std::make_shared<TextEditViewModel>(
        std::move(text), std::move(overriddenText), std::move(placeholder),
        [completion](const std::string& result, PlaylistItemNoteType type) {
            // The adapter turns the note type into its raw number and skips a null completion.
            if (completion) completion(result, std::int64_t(type));
        });
    // The view and the controller share the one model, so the controller compares the edits the
    // view wrote.
    return std::make_shared<TextEditHostingController>(new TextEditView(model), model);
}

}  // namespace tickora
