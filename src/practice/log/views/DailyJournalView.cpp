// The journal's strip entry and calendar over the journal model.
#include "practice/log/views/DailyJournalView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Color.h"
#include "platform/ui/QtDateConversion.h"
#include "platform/ui/ViewController.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {
namespace {

// The edit button shows whether its note is being edited.
void showEditing(QPushButton* button, bool editing) {
    // When the icon factory returns an image, the button shows only that icon, with its text
    // cleared. Otherwise it falls back to the words "Done" while editing and "Edit" when not.
    if (auto image = TKIconFactory::journalEntryButtonWithIsEditing(editing)) {
        button->setIcon(image->icon());
        button->setText(QString());
    } else {
        button->setText(editing ? "Done" : "Edit");
    }
}

// Keeps only the calendar day of the converted date-time and drops its time of day; fromQDate
// below goes the other way.
QDate toQDate(Date date) { return toQDateTime(date).date(); }
// Noon of the day, so the day stays the same whatever the time zone's offset.
Date fromQDate(QDate date) { return fromQDateTime(QDateTime(date, QTime(12, 0))); }

}  // namespace

// The model is held by reference, not copied, and paintCell reads it on every repaint, so it must
// outlive the calendar.
JournalCalendarWidget::JournalCalendarWidget(const DailyJournalModel& model, QWidget* parent)
    : QCalendarWidget(parent), model_(model) {
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Only the day that is current at construction gets the grey text; the mark is not moved
    // later.
    QTextCharFormat today;
    today.setForeground(Qt::darkGray);
    setDateTextFormat(QDate::currentDate(), today);
}

// The stock cell is drawn first, then a dot is added for any day the model counts at least one
// event on. The day is converted at noon through fromQDate.
void JournalCalendarWidget::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    QCalendarWidget::paintCell(painter, rect, date);
    if (model_.numberOfEventsForDate(fromQDate(date)) == 0) return;
    // save and restore keep the antialiasing, pen and brush from leaking into the cells painted
    // after this one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dotColor);
    const double radius = 2.5;
    // A 2.5-pixel dot, centred half a pixel right of the cell's centre and 5 pixels above its
    // bottom edge.
    painter->drawEllipse(QPointF(rect.center().x() + 0.5, rect.bottom() - 5), radius, radius);
    painter->restore();
}

DailyJournalEntryView::DailyJournalEntryView(QWidget* parent) : QFrame(parent) {
    setObjectName("journalEntry");
    setStyleSheet("#journalEntry { border-radius: 8px; background: palette(base); }");
    auto* layout = new QVBoxLayout(this);
    // The top row is previous, then the date label (which takes the spare width), then next.
    auto* top = new QHBoxLayout();
    previousButton = new QPushButton("\u2039", this);
    nextButton = new QPushButton("\u203A", this);
    dateLabel = new QLabel(this);
    dateLabel->setAlignment(Qt::AlignCenter);
    QFont dateFont = dateLabel->font();
    dateFont.setBold(true);
    dateLabel->setFont(dateFont);
    top->addWidget(previousButton);
    top->addWidget(dateLabel, 1);
    top->addWidget(nextButton);
    layout->addLayout(top);
    noteView = new QPlainTextEdit(this);
    noteView->setStyleSheet("QPlainTextEdit { border-radius: 7px; background: white; color: black; }");
    noteView->setPlaceholderText("Journal entry");
    layout->addWidget(noteView, 1);
    fontSizeView = new QWidget(this);
    auto* fontRow = new QHBoxLayout(fontSizeView);
    fontRow->setContentsMargins(0, 0, 0, 0);
    fontSizeSlider = new QSlider(Qt::Horizontal, fontSizeView);
    // The range is in points, because fontSizeSliderValueChanged uses the value as the note's
    // point size. QSlider clamps, so a stored size of 8 opens the slider at 10.
    fontSizeSlider->setRange(10, 40);
    fontRow->addWidget(new QLabel("A", fontSizeView));
    fontRow->addWidget(fontSizeSlider, 1);
    fontRow->addWidget(new QLabel("<big>A</big>", fontSizeView));
    fontSizeView->hide();
    layout->addWidget(fontSizeView);
    auto* bottom = new QHBoxLayout();
    fontSizeToggleButton = new QPushButton("Aa", this);
    eventsButton = new QPushButton("View Events", this);
    editButton = new QPushButton(this);
    // The edit button starts in its not-editing look.
    showEditing(editButton, false);
    deleteButton = new QPushButton("Delete", this);
    bottom->addWidget(eventsButton);
    bottom->addStretch(1);
    bottom->addWidget(fontSizeToggleButton);
    bottom->addWidget(editButton);
    bottom->addWidget(deleteButton);
    layout->addLayout(bottom);
}

DailyJournalView::DailyJournalView(DatabaseManager& database, PracticeLogHost* host, ViewController& page,
                                   QWidget* parent)
    : QWidget(parent), model_(database, host, this), page_(page) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 0);
    // The calendar sits in a row of its own; the page places it.
    calendar_ = new JournalCalendarWidget(model_);
    calendar_->dotColor = Color::named("journalColor");
    entry_ = new DailyJournalEntryView(this);
    // Fixed at kEntryHeight (340), so the strip keeps one height whatever the note's length.
    entry_->setFixedHeight(kEntryHeight);
    layout->addWidget(entry_);
    emptyLabel_ = new QLabel("Pick a day in the calendar to add a journal entry.", this);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    layout->addWidget(emptyLabel_);
    // A stored size of zero or below counts as none, and the note's current font size is used
    // instead. The value only seeds the slider when the panel opens; the note's font changes only
    // as the slider moves.
    fontSizeForTextView_ = UserDefaults::standardUserDefaults().doubleForKey(DailyJournalModel::kFontSizeKey);
    if (fontSizeForTextView_ <= 0) fontSizeForTextView_ = entry_->noteView->font().pointSizeF();
    QObject::connect(entry_->fontSizeToggleButton, &QPushButton::clicked, this, [this] { toggleFontSize(); });
    QObject::connect(entry_->fontSizeSlider, &QSlider::valueChanged, this,
                     [this](int size) { fontSizeSliderValueChanged(size); });
    QObject::connect(entry_->fontSizeSlider, &QSlider::sliderReleased, this, [this] { fontSizeSliderEditingEnded(); });

    const std::weak_ptr<int> alive = alive_;
    // Only when didSelectDate returns true is the user asked whether to add an entry for that day;
    // otherwise nothing more happens here.
    QObject::connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate date) {
        if (model_.didSelectDate(fromQDate(date))) addDailyLogEventForDate(fromQDate(date));
    });
    // The note being typed is saved under its own index before the model moves the strip to
    // another entry.
    QObject::connect(entry_->previousButton, &QPushButton::clicked, this, [this] {
        endEditing();
        model_.previousDailyLogItem();
    });
    QObject::connect(entry_->nextButton, &QPushButton::clicked, this, [this] {
        endEditing();
        model_.nextDailyLogItem();
    });
    // The buttons act on the entry the strip shows; deleteEvent ignores −1.
    QObject::connect(entry_->deleteButton, &QPushButton::clicked, this, [this] { deleteEvent(shownIndex_); });
    QObject::connect(entry_->eventsButton, &QPushButton::clicked, this, [this] { model_.viewEventsForDay(shownIndex_); });
    QObject::connect(entry_->editButton, &QPushButton::clicked, this, [this] { toggleEditing(); });
    // Only typing while the note has focus marks the shown entry as edited, so endEditing knows
    // which index to save. showEntry's setPlainText is silenced by its signal blocker.
    QObject::connect(entry_->noteView, &QPlainTextEdit::textChanged, this, [this] {
        if (entry_->noteView->hasFocus()) editingIndex_ = shownIndex_;
    });
    // Fills the strip once from the model as it was built.
    reloadStrip();
}

DailyJournalView::~DailyJournalView() {
    // calendar_ is a QPointer, so it is null if the calendar is already gone. It is deleted here
    // only when the page never gave it a parent; once it has one, its parent owns it.
    if (calendar_ && !calendar_->parent()) delete calendar_;
}

// With no entries, both indices drop to −1 without saving and the prompt replaces the entry.
// Otherwise the shown index is kept but clamped: with 5 entries, −1 opens the last one (4), and a
// stale 7 left after deletions becomes 4.
void DailyJournalView::reloadStrip() {
    const int count = int(model_.dailyLogPracticeEvents().size());
    if (count == 0) {
        shownIndex_ = -1;
        editingIndex_ = -1;
        entry_->hide();
        emptyLabel_->show();
        return;
    }
    emptyLabel_->hide();
    entry_->show();
    showEntry(std::clamp(shownIndex_ < 0 ? count - 1 : shownIndex_, 0, count - 1));
}

// Pending edits are saved first; showEntry ignores an index out of range.
void DailyJournalView::scrollStripToIndex(int index) {
    endEditing();
    showEntry(index);
}

// The model is told before the widgets are filled. The edit button returns to its not-editing
// look, while editingIndex_ is left as it was.
void DailyJournalView::showEntry(int index) {
    const auto& events = model_.dailyLogPracticeEvents();
    if (index < 0 || index >= int(events.size())) return;
    shownIndex_ = index;
    model_.entryWillBeShown(index);
    entry_->dateLabel->setText(QString::fromStdString(model_.dateText(index)));
    // Blocks textChanged so that filling the note is not taken for the user's typing.
    const QSignalBlocker block(entry_->noteView);
    entry_->noteView->setPlainText(QString::fromStdString(events[std::size_t(index)]->note()));
    entry_->deleteButton->setHidden(model_.deleteButtonHidden(index));
    entry_->previousButton->setHidden(model_.previousButtonHidden(index));
    entry_->nextButton->setHidden(model_.nextButtonHidden(index));
    showEditing(entry_->editButton, false);
}

void DailyJournalView::selectCalendarDate(Date date) {
    // Signals are blocked so that a selection set from the model does not come back as a user's
    // selection.
    const QSignalBlocker block(calendar_);
    calendar_->setSelectedDate(toQDate(date));
}

void DailyJournalView::reloadCalendar() {
    // The calendar is limited to the model's first and last dates, then its dots are repainted.
    calendar_->setDateRange(toQDate(model_.minimumDate()), toQDate(model_.maximumDate()));
    calendar_->refreshMarks();
}

void DailyJournalView::endEditing() {
    // Saves only when an index is being edited, with the note's current text, then leaves editing
    // in every case.
    if (editingIndex_ >= 0) model_.noteDidEndEditing(editingIndex_, entry_->noteView->toPlainText().toStdString());
    editingIndex_ = -1;
    showEditing(entry_->editButton, false);
}

void DailyJournalView::toggleEditing() {
    // A focused note, or one that is already being edited, ends editing and loses focus. Otherwise
    // editing starts on the shown entry.
    if (entry_->noteView->hasFocus() || editingIndex_ >= 0) {
        endEditing();
        entry_->noteView->clearFocus();
        return;
    }
    editingIndex_ = shownIndex_;
    entry_->noteView->setFocus();
    showEditing(entry_->editButton, true);
}

void DailyJournalView::toggleFontSize() {
    // Moves the slider to the stored size without firing valueChanged, so the font is left alone;
    // a size of 12.5 shows as 12.
    const QSignalBlocker block(entry_->fontSizeSlider);
    entry_->fontSizeSlider->setValue(int(fontSizeForTextView_));
    entry_->fontSizeView->setVisible(!entry_->fontSizeView->isVisible());
}

// The size takes effect at once, in a fixed font family. It is stored only when the slider is
// released, in fontSizeSliderEditingEnded.
void DailyJournalView::fontSizeSliderValueChanged(int size) {
    fontSizeForTextView_ = size;
    QFont font("HelveticaNeue-Light");
    font.setPointSizeF(size);
    entry_->noteView->setFont(font);
}

void DailyJournalView::fontSizeSliderEditingEnded() {
    UserDefaults::standardUserDefaults().setDouble(fontSizeForTextView_, DailyJournalModel::kFontSizeKey);
}

void DailyJournalView::addDailyLogEventForDate(Date date) {
    auto alert = AlertController::alertControllerWithTitle(std::string("Add Journal Entry?"),
                                                           DailyJournalModel::addEntryMessage(date),
                                                           AlertController::Style::Alert);
    // The action holds only a weak reference to alive_, so if this view is destroyed before the
    // tap, the action does nothing. Cancel has no handler.
    const std::weak_ptr<int> alive = alive_;
    alert->addAction(AlertAction::actionWithTitle("Add Event", AlertAction::Style::Default, [this, alive, date](AlertAction&) {
        if (alive.expired()) return;
        model_.addDailyLogEventForDate(date);
    }));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    page_.present(alert, true);
}

void DailyJournalView::deleteEvent(int index) {
    // Does nothing when no entry is shown or when the model hides the delete button for that
    // index.
    if (index < 0 || model_.deleteButtonHidden(index)) return;
    auto alert = AlertController::alertControllerWithTitle(std::string("Delete Journal Entry?"),
                                                           model_.deleteEntryMessage(index),
                                                           AlertController::Style::Alert);
    const std::weak_ptr<int> alive = alive_;
    alert->addAction(
        AlertAction::actionWithTitle("Delete Event", AlertAction::Style::Destructive, [this, alive, index](AlertAction&) {
            // The index is the one captured when the alert was shown. The edit state is dropped,
            // not saved, so a pending edit cannot land on whichever entry takes that index after
            // the delete.
            if (alive.expired()) return;
            editingIndex_ = -1;
            model_.deleteEvent(index);
        }));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    page_.present(alert, true);
}

}  // namespace tickora
