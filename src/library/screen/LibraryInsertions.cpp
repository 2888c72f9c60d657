/*
 * Builds new items in the loaded playlist at the loaded item's row through the app's
 * duplicatePreset, from one of three sources: a throwaway preset for markers, the scratch preset
 * for bars and nested tuplets, or the clipboard preset or clipboard playlist. Items made from a
 * single preset are queued for loading and announced with the save-completed notification, and
 * most paths mark the all-in-library check as not done. Names come from a one-line prompt that
 * reopens on blank input.
 */
#include "library/screen/LibraryInsertions.h"

#include "library/screen/LibraryItemRequests.h"
#include "library/screen/LibraryScreenOperations.h"
#include "main/state/MainScreenModel.h"
#include "main/state/PresetSaving.h"
#include "platform/NotificationCenter.h"
#include "rhythm/tools/ClassicalTempo.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// Passed as the multiplier type before the custom components are applied.
constexpr std::int64_t kCustomMultiplierType = 7;
// Sticking slot whose sound the nested tuplet's first line silences.
constexpr std::int64_t kSilencedStickingSlot = 10;

// An empty string counts as blank too, since there is no character to find.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The search restarts from the front after each erase, so an occurrence formed by an erase also
// goes: 'ClipClipboard:board:' without 'Clipboard:' becomes empty.
std::string withoutEvery(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
    return text;
}

}  // namespace

std::int64_t LibraryInsertions::loadedRow() const {
    const auto& item = c_.appData.currentlyLoadedSetlistSong;
    // A negative song index is clamped to 0 as well.
    return item ? std::max<std::int64_t>(item->songIndex(), 0) : 0;
}

void LibraryInsertions::markAllInLibraryCheckUndone() {
    // Every insert path here stores -1 after changing the playlist, replacing any earlier result
    // of the check.
    c_.appData.currentlyLoadedSetlistHasAllSongsInLibrary = -1;
}

SetlistSong::Ptr LibraryInsertions::insertMarker(const std::string& name, std::int64_t row) {
    auto context = c_.appData.managedObjectContext();
    auto playlist = c_.loadedPlaylist();
    if (!context || !playlist) return nullptr;
    // The temporary preset is fetched or created for the current moment, duplicated into the
    // playlist under `name` at `row`, then deleted so only the playlist item remains; a missing
    // context, playlist or preset yields null.
    auto temporary = Preset::getOrCreatePresetCreatedOnDate(Date::now(), *context);
    if (!temporary) return nullptr;
    auto item = c_.appData.duplicatePreset(temporary, playlist, name, row, true);
    context->deleteObject(temporary);
    return item;
}

SetlistSong::Ptr LibraryInsertions::addSectionMarkerWithTitle(const std::string& title) {
    auto item = insertMarker(title, loadedRow());
    // The marker goes in at the loaded row and, only when it was made, is queued for loading with
    // the refresh notice.
    if (item) queueAndRefreshWithSetlistSong(item);
    return item;
}

void LibraryInsertions::queueAndRefreshWithSetlistSong(const SetlistSong::Ptr& item) {
    // The queued item is set before the post so listeners for the save notice find it.
    c_.appData.queuedItemToLoad = item;
    NotificationCenter::defaultCenter().post(kNC_SaveCompleted);
}

void LibraryInsertions::addAltEnding(std::int64_t repetitions, const std::string& name) {
    auto item = insertMarker(name, loadedRow());
    if (!item) return;
    // Repetitions keep only their low 16 bits: 70000 becomes 4464.
    item->setOverrideRepeatsValue(static_cast<std::uint16_t>(repetitions & 0xFFFF));
    item->setIsSectionItemOfTypeValue(SetlistSong::kAlternateEnding);
}

void LibraryInsertions::addRepeatMarkerWithReps(std::int64_t repetitions) {
    addRepeatMarkerWithReps(repetitions, loadedRow());
}

void LibraryInsertions::addRepeatMarkerWithReps(std::int64_t repetitions, std::int64_t row) {
    auto item = insertMarker(kRepeatMarkerName, row);
    if (!item) return;
    item->setOverrideRepeatsValue(static_cast<std::uint16_t>(repetitions & 0xFFFF));
    // Zero repetitions makes a repeat start, any other count a repeat end carrying that count.
    item->setIsSectionItemOfTypeValue(repetitions == 0 ? SetlistSong::kRepeatStartMarker
                                                       : SetlistSong::kRepeatEndMarker);
}

void LibraryInsertions::insertItemWithName(const std::string& name, std::int64_t top, std::int64_t bottom,
                                           std::int64_t repetitions) {
    auto context = c_.appData.managedObjectContext();
    if (!context) return;
    auto loaded = c_.appData.currentlyLoadedPreset();
    // With nothing loaded the new bar runs at 120.
    const std::int64_t tempo = loaded ? loaded->tempoValue() : 120;
    // The scratch preset is created or updated in place with the name, both numbers and the tempo.
    auto scratch = Preset::createOrUpdateWithDateCreated(Date(kScratchPresetSeconds), name, top, bottom,
                                                         tempo, *context);
    if (!scratch) return;
    if (loaded && loaded->songInSetlists()) scratch->setSoundsFromPreset(*loaded);
    insertNewSetlistSongFromPreset(scratch, name, repetitions);
}

void LibraryInsertions::insertNewSetlistSongFromPreset(const Preset::Ptr& preset, const std::string& name,
                                                       std::int64_t repetitions) {
    auto playlist = c_.loadedPlaylist();
    if (!preset || !playlist) return;
    auto item = c_.appData.duplicatePreset(preset, playlist, name, loadedRow(), true);
    if (!item) return;
    // Overriding repeats is switched on so the given count applies, for example 1 for a nested
    // tuplet.
    item->setOverrideRepeatsEnabledValue(true);
    item->setOverrideRepeatsValue(static_cast<std::uint16_t>(repetitions & 0xFFFF));
    queueAndRefreshWithSetlistSong(item);
    markAllInLibraryCheckUndone();
}

void LibraryInsertions::insertNestedTupletWithName(const std::string& name, std::int64_t top,
                                                   std::int64_t bottom, std::int64_t noteType) {
    // The adder's numbers are typed: a note type that does not divide a whole
    // note into sixteenths, or an empty tuplet, would make no bar.
    if (top < 1 || bottom < 1 || noteType < 1 || noteType > 16 || top > 64 || bottom > 64) return;
    auto context = c_.appData.managedObjectContext();
    if (!context) return;
    auto scratch = Preset::getOrCreatePresetCreatedOnDate(Date(kScratchPresetSeconds), *context);
    if (!scratch) return;
    // The kept scratch preset is reset on every use so nothing from a previous build carries over,
    // then takes the loaded preset's sounds and tempo when one is loaded.
    scratch->resetToDefaults();
    auto loaded = c_.appData.currentlyLoadedPreset();
    if (loaded) scratch->setSoundsFromPreset(*loaded);
    // Named after the ratio, so top 3 and bottom 2 read '3 : 2'.
    scratch->setName(std::to_string(top) + " : " + std::to_string(bottom));
    if (loaded) scratch->setTempoValue(loaded->tempoValue());
    auto multiplier =
        ClassicalTempo::calculatedCustomMultiplerArrayFromTopNumber(int(top), int(bottom), int(noteType));
    // Integer division: note type 4 gives 4, 8 gives 2, 16 gives 1, and 3 gives 5.
    const std::int64_t lineBottom = 16 / noteType;
    auto line1 = scratch->met0();
    auto line2 = scratch->met1();
    if (!line1 || !line2) return;
    // Both lines share `top` and the derived bottom; only the third argument differs, `top` for
    // the first line and `bottom` for the second.
    line1->fillBarEvenlyWithTimeSigTop(top, lineBottom, top, Array{});
    line2->fillBarEvenlyWithTimeSigTop(top, lineBottom, bottom, Array{});
    // The custom multiplier type is chosen before its components, which are applied only when the
    // calculation returned a value.
    scratch->updateTempoMultiplierToType(kCustomMultiplierType);
    if (multiplier) scratch->updateCustomMultiplierComponentsTo(multiplier.value());
    // Count volumes end with the first line's main level at 100 and its B level at 0, and both of
    // the second line's levels at 0.
    line1->changeVolForStickingLetter(kSilencedStickingSlot, 0);
    line1->setCountMainVolumeLevelValue(100);
    line1->setCountMainVolumeLevelBValue(0);
    line2->setCountMainVolumeLevelValue(0);
    line2->setCountMainVolumeLevelBValue(0);
    insertNewSetlistSongFromPreset(scratch, name, 1);
}

void LibraryInsertions::insertClipboardPresetAsNewItem() {
    auto clipboard = c_.appData.clipboardPreset();
    auto playlist = c_.loadedPlaylist();
    if (!clipboard || !playlist) return;
    auto item = c_.appData.duplicatePreset(
        clipboard, playlist, withoutEvery(clipboard->name(), kClipboardPrefix), loadedRow(), true);
    if (!item) return;
    item->setOverrideRepeatsEnabledValue(true);
    item->setOverrideRepeatsValue(1);
    queueAndRefreshWithSetlistSong(item);
    markAllInLibraryCheckUndone();
}

void LibraryInsertions::insertClipboardItems() {
    auto context = c_.appData.managedObjectContext();
    auto playlist = c_.loadedPlaylist();
    if (!context || !playlist) return;
    auto clipboard = Setlist::getClipboardPlaylistInMoc(*context);
    if (!clipboard) return;
    const std::int64_t row = loadedRow();
    // k counts only items that have a preset, so the copies land on consecutive rows from the
    // loaded row in the clipboard's order, with no gap where an item was skipped.
    std::int64_t k = 0;
    for (const auto& item : clipboard->setlistSongs()) {
        auto preset = item ? item->preset() : nullptr;
        if (!preset) continue;
        c_.appData.duplicatePreset(preset, playlist, preset->name(), row + k, true);
        ++k;
    }
    // These copies are neither queued for loading nor announced, unlike single inserts.
    markAllInLibraryCheckUndone();
}

void LibraryInsertions::promptForName(const LibraryTextEntryPrompt& prompt,
                                      std::function<void(const std::string&)> action) {
    auto services = LibraryScreenServices::current();
    if (!services->promptForTextEntry) return;
    // A name of white space only is no name: the prompt comes back.
    services->promptForTextEntry(prompt,
                                 [this, prompt, action](const std::string& text) {
                                     // The prompt reopens on a later main-queue turn rather than
                                     // from inside its own answer, and keeps coming back until a
                                     // non-blank name arrives.
                                     if (isBlank(text)) {
                                         c_.onMain([this, prompt, action] { promptForName(prompt, action); });
                                         return;
                                     }
                                     action(text);
                                 },
                                 {});
}

void LibraryInsertions::addSectionToPlaylist() {
    LibraryTextEntryPrompt prompt;
    prompt.title = kSectionHeaderTitle;
    prompt.description = kSectionHeaderMessage;
    prompt.placeholder = kSectionTitlePlaceholder;
    prompt.actionButtonTitle = kAddButton;
    promptForName(prompt, [this](const std::string& title) { addSectionMarkerWithTitle(title); });
}

void LibraryInsertions::addSectionMarkerForFileAttachment() {
    LibraryTextEntryPrompt prompt;
    prompt.title = kFileAttachmentTitle;
    prompt.description = kFileAttachmentMessage;
    prompt.placeholder = kFileAttachmentPlaceholder;
    prompt.actionButtonTitle = kAddButton;
    promptForName(prompt, [this](const std::string& name) {
        // The marker is made first; the picker then opens for its preset, seeded with the
        // clipboard preset's linked document or an empty string.
        auto item = addSectionMarkerWithTitle(name);
        auto preset = item ? item->preset() : nullptr;
        auto current = LibraryScreenServices::current();
        if (!preset || !current->showAttachmentPickerForPreset) return;
        auto clipboard = c_.appData.clipboardPreset();
        current->showAttachmentPickerForPreset(
            preset, clipboard ? clipboard->linkedDoc() : std::string(), [this, item] {
                // When the picker finishes, the marker's row is reloaded; a negative index skips
                // the reload.
                const auto row = item->songIndex();
                if (row >= 0) c_.view->reloadRow(LibraryTable::playlist, 0, int(row));
            });
    });
}

void LibraryInsertions::addSectionMarkerForVideo() {
    auto item = addSectionMarkerWithTitle(kLinkItemName);
    // The link marker goes straight into website editing when that operation is installed.
    if (item && c_.operations && c_.operations->handleEditWebsiteWithSetlistSong)
        c_.operations->handleEditWebsiteWithSetlistSong(item);
}

void LibraryInsertions::duplicateItemWithNewName() {
    auto loaded = c_.appData.currentlyLoadedPreset();
    auto playlist = c_.loadedPlaylist();
    if (!loaded || !playlist || !c_.mainScreen) return;
    std::string subtitle = kDuplicateItemSubtitle;
    // The loaded item's name replaces the '%@' in the subtitle.
    subtitle.replace(subtitle.find("%@"), 2, loaded->name());
    c_.mainScreen->menus().saving().showSaveDialogWithTitle(kDuplicateItemTitle, subtitle, loaded, playlist,
                                                            loadedRow());
    // The check is marked undone as the dialog opens, whatever the dialog's outcome.
    markAllInLibraryCheckUndone();
}

std::string LibraryInsertions::entryTypeStringFor(std::int64_t type) {
    // Types 1 to 6 have their own titles; 0, negatives and anything above 6 give 'Section Header',
    // and createNewBarInPlaylist passes 1 for 'Bar'.
    switch (type) {
        case 1:
            return "Bar";
        case 2:
            return "Repeat Start";
        case 3:
            return "Repeat End";
        case 4:
            return "Alternate Ending";
        case 5:
            return "Nested Tuplet";
        case 6:
            return "Duration Calculation";
        default:
            return "Section Header";
    }
}

void LibraryInsertions::showItemAdderWithType(std::int64_t type) {
    auto services = LibraryScreenServices::current();
    if (!services->makePlaylistItemAdder) return;
    PlaylistItemAdderCallbacks callbacks;
    // view_ refers to the pointer itself, so dismissal uses whatever view is set when the adder
    // closes.
    callbacks.dismiss = [this] { view_->dismissPresented(); };
    callbacks.insertItem = [this](const std::string& name, std::int64_t top, std::int64_t bottom,
                                  std::int64_t reps) { insertItemWithName(name, top, bottom, reps); };
    callbacks.insertSectionHeader = [this](const std::string& title) { addSectionMarkerWithTitle(title); };
    callbacks.insertNestedTuplet = [this](const std::string& name, std::int64_t top, std::int64_t bottom,
                                          std::int64_t noteType) {
        insertNestedTupletWithName(name, top, bottom, noteType);
    };
    callbacks.insertRepeatMarker = [this](std::int64_t reps) { addRepeatMarkerWithReps(reps); };
    callbacks.insertAltEnding = [this](std::int64_t reps, const std::string& name) {
        addAltEnding(reps, name);
    };
    auto playlist = c_.loadedPlaylist();
    // The page learns whether the default quick access playlist is loaded and whether the playlist
    // has any length, and gets the entry type's title, for example 'Repeat Start' for 2.
    const bool quickAccessIsLoaded = playlist && playlist == c_.appData.defaultQuickAccess();
    const bool containsSongs = playlist && playlist->setLengthValue() > 0;
    auto page = services->makePlaylistItemAdder(std::move(callbacks), quickAccessIsLoaded, containsSongs,
                                                entryTypeStringFor(type));
    // Nothing is shown when the factory returns no page.
    if (page) view_->presentItemAdder(page, kItemAdderWidth, kItemAdderHeight);
}

}  // namespace tickora
