/*
 * Holds the swing panel's state for one rhythm and sends every change straight to the delegate.
 * The constructor brings the met to 0 or 1, the percentage through PanelValues, and the type to a
 * selector segment, and it snapshots the undo values. The slider, arrows and fine steps all pass
 * through updateLabel, which refreshes the view and then sends the percentage. cancelTouched
 * replays the snapshot in the order links, type, percentage, then reports the cancel. viewDidLoad
 * pushes the opening values, so the view should be set before it runs.
 */
#include "rhythm/lines/SwingModel.h"

#include <algorithm>

#include "rhythm/lines/PanelValues.h"

namespace tickora {

SwingModel::SwingModel(SwingViewControllerDelegate& delegate, const SwingInputs& inputs)
    : delegate_(delegate),
      initiatingMet_(inputs.initiatingMet == 1 ? 1 : 0),
      alignRight_(inputs.alignRight),
      percentage_(PanelValues::percentage(inputs.swingPercentage)),
      segment_(inputs.swingType == 1 ? kSixteenthsSegment : kEighthsSegment),
      metLink_(inputs.swingMetLink),
      overlayLink_(inputs.swingOverlayLink),
      undoPercentage_(percentage_),
      // The type as the selector shows it: a line that opened with 2 gets 0 back, which plays as 2.
      undoType_(inputs.swingType == 1 ? 1 : 0),
      undoMetLink_(metLink_),
      undoOverlayLink_(overlayLink_) {}

std::string SwingModel::swingText(std::int64_t percentage) {
    switch (percentage) {
        case 0:
            return "Swing Off";
        case 33:
            return "Triplet";
        case 50:
            return "Dotted note";
        default:
            return std::to_string(percentage) + "% swing";
    }
}

void SwingModel::viewDidLoad() {
    updateLabel();
    swingTypeChanged(segment_);
}

std::vector<Reveal> SwingModel::reveals() const {
    // A single reveal: the swing part of this met, carrying the met link.
    return {{RevealPart::swing, initiatingMet_, 0, metLink_}};
}

void SwingModel::changed() {
    if (view_) view_->refresh();
}

void SwingModel::updateLabel() {
    changed();
    delegate_.swingSliderChangedToValue(percentage_, initiatingMet_);
}

void SwingModel::swingSliderChanged(double value) {
    percentage_ = PanelValues::percentage(value);
    updateLabel();
}

void SwingModel::swingTypeChanged(std::int64_t segment) {
    // An unknown segment falls back to eighths.
    segment_ = segment == kSixteenthsSegment ? kSixteenthsSegment : kEighthsSegment;
    changed();
    // Maps the segment back to the delegate's type: segment 1 sends 1, segment 0 sends 2.
    delegate_.swingTypeChangedToValue(segment_ == kSixteenthsSegment ? 1 : 2, initiatingMet_);
}

void SwingModel::arrowButtonTouched(std::int64_t tag) {
    const auto* begin = std::begin(kPresetPercentages);
    const auto* end = std::end(kPresetPercentages);
    const std::int64_t* found = nullptr;
    if (tag == 1) {
        // Finds the first stop above the current value; 0 is skipped as a target. Example: 40
        // moves to 50; at 66 or above nothing is found and nothing changes.
        found = std::find_if(begin + 1, end, [this](std::int64_t p) { return p > percentage_; });
        if (found == end) found = nullptr;
    } else if (tag == -1) {
        // Keeps the last stop below the current value. Example: 40 moves to 33; at 0 nothing is
        // found and nothing changes.
        for (const auto* p = begin; p != end; ++p)
            if (*p < percentage_) found = p;
    }
    if (!found) return;
    percentage_ = *found;
    updateLabel();
}

void SwingModel::tweakButtonTouched(std::int64_t tag) {
    // Example: 98 with tag 5 gives 103, held at 100.
    percentage_ = std::clamp<std::int64_t>(percentage_ + tag, 0, 100);
    updateLabel();
}

void SwingModel::linkMetButtonTouched() {
    metLink_ = !metLink_;
    delegate_.swingLinkButtonIsOn(metLink_);
    // Sent again, so that a rhythm linked just now takes the same swing.
    updateLabel();
}

void SwingModel::linkOverlayButtonTouched() {
    overlayLink_ = !overlayLink_;
    delegate_.overlaySwingLinkButtonIsOn(overlayLink_);
    changed();
}

void SwingModel::moreInfoTouched() {
    if (view_) view_->openHelpPage(kHelpPageKey);
}

void SwingModel::doneTouched() {
    delegate_.swingViewControllerViewControllerDidFinish();
}

void SwingModel::cancelTouched() {
    // The links are restored before the percentage, so a rhythm linked during this visit is
    // unlinked before the old percentage is sent.
    delegate_.swingLinkButtonIsOn(undoMetLink_);
    delegate_.overlaySwingLinkButtonIsOn(undoOverlayLink_);
    delegate_.swingTypeChangedToValue(undoType_, initiatingMet_);
    delegate_.swingSliderChangedToValue(undoPercentage_, initiatingMet_);
    delegate_.swingViewControllerViewControllerDidCancel();
}

}  // namespace tickora
