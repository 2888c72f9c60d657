/*
 * Builds the page for editing one practice event and passes each decision to
 * PracticeEventEditModel. loadView creates the widgets: the name label, a start date-time editor,
 * an empty cell that later hosts a child TimePickerMinsAndSeconds, a tempo field with a hidden
 * Apply/Cancel toolbar, and a delete button. viewWillAppear fills these from the model on every
 * appearance but creates the time picker only once. Done first applies any tempo still being
 * typed, then reads the picker. It passes a start date only if the user changed it. Delete asks
 * for confirmation through an alert before the model deletes the event.
 */
#include "practice/log/views/PracticeEventEditTableViewController.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/TimePickerMinsAndSeconds.h"

#include "platform/ui/QtDateConversion.h"

namespace tickora {


PracticeEventEditTableViewController::PracticeEventEditTableViewController() = default;

PracticeEventEditTableViewController::~PracticeEventEditTableViewController() {
    // Detaches the child time picker so it is not left registered with a controller that is being
    // destroyed.
    if (timePicker_) timePicker_->removeFromParentViewController();
}

void PracticeEventEditTableViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("practiceEventEditView");
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ColorResource::mainViewBackground().color());
    root->setPalette(palette);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    practiceEventName_ = new QLabel(root);
    practiceEventName_->setObjectName("practiceEventName");
    practiceEventName_->setTextFormat(Qt::PlainText);  // names come from library files
    practiceEventName_->setWordWrap(true);
    QFont nameFont = practiceEventName_->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.2);
    practiceEventName_->setFont(nameFont);
    column->addWidget(practiceEventName_);

    auto* form = new QFormLayout();
    startDatePicker_ = new QDateTimeEdit(root);
    startDatePicker_->setObjectName("startDatePicker");
    startDatePicker_->setCalendarPopup(true);
    // Shows minutes only, so an untouched start would lose its seconds if read back; donePressed
    // avoids that by checking changedStartDate_.
    startDatePicker_->setDisplayFormat("d MMM yyyy  HH:mm");
    form->addRow("Start", startDatePicker_);
    timePickerTableCell_ = new QWidget(root);
    timePickerTableCell_->setObjectName("timePickerTableCell");
    // Reserves room for the time picker's view, which is only added to this cell in
    // viewWillAppear.
    timePickerTableCell_->setMinimumHeight(180);
    auto* cellLayout = new QVBoxLayout(timePickerTableCell_);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    form->addRow("Duration", timePickerTableCell_);

    auto* tempoRow = new QWidget(root);
    auto* tempoLayout = new QHBoxLayout(tempoRow);
    tempoLayout->setContentsMargins(0, 0, 0, 0);
    tempoEntry_ = new QLineEdit(tempoRow);
    tempoEntry_->setObjectName("tempoEntry");
    tempoEntry_->setMaximumWidth(120);
    tempoLayout->addWidget(tempoEntry_);
    // The number pad's toolbar: shown while the tempo is being typed.
    numberPadToolbar_ = new QWidget(tempoRow);
    numberPadToolbar_->setObjectName("numberPadToolbar");
    auto* bar = new QHBoxLayout(numberPadToolbar_);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* cancelPad = new QPushButton("Cancel", numberPadToolbar_);
    cancelPad->setObjectName("numberPadCancel");
    auto* applyPad = new QPushButton("Apply", numberPadToolbar_);
    applyPad->setObjectName("numberPadApply");
    applyPad->setDefault(true);
    bar->addWidget(cancelPad);
    bar->addStretch(1);
    bar->addWidget(applyPad);
    tempoLayout->addWidget(numberPadToolbar_);
    tempoLayout->addStretch(1);
    // Hidden until the user types in the tempo field.
    numberPadToolbar_->hide();
    form->addRow("Tempo (BPM)", tempoRow);
    column->addLayout(form);

    deleteButton_ = new QPushButton("Delete Event", root);
    deleteButton_->setObjectName("deleteButton");
    deleteButton_->setStyleSheet("color: #d0312d;");
    column->addWidget(deleteButton_);
    column->addStretch(1);

    QObject::connect(cancelPad, &QPushButton::clicked, [this] { cancelNumberPad(); });
    QObject::connect(applyPad, &QPushButton::clicked, [this] { doneWithNumberPad(); });
    // textEdited fires only for user typing, not for setText, so filling the field from the model
    // never marks the tempo as being edited.
    QObject::connect(tempoEntry_, &QLineEdit::textEdited, [this](const QString&) {
        tempoEditing_ = true;
        numberPadToolbar_->show();
    });
    // Pressing Return in the tempo field applies it the same way as the toolbar's Apply.
    QObject::connect(tempoEntry_, &QLineEdit::returnPressed, [this] { doneWithNumberPad(); });
    QObject::connect(deleteButton_, &QPushButton::clicked, [this] { deleteButtonTouched(); });
    // Any change signal counts as a user change, which is why viewWillAppear blocks signals while
    // it sets the date.
    QObject::connect(startDatePicker_, &QDateTimeEdit::dateTimeChanged,
                     [this](const QDateTime&) { changedStartDate_ = true; });
    setView(root);
}

void PracticeEventEditTableViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, [this] { cancelPressed(); }));
    navigationItem().setRightBarButtonItem(
        BarButtonItem::withTitle("Done", BarButtonItem::Style::Done, [this] { donePressed(); }));
    // The title is read from the model once, when the view loads, and is not refreshed on later
    // appearances.
    setTitle(model_.title());
}

void PracticeEventEditTableViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    practiceEventName_->setText(QString::fromStdString(model_.practiceEventName()));
    // Created on the first appearance only. Later appearances keep the picker's current value
    // instead of resetting it to the model's seconds.
    if (!timePicker_) {
        timePicker_ = std::make_shared<TimePickerMinsAndSeconds>();
        timePicker_->setShouldHideToolbar(true);
        addChildViewController(timePicker_);
        timePickerTableCell_->layout()->addWidget(timePicker_->view());
        timePicker_->didMoveToParentViewController(this);
        timePicker_->setTime(model_.seconds());
    }
    {
        // Blocks dateTimeChanged so that filling in the model's date does not set
        // changedStartDate_.
        const QSignalBlocker quiet(startDatePicker_);
        startDatePicker_->setDateTime(toQDateTime(model_.startDate()));
    }
    tempoEntry_->setText(QString::fromStdString(model_.tempoText()));
}

bool PracticeEventEditTableViewController::tempoBeingEdited() const {
    // Focus alone counts as editing, so Apply and Cancel also act when the field has only been
    // clicked into.
    return tempoEditing_ || (tempoEntry_ && tempoEntry_->hasFocus());
}

void PracticeEventEditTableViewController::doneWithNumberPad() {
    if (!tempoBeingEdited()) return;
    // The model takes the typed text and returns the text to show, which replaces what was typed.
    tempoEntry_->setText(QString::fromStdString(model_.applyTempoText(tempoEntry_->text().toStdString())));
    tempoEditing_ = false;
    numberPadToolbar_->hide();
    tempoEntry_->clearFocus();
}

void PracticeEventEditTableViewController::cancelNumberPad() {
    if (!tempoBeingEdited()) return;
    tempoEditing_ = false;
    numberPadToolbar_->hide();
    tempoEntry_->clearFocus();
    // Puts the model's tempo back, which throws away the typed text.
    tempoEntry_->setText(QString::fromStdString(model_.tempoText()));
}

void PracticeEventEditTableViewController::donePressed() {
    // A tempo still being typed counts, as if "Apply" had been pressed.
    doneWithNumberPad();
    const Date picked = fromQDateTime(startDatePicker_->dateTime());
    // Falls back to the model's seconds if the picker was never created, for example when Done is
    // pressed before the view first appears.
    const std::int64_t seconds = timePicker_ ? timePicker_->countDownDuration() : model_.seconds();
    // Untouched, the start keeps its exact time (the picker shows whole minutes).
    const Date start = changedStartDate_ ? picked : model_.startDate();
    // The optional holds the picked date only when the user changed it. The second argument always
    // holds the start to save.
    model_.done(changedStartDate_ ? std::optional<Date>(picked) : std::nullopt, start, seconds);
}

void PracticeEventEditTableViewController::cancelPressed() {
    model_.cancel();
}

void PracticeEventEditTableViewController::deleteButtonTouched() {
    // The alert's Delete action runs the model's deleteEvent. Nothing is deleted if the alert is
    // dismissed any other way.
    InfoAlert::alertFromVC(sharedFromThis(), std::string(PracticeEventEditModel::kDeleteTitle),
                           std::string(PracticeEventEditModel::kDeleteMessage), "Delete", true, true,
                           [this](AlertAction&) { model_.deleteEvent(); });
}

}  // namespace tickora
