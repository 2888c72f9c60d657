// The letter mover's rules without its widget: the letters used on sticking
// line 1, the set the user has picked, and the three messages to the editor.
// Every change of the selection hands the editor the untouched copy of the line
// taken when the mover opened, so the editor rebuilds both sticking lines from
// it each time: the result depends on the selection alone, never on the order
// of the taps. The copy is never changed here. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rhythm/tools/MetronomeHelpers.h"

namespace tickora {

class Metronome;

class PullStickingLettersViewControllerDelegate {
  public:
    virtual ~PullStickingLettersViewControllerDelegate() = default;
    virtual void pullStickingLettersDidFinish() = 0;
    virtual void pullStickingLettersDidCancelWithOriginalMetronome(
        const std::shared_ptr<Metronome>& original) = 0;
    virtual void pullStickingLettersDidChangeMetronomeWithMetronome(
        const std::shared_ptr<Metronome>& original, const std::set<std::int64_t>& letters) = 0;
};

// What the editor sets before the mover loads.
struct PullStickingLettersInputs {
    std::vector<StickingLabel> usedSoundNamesAndTags;
    std::shared_ptr<Metronome> undoStateMetronome;
};

class PullStickingLettersModel {
  public:
    explicit PullStickingLettersModel(PullStickingLettersInputs inputs) : inputs_(std::move(inputs)) {}

    void setDelegate(PullStickingLettersViewControllerDelegate* delegate) {
        delegate_ = delegate;
    }  // not owned
    const std::vector<StickingLabel>& usedSoundNamesAndTags() const { return inputs_.usedSoundNamesAndTags; }
    const std::shared_ptr<Metronome>& undoStateMetronome() const { return inputs_.undoStateMetronome; }

    // The label paired with a letter, or none.
    std::optional<std::string> nameForTag(std::int64_t letter) const;
    // A letter was toggled; `selected` is the row's whole selection.
    void selectionChangedTo(const std::set<std::int64_t>& selected);
    const std::set<std::int64_t>& selectedLetters() const { return selected_; }
    void done();
    void cancel();

  private:
    PullStickingLettersInputs inputs_;
    PullStickingLettersViewControllerDelegate* delegate_ = nullptr;
    std::set<std::int64_t> selected_;
};

}  // namespace tickora
