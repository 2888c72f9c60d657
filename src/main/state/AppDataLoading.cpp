// The only roads by which a stored record becomes the loaded item: each closes
// the stretch played so far, mirrors the record, keeps the undo copy in step and
// hands the item to the engine, at once or into the spare holder for the next
// cycle boundary.
#include "main/state/AppData.h"

#include "main/state/AppDataServices.h"
#include "platform/DevLog.h"
#include "preferences/Prefs.h"
#include "store/Metronome.h"
#include "store/PlaylistItemPresets.h"

namespace tickora {

namespace {

// Tempo given to a playlist item whose preset has none.
constexpr std::int16_t kRepairedItemTempo = 121;

// Forwards to the now-playing service only when one is installed.
void nowPlaying(const std::string& name, bool isInPlaylist) {
    auto services = AppDataServices::current();
    if (services->nowPlaying) services->nowPlaying(name, isInPlaylist);
}

}  // namespace

// Loads a preset on its own, outside any playlist item. A null preset is ignored. Without a main
// controller the store and state are still updated, but nothing is handed to the engine.
void AppData::loadPreset(const Preset::Ptr& preset) {
    if (!preset) return;
    MainControllerPort* controller = mainViewController_;
    devlog("Load Preset. Changing = %s", preset == currentlyLoadedPreset_ ? "NO" : "YES");
    currentlyLoadedSetlistSong = nullptr;
    if (controller) controller->updateAutoAdvanceContinuePlaying(false);
    NotificationCenter::defaultCenter().post(kNC_loadingPreset);
    preset->ensureHiddenFaderVolIsMax();
    // The stretch played so far belongs to the preset that is still loaded.
    if (controller) controller->addToPracticeLog();

    setCurrentlyLoadedPreset(preset);
    currentlyLoadedPresetTupletMultiplierComponents = preset->customMultiplierComponents();
    // With the tempo lock on, the tempo in use keeps its decimal part instead of taking the
    // preset's.
    if (!tempoLockIsOn) tempoBeingUsedDecimalPortion = preset->tempoDecimalValue();
    if (controller) controller->pullShuffleLockSettingsFromPreset();
    for (const auto& line : preset->metronomes()) {
        // Only empty lines lose their custom rudiments and accents; null lines are skipped.
        if (!line || !line->isEmpty()) continue;
        line->setCustomRudimentA(Value());
        line->setCustomRudimentB(Value());
        line->setCustomAccents(Value());
    }
    preset->updateThingsThatMightNeedUpdating();
    // The undo copy is taken after the updates above, so undoing returns to the preset as loaded.
    saveUndoState(*preset);
    unsavedChanges = false;
    updateTempoMultiplierValueFromPreset(*preset);

    if (controller) {
        controller->initializePreset();
        controller->resetMetronome();
        controller->showTranscribeViewIfAppropriateForPreset(*preset);
    }
    nowPlaying(preset->name(), false);
    NotificationCenter::defaultCenter().post(kNC_PresetWasLoaded);
}

// Makes the playlist current without loading any of its items. It stamps the playlist as modified
// now, resets its jump action to -1 and saves.
void AppData::loadSetlist(const Setlist::Ptr& setlist) {
    if (!setlist) return;
    setCurrentlyLoadedSetlist(setlist);
    setlist->setDateModified(Date::now());
    setlist->setJumpAction(-1);
    saveMoc();
}

// Loads a playlist item's preset. Items without a preset are ignored. loadingSetListSong stays
// true from here until the end of the load.
void AppData::loadSetlistSong(const SetlistSong::Ptr& item) {
    if (!item) return;
    auto preset = item->preset();
    if (!preset) return;
    MainControllerPort* controller = mainViewController_;
    loadingSetListSong = true;
    currentlyLoadedSetlistSong = item;

    // Zero tempos are repaired. A preset at 0 becomes 121, and an item override of 0 then takes
    // the preset tempo, so both read 121.
    if (preset->tempoValue() == 0) preset->setTempoValue(kRepairedItemTempo);
    if (item->overrideTempoValue() == 0)
        item->setOverrideTempoValue(static_cast<std::uint16_t>(preset->tempoValue()));
    if (!tempoLockIsOn) tempoBeingUsedDecimalPortion = preset->tempoDecimalValue();
    if (controller) controller->addToPracticeLog();

    setCurrentlyLoadedPreset(preset);
    currentlyLoadedPresetTupletMultiplierComponents = preset->customMultiplierComponents();
    preset->setDateModified(Date::now());
    updateTempoMultiplierValueFromPreset(*preset);
    saveUndoState(*preset);
    unsavedChanges = false;

    if (controller) {
        const bool autoAdvance = playCalledByAutoAdvance && !setlistPrevNextManualOverride;
        // The switch is deferred when auto-advance triggered the load without a manual
        // previous/next, or when playback is running and the preference asks to wait for the next
        // cycle. Otherwise the item starts at once with a metronome reset.
        if (autoAdvance || (AppDataServices::playing() && Prefs::shouldWaitForNextCycle())) {
            // The item waits in the spare holder; the engine switches it in at the
            // next cycle boundary.
            controller->initializePresetIntoBackupHolder();
        } else {
            controller->initializePreset();
            controller->resetMetronome();
        }
    }
    // The manual-override flag applies to one load only.
    setlistPrevNextManualOverride = false;
    if (controller) {
        controller->pullShuffleLockSettingsFromPreset();
        controller->showTranscribeViewIfAppropriateForPreset(*preset);
    }
    nowPlaying(preset->name(), true);
    loadingSetListSong = false;
    NotificationCenter::defaultCenter().post(kNC_PresetWasLoaded);
}

void AppData::loadDefaultPreset() {
    auto context = managedObjectContext();
    devlog("loadDefaultPreset: moc = %p", static_cast<void*>(context.get()));
    if (context) loadPreset(Preset::getDefaultPresetInMoc(*context));
}

void AppData::loadPresetWithDateCreated(Date date) {
    auto context = managedObjectContext();
    if (!context) return;
    auto preset = Preset::getPresetCreatedOnDate(date, *context);
    // A missing date match falls back to the default preset.
    loadPreset(preset ? preset : Preset::getDefaultPresetInMoc(*context));
}

// Returns the new item, or null when the preset, the playlist or the copy is missing. The copy is
// marked as created by a playlist and gets the stand-alone flag given.
SetlistSong::Ptr AppData::duplicatePreset(const Preset::Ptr& preset, const Setlist::Ptr& setlist,
                                          const std::string& name, std::int64_t index, bool standAlone) {
    if (!preset || !setlist) return nullptr;
    // The library manager's duplicate: a copy under the name, owned by a new item.
    auto copy = createCopyOfPreset(*preset);
    if (!copy) return nullptr;
    Preset::setNameForPreset(name, *copy);
    copy->setCreatedBySetlistValue(true);
    copy->setIsStandAlonePresetValue(standAlone);
    auto item = SetlistSong::createNewSetlistSongFor(setlist, copy, index);
    const bool intoClipboard =
        setlist->dateCreated() == Date::fromTimeIntervalSince1970(Setlist::kClipboardSetlistSeconds);
    if (item && !intoClipboard) loadSetlistSong(item);
    return item;
}

void AppData::turnOnAccentLockForCurrentSetlist() {
    // The flag is set even when no playlist is loaded.
    currentlyLoadedSetlistShowsAccentFaderForAllItems = true;
    if (auto setlist = currentlyLoadedSetlist()) setlist->showAccentFaderForAllItems(true);
}

void AppData::refreshTempoMultiplierValue() {
    if (auto preset = currentlyLoadedPreset()) updateTempoMultiplierValueFromPreset(*preset);
}

void AppData::updateTempoMultiplierValueFromPreset(const Preset& preset) {
    tempoMultiplierTypeValue = preset.tempoMultiplierFloatValue();
}

}  // namespace tickora
