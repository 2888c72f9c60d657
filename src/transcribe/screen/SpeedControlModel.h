// The rules of the playback speed panel: a slider in hundredths that commits
// only when the drag ends, minus and plus buttons that move the speed along the
// 0.05 grid (snapping an off-grid speed in the button's direction first), and
// three preset marks. The panel keeps a local copy of the speed; the host owns
// the real one and hears each committed speed through `setSpeed`.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace tickora {

class SpeedControlModel {
  public:
    using StringFromSpeed = std::function<std::string(float speed, bool compact)>;
    using SetSpeed = std::function<void(float speed)>;

    struct Preset {
        float value;
        const char* label;
    };
    static constexpr std::array<Preset, 3> kPresets{
        {{0.5f, ".5\u00D7"}, {1.0f, "1\u00D7"}, {2.0f, "2\u00D7"}}};
    static constexpr const char* kCaption = "SPEED";
    // Button steps are bounded to these, whatever the slider's range.
    static constexpr float kMinimumSpeed = 0.1f;
    static constexpr float kMaximumSpeed = 2.5f;
    // The track's inset at each end, used to place the value label and the marks.
    static constexpr double kTrackInset = 10.0;
    static constexpr double kPresetLabelWidth = 44.0;

    SpeedControlModel(float lower, float upper, float initialSpeed, StringFromSpeed stringFromSpeed,
                      SetSpeed setSpeed);

    float speedSliderValue() const { return value_; }
    float lower() const { return lower_; }
    float upper() const { return upper_; }

    // A drag moves the value without committing it; the release commits once.
    void sliderMoved(float value);
    void sliderReleased();
    // Up when direction > 0, else down.
    void stepSpeed(float direction);
    void selectSpeedPreset(float value);

    // The value label's text (never compact).
    std::string valueText() const;
    // Where a speed lies across a slider area `width` wide (centre of its label).
    double positionOf(float speed, double width) const;

    // One button step from `speed`, bounded.
    static float steppedSpeed(float speed, bool up);

  private:
    float lower_;
    float upper_;
    float value_;
    StringFromSpeed stringFromSpeed_;
    SetSpeed setSpeed_;
};

}  // namespace tickora
