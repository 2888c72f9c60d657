/*
 * Tracks transpose steps for the two lines of one rhythm and forwards each step at once to the
 * delegate. viewDidLoad resets the running totals, selects both lines and reads the link choice
 * from the user defaults. Each step adds to the totals of the selected lines, and Done sends those
 * totals. Toggling the link writes it back to the defaults straight away.
 */
#include "rhythm/lines/TransposeModel.h"

#include "platform/data/UserDefaults.h"

namespace tickora {

TransposeModel::TransposeModel(TransposeViewControllerDelegate& delegate, std::int64_t initiatingMet,
                               bool alignRight, bool hideLinkMetSwitch)
    : delegate_(delegate),
      initiatingMet_(initiatingMet == 1 ? 1 : 0),
      alignRight_(alignRight),
      hideLinkMetSwitch_(hideLinkMetSwitch) {}

void TransposeModel::viewDidLoad() {
    amount1_ = amount2_ = 0;
    segment_ = kBothLines;
    // Read even with the link row hidden: the stored choice still travels with each step.
    linkMets_ = UserDefaults::standardUserDefaults().boolForKey(kKeyTransposeLinkMets);
    changed();
}

void TransposeModel::changed() {
    if (view_) view_->refresh();
}

std::string TransposeModel::transposeAmountText() const {
    std::string amount = std::to_string(amount1_);
    // Equal totals are shown once. When they differ, the selected line's total is shown, or both
    // as "a / b". Example: totals 3 and −9 with both lines selected give "Transpose: 3 / -9".
    if (amount1_ != amount2_) {
        if (segment_ == kLine2)
            amount = std::to_string(amount2_);
        else if (segment_ == kBothLines)
            amount = std::to_string(amount1_) + " / " + std::to_string(amount2_);
    }
    return "Transpose: " + amount;
}

std::vector<Reveal> TransposeModel::reveals() const {
    return {{RevealPart::sounds, initiatingMet_, segment_, linkMets_}};
}

void TransposeModel::transposeButtonTouched(std::int64_t step) {
    // With both lines selected, a step changes both totals; for example +12 adds 12 to each.
    if (segment_ == kLine1 || segment_ == kBothLines) amount1_ += step;
    if (segment_ == kLine2 || segment_ == kBothLines) amount2_ += step;
    changed();
    // The delegate receives this single step, not the running total.
    delegate_.transposeMet(initiatingMet_, segment_, step, linkMets_);
}

void TransposeModel::swapBassKeysButtonTouched() {
    delegate_.swapBassAndKeysForMet(initiatingMet_, segment_, linkMets_);
}

void TransposeModel::linkMetsButtonTouched() {
    linkMets_ = !linkMets_;
    // Stored at once, so the next time the panel loads it opens with this choice.
    UserDefaults::standardUserDefaults().setBool(linkMets_, kKeyTransposeLinkMets);
    changed();
}

void TransposeModel::lineSelectorChanged(std::int64_t segment) {
    // A segment outside 0 to 2 falls back to both lines.
    segment_ = segment >= kLine1 && segment <= kBothLines ? segment : kBothLines;
    changed();
}

void TransposeModel::doneTouched() {
    delegate_.transposeViewControllerDidFinishTransposingMet(initiatingMet_, amount1_, amount2_, linkMets_);
}

void TransposeModel::cancelTouched() {
    delegate_.transposeViewControllerDidCancel();
}

}  // namespace tickora
