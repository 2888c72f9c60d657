// The counting panel's rules without its widgets: one round button per spoken
// counting syllable (at most eighteen, tagged 7000 + i), where each sits in the
// panel (two rings around the centre when there is room, else three circles
// side by side), which button a played counting sound flashes and which sample
// it names. The "⚡️" button in the middle asks before the line is counted
// automatically. The panel holds no line: its delegate (the line editor) does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class CountingViewControllerDelegate {
  public:
    virtual ~CountingViewControllerDelegate() = default;
    virtual void keyboardButtonClickedForSoundNum(std::int64_t soundNum, bool shouldAdd, std::int64_t accent) = 0;
    virtual void applyAutoCounting() = 0;
};

// A button's centre, as an offset from the container's centre.
struct CountingButtonPlacement {
    double dx = 0;
    double dy = 0;
};

struct CountingLayout {
    bool twoRings = false;
    double radius = 0;       // the outer ring, or each side-by-side circle
    double innerRadius = 0;  // two rings only
    double sideOffset = 0;   // side by side only: the left and right circles' shift
    std::vector<CountingButtonPlacement> placements;  // one per button, in button order
};

class CountingPanelModel {
  public:
    static constexpr std::int64_t INSTRUMENT_COUNTING_ROOT = 7000;
    static constexpr std::size_t kMaxButtons = 18;
    static constexpr std::size_t kOuterRingButtons = 12;
    static constexpr double kButtonWidth = 50;
    static constexpr double kAutoCountingButtonWidth = 50;
    static constexpr double kRingGap = 5;
    static constexpr double kTwoRingsAbove = 90;
    static constexpr double kLayoutDelay = 0.1;
    static constexpr const char* kAutoCountingTitle = "⚡️";
    static constexpr const char* kAutoCountingAlertTitle = "Auto Counting";
    static constexpr const char* kAutoCountingAlertMessage =
        "This will clear the contents of the selected line and apply the correct counting automatically.";
    static constexpr const char* kCancelTitle = "Cancel";
    static constexpr const char* kDoItTitle = "Do It";

    // One entry per counting sound: [sample file, syllable, ...].
    using VoiceCountTable = std::vector<std::vector<std::string>>;
    struct Sounds {
        VoiceCountTable table;
        // The sample name with the preferred counting language applied.
        std::function<std::string(const std::string&)> preferredLanguageFileName;
        std::function<void(const std::string&)> playSoundWithName;
    };

    explicit CountingPanelModel(Sounds sounds);

    void setDelegate(CountingViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    CountingViewControllerDelegate* delegate() const { return delegate_; }

    // The syllable buttons' titles and tags, in table order.
    std::size_t buttonCount() const;
    std::string titleForButton(std::size_t index) const;
    static std::int64_t tagForButton(std::size_t index) { return INSTRUMENT_COUNTING_ROOT + std::int64_t(index); }

    static double maxCircleRadius(double width, double height);
    // Where `count` buttons go in a container of that size. Fewer than twelve
    // buttons fill the outer ring (or the circles) in order, leaving the rest empty.
    static CountingLayout layoutForContainer(double width, double height, std::size_t count);

    // A tap on the button with this tag.
    void countButtonClicked(std::int64_t tag);
    // "Do It" in the auto-counting alert.
    void autoCountingConfirmed();

    // The button a counting sound flashes: only the last two digits count.
    std::optional<std::size_t> buttonIndexForSoundNum(std::int64_t soundNum) const;
    // "" for a number below 7000 or without a table entry.
    std::string fileNameForNoteIndex(std::int64_t soundNum) const;
    // Returns the button to flash; plays the sample when asked.
    std::optional<std::size_t> flashCountingButtonWithSoundNum(std::int64_t soundNum, bool shouldPlay);

  private:
    std::optional<std::size_t> tableIndexForSoundNum(std::int64_t soundNum) const;

    Sounds sounds_;
    CountingViewControllerDelegate* delegate_ = nullptr;
};

}  // namespace tickora
