/*
 * Builds the bar as one row, a styled line edit followed by a flat Cancel button that starts
 * hidden, and passes what happens in that edit on to the delegate. Text changes, Return and Cancel
 * clicks reach the delegate through signal connections; focus in and out reach it through an event
 * filter installed on the field. setText raises a flag around its own edit so that the textChanged
 * handler skips the delegate. Colours are kept in ThemedColor fields, and each colour setter calls
 * applyStyle again to push them into the style sheets.
 */
#include "platform/ui/SearchBar.h"

#include <QAction>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace tickora {

SearchBar::SearchBar(QWidget* parent) : QWidget(parent) {
    setObjectName("searchBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    field_ = new QLineEdit(this);
    field_->setObjectName("searchTextField");
    field_->setPlaceholderText("Search");
    field_->setClearButtonEnabled(true);
    field_->setMinimumHeight(36);
    field_->addAction(Image::systemName("magnifyingglass", Color::secondaryLabel()),
                      QLineEdit::LeadingPosition);
    // Focus changes reach the delegate through eventFilter, since QLineEdit has no signal for
    // them.
    field_->installEventFilter(this);
    row->addWidget(field_, 1);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("searchCancelButton");
    cancel_->setFlat(true);
    cancel_->hide();
    row->addWidget(cancel_);

    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // settingText_ is true only while setText runs, so text set by code is not reported as an
        // edit.
        if (!settingText_ && delegate_) delegate_->textDidChange(*this, text.toStdString());
    });
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (delegate_) delegate_->searchButtonClicked(*this);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (delegate_) delegate_->cancelButtonClicked(*this);
    });
    applyStyle();
}

void SearchBar::setText(const std::string& text) {
    settingText_ = true;
    field_->setText(QString::fromStdString(text));
    settingText_ = false;
}

void SearchBar::setPlaceholder(const std::string& placeholder) {
    field_->setPlaceholderText(QString::fromStdString(placeholder));
}

void SearchBar::setShowsCancelButton(bool shows, bool) {
    showsCancel_ = shows;
    cancel_->setVisible(shows);
}

bool SearchBar::becomeFirstResponder() {
    // A refusing delegate leaves focus where it is and false is returned; otherwise setFocus
    // raises FocusIn, where eventFilter asks the delegate again.
    if (delegate_ && !delegate_->shouldBeginEditing(*this)) return false;
    field_->setFocus(Qt::OtherFocusReason);
    return true;
}

void SearchBar::resignFirstResponder() {
    field_->clearFocus();
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && delegate_) {
        if (event->type() == QEvent::FocusIn) {
            // Clearing focus and returning true swallows the FocusIn, so a refused field never
            // enters editing and textDidBeginEditing is not sent; with no delegate all events pass
            // through untouched.
            if (!delegate_->shouldBeginEditing(*this)) {
                field_->clearFocus();
                return true;
            }
            delegate_->textDidBeginEditing(*this);
        } else if (event->type() == QEvent::FocusOut) {
            delegate_->textDidEndEditing(*this);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QColor SearchBar::fieldBackgroundColor() const {
    return fieldBackground_.resolve(Color::named("systemFill"));
}

void SearchBar::setFieldBackgroundColor(const QColor& color) {
    fieldBackground_.setOwn(color);
    applyStyle();
}
void SearchBar::setAppearanceFieldBackgroundColor(const QColor& color) {
    fieldBackground_.setTheme(color);
    applyStyle();
}

void SearchBar::applyStyle() {
    // The whole sheet is rebuilt from the resolved field colour and the current label and tint
    // colours, so it must run after any colour change; the constructor runs it once both widgets
    // exist.
    field_->setStyleSheet(QString::fromStdString(
        "QLineEdit { background: " + styleSheetColor(fieldBackgroundColor()) +
        "; border: none; border-radius: 10px; padding: 0 6px; color: " + styleSheetColor(Color::label()) +
        "; font-size: 16px; }"));
    cancel_->setStyleSheet(QString::fromStdString("QPushButton { color: " + styleSheetColor(Color::tint()) +
                                                  "; border: none; font-size: 16px; }"));
}

}  // namespace tickora
