// The model of the quick settings' rhythm and sound-set page: lists the saved
// metronome sound sets, and applies a chosen simple rhythm or sound set to the
// active preset or to the playlist items the page works on, reporting back to
// the page's owner through its handlers. Nothing is saved here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class Preset;
class Setlist;
class SetlistSong;

class MetronomeRhythmsViewModel : public ObservableObject {
  public:
    struct Handlers {
        // A rhythm was chosen, and whether it goes to the whole playlist.
        std::function<void(SimpleRhythms, bool)> rhythmSelected;
        std::function<bool()> isBarFaderAudible;
        std::function<void()> soundSelected;
        // Opens the owner's sound editing (used by the page, not the model).
        std::function<void()> editSounds;
        std::function<std::shared_ptr<Preset>()> activePreset;
        std::function<std::shared_ptr<Setlist>()> activeSetlist;
        // The items chosen for the change; none when that does not apply.
        std::function<std::optional<std::vector<std::shared_ptr<SetlistSong>>>()>
            selectedSetlistSongsToModify;
    };

    // Loads the sound sets of the store's view context.
    explicit MetronomeRhythmsViewModel(Handlers handlers);

    const Handlers& handlers() const { return handlers_; }

    // The sound sets' names, in the store's order, without a leading "🔈".
    Published<std::vector<std::string>> sounds{this, {}};
    // True: changes go to every item of the playlist; false: only to the
    // active preset; none: the question does not apply.
    Published<std::optional<bool>> applyToWholePlaylist{this, std::nullopt};
    const std::vector<std::shared_ptr<Preset>>& presets() const { return presets_; }

    void selectRhythm(SimpleRhythms rhythm);
    // A row past the end of the sound sets is ignored.
    void selectSoundSet(std::int64_t row);

  private:
    void loadSoundSets();
    std::vector<std::shared_ptr<Preset>> targetPresets() const;

    Handlers handlers_;
    std::vector<std::shared_ptr<Preset>> presets_;
};

}  // namespace tickora
