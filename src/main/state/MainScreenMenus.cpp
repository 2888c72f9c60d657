/*
 * Builds the main screen's menus on demand from the loaded preset and the library's selection, and
 * carries out their actions. menuForType chooses a menu by button number. The sequencer menu
 * offers only what the rhythm's current content allows. Actions reach the rhythm lines, library,
 * navigation, HUDs and shell services through the shared context c_. Edits to a whole rhythm touch
 * the loaded preset alone, or, when the library has a selection or section header, go through a
 * confirming alert that applies them item by item. Most actions that change a rhythm end by
 * posting kMetronomesNeedReInitializing.
 */
#include "main/state/MainScreenMenus.h"

#include "main/state/HeadsUpDisplays.h"
#include "main/state/LibraryLayout.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/MainMenu.h"
#include "main/state/PageNavigation.h"
#include "main/state/PresetLoader.h"
#include "main/state/PresetSaving.h"
#include "main/state/TKState.h"
#include "main/state/ToolTips.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// Tip numbers handed to the knowsAboutTip service.
constexpr std::int64_t kPolyrhythmButtonTip = 7;
constexpr std::int64_t kQuickMetronomeButtonTip = 8;
// How long the "Done" HUD stays after an edit across library items.
constexpr double kRhythmWideEditHUDSeconds = 4.0;

std::shared_ptr<Metronome> lineOf(const Preset& preset, std::int64_t line) {
    return line == 0 ? preset.met0() : preset.met1();
}

// A missing line counts as empty, so callers need no separate null check.
bool isEmptyLine(const std::shared_ptr<Metronome>& line) {
    return !line || line->isEmpty();
}

}  // namespace

// The faders the quick metronome mutes together before it raises a rhythm's faders. The vector is
// static, so the returned reference stays valid.
const std::vector<std::int64_t>& MainScreenMenus::quickMetronomeFaders() {
    static const std::vector<std::int64_t> faders{10, 11, 12, 13, 14, 15};
    return faders;
}

// The main view controller is the sender, and the metronomes are rebuilt from the preset's changed
// data.
void MainScreenMenus::postMetronomesNeedReInitializing() {
    NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing,
                                             c_.app().mainViewControllerInstance());
}

// ---------------------------------------------------------------- menus by button

std::optional<MenuDescription> MainScreenMenus::menuForType(std::int64_t type) {
    switch (type) {
        case 0:
            return presetTitleMenu();
        case 1:
            return MainMenu::settingsButtonMenuWithLoadedSetlistSong(c_.app().currentlyLoadedSetlistSong);
        case 2:
            return sequencerMenu(0);
        case 3:
            return sequencerMenu(1);
        case 4: {
            const auto services = c_.services();
            const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
            // The polyrhythm menu is offered only with a loaded preset and an installed service.
            // The handlers capture this, so they assume this object outlives the menu.
            if (!preset || !services->polyrhythmSettingsMenu) return std::nullopt;
            PolyrhythmMenuHandlers handlers;
            handlers.editPolyrhythm = [this] { c_.library->editPolyrhythmForLoadedItem(); };
            handlers.refreshLoadedItem = [this] { c_.lines->refreshLoadedItem(); };
            handlers.updateSounds = [this] {
                // Reads the loaded preset again at tap time, since it may differ from the one the
                // menu was built for.
                if (const auto loaded = c_.app().currentlyLoadedPreset())
                    c_.lines->updateAllSoundsFromPreset(*loaded);
            };
            handlers.createTrainer = [this] {
                // The playlist page is shown before the library creates the trainer playlist.
                c_.navigation.showPlaylist();
                c_.library->newPolyrhythmPlaylist();
            };
            return services->polyrhythmSettingsMenu(*preset, std::move(handlers));
        }
        default:
            return std::nullopt;
    }
}

MenuDescription MainScreenMenus::sequencerMenu(std::int64_t line) {
    const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
    // Without a preset, or with editing not allowed, the menu is an empty submenu titled "Editing
    // Disabled".
    if (!preset || !preset->allowsEditing()) return MenuItem::submenu("Editing Disabled", "", {});
    MenuDescription menu = MenuItem::submenu("Rhythm " + std::to_string(line + 1), "", {});
    auto& items = menu.children;
    // While the stroke guide is on, rhythm 2's menu offers only the item that turns it off.
    if (line == 1 && preset->strokeGuideIsOn()) {
        items.push_back(MenuItem::action("Turn Off Stroke Guide", "power", [this] { turnOffStrokeGuide(); }));
        return menu;
    }
    const auto rhythm = lineOf(*preset, line);
    const auto other = lineOf(*preset, 1 - line);
    const bool empty = isEmptyLine(rhythm);

    // "Un-Mute Line n" can appear for each of the two sticking lines, but "Un-Mute Sounds" appears
    // at most once. The loop does not run when the rhythm is missing.
    bool unmuteSoundsOffered = false;
    for (std::int64_t stickingLine = 1; stickingLine <= 2 && rhythm; ++stickingLine) {
        if (rhythm->hasContentButIsMutedForLine(stickingLine)) {
            items.push_back(MenuItem::action("Un-Mute Line " + std::to_string(stickingLine), "speaker",
                                             [this, line, stickingLine] {
                                                 // Sets full volume, 100, for that sticking line,
                                                 // then refreshes the mixer so its faders match.
                                                 c_.lines->setVolumeForMetronome(line, stickingLine, 100);
                                                 c_.lines->updateMixerVolumes();
                                             }));
        } else if (rhythm->isMutedForUsedSoundsOnLine(stickingLine) && !unmuteSoundsOffered) {
            unmuteSoundsOffered = true;
            items.push_back(MenuItem::action("Un-Mute Sounds", "speaker", [this, line] {
                c_.lines->setAllSoundVolumesToMaxForMetronome(line);
            }));
        }
    }
    items.push_back(MenuItem::action("Edit Rhythm", "music.note.list", [this, line] {
        // The editor opens on a later main-queue turn, through c_.work, rather than from inside
        // the menu's callback.
        c_.work.async([this, line] { c_.lines->editRudimentsForMet(line, 1); });
    }));
    // Copying is offered only when rhythm 2 is empty and rhythm 1 has content.
    if (line == 1 && empty && !isEmptyLine(other))
        items.push_back(MenuItem::action("Copy from Rhythm 1", "square.and.arrow.down.on.square",
                                         [this] { copyFromRhythm1(); }));
    if (!empty)
        items.push_back(MenuItem::action("Sound Picker", "speaker.wave.2",
                                         [this, line] { c_.lines->changeSoundsForMet(line); }));
    if (rhythm && rhythm->isSwingable())
        items.push_back(
            MenuItem::action("Swing", "music.note", [this, line] { c_.lines->swingTouchedForMet(line); }));
    if (rhythm && rhythm->containsKonnakolSounds()) items.push_back(konnakolSoundsMenuForMet(line));
    // Offered only while the mixer is closed. The tap checks again in case the mixer opened
    // meanwhile.
    if (!c_.lines->mixerButtonIsOn())
        items.push_back(MenuItem::action("Change Volume", "slider.vertical.3", [this] {
            if (!c_.lines->mixerButtonIsOn()) c_.lines->openMixer();
        }));
    if (rhythm && rhythm->canBeDisplacedOrShuffled())
        items.push_back(MenuItem::action("Shift/Randomize", "die.face.5",
                                         [this, line] { c_.lines->displaceOrShuffleTouchedForMet(line); }));
    if (!empty) {
        // The rhythm is known to exist here, because a missing line counts as empty. An
        // auto-counting value of 0 means it is off.
        if (rhythm->autoCountingOnLineValue() == 0)
            items.push_back(MenuItem::action("Auto Counting", "textformat.123",
                                             [this, line] { c_.lines->autoCountingTouchedForMet(line); }));
        else
            items.push_back(MenuItem::action("Disable Auto Counting", "power", [this, line] {
                c_.lines->disableAutoCountingTouchedForMet(line);
            }));
    }
    // Transpose also appears for a library selection or section header, even when this rhythm is
    // empty.
    if ((rhythm && rhythm->containsChromaticSounds()) ||
        c_.library->isSectionHeaderOrEditModeWithSelectedItems())
        items.push_back(MenuItem::action("Transpose", "pianokeys",
                                         [this, line] { c_.lines->transposeOrSwapTouchedForMet(line); }));
    if (!empty)
        items.push_back(MenuItem::action("Random Muting", "questionmark.square.dashed",
                                         [this, line] { c_.lines->randomMutingTouchedForMet(line); }));
    const Preset::Ptr clipboard = c_.app().clipboardPreset();
    // Paste options need a clipboard preset with a non-empty name. The other line is passed first,
    // this line second, along with whether the clipboard holds the current preset.
    if (clipboard && !clipboard->name().empty())
        items.push_back(MenuItem::action("Show Paste Options", "doc.on.clipboard", [this, line] {
            c_.lines->showPasteAttributes(1 - line, line, c_.app().clipboardPresetIsCurrentPreset());
        }));
    if (line == 1 && !isEmptyLine(other))
        items.push_back(MenuItem::action("Stroke Guide", "arrow.up.arrow.down",
                                         [this] { c_.lines->createStrokeGuideAlert(); }));
    const auto services = c_.services();
    // With no isIpadMini service, the device does not count as one.
    const bool ipadMini = services->isIpadMini && services->isIpadMini();
    // Hiding is offered only on rhythm 2, only while it is shown, and not in the tall layout on an
    // isIpadMini device.
    if (line == 1 && !shouldHideSeq2() && !(c_.layout.mLayoutIsTall && ipadMini))
        items.push_back(
            MenuItem::action("Hide Rhythm 2", "eye.slash", [this] { updateSeqLayoutHidingSeq2(true); }));
    if (!empty)
        items.push_back(
            MenuItem::destructiveAction("Clear Rhythm", "trash", [this, line] { confirmClearRhythm(line); }));
    return menu;
}

void MainScreenMenus::turnOffStrokeGuide() {
    const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
    if (!preset) return;
    // Turns the guide off, stops rhythm 2's stroke sounds, rebuilds the metronomes, then shows a
    // 1.2 second HUD after kStrokeGuideOffHUDDelay.
    preset->turnStrokeGuideOn(false);
    if (const auto rhythm2 = preset->met1()) rhythm2->useStrokeSounds(false);
    postMetronomesNeedReInitializing();
    c_.huds->showInfoHUDwithTitle("Stroke Guide Off", "", 1.2, kStrokeGuideOffHUDDelay, false, true);
}

void MainScreenMenus::copyFromRhythm1() {
    AppData& app = c_.app();
    const Preset::Ptr preset = app.currentlyLoadedPreset();
    if (!preset) return;
    Preset::List targets{preset};
    if (const auto undo = app.currentlyLoadedPresetUndoVersion()) targets.push_back(undo);
    Preset::pasteFromPresetExcludingKeys(*preset, 0, targets, 1, {});
    app.saveMoc();
    // After the paste is saved, rhythm 2 recomputes what it contains and takes rhythm 1's zoom
    // before the metronomes rebuild.
    if (const auto rhythm2 = preset->met1()) rhythm2->updateWhatMetContains();
    preset->mirrorZoomFromMet(0, 1);
    postMetronomesNeedReInitializing();
}

void MainScreenMenus::confirmClearRhythm(std::int64_t line) {
    AlertRequest alert;
    alert.title = "Clear Rhythm " + std::to_string(line + 1);
    alert.message = "Are you sure?";
    // Only "Clear" clears the line; the cancel button does nothing.
    alert.buttons.push_back(
        AlertButton::destructive("Clear", [this, line] { c_.lines->clearMetronome(line); }));
    alert.buttons.push_back(AlertButton::cancel());
    c_.view->presentAlert(alert);
}

MenuItem MainScreenMenus::konnakolSoundsMenuForMet(std::int64_t line) {
    return MenuItem::submenu(
        "Konnakol Sounds", "speaker.wave.2",
        {MenuItem::action("Konnakol Voice", "mouth", [this, line] { applyKonnakolSounds(0, line); }),
         MenuItem::action("Hand Percussion", "hand.raised", [this, line] { applyKonnakolSounds(1, line); })});
}

// Value 0 is the konnakol voice and 1 is hand percussion, as the submenu passes them. An attached
// loader takes the change first; otherwise the rhythm lines do.
void MainScreenMenus::applyKonnakolSounds(std::int16_t value, std::int64_t line) {
    const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
    const auto rhythm = preset ? lineOf(*preset, line) : nullptr;
    if (!rhythm) return;
    rhythm->setUseKonnakolDrumValue(value);
    if (c_.loader)
        c_.loader->updateKonnakolDrumForMetronome(line, false, rhythm->useKonnakolDrumValue());
    else
        c_.lines->updateKonnakolDrumForMetronome(line, rhythm->useKonnakolDrumValue());
}

MenuDescription MainScreenMenus::libraryPaneSizeMenu() {
    // size(minimized) returns the action for one choice. The relayout runs as the completion after
    // the size is stored.
    auto size = [this](bool minimized) {
        return [this, minimized] {
            LibraryLayout::setLibraryPaneSizeMinimized(
                minimized, [this] { c_.navigation.relayoutAfterLibraryPaneSizeChange(); });
        };
    };
    return MenuItem::submenu("Library Size", "",
                             {MenuItem::action("Regular", "square.righthalf.filled", size(false)),
                              MenuItem::action("Small", "square.rightthird.inset.filled", size(true))});
}

MenuDescription MainScreenMenus::presetTitleMenu() {
    AppData& app = c_.app();
    // The save options always come first. The menu stops there for no preset, a website link, or a
    // loaded header item.
    MenuDescription menu = MenuItem::submenu("", "", saving_.saveMenuOptions());
    const Preset::Ptr preset = app.currentlyLoadedPreset();
    const SetlistSong::Ptr item = app.currentlyLoadedSetlistSong;
    if (!preset || preset->isWebsiteLink() || (item && item->isHeaderTypeForDisplay())) return menu;
    auto& items = menu.children;
    items.push_back(MenuItem::action("Practice Log", "chart.bar.xaxis",
                                     [this] { c_.navigation.showPracticeLogWithFilterType(1); }));
    if (!TKState::isShowingTranscribeView()) {
        items.push_back(MenuItem::action("Copy Preset", "doc.on.doc", [this] {
            // The tip hook is optional. The copy reads the loaded preset again at tap time.
            if (showTipAboutCopiedPreset_) showTipAboutCopiedPreset_();
            if (const auto loaded = c_.app().currentlyLoadedPreset()) c_.app().putInClipboardPreset(*loaded);
        }));
        items.push_back(
            MenuItem::action("Swap Rhythms", "arrow.up.arrow.down.square", [this] { swapSequencers(); }));
        if (preset->canBeMadeLeftie() || (item && item->isSectionHeader()))
            items.push_back(MenuItem::action("Make Lefty", "hand.raised", [this] { makeLeftie(); }));
        // Offered only when no playlist song is loaded. The playlist is created before the
        // playlist page is shown.
        if (!item)
            items.push_back(MenuItem::action("Add Auto Tempo Change", "speedometer", [this] {
                c_.library->createPlaylistWithAutoTempoChangeCalledFromSequencer(true);
                c_.navigation.showPlaylist();
            }));
    }
    items.push_back(MenuItem::action("Show Preset", "doc.text.magnifyingglass", [this] {
        c_.library->clearTagFilter();
        c_.navigation.showLibraryIfNotVisible();
        c_.showAppropriatePaneOnLibraryPage();
    }));
    // "Update Copies" needs a data context and at least two presets linked by this preset's name.
    if (const auto context = app.managedObjectContext()) {
        const auto linked = Preset::getAllLinkedPresetsWithName(preset->name(), *context);
        if (linked && linked->size() >= 2)
            items.push_back(MenuItem::action("Update Copies", "square.and.arrow.down",
                                             [this] { saving_.updateCurrentPreset(); }));
    }
    // "Load default" is left out when the preset is already the default. Delete is always the last
    // item.
    if (!preset->isDefaultPreset()) items.push_back(saving_.loadDefaultAction());
    items.push_back(MenuItem::destructiveAction("Delete", "trash", [this] { c_.library->deleteSelected(); }));
    return menu;
}

// ---------------------------------------------------------------- the quick metronome

void MainScreenMenus::showMetronomeSettings() {
    // Does nothing until the shell installs the settings page. The page calls back through these
    // handlers and gets the loaded preset, setlist and selected songs.
    const auto services = c_.services();
    if (!services->showMetronomeSettings) return;
    MetronomeSettingsHandlers handlers;
    handlers.rhythmSelected = [this](std::int64_t index, bool apply) { setMetronomeRhythmTo(index, apply); };
    handlers.isBarFaderAudible = [this] { return isBarFaderAudible(); };
    handlers.soundSelected = [this] {
        const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
        if (!preset || !preset->met0()) return;
        if (c_.loader)
            c_.loader->updateCountSoundsForMetronome(0, false, preset->met0()->sounds());
        else
            c_.lines->updateCountSoundsForMetronome(0);
    };
    handlers.editSounds = [this] { editMetronomeSoundSets(); };
    handlers.activePreset = c_.app().currentlyLoadedPreset();
    handlers.activeSetlist = c_.app().currentlyLoadedSetlist();
    handlers.selectedSetlistSongsToModify = c_.library->actionBlockSetlistSongsToModify();
    services->showMetronomeSettings(std::move(handlers));
}

void MainScreenMenus::setMetronomeRhythmTo(std::int64_t index, bool /*applyToPlaylist*/) {
    // The settings page applies a choice to selected playlist items itself.
    if (index == 1) {
        toggleBarSound();
        return;
    }
    // The faders are muted before the switch, so any index other than 1 to 5 leaves all of them
    // muted without starting playback. For example, index 3 mutes the set, then raises 10 and 12
    // to 100.
    muteMetronomeFaders();
    std::vector<std::int64_t> audible;
    switch (index) {
        case 2:
            audible = {10};
            break;
        case 3:
            audible = {10, 12};
            break;
        case 4:
            audible = {10, 14, 15};
            break;
        case 5:
            audible = {10, 11, 12, 13};
            break;
        default:
            return;
    }
    c_.lines->setMetronomeVolumesToForFaders(100, audible);
    // Starts playback only when it is stopped, so choosing a rhythm never stops it.
    if (!TKState::isPlaying()) c_.screen.transport->toggleStartStop();
}

std::int64_t MainScreenMenus::barFaderVolume() {
    const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
    const auto rhythm1 = preset ? preset->met0() : nullptr;
    // Reads 0 without a preset or a first rhythm. The volume is truncated to an integer.
    return rhythm1 ? static_cast<std::int64_t>(rhythm1->volForStickingLetter(kBarFader)) : 0;
}

bool MainScreenMenus::isBarFaderAudible() {
    return barFaderVolume() > kBarFaderAudibleAbove;
}

void MainScreenMenus::toggleBarSound() {
    // Toggles between silent and full: an audible bar fader goes to 0, otherwise to 100.
    c_.lines->setMetronomeVolumesToForFaders(isBarFaderAudible() ? 0 : 100, {kBarFader});
}

void MainScreenMenus::muteMetronomeFaders() {
    c_.lines->setMetronomeVolumesToForFaders(0, quickMetronomeFaders());
}

void MainScreenMenus::editMetronomeSoundSets() {
    c_.lines->showSoundPickerFor(0);
    DevLog::write("Edit Metdonome");
}

void MainScreenMenus::knowsAboutPolyrhythmButton() {
    // The tip is hidden whether or not a knowsAboutTip service is installed.
    c_.tips->hideToolTip();
    if (const auto services = c_.services(); services->knowsAboutTip)
        services->knowsAboutTip(kPolyrhythmButtonTip);
}

void MainScreenMenus::knowsAboutQuickMetronomeButton() {
    c_.tips->hideToolTip();
    if (const auto services = c_.services(); services->knowsAboutTip)
        services->knowsAboutTip(kQuickMetronomeButtonTip);
}

// ---------------------------------------------------------------- rhythm-wide edits

void MainScreenMenus::modifySelectedLibraryItemsWithActionDescription(const std::string& description,
                                                                      std::function<void(Preset&)> action,
                                                                      std::function<void()> finalCompletion) {
    AlertRequest alert;
    alert.title = "Update Others?";
    // Cancel comes first, then YES. YES applies the action to the preset of every selected item,
    // or of all items, then runs finalCompletion.
    alert.message = "Do you want to " + description + " for " +
                    c_.library->playlistItemsBeingModifiedByActionBlock() + "?";
    alert.buttons.push_back(AlertButton::cancel());
    alert.buttons.push_back(AlertButton::plain("YES", [this, action, finalCompletion] {
        c_.library->onPresetofAllOrSelectedSetlistSongsPerformAction(action, finalCompletion);
    }));
    c_.view->presentAlert(alert);
}

// The selected items are edited one by one; the loaded preset's flag of
// unsaved changes is the same afterwards as before.
void MainScreenMenus::whenEditedAcrossItems(const std::string& description,
                                            std::function<void(Preset&)> action,
                                            std::function<void()> after) {
    // The unsaved-changes flag is captured now and restored once the batch finishes, so editing
    // other items does not mark the loaded preset as changed.
    const bool unsaved = c_.app().unsavedChanges;
    modifySelectedLibraryItemsWithActionDescription(
        description, std::move(action), [this, unsaved, description, after] {
            // The metronomes rebuild before the caller's step runs. The flag is restored before
            // the HUD appears.
            postMetronomesNeedReInitializing();
            if (after) after();
            c_.app().unsavedChanges = unsaved;
            c_.huds->showInfoHUDwithTitle("Done", description + " applied", kRhythmWideEditHUDSeconds, true,
                                          true);
        });
}

void MainScreenMenus::makeLeftie() {
    // A section header, or edit mode with selected items, sends the edit across items. Otherwise
    // it touches only the loaded preset.
    if (c_.library->isSectionHeaderOrEditModeWithSelectedItems()) {
        whenEditedAcrossItems("Make Lefty",
                              [](Preset& preset) { preset.makeLeftieWithCompletion([](bool) {}); }, {});
        return;
    }
    if (const Preset::Ptr preset = c_.app().currentlyLoadedPreset())
        preset->makeLeftieWithCompletion([this](bool) { postMetronomesNeedReInitializing(); });
}

void MainScreenMenus::swapSequencers() {
    if (c_.library->isSectionHeaderOrEditModeWithSelectedItems()) {
        whenEditedAcrossItems(
            "Swap Rhythms",
            [](Preset& preset) {
                preset.swapSequencers();
                // Within the batch, the loaded preset's undo state is updated too, so an undo does
                // not swap the rhythms back.
                if (preset.isCurrentlyLoaded()) AppData::data().updateUndoStateOfCurrentlyLoadedPreset();
            },
            [this] { c_.lines->computeMetronomeTiming(); });
        return;
    }
    const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
    if (!preset) return;
    preset->swapSequencers();
    postMetronomesNeedReInitializing();
    c_.lines->computeMetronomeTiming();
}

// ---------------------------------------------------------------- rhythm 2 shown or hidden

bool MainScreenMenus::shouldHideSeq2() const {
    return c_.layout.mShouldHideSeq2;
}

void MainScreenMenus::updateSeqLayoutHidingSeq2(bool hide) {
    // Ignored until the generic constraints exist. The change is deferred to the main queue and
    // skipped if the state already matches.
    if (!c_.layout.didSetGenericConstraints) return;
    c_.work.async([this, hide] {
        if (c_.layout.mShouldHideSeq2 == hide) return;
        c_.layout.mShouldHideSeq2 = hide;
        const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
        // Showing an empty rhythm 2 offers the tip about editing it, if the hook is set.
        if (!hide && preset && isEmptyLine(preset->met1()) && showTipAboutEditingSeq2_)
            showTipAboutEditingSeq2_();
        c_.layout.relayout();
    });
}

void MainScreenMenus::recheckShowingOfSeq2() {
    const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
    if (!preset) return;
    const bool empty = isEmptyLine(preset->met1());
    // An empty rhythm 2 is hidden and a filled one is shown, but only when the layout disagrees
    // with that.
    if (empty != shouldHideSeq2()) updateSeqLayoutHidingSeq2(empty);
}

}  // namespace tickora
