// The state of the general duration sheet, without Qt: hours, minutes and seconds
// split from the initial duration, and the total handed to the caller when the
// sheet goes for any reason but "Cancel".
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Observable.h"

namespace tickora {

class GeneralTimePickerViewModel : public ObservableObject {
  public:
    GeneralTimePickerViewModel(std::int64_t initialDuration, std::function<void(std::int64_t)> completion,
                               std::function<void()> dismiss);

    Published<std::int64_t> hours{this, 0};
    Published<std::int64_t> minutes{this, 0};
    Published<std::int64_t> seconds{this, 0};
    const std::int64_t initialDuration;
    const std::function<void(std::int64_t)> completion;
    // Without it the sheet has no "Cancel" and no "Done".
    const std::function<void()> dismiss;
    bool didCancel = false;

    void splitInitialDuration();
    std::int64_t total() const { return hours() * 3600 + minutes() * 60 + seconds(); }
    void commit();

    // The bar buttons and the sheet going away.
    void cancel();
    void reset();
    void done();
    void disappeared();
};

}  // namespace tickora
