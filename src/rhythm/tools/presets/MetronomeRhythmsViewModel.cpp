/*
 * Backs the quick-settings rhythm and sound-set page. Construction loads the sound-set presets and
 * their display names, which share one order, so a row indexes both. It also decides whether the
 * whole-playlist question applies. Choosing a rhythm or a sound set first tells the owner through
 * its handlers. It then changes the target presets: the chosen items, or every item of the
 * playlist when the whole-playlist flag is true.
 */
#include "rhythm/tools/presets/MetronomeRhythmsViewModel.h"

#include "platform/DevLog.h"
#include "rhythm/tools/presets/MetronomeRhythmManager.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

const std::string kSpeakerMark = "\U0001F508";  // 🔈

}  // namespace

MetronomeRhythmsViewModel::MetronomeRhythmsViewModel(Handlers handlers) : handlers_(std::move(handlers)) {
    loadSoundSets();
    const auto active = handlers_.activePreset ? handlers_.activePreset() : nullptr;
    // A preset counts as in a playlist when it has a set-list item.
    const bool inPlaylist = active && active->songInSetlists();
    const bool noItemsChosen =
        !handlers_.selectedSetlistSongsToModify || !handlers_.selectedSetlistSongsToModify().has_value();
    // In a playlist with no items chosen, the flag is none; in every other case it starts false.
    if (inPlaylist && noItemsChosen) {
        DevLog::write("Not applicable to apply to whole playlist");
        applyToWholePlaylist = std::nullopt;
    } else {
        applyToWholePlaylist = false;
    }
}

void MetronomeRhythmsViewModel::loadSoundSets() {
    auto context = CoreDataManager::sharedManager().viewContext();
    // A missing context or a failed fetch leaves the list empty.
    presets_ =
        context
            ? Preset::getAllMetSoundSetsInContext(*context).value_or(std::vector<std::shared_ptr<Preset>>{})
            : std::vector<std::shared_ptr<Preset>>{};
    std::vector<std::string> names;
    names.reserve(presets_.size());
    for (const auto& preset : presets_) {
        std::string name = preset->isNil("name") ? "???" : preset->name();
        // Only a leading speaker mark is removed, and only once.
        if (name.rfind(kSpeakerMark, 0) == 0) name.erase(0, kSpeakerMark.size());
        names.push_back(std::move(name));
    }
    sounds = std::move(names);
}

std::vector<std::shared_ptr<Preset>> MetronomeRhythmsViewModel::targetPresets() const {
    std::vector<std::shared_ptr<Preset>> targets;
    std::vector<std::shared_ptr<SetlistSong>> items;
    auto chosen =
        handlers_.selectedSetlistSongsToModify ? handlers_.selectedSetlistSongsToModify() : std::nullopt;
    // Chosen items take precedence over the whole-playlist flag. With neither, no preset is
    // returned.
    if (chosen) {
        items = std::move(*chosen);
    } else if (applyToWholePlaylist().value_or(false)) {
        if (auto playlist = handlers_.activeSetlist ? handlers_.activeSetlist() : nullptr) {
            items = playlist->setlistSongs();
        }
    }
    for (const auto& item : items) {
        // Items without a preset are skipped.
        if (auto preset = item ? item->preset() : nullptr) targets.push_back(std::move(preset));
    }
    return targets;
}

void MetronomeRhythmsViewModel::selectRhythm(SimpleRhythms rhythm) {
    // Read before the owner is told, so the toggle flips the bar state as it was before the
    // choice.
    const bool barWasAudible = handlers_.isBarFaderAudible && handlers_.isBarFaderAudible();
    if (handlers_.rhythmSelected) handlers_.rhythmSelected(rhythm, applyToWholePlaylist().value_or(false));
    const auto targets = targetPresets();
    if (rhythm == SimpleRhythms::bar) {
        // The bar rhythm only toggles slot 9 on the targets and leaves their other slots as they
        // are.
        MetronomeRhythmManager::setBarSoundAudible(!barWasAudible, targets);
        return;
    }
    for (const auto& preset : targets) MetronomeRhythmManager::applySimpleRhythm(rhythm, *preset);
}

void MetronomeRhythmsViewModel::selectSoundSet(std::int64_t row) {
    // Negative rows and rows past the end are ignored.
    if (row < 0 || row >= static_cast<std::int64_t>(presets_.size())) return;
    const auto& soundSet = presets_[static_cast<std::size_t>(row)];
    if (handlers_.activePreset)
        RhythmPresetServices::pasteOverlaySoundsFromPreset(soundSet, handlers_.activePreset());
    if (handlers_.soundSelected) handlers_.soundSelected();
    for (const auto& target : targetPresets())
        RhythmPresetServices::paste(soundSet, 0, {target}, 0, {kOverlaySounds});
}

}  // namespace tickora
