// The transpose panel's rules without its widgets: steps of ±1 and ±12
// semitones on line 1, line 2 or both lines of one rhythm, the bass/keys swap,
// the link that carries each change to the other rhythm (kept in the user's
// defaults from one use to the next), the running totals of the label, and the
// rows the cover reveals. Every step goes to the main screen at once, so it is
// heard while the panel is open; the main screen restores the lines on cancel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rhythm/lines/LinePanelPort.h"

namespace tickora {

inline constexpr const char* kKeyTransposeLinkMets = "kKeyTransposeLinkMets";

class TransposeViewControllerDelegate {
  public:
    virtual ~TransposeViewControllerDelegate() = default;
    virtual void transposeMet(std::int64_t met, std::int64_t lines, std::int64_t amount, bool linkMets) = 0;
    virtual void swapBassAndKeysForMet(std::int64_t met, std::int64_t lines, bool linkMets) = 0;
    virtual void transposeViewControllerDidFinishTransposingMet(std::int64_t met, std::int64_t line1Amount,
                                                                std::int64_t line2Amount,
                                                                bool linkingMets) = 0;
    virtual void transposeViewControllerDidCancel() = 0;
};

class TransposeModel {
  public:
    static constexpr double kMinWidth = 240;
    static constexpr double kMinHeight = 300;
    // The step buttons' tags, in semitones.
    static constexpr std::int64_t kSteps[4] = {-1, 1, -12, 12};
    // Line selector segments.
    static constexpr std::int64_t kLine1 = 0, kLine2 = 1, kBothLines = 2;

    TransposeModel(TransposeViewControllerDelegate& delegate, std::int64_t initiatingMet, bool alignRight,
                   bool hideLinkMetSwitch);

    void setView(LinePanelPort* view) { view_ = view; }
    void viewDidLoad();

    std::int64_t initiatingMet() const { return initiatingMet_; }
    bool alignRight() const { return alignRight_; }
    bool hideLinkMetSwitch() const { return hideLinkMetSwitch_; }
    std::int64_t currentTransposeAmount() const { return amount1_; }
    std::int64_t currentTransposeAmount2() const { return amount2_; }
    std::int64_t selectedSegment() const { return segment_; }
    bool linkMets() const { return linkMets_; }

    // updateTransposeLabel's text.
    std::string transposeAmountText() const;
    // updateHoles' reveal.
    std::vector<Reveal> reveals() const;

    void transposeButtonTouched(std::int64_t step);
    void swapBassKeysButtonTouched();
    void linkMetsButtonTouched();
    void lineSelectorChanged(std::int64_t segment);
    void doneTouched();
    void cancelTouched();

  private:
    void changed();

    TransposeViewControllerDelegate& delegate_;
    LinePanelPort* view_ = nullptr;
    std::int64_t initiatingMet_;
    bool alignRight_;
    bool hideLinkMetSwitch_;
    std::int64_t amount1_ = 0;
    std::int64_t amount2_ = 0;
    std::int64_t segment_ = kBothLines;
    bool linkMets_ = false;
};

}  // namespace tickora
