// The time-signature picker's model: the chosen top and bottom, reported on
// every change, and the button that switches the compound-time setting, which
// shows only for a time signature that can be compound (a top of 6, 9, 12 ...
// over a power of two). Done reports the choice and then dismisses; Cancel only
// dismisses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Observable.h"

namespace tickora {

class TimeSigPickerViewModel : public ObservableObject {
  public:
    static constexpr const char* kCompoundOn = "ON ";
    static constexpr const char* kCompoundOff = "OFF";
    static constexpr const char* kCompoundButtonPrefix = "Compound: ";

    struct Options {
        bool allowIrregularDenominators = false;
        bool allowCompoundButton = false;
        bool showDoneCancelButtons = false;
    };
    using Changed = std::function<void(std::int64_t top, std::int64_t bottom)>;
    using Finished = std::function<void(std::int64_t top, std::int64_t bottom, std::int64_t unused)>;

    // `compoundSetting` is the user's compound-time setting.
    TimeSigPickerViewModel(std::int64_t top, std::int64_t bottom, Changed timeSigChanged, Finished timeSigPickerDidFinish,
                           std::function<void()> dismiss, Options options, Binding<bool> compoundSetting);

    Published<std::int64_t> topSelection{this, 4};
    Published<std::int64_t> bottomSelection{this, 4};
    Published<bool> showCompoundButton{this, false};
    Published<std::string> compoundButtonIsOn{this, "ON"};

    const Options& options() const { return options_; }
    static std::vector<std::int64_t> topOptions();  // 1 ... 60
    static const std::vector<std::int64_t>& bottomOptionsStandard();
    static const std::vector<std::int64_t>& bottomOptionsIrregular();
    const std::vector<std::int64_t>& bottomOptionsToUse() const;
    // The wheels' lists: the top wheel offers 1 ... 100.
    static std::vector<std::int64_t> topWheelNumbers();
    const std::vector<std::int64_t>& bottomWheelNumbers() const;

    // The compound button's whole title.
    std::string compoundButtonTitle() const { return kCompoundButtonPrefix + compoundButtonIsOn(); }
    static bool canBeCompound(std::int64_t top, std::int64_t bottom);

    void compoundButtonPressed();
    void done();
    void cancel();

  private:
    void selectionChanged();
    void updateCompoundVisibility();
    void refreshCompoundWord();

    Options options_;
    Changed timeSigChanged_;
    Finished timeSigPickerDidFinish_;
    std::function<void()> dismiss_;
    Binding<bool> compoundSetting_;
    Cancellable topSink_;
    Cancellable bottomSink_;
};

}  // namespace tickora
