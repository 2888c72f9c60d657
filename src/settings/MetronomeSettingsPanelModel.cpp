/*
 * Implements the quick metronome panel. A tap sets a published highlight and passes the choice to
 * the shared MetronomeRhythmsViewModel. A cancellable main-queue timer clears the highlight later.
 * The timer closures hold the selection by reference, so a shared flag tells them whether the
 * panel still exists; the destructor turns the flag off before cancelling them.
 */
#include "settings/MetronomeSettingsPanelModel.h"

namespace tickora {

MetronomeSettingsPanelModel::MetronomeSettingsPanelModel(std::shared_ptr<MetronomeRhythmsViewModel> viewModel)
    : viewModel_(std::move(viewModel)) {}

// The flag goes false first, so a clearing closure that still runs during or after teardown finds
// it off, or finds the pointer expired, and leaves the member it references alone.
MetronomeSettingsPanelModel::~MetronomeSettingsPanelModel() {
    *alive_ = false;
    rhythmClear_.cancel();
    soundClear_.cancel();
}

const std::vector<SimpleRhythms>& MetronomeSettingsPanelModel::rhythms() {
    // Built once on the first call, so the returned reference stays valid for the rest of the
    // program.
    static const std::vector<SimpleRhythms> all{SimpleRhythms::off,         SimpleRhythms::bar,
                                                SimpleRhythms::quarterNote, SimpleRhythms::eighthNote,
                                                SimpleRhythms::triplet,     SimpleRhythms::sixteenthNote};
    return all;
}

std::string MetronomeSettingsPanelModel::rowText(SimpleRhythms rhythm) const {
    const auto& audible = viewModel_->handlers().isBarFaderAudible;
    // Only the bar row asks the fader. An empty isBarFaderAudible handler counts as not audible
    // and is never called.
    return simpleRhythmLabel(rhythm, rhythm == SimpleRhythms::bar && audible && audible());
}

template <class T>
void MetronomeSettingsPanelModel::highlightBriefly(Published<std::optional<T>>& selection, T value,
                                                   CancelToken& token) {
    // Publishing the value draws the row grey at once.
    selection = value;
    // A later tap restarts the highlight; the earlier clearing must not cut it short.
    token.cancel();
    // Example: with taps at 0 s and 0.2 s, the first clearing is cancelled, so the row stays grey
    // until 0.5 s.
    token = asyncAfterCancellable(DispatchQueue::main(), kHighlightSeconds,
                                  [&selection, alive = std::weak_ptr<bool>(alive_)] {
                                      // The weak pointer expires once the panel is destroyed, and
                                      // the flag is false from the start of its destructor; either
                                      // one stops the write.
                                      if (auto live = alive.lock(); live && *live) selection = std::nullopt;
                                  });
}

void MetronomeSettingsPanelModel::rhythmTapped(SimpleRhythms rhythm) {
    highlightBriefly(selectedRhythm, rhythm, rhythmClear_);
    // The highlight comes first, then the choice is passed on unchanged.
    viewModel_->selectRhythm(rhythm);
}

void MetronomeSettingsPanelModel::soundTapped(std::int64_t index) {
    highlightBriefly(selectedSoundIndex, index, soundClear_);
    viewModel_->selectSoundSet(index);
}

void MetronomeSettingsPanelModel::appear() {
    // An unset applyToWholePlaylist means the question is still unanswered. Once it is answered,
    // later appearances ask nothing.
    if (!viewModel_->applyToWholePlaylist().has_value()) showAlert = true;
}

void MetronomeSettingsPanelModel::answerPlaylistQuestion(bool wholePlaylist) {
    viewModel_->applyToWholePlaylist = wholePlaylist;
    showAlert = false;
}

// Either action may be empty and is then skipped. The panel is always dismissed before editing
// opens.
void MetronomeSettingsPanelModel::editTapped(const std::function<void()>& dismissPanel) {
    if (dismissPanel) dismissPanel();
    if (const auto& edit = viewModel_->handlers().editSounds) edit();
}

}  // namespace tickora
