/*
 * Drives the sound assignment page for the library. `showCueSoundPicker` and
 * `assignSoundsForSetlistSongs` each build a picker request and present it through the current
 * `LibraryScreenServices`, always with the same forwarding delegate. The page's calls come back
 * through `Forwarder` into this model. Sticking number 0 parks the picked cue index in shared
 * state. Finishing either applies that parked cue to the kept items (no sound sets back) or writes
 * each returned set's assignments into the items' rhythm lines. Finishing and cancelling both
 * close the picker, clear the kept items, rerun the page-appeared operation and leave select mode;
 * finishing also reloads the loaded item.
 */
#include "library/screen/LibraryCueSounds.h"

#include "app/shell/Tracking.h"
#include "library/screen/LibraryItemRequests.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistItemLoading.h"
#include "platform/DevLog.h"
#include "sounds/SoundSet.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// The page's calls, passed on while the model lives.
class Forwarder : public sounds::SoundAssignmentViewControllerDelegate {
  public:
    // Holds a plain pointer, not ownership; the model's destructor calls `detach`, so a page still
    // holding this delegate afterwards reaches a null model and its calls do nothing.
    explicit Forwarder(LibraryCueSounds* model) : model_(model) {}
    void detach() { model_ = nullptr; }
    void soundNumber(std::int64_t stickingNumber, std::int64_t systemIndex, int met) override {
        if (model_) model_->soundNumberChangedToSystemIndex(stickingNumber, systemIndex, met);
    }
    void soundAssignmentViewControllerDidFinishWithSoundsets(
        const std::vector<std::shared_ptr<sounds::SoundSet>>& soundsets) override {
        if (model_) model_->soundAssignmentViewControllerDidFinishWithSoundsets(soundsets);
    }
    void soundAssignmentViewControllerDidCancel() override {
        if (model_) model_->soundAssignmentViewControllerDidCancel();
    }

  private:
    LibraryCueSounds* model_;
};

}  // namespace

LibraryCueSounds::LibraryCueSounds(LibraryScreenContext& context)
    : c_(context), delegate_(std::make_shared<Forwarder>(this)) {}

// The `static_cast` holds because the constructor creates `delegate_` as a `Forwarder` and nothing
// else assigns it.
LibraryCueSounds::~LibraryCueSounds() { static_cast<Forwarder&>(*delegate_).detach(); }

void LibraryCueSounds::showCueSoundPicker() {
    auto services = LibraryScreenServices::current();
    // With no presenter installed, nothing opens and nothing changes.
    if (!services->presentSoundPicker) return;
    LibrarySoundPickerRequest request;
    request.callerType = kSingleSound;
    request.singleSoundSystemIndex = 0;
    request.title = kSetCueSoundTitle;
    services->presentSoundPicker(request, delegate_);
}

void LibraryCueSounds::assignSoundsForEntirePlaylist() {
    auto playlist = c_.loadedPlaylist();
    assignSoundsForSetlistSongs(playlist ? playlist->setlistSongs() : std::vector<SetlistSong::Ptr>{});
}

void LibraryCueSounds::assignSoundsForSetlistSongs(const std::vector<SetlistSong::Ptr>& items) {
    Tracking::logEventWithName(kAssignSoundsEvent);
    // The items are kept in shared state for the finish call, which walks this list to apply the
    // returned sets.
    c_.state.setlistSongsToPerformActionOn = items;
    auto services = LibraryScreenServices::current();
    if (!services->presentSoundPicker) return;
    LibrarySoundPickerRequest request;
    request.callerType = kRhythmLineSounds;
    request.suppliedPreset = c_.appData.currentlyLoadedPreset();
    request.settingPlaylistSounds = true;
    request.title = kSetPlaylistSoundsTitle;
    services->presentSoundPicker(request, delegate_);
}

void LibraryCueSounds::soundNumberChangedToSystemIndex(std::int64_t soundNumber, std::int64_t systemIndex, int) {
    // Sticking number 0 is the single cue sound, and its index is held until the page finishes.
    // Other numbers are ignored here because the finished sound sets carry them.
    if (soundNumber == 0) {
        c_.state.mTempCueSoundForMultiAssignment = systemIndex;
        return;
    }
    DevLog::write("don't do anything here - we'll deal with it when we finish");
}

void LibraryCueSounds::soundAssignmentViewControllerDidFinishWithSoundsets(
    const std::vector<std::shared_ptr<sounds::SoundSet>>& soundsets) {
    // No sound sets came back, so only a parked cue index, if any, is applied to the kept items.
    if (soundsets.empty()) {
        updateCueSoundForSelectedItems();
    } else {
        for (const auto& item : c_.state.setlistSongsToPerformActionOn) {
            auto preset = item ? item->preset() : nullptr;
            if (!preset) continue;
            for (const auto& set : soundsets) {
                if (!set) continue;
                // A `seq2` set goes to the preset's `met1` line; any other type goes to `met0`.
                auto line = set->type() == sounds::SoundSetType::seq2 ? preset->met1() : preset->met0();
                if (!line) continue;
                line->checkSpaceForAllSoundHolders();
                for (const auto& [button, sound] : set->dictOfAssignedSounds()) line->changeSoundForStickingLetter(button, sound);
            }
            // Runs once per item after all its sets, so the undo state follows only when this
            // preset is the loaded one.
            c_.appData.updateUndoIfLoadedPresetIs(*preset);
        }
    }
    closePicker();
    reloadSetlistSong();
}

void LibraryCueSounds::updateCueSoundForSelectedItems() {
    auto& pending = c_.state.mTempCueSoundForMultiAssignment;
    // A negative value means no cue was picked. For example, a pending value of 5 sets the cue
    // sound of every kept preset to 5 and clears its cue text, then the value is reset to -1.
    if (pending < 0) return;
    for (const auto& item : c_.state.setlistSongsToPerformActionOn) {
        auto preset = item ? item->preset() : nullptr;
        if (!preset) continue;
        // An empty cue text with a cue sound: the sound plays.
        preset->updateCueTextTo(std::string());
        preset->updateCueSoundIndexTo(pending);
        c_.appData.updateUndoIfLoadedPresetIs(*preset);
    }
    pending = -1;
}

void LibraryCueSounds::soundAssignmentViewControllerDidCancel() { closePicker(); }

void LibraryCueSounds::closePicker() {
    // Dismisses the page only when a dismisser is installed; the state is cleared either way.
    if (auto services = LibraryScreenServices::current(); services->dismissSoundPicker) services->dismissSoundPicker();
    c_.state.setlistSongsToPerformActionOn.clear();
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.modes->exitSelectMode();
}

void LibraryCueSounds::reloadSetlistSong() {
    // Reloads the currently loaded playlist item, if there is one, through the loading model.
    if (auto item = c_.appData.currentlyLoadedSetlistSong) c_.loading->loadSetlistSong(item);
}

}  // namespace tickora
