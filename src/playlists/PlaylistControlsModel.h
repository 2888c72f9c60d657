// The settings of one playlist as its settings sheet edits them: how it plays
// through (auto advance, what a stop does, the cue sounds and spoken cues), its
// looping, the tempo change per loop and the tempo boundaries with the action
// taken at them.
//
// The model copies everything from the playlist when it is made and writes
// nothing until `saveSettings`, which the sheet runs each time it disappears:
// it writes every field back in one go, saves the store, tells the library
// screen ("kNC_playlistSettingsChanged") and closes the sheet. A model made
// without a playlist to write to (the loaded playlist's cache reads one) only
// reads.
//
// The two boundaries keep each other in order: every assignment after creation
// lifts a value below 1 to 1 and moves the other boundary out of the way.
// Main thread: the fields feed the interface and the playlist belongs to the
// main store context.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "library/screen/LibraryNotifications.h"
#include "platform/Observable.h"
#include "platform/Value.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class Setlist;

class PlaylistControlsModel : public ObservableObject {
  public:
    // Which boundary the number keypad edits.
    enum class ActiveField { none, boundaryMin, boundaryMax };

    // What a playlist without a stored value starts from.
    static constexpr std::int64_t kDefaultBoundaryMin = 50;
    static constexpr std::int64_t kDefaultBoundaryMax = 200;
    static constexpr std::int64_t kDefaultChangeAmount = 5;

    PlaylistControlsModel(std::shared_ptr<Setlist> setlist, std::function<void()> dismiss);
    // Reads `setlist` only: its save writes nothing anywhere.
    explicit PlaylistControlsModel(const Setlist& setlist);
    ~PlaylistControlsModel() override;
    PlaylistControlsModel(const PlaylistControlsModel&) = delete;
    PlaylistControlsModel& operator=(const PlaylistControlsModel&) = delete;

    std::function<void()> dismiss;
    // The playlist's name, as the page names what it edits.
    std::string playlistName;
    Published<bool> isShowingNumberPicker{this, false};
    ActiveField activeField = ActiveField::none;

    Published<bool> autoAdvance{this, false};
    Published<bool> playWhenAdvancing{this, false};
    Published<std::int64_t> countInReps{this, 0};
    Published<bool> playSoundWhenAdvancing{this, false};
    Published<bool> playSoundWhenLooping{this, false};
    Published<bool> voiceCue34{this, false};
    Published<bool> autoVoiceCue{this, false};
    Published<bool> cue1Bar{this, false};
    Published<PlaylistJumpAction> jumpAction{this, PlaylistJumpAction::doNothing};
    Published<bool> setlistLoopingEnabled{this, false};
    Published<std::int64_t> loopNumber{this, 0};
    Published<bool> bpmChangeEnabled{this, false};
    Published<bool> tempoBoundaryEnabled{this, false};
    // The size of the change per loop; its direction is `bpmChangeIsNegative`.
    Published<std::int64_t> bpmChange{this, kDefaultChangeAmount};
    Published<bool> bpmChangeIsNegative{this, false};
    Published<bool> usePercent{this, false};
    Published<bool> usePercentForBoundary{this, false};
    Published<std::int64_t> tempoBoundaryMin{this, kDefaultBoundaryMin};
    Published<std::int64_t> tempoBoundaryMax{this, kDefaultBoundaryMax};
    Published<BoundaryPassedActionType> tempoBoundaryActionType{this, BoundaryPassedActionType::doNothing};

    // The playlist written to (none for a read-only model), and its extra
    // properties as they were when the model was made.
    const std::shared_ptr<Setlist>& localSetlist() const { return localSetlist_; }
    const Dictionary& dictionaryOfExtraProperties() const { return dictionaryOfExtraProperties_; }

    // Which rows the sheet shows: the one-bar-early cue, the loop count, the
    // boundary settings.
    bool isVoiceCueActive() const { return autoAdvance() && playWhenAdvancing() && autoVoiceCue(); }
    bool isLoopingActive() const { return autoAdvance() && playWhenAdvancing() && setlistLoopingEnabled(); }
    bool isTempoBoundaryActive() const {
        return isLoopingActive() && bpmChangeEnabled() && tempoBoundaryEnabled();
    }
    // The settings panel's names for the same things.
    bool isVoiceAnnounceActive() const { return isVoiceCueActive(); }

    // Writes every setting back to the playlist, saves the store, posts
    // kNC_playlistSettingsChanged and runs `dismiss`.
    void saveSettings();
    void saveToPlaylist() { saveSettings(); }

  private:
    void load(const Setlist& setlist);
    void observeBoundaries();
    void minimumChanged();
    void maximumChanged();

    std::shared_ptr<Setlist> localSetlist_;
    Dictionary dictionaryOfExtraProperties_;
    // A boundary's own correction does not run its observer again.
    bool correctingMin_ = false;
    bool correctingMax_ = false;
    Cancellable minObserver_;
    Cancellable maxObserver_;
};

}  // namespace tickora
