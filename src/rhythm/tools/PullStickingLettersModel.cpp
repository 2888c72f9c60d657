/*
 * Forwards the letter mover's selection changes, finish and cancel to the delegate, which is not
 * owned and may be unset.
 */
#include "rhythm/tools/PullStickingLettersModel.h"

namespace tickora {

std::optional<std::string> PullStickingLettersModel::nameForTag(std::int64_t letter) const {
    // A linear scan that returns the first pair with that slot, so a duplicated slot yields its
    // first label.
    for (const StickingLabel& pair : inputs_.usedSoundNamesAndTags)
        if (pair.slot == letter) return pair.label;
    return std::nullopt;
}

void PullStickingLettersModel::selectionChangedTo(const std::set<std::int64_t>& selected) {
    selected_ = selected;
    // Without an undo copy or a delegate, the selection is still stored but nobody hears of the
    // change.
    if (inputs_.undoStateMetronome && delegate_)
        delegate_->pullStickingLettersDidChangeMetronomeWithMetronome(inputs_.undoStateMetronome, selected_);
}

void PullStickingLettersModel::done() {
    if (delegate_) delegate_->pullStickingLettersDidFinish();
}

void PullStickingLettersModel::cancel() {
    if (inputs_.undoStateMetronome && delegate_)
        delegate_->pullStickingLettersDidCancelWithOriginalMetronome(inputs_.undoStateMetronome);
}

}  // namespace tickora
