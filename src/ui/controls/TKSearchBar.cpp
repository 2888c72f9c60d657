/*
 * Wires a line edit and a search button to two bindings owned by the caller. Typing writes the
 * text binding. refresh pulls the binding back into the field and swaps the button's magnifier for
 * a spinner while the loading binding reads true. Return in the field and a click on the button
 * both call onSearchButtonClicked, but only the click also drops focus.
 */
#include "ui/controls/TKSearchBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "ui/controls/ActivitySpinner.h"

namespace tickora {

namespace {

constexpr int kStandardMargin = 16;

}  // namespace

TKSearchBar::TKSearchBar(Binding<std::string> text, Binding<bool> isLoading, std::string initialText,
                         std::function<void()> onSearchButtonClicked, QWidget* parent)
    : DeclarativeView(parent),
      text_(std::move(text)),
      isLoading_(std::move(isLoading)),
      onSearch_(std::move(onSearchButtonClicked)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kStandardMargin, 0, kStandardMargin, 0);
    field_ = new QLineEdit(this);
    field_->setObjectName("searchField");
    field_->setPlaceholderText(QString::fromStdString(initialText));
    field_->setClearButtonEnabled(true);  // shown while editing
    field_->installEventFilter(this);
    row->addWidget(field_, 1);
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& value) {
        // Writes only when the text differs, so refresh setting the same text does not write it
        // back.
        if (value.toStdString() != text_()) text_.set(value.toStdString());
    });
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (onSearch_) onSearch_();
    });

    button_ = new QPushButton(this);
    button_->setObjectName("searchButton");
    button_->setAccessibleName("magnifyingglass");
    button_->setIcon(Image::systemName("magnifyingglass", Color::systemBlue()));
    button_->setIconSize(QSize(20, 20));
    button_->setFixedSize(40, 40);
    button_->setStyleSheet(
        QString::fromStdString("QPushButton { background: " + styleSheetColor(Color::named("systemGray6")) +
                               "; border: none; border-radius: 10px; margin-right: 8px; }"));
    connect(button_, &QPushButton::clicked, this, [this] { searchTapped(); });
    row->addWidget(button_);
    refreshNow();
}

void TKSearchBar::refresh() {
    const QString wanted = QString::fromStdString(text_());
    // Compared first, so an unchanged binding does not reset the field and fire textChanged again.
    if (field_->text() != wanted) field_->setText(wanted);
    const bool loading = isLoading_ && isLoading_();
    if (loading && !spinner_) {
        spinner_ = new ActivitySpinner(button_);
        // Centres the spinner between 8-point insets on each side. For the 40-point button and a
        // spinner 20 wide, that gives x = 8 + (40 − 16 − 20) / 2 = 10 and y = 10.
        spinner_->move(8 + (button_->width() - 8 - 8 - spinner_->width()) / 2, (button_->height() - 20) / 2);
        spinner_->show();
        // The icon is cleared while the spinner shows and rebuilt when the spinner is deleted.
        button_->setIcon(QIcon());
    } else if (!loading && spinner_) {
        delete spinner_;
        spinner_ = nullptr;
        button_->setIcon(Image::systemName("magnifyingglass", Color::systemBlue()));
    }
}

void TKSearchBar::showEvent(QShowEvent* event) {
    DeclarativeView::showEvent(event);
    // Focus is taken every time the bar is shown, not just the first time.
    setFocusedField(FocusedField::search);
}

void TKSearchBar::setFocusedField(std::optional<FocusedField> field) {
    focusedField_ = field;
    if (field) {
        field_->setFocus(Qt::OtherFocusReason);
    } else {
        field_->clearFocus();
    }
}

void TKSearchBar::searchTapped() {
    if (onSearch_) onSearch_();
    // Unlike Return in the field, the button drops focus after calling the search.
    setFocusedField(std::nullopt);
}

bool TKSearchBar::eventFilter(QObject* watched, QEvent* event) {
    // Keeps focusedField_ in step with focus changes made anywhere. The event still goes on to the
    // base filter and is not consumed.
    if (watched == field_ && event->type() == QEvent::FocusIn) focusedField_ = FocusedField::search;
    if (watched == field_ && event->type() == QEvent::FocusOut) focusedField_.reset();
    return DeclarativeView::eventFilter(watched, event);
}

}  // namespace tickora
