// The text of the repeats control: how often the loaded preset plays ("Play
// twice", "Loop", "Played: " under a timer) and, while playing, which repetition
// runs ("Play 4 times (1)"). The repetition last shown is shared by every
// instance, as the engine reports one count for the whole screen.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

class RepeatsModel {
  public:
    // No repetition shown yet (or since stopping).
    static constexpr std::int64_t kNoneDisplayed = -333;
    static std::int64_t mRepsDisplayed;

    std::int64_t repeats() const { return repeats_; }
    std::int64_t repeatsRemaining() const { return repeatsRemaining_; }
    const std::string& baseText() const { return baseText_; }
    const std::string& text() const { return text_; }
    bool usingTimer = false;
    bool isUsingPlaylist = false;

    // 0 or less loops (or runs by timer).
    void resetRepeats(std::int64_t repeats);
    bool isLooping() const { return repeats_ <= 0; }
    // Returns whether the text (or its colour) is to be refreshed.
    bool updateRepeatsWithRepeatsRemainingValue(std::int64_t remaining, bool isPlaying);

  private:
    std::int64_t repeats_ = 0;
    std::int64_t repeatsRemaining_ = 0;
    std::string baseText_;
    std::string text_;
};

}  // namespace tickora
