// The page on which one practice event is added by hand or edited: its preset
// (and playlist) name, start date and time, length and tempo, and a delete row.
// The rules are PracticeEventEditModel's; the practice-log screen is its delegate.
#pragma once

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include "platform/ui/ViewController.h"
#include "practice/log/PracticeEventEditModel.h"

namespace tickora {

class TimePickerMinsAndSeconds;

class PracticeEventEditTableViewController : public ViewController {
  public:
    PracticeEventEditTableViewController();
    ~PracticeEventEditTableViewController() override;

    PracticeEventEditModel& model() { return model_; }
    bool configureWithPracticeEvent(std::shared_ptr<PracticeEvent> event, std::shared_ptr<Preset> preset) {
        return model_.configureWithPracticeEvent(std::move(event), std::move(preset));
    }

    QLabel* practiceEventName() const { return practiceEventName_; }
    QDateTimeEdit* startDatePicker() const { return startDatePicker_; }
    std::shared_ptr<TimePickerMinsAndSeconds> timePicker() const { return timePicker_; }
    QLineEdit* tempoEntry() const { return tempoEntry_; }
    QWidget* numberPadToolbar() const { return numberPadToolbar_; }
    QPushButton* deleteButton() const { return deleteButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void cancelPressed();
    void donePressed();
    // The number pad's "Apply" and "Cancel" (only while the tempo is being typed).
    void doneWithNumberPad();
    void cancelNumberPad();
    void deleteButtonTouched();

  private:
    bool tempoBeingEdited() const;

    PracticeEventEditModel model_;
    bool changedStartDate_ = false;
    bool tempoEditing_ = false;
    std::shared_ptr<TimePickerMinsAndSeconds> timePicker_;
    QPointer<QLabel> practiceEventName_;
    QPointer<QDateTimeEdit> startDatePicker_;
    QPointer<QWidget> timePickerTableCell_;
    QPointer<QLineEdit> tempoEntry_;
    QPointer<QWidget> numberPadToolbar_;
    QPointer<QPushButton> deleteButton_;
};

}  // namespace tickora
