// The time-signature picker on screen, in three layers:
//   TimeSigPicker       two number wheels ("Top" and "Bottom") bound to two
//                       integers, with "/" between them; usable on its own
//   TimeSigPickerView   the full picker over TimeSigPickerViewModel: the
//                       compound-time button, the wheels, Cancel and Done
//   TimeSignaturePickerViewController
//                       a screen hosting the full picker for the older screens,
//                       turning the model's callbacks into delegate messages
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/HostingController.h"
#include "platform/ui/ViewController.h"
#include "rhythm/tools/TimeSigPickerViewModel.h"
#include "ui/controls/NumberWheels.h"

namespace tickora {

class TimeSigPicker : public DeclarativeView {
  public:
    static constexpr double kWheelMaxWidth = 40;
    static constexpr double kWheelMaxHeight = 70;

    // `topNumbers` empty: 1 to 64.
    TimeSigPicker(Binding<std::int64_t> topBinding, Binding<std::int64_t> bottomBinding,
                  bool includeIrregularDenominators, std::vector<std::int64_t> topNumbers = {},
                  QWidget* parent = nullptr);
    WheelNumberPicker* topWheel() const { return top_; }
    WheelNumberPicker* bottomWheel() const { return bottom_; }
    static std::vector<std::int64_t> bottomNumbers(bool includeIrregularDenominators);

  protected:
    void refresh() override;

  private:
    WheelNumberPicker* top_;
    WheelNumberPicker* bottom_;
};

class TimeSigPickerView : public DeclarativeView {
  public:
    static constexpr int kMinimumPickerWidth = 120;
    static constexpr int kMinimumPickerHeight = 100;

    explicit TimeSigPickerView(std::shared_ptr<TimeSigPickerViewModel> vm, QWidget* parent = nullptr);
    TimeSigPickerViewModel& vm() { return *vm_; }
    QPushButton* compoundButton() const { return compound_; }
    TimeSigPicker* picker() const { return picker_; }
    QPushButton* doneButton() const { return done_; }
    QPushButton* cancelButton() const { return cancel_; }

  protected:
    void refresh() override;

  private:
    std::shared_ptr<TimeSigPickerViewModel> vm_;
    QPushButton* compound_;
    TimeSigPicker* picker_;
    QWidget* buttons_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class TimeSignaturePickerViewControllerDelegate {
  public:
    virtual ~TimeSignaturePickerViewControllerDelegate() = default;
    virtual void timeSigChangedToTop(std::int64_t top, std::int64_t bottom) = 0;
    virtual void timeSigPickerDidFinishWithTop(std::int64_t top, std::int64_t bottom, std::int64_t met) = 0;
    virtual void timeSigPickerDidCancel() = 0;
};

class TimeSignaturePickerViewController : public ViewController {
  public:
    static constexpr const char* kStoryboardName = "PresetsPlaylistsStoryboard";

    // The delegate is held weakly: once it has gone the picker's callbacks do nothing.
    // Irregular bottoms are never offered here.
    static std::shared_ptr<TimeSignaturePickerViewController> instantiateWithDelegate(
        std::weak_ptr<TimeSignaturePickerViewControllerDelegate> delegate, std::int64_t top, std::int64_t bottom,
        std::int64_t initiatingMet, bool allowCompoundButton, bool showDoneCancelButtons);
    static std::shared_ptr<TimeSignaturePickerViewController> instantiateFromStoryboard();

    void addHostedViewWithDelegate(std::weak_ptr<TimeSignaturePickerViewControllerDelegate> delegate,
                                   std::int64_t top, std::int64_t bottom, std::int64_t initiatingMet,
                                   bool allowCompoundButton, bool showDoneCancelButtons);
    void setTimeSigWithTop(std::int64_t top, std::int64_t bottom);
    TimeSigPickerView* hostedTimeSigPicker() const { return hosted_; }
    std::shared_ptr<TimeSigPickerViewModel> model() const { return vm_; }

  private:
    QPointer<TimeSigPickerView> hosted_;
    std::shared_ptr<TimeSigPickerViewModel> vm_;
};

}  // namespace tickora
