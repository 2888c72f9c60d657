// The rules of the mixer's two small pickers, without their widgets. The delay
// picker chooses the note value of the longest delay the delay faders set; the
// marker picker how often the overlay's "Mark" part sounds: every X units of a
// division. Neither has a Done button: each hands its choice back when its
// screen disappears, however it was closed. The values they open with come
// from stored presets, so they are brought into range first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class DelayPickerViewModel : public ObservableObject {
  public:
    static constexpr const char* kTitle = "Max Delay for the Fader";

    DelayPickerViewModel(std::int64_t divisionType, std::function<void(DivisionType)> completion);

    // The selected row, which is the raw division type (0 to 2).
    Published<std::int64_t> divisionType{this, 2};
    static const std::vector<std::string>& pickerOptions();

    // The row's division type; anything but the three rows is "1/4 Notes".
    DivisionType chosenDivisionType() const;
    // What the view does as it disappears.
    void viewDidDisappear();

  private:
    std::function<void(DivisionType)> completion_;
};

class MarkerPickerViewModel : public ObservableObject {
  public:
    static constexpr const char* kMarkEveryTitle = "Mark Every";
    static constexpr const char* kDivisionTitle = "Division";
    static constexpr const char* kDivisionSymbol = "light.max";
    static constexpr const char* kBasedOnRhythm1Caption = "Based on the contents of Rhythm 1";
    static constexpr std::int64_t kMinNumber = 1;
    static constexpr std::int64_t kMaxNumber = 100;

    MarkerPickerViewModel(std::int64_t divisionType, std::int64_t everyX,
                          std::function<void(DivisionType, std::int64_t)> completion);

    Published<DivisionType> divisionType{this, DivisionType::sixteenthNotes};
    Published<std::int64_t> selectedNumber{this, 1};

    // The caption under the row: bars and repetitions count what rhythm 1 holds.
    std::string captionText() const;
    void viewDidDisappear();

  private:
    std::function<void(DivisionType, std::int64_t)> completion_;
};

}  // namespace tickora
