/*
 * Collects one sticking swap choice and hands it to the delegate. The constructor labels both rows
 * with the label of letter 0, and buttonTappedForRow then stores the index and label for one row.
 * buttonTouched flips the four toggles, keeping the two actions exclusive. swapPressed checks the
 * choice in a fixed order and either forwards it or returns the first error message.
 */
#include "rhythm/lines/SwapStickingsModel.h"

namespace tickora {

SwapStickingsModel::SwapStickingsModel(SwapStickingsInputs inputs)
    : inputs_(std::move(inputs)),
      allLetters_(MetronomeHelpers::namesAndStickingIndexesForAllIndexesWithMet()) {
    // Until a letter is tapped both are the rest, and the titles say so.
    mSourceLetter_ = mDestinationLetter_ = MetronomeHelpers::getSoundButtonLabelWithMet(nullptr, 0);
}

void SwapStickingsModel::buttonTappedForRow(int row, std::int64_t letter, const std::string& label) {
    // A row other than kSourceRow or kDestinationRow is ignored.
    if (row == kSourceRow) {
        mSourceIndex_ = letter;
        mSourceLetter_ = label;
    } else if (row == kDestinationRow) {
        mDestinationIndex_ = letter;
        mDestinationLetter_ = label;
    }
}

void SwapStickingsModel::buttonTouched(int tag) {
    switch (tag) {
        case kSwapActionTag:
            // Each action tap sets the other action to the opposite value, so exactly one action
            // stays on; tapping the action that is already on moves the selection to the other
            // one.
            swapSelected_ = !swapSelected_;
            replaceSelected_ = !swapSelected_;
            break;
        case kReplaceActionTag:
            replaceSelected_ = !replaceSelected_;
            swapSelected_ = !replaceSelected_;
            break;
        case kLetterToggleTag:
            // The letter and sound toggles are independent, so both can be off at once.
            letterSelected_ = !letterSelected_;
            break;
        case kSoundToggleTag:
            soundSelected_ = !soundSelected_;
            break;
        default:
            break;
    }
}

bool SwapStickingsModel::isSelected(int tag) const {
    switch (tag) {
        case kSwapActionTag:
            return swapSelected_;
        case kReplaceActionTag:
            return replaceSelected_;
        case kLetterToggleTag:
            return letterSelected_;
        case kSoundToggleTag:
            return soundSelected_;
        default:
            return false;
    }
}

std::string SwapStickingsModel::swapActionTitle() const {
    return "Swap " + mSourceLetter_ + " with " + mDestinationLetter_;
}

std::string SwapStickingsModel::replaceActionTitle() const {
    return "Replace " + mSourceLetter_ + " with " + mDestinationLetter_;
}

std::optional<std::string> SwapStickingsModel::swapPressed() {
    // The checks run in this order and stop at the first failure, so equal letters are reported
    // even when no action or change is chosen.
    if (mSourceIndex_ == mDestinationIndex_) return std::string(kSameLetters);
    if (!swapSelected_ && !replaceSelected_) return std::string(kNoAction);
    if (!letterSelected_ && !soundSelected_) return std::string(kNothingToChange);
    // Without a delegate the choice is dropped, yet nullopt is still returned, as if it had
    // succeeded.
    if (delegate_)
        delegate_->swapStickingsForLine(inputs_.initiatingLine, mSourceIndex_, mDestinationIndex_,
                                        letterSelected_, soundSelected_, replaceSelected_);
    return std::nullopt;
}

void SwapStickingsModel::cancelPressed() {
    if (delegate_) delegate_->swapStickingsViewControllerDidCancel();
}

}  // namespace tickora
