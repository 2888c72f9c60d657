// The quick metronome panel's rules without widgets: the six subdivision rows
// and the sound-set rows, the brief grey highlight of a tapped row (0.3 s, then
// cleared on the main queue), the one-time playlist question, and "Edit", which
// closes the panel before the owner's sound editing opens. What a choice does
// to presets is MetronomeRhythmsViewModel's work; the panel only passes it on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DispatchTimer.h"
#include "platform/Observable.h"
#include "preferences/MoreOptionEnumerations.h"
#include "rhythm/tools/presets/MetronomeRhythmsViewModel.h"

namespace tickora {

class MetronomeSettingsPanelModel : public ObservableObject {
  public:
    static constexpr const char* kSubdivisionHeader = "Subdivision";
    static constexpr const char* kSoundsHeader = "Sounds";
    static constexpr const char* kEdit = "Edit";
    // What the "Sounds" column says while there is no saved sound set to list.
    static constexpr const char* kNoSoundSets =
        "No saved Sound Sets yet.\nClick Edit, then Save Set, to keep the current sounds.";
    static constexpr const char* kQuestionTitle = "Quick Metronome Settings";
    static constexpr const char* kQuestionMessage = "Apply changes to whole playlist, or just this preset?";
    static constexpr const char* kWholePlaylist = "Whole Playlist";
    static constexpr const char* kThisPreset = "This Preset";
    static constexpr double kHighlightSeconds = 0.3;

    explicit MetronomeSettingsPanelModel(std::shared_ptr<MetronomeRhythmsViewModel> viewModel);
    ~MetronomeSettingsPanelModel() override;

    MetronomeRhythmsViewModel& viewModel() { return *viewModel_; }

    // Every subdivision, in raw-value order.
    static const std::vector<SimpleRhythms>& rhythms();
    // "Off", "Bar: ON"/"Bar: OFF" (asked of the bar fader each time), "1/4 Note", …
    std::string rowText(SimpleRhythms rhythm) const;
    const std::vector<std::string>& sounds() const { return viewModel_->sounds(); }

    // The rows drawn grey now.
    Published<std::optional<SimpleRhythms>> selectedRhythm{this, std::nullopt};
    Published<std::optional<std::int64_t>> selectedSoundIndex{this, std::nullopt};
    // Whether the playlist question is up.
    Published<bool> showAlert{this, false};

    void rhythmTapped(SimpleRhythms rhythm);
    void soundTapped(std::int64_t index);

    // On showing: asks the playlist question when it is still open.
    void appear();
    void answerPlaylistQuestion(bool wholePlaylist);

    // Closes the panel (the given action), then opens the owner's sound editing.
    void editTapped(const std::function<void()>& dismissPanel);

  private:
    template <class T>
    void highlightBriefly(Published<std::optional<T>>& selection, T value, CancelToken& token);

    std::shared_ptr<MetronomeRhythmsViewModel> viewModel_;
    CancelToken rhythmClear_;
    CancelToken soundClear_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
