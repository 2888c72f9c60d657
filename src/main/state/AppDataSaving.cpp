// Saving and undoing the loaded preset. Every edit goes straight into the
// stored preset; what makes undo possible is the undo copy (the system preset
// dated 0), which holds the preset as it was at its last load or save, and the
// `unsavedChanges` flag. Saving copies the loaded preset into the undo copy;
// undoing copies the undo copy back, and only when it holds this preset.
#include <algorithm>

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "store/Metronome.h"
#include "store/PlaylistItemPresets.h"
#include "ui/helpers/DeviceInfo.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// The library's dated section titles change with the day, so a preset first
// modified on another day may move; the library redraws a little later.
constexpr double kLibraryRedrawDelay = 0.3;

}  // namespace

const std::vector<std::string>& AppData::overwriteExclusions() {
    static const std::vector<std::string> keys = {"dateCreated",
                                                  "dateCreatedSectionTitle",
                                                  "practiceEvents",
                                                  "songInSetlists",
                                                  "name",
                                                  "firstLetter",
                                                  "songLength",
                                                  "currentPresetPreferredMinTempo",
                                                  "currentPresetPreferredMaxTempo",
                                                  "tempo",
                                                  "onlineID",
                                                  "onlineVersionNumber",
                                                  "onlineIsOwner",
                                                  "onlineImported",
                                                  "onlineUserName",
                                                  "notes",
                                                  "createdBySetlist",
                                                  "localContentReference",
                                                  "statsLeastPlayed",
                                                  "statsLeastPlayedBPM",
                                                  "statsMostPlayedBPM",
                                                  "statsTotalTime",
                                                  "linkedDoc"};
    return keys;
}

void AppData::updatePreset(Preset& preset) {
    saveUndoState(preset);
    unsavedChanges = false;
    markCurrentlyLoadedPresetAndPlaylistAsModifiedNow();
    saveMoc();
}

bool AppData::updateUndoIfLoadedPresetIs(Preset& preset) {
    const auto loaded = currentlyLoadedPreset();
    if (!loaded || loaded.get() != &preset) return false;
    updatePreset(preset);
    return true;
}

bool AppData::undoUnsavedChangesToCurrentPreset() {
    DevLog::write("Trying to undo changes");
    const auto loaded = currentlyLoadedPreset();
    const auto undo = currentlyLoadedPresetUndoVersion();
    if (!loaded || !undo || !dateCreatedOfPresetStoredInUndo ||
        loaded->dateCreated() != dateCreatedOfPresetStoredInUndo)
        return true;
    // Stale content flags of the copy's lines would be copied as they stand.
    for (const auto& line : undo->metronomes()) line->containsAccents();
    copyPresetAttributes(*undo, *loaded, undoExclusions());
    updateTempoMultiplierValueFromPreset(*loaded);
    // The preset is as it was saved again, so nothing is left to undo.
    unsavedChanges = false;
    return true;
}

void AppData::markCurrentlyLoadedPresetAndPlaylistAsModifiedNow() {
    const auto loaded = currentlyLoadedPreset();
    if (!loaded) return;
    const std::optional<Date> previous = loaded->dateModified();
    const Date now = Date::now();
    if (currentlyLoadedSetlistSong) {
        if (auto setlist = currentlyLoadedSetlist()) setlist->setDateModified(now);
    }
    loaded->setDateModified(now);
    if (auto undo = currentlyLoadedPresetUndoVersion()) undo->setDateModified(now);
    const bool anotherDay = !previous || timeHelperFunctions::daysBetweenDate(*previous, now) != 0;
    if (anotherDay && DeviceInfo::isIpad()) {
        DispatchQueue::main().asyncAfter(kLibraryRedrawDelay, [] {
            NotificationCenter::defaultCenter().post(kNC_PresetsLibraryMayNeedRedrawing);
        });
    }
}

void AppData::overwritePreset(Preset& target) {
    const auto loaded = currentlyLoadedPreset();
    if (!loaded || loaded.get() == &target) return;
    copyPresetAttributes(*loaded, target, overwriteExclusions());
    target.setDateModified(Date::now());
    saveMoc();
}

void AppData::resetDefaultPreset() {
    const auto loaded = currentlyLoadedPreset();
    if (!loaded || !loaded->isDefaultPreset()) return;
    loaded->resetToDefaults();
    updatePreset(*loaded);
}

bool AppData::updateIfLoadedPresetContainedIn(const Preset::List& presets) {
    const auto loaded = currentlyLoadedPreset();
    if (!loaded || std::find(presets.begin(), presets.end(), loaded) == presets.end()) return false;
    if (loaded->isInAPlaylist()) updatePreset(*loaded);
    NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, this);
    return true;
}

}  // namespace tickora
