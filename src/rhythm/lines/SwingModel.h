// The swing panel's rules without its widgets: how far the off-beats of one
// rhythm are delayed (a percentage, with arrows between the usual amounts 0,
// 33, 50 and 66 and fine steps of one), which off-beats swing (eighths or
// sixteenths), and the two links stored on the preset (the other rhythm swings
// the same; the overlay follows rhythm 1). Every change goes to the main
// screen at once; Cancel sends the opening values back, links first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rhythm/lines/LinePanelPort.h"

namespace tickora {

class SwingViewControllerDelegate {
  public:
    virtual ~SwingViewControllerDelegate() = default;
    virtual void swingSliderChangedToValue(std::int64_t percentage, std::int64_t met) = 0;
    // 1 swings the sixteenths, 2 the eighths (a stored 0 plays as 2).
    virtual void swingTypeChangedToValue(std::int64_t type, std::int64_t met) = 0;
    virtual void swingLinkButtonIsOn(bool on) = 0;
    virtual void overlaySwingLinkButtonIsOn(bool on) = 0;
    virtual void swingViewControllerViewControllerDidFinish() = 0;
    virtual void swingViewControllerViewControllerDidCancel() = 0;
};

struct SwingInputs {
    std::int64_t initiatingMet = 0;
    bool alignRight = false;
    // From the stored line: brought into 0 to 100 when the panel is made.
    double swingPercentage = 0;
    std::int64_t swingType = 0;
    bool swingMetLink = false;
    bool swingOverlayLink = false;
};

class SwingModel {
  public:
    static constexpr double kMinWidth = 240;
    static constexpr double kMinHeight = 200;
    static constexpr const char* kHelpPageKey = "URL_HelpSwing";
    // The arrows' stops.
    static constexpr std::int64_t kPresetPercentages[4] = {0, 33, 50, 66};
    // Segment 0 stands for type 2 (eighths), segment 1 for type 1 (sixteenths).
    static constexpr std::int64_t kEighthsSegment = 0, kSixteenthsSegment = 1;

    SwingModel(SwingViewControllerDelegate& delegate, const SwingInputs& inputs);

    // "Swing Off", "Triplet", "Dotted note", else "n% swing".
    static std::string swingText(std::int64_t percentage);

    void setView(LinePanelPort* view) { view_ = view; }
    // Sends the opening percentage and type once, as the panel loads.
    void viewDidLoad();

    std::int64_t initiatingMet() const { return initiatingMet_; }
    bool alignRight() const { return alignRight_; }
    std::int64_t swingPercentage() const { return percentage_; }
    std::int64_t selectedSegment() const { return segment_; }
    bool linkMetOn() const { return metLink_; }
    bool linkOverlayOn() const { return overlayLink_; }

    std::string swingPercentageText() const { return swingText(percentage_); }
    bool leftArrowEnabled() const { return percentage_ != 0; }
    bool rightArrowEnabled() const { return percentage_ < kPresetPercentages[3]; }
    bool linkOverlayButtonShown() const { return initiatingMet_ == 0; }
    std::vector<Reveal> reveals() const;

    void swingSliderChanged(double value);
    void swingTypeChanged(std::int64_t segment);
    // tag −1 left, +1 right.
    void arrowButtonTouched(std::int64_t tag);
    // Adds the tag to the percentage, within 0 to 100.
    void tweakButtonTouched(std::int64_t tag);
    void linkMetButtonTouched();
    void linkOverlayButtonTouched();
    void moreInfoTouched();
    void doneTouched();
    void cancelTouched();

  private:
    void updateLabel();
    void changed();

    SwingViewControllerDelegate& delegate_;
    LinePanelPort* view_ = nullptr;
    std::int64_t initiatingMet_;
    bool alignRight_;
    std::int64_t percentage_;
    std::int64_t segment_;
    bool metLink_;
    bool overlayLink_;
    std::int64_t undoPercentage_;
    std::int64_t undoType_;
    bool undoMetLink_;
    bool undoOverlayLink_;
};

}  // namespace tickora
