/*
 * Holds the tempo words and maps between a tempo, a word index and a scroll position, reaching the
 * strip through the ClassicalTempoStrip port and the keypad through the delegate, neither owned
 * and either possibly null. Tempo changes reach the strip only after a short delay on the main
 * queue, guarded by a cancel token the destructor cancels; a resting scroll or a chosen index
 * reaches the delegate as a tempo.
 */
#include "engine/views/ClassicalTempoSelectorModel.h"

#include <cmath>

#include "platform/DevLog.h"
#include "rhythm/tools/ClassicalTempo.h"
#include "rhythm/tools/TempoWords.h"

namespace tickora::engine {

ClassicalTempoSelectorModel::ClassicalTempoSelectorModel(ClassicalTempoStrip* strip)
    : strip_(strip), items_(ClassicalTempo::arrayOfTempoWords()) {}

// The index is the enum value of the word, so the enum's order must match the order of items_.
int ClassicalTempoSelectorModel::indexForTempo(int tempo) {
    return static_cast<int>(tempoWordForTempo(tempo));
}

void ClassicalTempoSelectorModel::didSetTempo(int tempo) {
    const int index = indexForTempo(tempo);
    // Every call scrolls, each to its own word, in turn.
    DispatchQueue::main().asyncAfter(kClassicalTempoScrollDelay, [this, alive = alive_, index] {
        if (!alive.isCancelled() && strip_) strip_->scrollToItem(index);
    });
}

void ClassicalTempoSelectorModel::tempoLabelChosenWithIndex(int index) {
    if (index < 0 || index >= numberOfItems() || !delegate_) return;
    delegate_->classicalTempoLabelsSetTempoTo(ClassicalTempo::tempoForTempoWordIndex(index));
}

void ClassicalTempoSelectorModel::scrollViewDidEndDecelerating(double contentOffsetX, double stripWidth) {
    // Same middle rule as the strip: width 200 and offset 400 give middle 500, word 2. A zero
    // width or a negative middle yields -1, which, like an index past the last word, is logged and
    // sets no tempo.
    const double middle = stripWidth / 2.0 + contentOffsetX;
    const int index = stripWidth > 0 && middle >= 0 ? static_cast<int>(std::floor(middle / stripWidth)) : -1;
    if (index < 0 || index >= numberOfItems()) {
        DevLog::write(kCouldNotGetIndexOfCurrentItem);
        return;
    }
    tempoLabelChosenWithIndex(index);
}

void ClassicalTempoSelectorModel::didSelectItem() {
    if (delegate_) delegate_->showTempoWordsPopUp();
}

void ClassicalTempoSelectorModel::refreshView() {
    if (strip_) strip_->reloadData();
}

}  // namespace tickora::engine
