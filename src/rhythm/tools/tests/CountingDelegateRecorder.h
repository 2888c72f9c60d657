// What the counting panel told its delegate, for the model's and the view's tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rhythm/tools/CountingPanelModel.h"

namespace tickora::testing {

class CountingDelegateRecorder : public CountingViewControllerDelegate {
  public:
    void keyboardButtonClickedForSoundNum(std::int64_t sound, bool add, std::int64_t accent) override {
        clicks.push_back({sound, add ? 1 : 0, accent});
    }
    void applyAutoCounting() override { ++autoCountings; }
    // Sound number, should-add (1 or 0), accent.
    std::vector<std::array<std::int64_t, 3>> clicks;
    int autoCountings = 0;
};

}  // namespace tickora::testing
