// The presets menus. The subject is worked out once per build; handlers that
// act on "the selection" read it again when chosen, so a menu left open while
// the selection changes acts on what is selected then.
#include "library/screen/LibraryPresetsMenus.h"

#include <algorithm>

#include "library/screen/LibraryPresetPlaylists.h"

#include "app/shell/AdminMenu.h"
#include "app/shell/Tracking.h"
#include "library/screen/LibraryChosenItems.h"
#include "library/screen/LibraryFinding.h"
#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryPaneMenus.h"
#include "library/screen/LibraryPlaylistCommands.h"
#include "library/screen/LibraryPlaylistMenus.h"
#include "library/screen/LibraryPopups.h"
#include "library/screen/LibraryRowButtons.h"
#include "library/screen/LibraryShare.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/LibraryTempoEntry.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/MainScreenModel.h"
#include "main/state/PresetSaving.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "store/Metronome.h"
#include "store/Tag.h"

namespace tickora {

namespace {

// Help page number that the Browse Examples entry passes to openHelpPageWithPage.
constexpr std::int64_t kBrowseExamplesHelpPage = 1;

// True only when the preset's first metronome line exists and has more than one bar, e.g. 2.0 bars
// gives true and 1.0 gives false; it decides whether Break Apart into Bars is offered.
bool hasMoreThanOneBar(const Preset& preset) {
    auto line = preset.met0();
    return line && line->numberOfBarsValue() > 1.0f;
}

}  // namespace

// ---------------------------------------------------------------- attachments and charts

std::optional<MenuItem> LibraryPresetsMenus::attachmentMenuForPreset(const Preset::Ptr& preset,
                                                                     std::function<void()> reload) {
    // The services are looked up once per build to decide which entries appear; the attach handler
    // looks the library services up again when a file is picked.
    auto services = LibraryMenuServices::current();
    if (!preset || !services->attachmentMenu) return std::nullopt;
    // The clipboard's name and linked file are read here only for the picker's entry; the paste
    // handler reads the clipboard again when it runs.
    auto clipboard = c_.appData.clipboardPreset();
    // The handlers hold the preset weakly, so the open menu does not keep it alive, and a deleted
    // preset makes lock() fail.
    std::weak_ptr<Preset> weak = preset;
    return services->attachmentMenu(
        preset, clipboard ? clipboard->name() : std::string(), clipboard ? clipboard->linkedDoc() : std::string(),
        [weak, reload](const std::string& fileName) {
            auto target = weak.lock();
            // The file picker may close after the preset was deleted elsewhere.
            if (!target || !target->isStillInContext() || !LibraryRowButtons::isPlainAttachmentName(fileName)) return;
            // When the library screen installs attachFileWithPreset, it does the whole attach and
            // gets `reload`; otherwise only the file name is linked here.
            if (auto library = LibraryScreenServices::current(); library->attachFileWithPreset) {
                library->attachFileWithPreset(target, fileName, reload);
                return;
            }
            target->setLinkedDoc(fileName);
            if (reload) reload();
        },
        [this, weak, reload] {
            // The paste is deferred onto the main queue, and preset and clipboard are checked
            // again there because either may have changed before it runs.
            c_.onMain([this, weak, reload] {
                auto target = weak.lock();
                auto clipboard = c_.appData.clipboardPreset();
                if (!target || !target->isStillInContext() || !clipboard) return;
                // The clipboard preset may come from a shared file: only a plain
                // file name inside the attachments folder is taken.
                const std::string file = clipboard->linkedDoc();
                if (!LibraryRowButtons::isPlainAttachmentName(file)) return;
                target->setLinkedDoc(file);
                if (reload) reload();
            });
        });
}

// Returns nothing when there is no preset or no chart hook is installed, so callers just skip the
// entry.
std::optional<MenuItem> LibraryPresetsMenus::sheetMusicChartAction(const Preset::Ptr& preset) {
    auto services = LibraryMenuServices::current();
    if (!preset || !services->sheetMusicChartAction) return std::nullopt;
    return services->sheetMusicChartAction(preset);
}

// ---------------------------------------------------------------- presets menu

void LibraryPresetsMenus::copyPreset(const Preset::Ptr& preset) {
    // A preset already removed from its context is not copied, and no message is shown.
    if (!preset || !preset->isStillInContext()) return;
    c_.appData.putInClipboardPreset(*preset);
    c_.tempoEntry->infoMessageWithTitle(kCopiedTitle, kCopiedPresetText);
}

// Entries that capture `first` or `subject` act on the presets of this build: rename, duplicate,
// text note, sound set, practice log, split, copy and attachment.
MenuItem LibraryPresetsMenus::presetsMenu() {
    const std::vector<Preset::Ptr> subject = chosen_.deletion().getSelectedPresets();
    // An empty selection gets a submenu holding only one disabled entry that gives the reason.
    if (subject.empty())
        return MenuItem::submenu(kNothingSelectedMenu, "",
                                 {MenuItem::disabledAction(kNothingSelectedMenu, "", kSelectItemsFirstReason)});
    const std::size_t n = subject.size();
    const Preset::Ptr first = subject.front();
    // Transcribe handling applies only when exactly one preset is chosen.
    const bool transcribe = n == 1 && first->isTranscribePreset();
    // The transcribe screen saves its markers before anything acts on its preset.
    if (transcribe) NotificationCenter::defaultCenter().post(kNC_SaveCurrentVozorEdozav);
    const bool selectMode = TKState::isInLibrarySelectMode();
    // Per-preset entries need one preset and no select mode. For example, one preset selected in
    // select mode has n == 1 but single false, so it still gets Copy, Break Apart and the
    // attachment entry, but not Rename or Duplicate.
    const bool single = n == 1 && !selectMode;
    auto library = LibraryScreenServices::current();
    auto services = LibraryMenuServices::current();
    LibraryScreenOperations* ops = c_.operations;

    std::vector<MenuItem> items;
    std::vector<MenuItem> group;
    // Delete and Share form the first inline group, so they stay together at the top whatever else
    // is added.
    group.push_back(MenuItem::destructiveAction(kDeleteAction, "trash", [this] { chosen_.deletion().deleteSelectedItems(); }));
    // Sharing takes the screen's own road: the options anchored at the actions
    // button, one library file of every chosen preset, select mode ended after.
    if (library->showShareOptionsForSetlists)
        group.push_back(MenuItem::action(kSharePresets, "square.and.arrow.up",
                                         [this] { commands_.presetPlaylists().shareButtonTouched(); }));
    else
        group.push_back(MenuItem::disabledAction(kSharePresets, "square.and.arrow.up", kNotInstalledReason));
    // An absent hook gives a disabled entry with kNotInstalledReason rather than no entry, so the
    // menu keeps its shape.
    items.push_back(MenuItem::inlineGroup(std::move(group)));

    if (single) {
        items.push_back(MenuItem::action(kSelectPresetsEntry, "checkmark.circle.fill",
                                         [this, first] { c_.modes->enterPresetSelectModeAndSelectPreset(first); }));
        if (library->renamePreset)
            items.push_back(MenuItem::action(kRenamePreset, "character.cursor.ibeam", [this, first] {
                // The rename hook is read again at tap time, and the tap does nothing if the hook
                // was removed after the menu was built.
                auto current = LibraryScreenServices::current();
                if (!current->renamePreset) return;
                current->renamePreset(first, [this](const std::string& message) {
                    if (!message.empty()) c_.tempoEntry->alertMessageWithText(message);
                });
            }));
        else
            items.push_back(MenuItem::disabledAction(kRenamePreset, "character.cursor.ibeam", kNotInstalledReason));
        if (services->duplicatePreset)
            items.push_back(MenuItem::action(kDuplicatePreset, "plus.square.on.square", [this, first] {
                auto current = LibraryMenuServices::current();
                if (!current->duplicatePreset) return;
                current->duplicatePreset(first, [this](const std::string& message, const Preset::Ptr& copy) {
                    if (!message.empty()) c_.tempoEntry->alertMessageWithText(message);
                    // A non-empty message is shown first; a returned copy is then loaded and the
                    // selected presets are cleared.
                    if (copy) {
                        c_.loading->loadPreset(copy);
                        c_.state.selectedPresets.clear();
                    }
                });
            }));
        else
            items.push_back(MenuItem::disabledAction(kDuplicatePreset, "plus.square.on.square", kNotInstalledReason));
        // The title is fixed at build time from whether the preset already has text notes.
        items.push_back(MenuItem::action(first->hasTextNotes() ? kEditTextNote : kAddATextNote, "note.text",
                                         [this, first] { c_.rowButtons->showTextNoteForPreset(first); }));
        if (auto chart = sheetMusicChartAction(first)) items.push_back(std::move(*chart));
        // Remove Sound Set is left out entirely, not disabled, unless the admin sound-set view is
        // on and the hook exists; after removal the list is shown again through displayAll.
        if (AdminMenu::isViewingSoundsets() && services->removeSoundSet)
            items.push_back(MenuItem::action(kRemoveSoundSet, "speaker.slash", [this, first] {
                if (auto s = LibraryMenuServices::current(); s->removeSoundSet) s->removeSoundSet(first);
                finding_.sorts().displayAll();
            }));
    }
    items.push_back(MenuItem::action(kAddEditLabels, "tag.fill", [this] { finding_.labelFilter().assignLabels(); }));
    // The practice log is offered only for two or more presets, and the item type is recorded
    // before the log is shown.
    if (n >= 2) {
        if (LibraryScreenServices::current()->showPracticeLogForPresets)
            items.push_back(MenuItem::action(kViewPracticeLog, "chart.bar.xaxis", [this, subject] {
                c_.state.mTypeOfItemSelectedForPracticeLog = LibraryPracticeLogActions::kSelectedPresets;
                commands_.practiceLog().showPracticeLogForPresets(subject);
            }));
        else
            items.push_back(MenuItem::disabledAction(kViewPracticeLog, "chart.bar.xaxis", kNotInstalledReason));
    }

    std::vector<MenuItem> add;
    LibraryPresetPlaylists& presetPlaylists = commands_.presetPlaylists();
    // The current-playlist entry needs the playlists introduction not loaded and a loaded
    // playlist; its name fills the first "%@" of kCurrentPlaylistNameFormat.
    if (!TKState::isPlaylistsIntroductionLoaded())
        if (auto loaded = c_.loadedPlaylist())
            add.push_back(MenuItem::action(PlaylistLoading::replacingFirst(kCurrentPlaylistNameFormat, "%@", loaded->name()),
                                           "list.number",
                                           [&presetPlaylists] { presetPlaylists.addSelectedPresetsToCurrentPlaylist(); }));
    add.push_back(MenuItem::action(kNewPlaylistEntry, "plus.circle",
                                   [&presetPlaylists] { presetPlaylists.addSelectedPresetsToPlaylist(); }));
    // The operations pointer is captured by value, and runIfSet is used, so an unset hook does
    // nothing when tapped.
    if (ops && ops->addSelectedPresetsToSelectedPlaylist)
        add.push_back(MenuItem::action(kSelectAPlaylist, "checkmark.circle", [ops] {
            runIfSet(ops->addSelectedPresetsToSelectedPlaylist);
        }));
    else
        add.push_back(MenuItem::disabledAction(kSelectAPlaylist, "checkmark.circle", kNotInstalledReason));
    items.push_back(MenuItem::submenu(kAddToPlaylistTitle, "plus.rectangle.on.folder", std::move(add)));

    // Transcribe presets get neither an auto tempo change nor the split into bars.
    if (!transcribe) {
        items.push_back(MenuItem::action(kAddAutoTempoChangeEntry, "speedometer", [&presetPlaylists] {
            presetPlaylists.createPlaylistWithAutoTempoChangeCalledFromSequencer(false);
        }));
        if (n == 1 && hasMoreThanOneBar(*first))
            items.push_back(MenuItem::action(kBreakApartIntoBars, "rectangle.split.3x1",
                                             [this, first] { chosen_.chainAndSplit().splitPreset(first); }));
    }
    auto clipboard = c_.appData.clipboardPreset();
    // The clipboard counts as present only when it holds a preset with a non-empty name.
    const bool clipboardPresent = clipboard && !clipboard->name().empty();
    auto copy = MenuItem::action(kCopyPreset, "doc.on.doc", [this, first] { copyPreset(first); });
    // Copy stands alone only for one preset with an empty clipboard. With a clipboard present it
    // moves into the Copy/Paste submenu for any count. For example, with 3 presets chosen and a
    // clipboard, Copy copies `first` only.
    if (n == 1 && !clipboardPresent) items.push_back(copy);
    if (clipboardPresent) {
        std::vector<MenuItem> copyPaste{copy};
        if (services->showPasteAttributes)
            copyPaste.push_back(MenuItem::action(kPasteAttributesEntry, "doc.on.clipboard", [this] {
                // The editing mode is set to paste onto presets before the popup opens, so the
                // popup applies to the chosen presets.
                c_.state.mLibraryIsEditing = kPasteOntoPresets;
                popups_.showPasteAttributes();
            }));
        else
            copyPaste.push_back(MenuItem::disabledAction(kPasteAttributesEntry, "doc.on.clipboard", kNotInstalledReason));
        items.push_back(MenuItem::submenu(kCopyPasteSubmenu, "doc.on.clipboard", std::move(copyPaste)));
    }
    // The attachment entry is offered for a single preset only, and the preset table reloads after
    // a file is attached or pasted.
    if (n == 1)
        if (auto attachment = attachmentMenuForPreset(first, [this] { c_.view->reloadPresetTableView(); }))
            items.push_back(std::move(*attachment));

    // One preset is titled by its name; otherwise the count fills "%ld", so 3 gives "3 presets".
    const std::string title =
        n == 1 ? first->name() : PlaylistLoading::replacingFirst(kPresetsCountFormat, "%ld", std::to_string(n));
    // The whole submenu stays valid only while every preset of the subject is still in its
    // context; one deleted preset is enough to end it.
    return MenuItem::submenu(title, "", std::move(items)).onlyWhile([subject] {
        return std::all_of(subject.begin(), subject.end(),
                           [](const Preset::Ptr& preset) { return preset->isStillInContext(); });
    });
}

// ---------------------------------------------------------------- "+"

MenuItem LibraryPresetsMenus::presetAddMenu() {
    // Each opening of the "+" menu logs an analytics event with mode presetPage and writes the
    // same to the dev log.
    Dictionary parameters;
    parameters["mode"] = Value(std::string("presetPage"));
    Tracking::logProductAnalyticsEventWithName(kPresetAddTouchedEvent, parameters);
    DevLog::write(std::string(kPresetAddTouchedEvent) + " mode=presetPage");
    auto services = LibraryMenuServices::current();
    std::vector<MenuItem> items;
    // New Rhythm is enabled only when a main screen exists at build time, and the handler checks
    // again because it may be gone when tapped.
    if (c_.mainScreen)
        items.push_back(MenuItem::action(kNewRhythm, "music.quarternote.3",
                                         [this] { if (c_.mainScreen) c_.mainScreen->menus().saving().saveNewPreset(); }));
    else
        items.push_back(MenuItem::disabledAction(kNewRhythm, "music.quarternote.3", kNotInstalledReason));
    // Both lookup entries come from the playlist menus with no playlist given.
    items.push_back(playlistMenus_.presetFromSongLookupAddingToPlaylist(nullptr, std::string(kNewSongLookup)));
    items.push_back(playlistMenus_.transcribePresetAddingToPlaylist(nullptr, kNewTranscribe));
    if (services->presentPolyrhythmAdder)
        items.push_back(MenuItem::action(kPolyrhythmEntry, "metronome", [this] {
            // Opens the polyrhythm adder with no preset to edit.
            playlistMenus_.showPolyrhythmAdderWithPresetToEdit(nullptr, false, 0);
        }));
    else
        items.push_back(MenuItem::disabledAction(kPolyrhythmEntry, "metronome", kNotInstalledReason));
    // Browse Examples sits in its own inline group, and the hook is checked again at tap time.
    if (services->openHelpPageWithPage)
        items.push_back(MenuItem::inlineGroup({MenuItem::action(kBrowseExamples, "list.bullet.circle", [] {
            if (auto s = LibraryMenuServices::current(); s->openHelpPageWithPage) s->openHelpPageWithPage(kBrowseExamplesHelpPage);
        })}));
    else
        items.push_back(MenuItem::inlineGroup({MenuItem::disabledAction(kBrowseExamples, "list.bullet.circle", kNotInstalledReason)}));
    return MenuItem::submenu(kNewPresetMenuTitle, "", std::move(items));
}

// ---------------------------------------------------------------- playlist items and the library

bool LibraryPresetsMenus::allSelectedItemsAreInPresetLibrary() {
    // Walks the selected playlist items and logs each one's name. An empty selection answers true.
    for (const auto& item : c_.state.selectedSetlistSongs) {
        auto preset = item->preset();
        DevLog::write("song name =" + (preset ? preset->name() : std::string()));
        // The first item missing from the library stops the walk; it clears
        // currentlyLoadedSetlistHasAllSongsInLibrary, which is left untouched when every item is
        // present.
        if (!item->itemExistsInPresetLibrary()) {
            DevLog::write("Not In Preset Library");
            c_.appData.currentlyLoadedSetlistHasAllSongsInLibrary = 0;
            return false;
        }
    }
    return true;
}

// Does nothing without a managed object context and a loaded playlist.
void LibraryPresetsMenus::copyMissingToPresetLibrary() {
    auto context = c_.appData.managedObjectContext();
    auto playlist = c_.loadedPlaylist();
    if (!context || !playlist) return;
    // The label is found or made by name, so repeated runs reuse one tag; for a playlist named Gig
    // it is "<Gig>".
    auto label = Tag::getOrCreateTagWithName(PlaylistLoading::replacingFirst(kPlaylistLabelFormat, "%@", playlist->name()),
                                             *context);
    // System rows are dropped from the working list before any item is copied.
    c_.state.setlistSongsToPerformActionOn = LibraryItemLists::withoutSystemRows(c_.state.selectedSetlistSongs);
    std::int64_t added = 0;
    for (const auto& item : c_.state.setlistSongsToPerformActionOn)
        if (item->createParentInPresetLibraryWithTag(label)) ++added;
    c_.state.setlistSongsToPerformActionOn.clear();
    c_.tempoEntry->alertMessageWithText(
        PlaylistLoading::replacingFirst(kPresetsAddedToLibraryFormat, "%ld", std::to_string(added)));
    // The working list is emptied before the alert, and select mode ends last.
    c_.modes->exitSelectMode();
}

// `show` is stored inverted as the hide-in-PDF flag; items without a preset are skipped.
void LibraryPresetsMenus::selectedShouldShowInPDF(bool show) {
    c_.state.setlistSongsToPerformActionOn = c_.state.selectedSetlistSongs;
    for (const auto& item : c_.state.setlistSongsToPerformActionOn)
        if (auto preset = item->preset()) {
            preset->updateHideInPDF(!show);
            // Keeps the undo state in line when the changed preset is the one loaded.
            c_.appData.updateUndoIfLoadedPresetIs(*preset);
        }
    c_.state.setlistSongsToPerformActionOn.clear();
    // After the working list is cleared, the library page refresh runs if installed, then select
    // mode ends.
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.modes->exitSelectMode();
}

}  // namespace tickora
