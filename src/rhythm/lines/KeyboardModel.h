// The melodic keyboard panel's rules without its widgets: 72 keys from C1 to
// B6, a key press turned into a pitched sound number for the line editor (or
// only heard, in audition mode), the rest and add buttons, the instrument
// choice, the scale marks (greyed keys, degree numbers per octave block), the
// scale demonstration and scrolling a key into view.
//
// The panel owns its instrument, audition mode, key and scale; the line editor
// keeps the key and scale per line (KeyboardViewControllerDelegate), the widget
// draws and plays (KeyboardPort). Delays go through the main queue.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ServiceCensus.h"
#include "platform/Value.h"

namespace tickora {

class KeyboardViewControllerDelegate {
  public:
    virtual ~KeyboardViewControllerDelegate() = default;
    virtual void keyboardButtonClickedForSoundNum(std::int64_t soundNum, bool shouldAdd,
                                                  std::int64_t accent) = 0;
    virtual void scaleChangedToKeyIndex(std::int64_t /*key*/, std::int64_t /*scale*/) = 0;
};

// How one key looks under the current scale.
struct KeyMark {
    bool greyed = false;
    std::string number;  // the 1-based scale degree, empty for none
    bool circle = false;
    friend bool operator==(const KeyMark&, const KeyMark&) = default;
};

class KeyboardPort {
  public:
    virtual ~KeyboardPort() = default;
    virtual void flashKey(std::int64_t /*index*/) = 0;
    virtual void playSampleNamed(const std::string& /*file*/, double /*volume*/) = 0;
    virtual void applyMarks(const std::vector<KeyMark>& /*marks*/) = 0;
    virtual void setAuditionTitle(const std::string&) = 0;
    virtual void setAddButtonVisible(bool) = 0;
    // The hint "Audition Mode is On"; `acknowledged` runs when "OK" is pressed.
    virtual void showAuditionHint(const std::string& /*title*/, const std::string& /*message*/,
                                  std::function<void()> acknowledged) = 0;
    // The scroller: its horizontal offset and visible width; scrolling animates at once.
    virtual double contentOffset() const = 0;
    virtual double visibleWidth() const = 0;
    virtual void scrollTo(double /*offset*/) = 0;
    virtual void setScalePickerOpen(bool) = 0;
};

// Before the keyboard page attaches: nothing is drawn.
class DetachedKeyboardPort final : public KeyboardPort {
  public:
    void flashKey(std::int64_t) override {}
    void playSampleNamed(const std::string&, double) override {}
    void applyMarks(const std::vector<KeyMark>&) override {}
    void setAuditionTitle(const std::string&) override {}
    void setAddButtonVisible(bool) override {}
    void showAuditionHint(const std::string&, const std::string&,
                          std::function<void()> /*acknowledged*/) override {}
    double contentOffset() const override { return {}; }
    double visibleWidth() const override { return {}; }
    void scrollTo(double) override {}
    void setScalePickerOpen(bool) override {}
};

// The services the panel calls outside itself; empty members do nothing.
struct KeyboardServices {
    std::function<void(bool)> storeAuditionMode;
    std::function<bool(const std::string&)> userHasCompletedActionForKey;
    std::function<void(const std::string&)> markThatUserHasCompletedActionForKey;
    std::function<std::string(const std::string&)> replaceTapWithClickIfNeededFor;
    // Runs `task` on the main queue after `seconds` (the main queue when empty).
    std::function<void(double, std::function<void()>)> after;
};

// The sample tables: entry [file, name, ...] per note, 72 each.
struct KeyboardSamples {
    std::vector<std::vector<std::string>> keys;
    std::vector<std::vector<std::string>> bass;
    std::array<std::string, 12> noteNames{};  // "C ", "C#", ... as the keys are labelled
};

class KeyboardModel {
  public:
    static constexpr std::int64_t kKeyCount = 72;
    static constexpr std::int64_t kKeysRoot = 2000;
    static constexpr std::int64_t kBassRoot = 1000;
    static constexpr std::int64_t kRest = -1;
    static constexpr double kSlotWidth = 30.0;
    static constexpr double kScalePickerWidth = 250.0;
    static constexpr double kScalePickerSlideSeconds = 0.3;
    static constexpr double kFlashAfterScrollSeconds = 0.3;
    static constexpr double kDemoStepSeconds = 0.1;
    static constexpr std::int64_t kDemoOctaveOffset = 24;
    static constexpr std::int64_t kFirstShownKey = 36;  // C4
    static constexpr double kPlaybackVolume = 100;
    static constexpr std::int64_t kKeyCount12 = 12;
    static constexpr std::int64_t kScaleCount = 56;

    static constexpr const char* kAuditionModeKey = "keyboardAuditionModeIsOn";
    static constexpr const char* kAuditionActionKey = "auditionMode";
    static constexpr const char* kAuditionHintTitle = "Audition Mode is On";
    static constexpr const char* kAuditionHintMessage =
        "Tap keys to hear their pitch.\nTap the 'Add' button or long press a key to add the sound to the "
        "rhythm.";
    static constexpr const char* kAuditionYes = "Audition : YES";
    static constexpr const char* kAuditionNo = "Audition : NO";
    static constexpr const char* kOctaveLabelFormat = "C%ld";

    // `scales` is the scale table: [name, [offsets]] per row.
    KeyboardModel(KeyboardSamples samples, Array scales, KeyboardServices services);

    void setDelegate(KeyboardViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    void setPort(KeyboardPort* port) { port_ = port ? port : &noPort_; }                  // not owned

    // A stored [key, scale] pair; anything outside 0-11 / 0-55 reads as "OFF".
    static std::pair<std::int64_t, std::int64_t> scaleFromStored(const std::optional<Array>& stored);
    void setKeyIndex(std::int64_t key) { keyIndex_ = key; }
    void setScaleIndex(std::int64_t scale) { scaleIndex_ = scale; }
    std::int64_t keyIndex() const { return keyIndex_; }
    std::int64_t scaleIndex() const { return scaleIndex_; }

    void viewDidLoad(bool storedAuditionMode);
    bool doHeavyLoading();
    bool keysBuilt() const { return keysBuilt_; }
    static std::string keyNameAt(const KeyboardSamples& samples, std::int64_t k) {
        return samples.noteNames[std::size_t(k % 12)];
    }
    std::string keyName(std::int64_t k) const { return keyNameAt(samples_, k); }
    bool isBlackKey(std::int64_t k) const { return keyName(k).find('#') != std::string::npos; }
    const std::vector<KeyMark>& marks() const { return marks_; }

    // ------------------------------------------------------------ input
    std::int64_t soundNumForIndex(std::int64_t k) const {
        return (instrumentIndex_ ? kKeysRoot : kBassRoot) + k;
    }
    std::string fileNameForNoteIndex(std::int64_t soundNum) const;
    void keyboardButtonClicked(std::int64_t k);
    void keyboardButtonLongpress(std::int64_t k) { keyboardButtonClickedForNoteIndex(k, true); }
    void keyboardButtonClickedForNoteIndex(std::int64_t k, bool shouldAdd);
    void addButtonClicked() { keyboardButtonClickedForNoteIndex(lastMelodicIndexTouched_, true); }
    void restButtonClicked();
    void instrumentSelectorChanged(std::int64_t segment) { instrumentIndex_ = segment == 0; }
    bool instrumentIndex() const { return instrumentIndex_; }
    std::int64_t lastMelodicIndexTouched() const { return lastMelodicIndexTouched_; }

    // ------------------------------------------------------------ audition
    void turnAuditionModeOn(bool on);
    void auditionClicked();
    bool auditionModeIsOn() const { return auditionModeIsOn_; }
    void showAuditionModeIsOnWarningWithOptionToNotShowAgain(bool option);

    // ------------------------------------------------------------ flashing and scales
    void flashKeyAtIndex(std::int64_t k, bool shouldScrollToNote);
    void flashKeyboardButtonWithSoundNum(std::int64_t soundNum, bool shouldPlay, bool shouldScrollToNote);
    void demoKeyboardKey(std::int64_t k, double inSecs);
    void setScaleWithKey(std::int64_t key, std::int64_t scale, bool playingSounds);
    std::vector<std::int64_t> offsetsOfScale(std::int64_t scale) const;
    void toggleScalePicker();
    void hideScalePicker();
    bool scalePickerVisible() const { return scalePickerVisible_; }

  private:
    void schedule(double seconds, std::function<void()> task);

    KeyboardSamples samples_;
    Array scales_;
    KeyboardServices services_;
    // Watched from the constructor, in its own file: an initialiser here made
    // every unit that includes this header read the struct's slots again.
    ServiceCensus::Watch census_;
    KeyboardViewControllerDelegate* delegate_ = nullptr;
    DetachedKeyboardPort noPort_;
    KeyboardPort* port_ = &noPort_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    bool instrumentIndex_ = true;
    bool auditionModeIsOn_ = false;
    std::int64_t keyIndex_ = 0;
    std::int64_t scaleIndex_ = 0;
    std::int64_t lastMelodicIndexTouched_ = 0;
    bool keysBuilt_ = false;
    bool hintShown_ = false;
    bool scalePickerVisible_ = false;
    std::vector<KeyMark> marks_;
};

}  // namespace tickora
