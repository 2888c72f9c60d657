/*
 * Saves the loaded preset and then carries the change to its linked copies as a chain of steps:
 * copies in the same playlist, the library parent, copies in other playlists, and a final step
 * that shows a tip, a summary HUD and posts the save-completed notice. Each step either finishes
 * at once or shows an alert whose buttons call the next step. Every step's continuation is wrapped
 * by whileCurrent, so a newer save stops an older chain. The steps share countOfSiblingsWhenSaving
 * and siblingSaveHUDMessage, which updateCurrentPreset resets. The same class also builds the save
 * dialog that creates presets or playlist items, the save menu, undo, rename and loading the
 * parent.
 */
#include "main/state/PresetSaving.h"

#include "main/state/HeadsUpDisplays.h"
#include "main/state/LinkedCopies.h"
#include "main/state/PageNavigation.h"
#include "main/state/TKState.h"
#include "main/state/ToolTips.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Prefs.h"
#include "store/PlaylistItemPresets.h"
#include "ui/helpers/AlertTexts.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

namespace {

// Chooses the singular or plural noun for the HUD line; 1 gives "copy", and 0 or 3 give "copies".
std::string copiesWord(std::size_t count) {
    return count == 1 ? "copy" : "copies";
}

std::string trimmed(const std::string& text) {
    // A nullopt from the trimmer becomes an empty string, so a name made only of blanks reads as
    // no name at all.
    return PrettyName::trimWhiteSpaceFromStartAndEnd(text).value_or(std::string());
}

bool isTemplatePreset(const Preset& preset) {
    // The template preset is recognised only by its creation date being exactly the fixed template
    // timestamp, not by its name.
    return preset.dateCreated() == Date::fromTimeIntervalSince1970(Preset::kTemplatePresetSeconds);
}

}  // namespace

// Worked values: 0 gives ask, 1 gives always, and 2, 5 or -1 all give never.
PresetSaving::SiblingRule PresetSaving::samePlaylistRule(std::int64_t preference) {
    if (preference == 0) return SiblingRule::ask;
    return preference == 1 ? SiblingRule::always : SiblingRule::never;
}

// Unlike the same-playlist rule, unknown values fall to always here: 5 or -1 give always, and only
// 2 gives never.
PresetSaving::SiblingRule PresetSaving::libraryOrOtherPlaylistsRule(std::int64_t preference) {
    if (preference == 0) return SiblingRule::ask;
    return preference == 2 ? SiblingRule::never : SiblingRule::always;
}

// Both branches end with a trailing space. For example, (3, false, "with the same name in
// Playlists") yields "There are 3 linked Presets with the same name in Playlists ".
std::string PresetSaving::stringWithPresetCount(std::int64_t count, bool useOther, const std::string& tail) {
    const std::string other = useOther ? " other " : " ";
    if (count == 1) return "There is 1" + other + "linked Preset " + tail + " ";
    return "There are " + std::to_string(count) + other + "linked Presets " + tail + " ";
}

void PresetSaving::postSaveCompleted() {
    NotificationCenter::defaultCenter().post(kNC_SaveCompleted);
}

// ---------------------------------------------------------------- saving and the linked copies

void PresetSaving::updateCurrentPreset() {
    // Without a loaded preset nothing is saved and no chain or notification runs.
    const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
    if (!preset) return;
    preset->updateThingsThatMightNeedUpdating();
    // The HUD text and copy count are reset before the chain starts, so the final step reports
    // only this save.
    siblingSaveHUDMessage.clear();
    countOfSiblingsWhenSaving = 0;
    // Bumping chain_ invalidates every continuation made by an earlier save that is still waiting
    // behind an open alert.
    ++chain_;
    c_.app().updatePreset(*preset);
    c_.view->updateStaticUI();
    // A preset not created by a playlist has no same-playlist copies or parent, so it skips
    // straight to the other-playlists step.
    if (!preset->createdBySetlistValue()) {
        updatePresetsInAllOtherSetlistsSharingNameOfPreset(preset);
        return;
    }
    // A playlist copy plays at its item's tempo.
    if (const auto item = preset->songInSetlists()) {
        // The tempo sync runs in opposite directions. With a playlist loaded, the preset takes the
        // item's override tempo; otherwise the item takes the preset's tempo. This happens after
        // updatePreset, so the later steps see the synced value.
        if (c_.app().isSetlistLoaded())
            preset->setTempoValue(static_cast<std::int16_t>(item->overrideTempoValue()));
        else
            item->setOverrideTempoValue(static_cast<std::uint16_t>(preset->tempoValue()));
    }
    updatePresetsInSameSetlistAsPreset(preset);
}

PresetSaving::Continue PresetSaving::whileCurrent(Continue next) {
    // The chain number is captured when the wrapper is made. If another save has bumped chain_ by
    // the time a button fires, next is silently dropped.
    return [this, chain = chain_, next = std::move(next)] {
        if (chain == chain_) next();
    };
}

// The returned action never calls a continuation, so choosing Unlink ends the chain there: no
// later step and no final actions run.
PresetSaving::Continue PresetSaving::unlink(const Preset::Ptr& preset) {
    // Permanent: the preset is skipped by the parent and other-playlists steps from now on.
    return [this, preset] {
        // Once this flag is set, the parent and other-playlists steps return at once for this
        // preset on every later save.
        preset->setIsStandAlonePresetValue(true);
        c_.app().saveMoc();
    };
}

std::vector<AlertButton> PresetSaving::updateButtons(const std::vector<SetlistSong::Ptr>& items,
                                                     const Preset::Ptr& preset, Continue next) {
    // Each button gets its own closure with the tempo choice baked in. After updating and saving,
    // it calls next to carry on the chain.
    auto update = [this, items, preset, next](bool withTempo) {
        return [this, items, preset, next, withTempo] {
            LinkedCopies::updateItems(items, preset, withTempo);
            c_.app().saveMoc();
            next();
        };
    };
    // A second button is offered only when some item's tempo differs from the preset's. Otherwise
    // one button updates without tempo.
    if (LinkedCopies::anyTempoDiffers(items, *preset))
        return {AlertButton::plain("Update Pattern", update(false)),
                AlertButton::plain("Update Pattern & Tempo", update(true))};
    return {AlertButton::plain("Update Preset(s)", update(false))};
}

void PresetSaving::updatePresetsInSameSetlistAsPreset(const Preset::Ptr& preset) {
    // The list includes the saved preset's own item, so fewer than two entries means there is no
    // other copy to update.
    const auto items = LinkedCopies::inSamePlaylist(*preset, c_.app().currentlyLoadedSetlist());
    Continue next = whileCurrent([this, preset] { updateParentPresetOfPreset(preset); });
    if (items.size() < 2) {
        next();
        return;
    }
    // The full item count, including the preset's own item, is added. This number only decides
    // whether the final tip appears.
    countOfSiblingsWhenSaving += static_cast<std::int64_t>(items.size());
    switch (samePlaylistRule(Prefs::autoSaveSamePlaylist())) {
        case SiblingRule::ask: {
            AlertRequest alert;
            alert.title = "Update This Playlist?";
            // The own item is subtracted for the message: with 3 items it reads "There are 2 other
            // linked Presets in this Playlist with the same name ".
            alert.message = stringWithPresetCount(static_cast<std::int64_t>(items.size()) - 1, true,
                                                  "in this Playlist with the same name");
            alert.buttons = updateButtons(items, preset, next);
            // Cancel still continues the chain, so declining this group still moves on to the
            // parent step.
            alert.buttons.push_back(AlertButton::cancel("Cancel", next));
            c_.view->presentAlert(alert);
            return;
        }
        case SiblingRule::always:
            // The automatic path always updates tempo as well, unlike the ask path, where the user
            // may choose pattern only.
            LinkedCopies::updateItems(items, preset, true);
            c_.app().saveMoc();
            // The HUD count includes the saved preset's own item: 3 items add "\n3 x copies in
            // current Playlist".
            siblingSaveHUDMessage += "\n" + std::to_string(items.size()) + " x " + copiesWord(items.size()) +
                                     " in current Playlist";
            next();
            return;
        case SiblingRule::never:
            next();
            return;
    }
}

void PresetSaving::updateParentPresetOfPreset(const Preset::Ptr& preset) {
    Continue next =
        whileCurrent([this, preset] { updatePresetsInAllOtherSetlistsSharingNameOfPreset(preset); });
    const Preset::Ptr parent = LinkedCopies::parentOf(*preset);
    // The step is skipped for an unlinked preset, a preset with no parent, or a preset whose
    // parent is itself.
    if (preset->isStandAlonePresetValue() || !parent || parent == preset) {
        next();
        return;
    }
    // The parent counts as one copy for the final tip.
    ++countOfSiblingsWhenSaving;
    auto update = [this, parent, preset, next](bool withTempo) {
        return [this, parent, preset, next, withTempo] {
            parent->updateFromMasterPreset(*preset, withTempo);
            c_.app().saveMoc();
            next();
        };
    };
    switch (libraryOrOtherPlaylistsRule(Prefs::autoSavePresetLibrary())) {
        case SiblingRule::ask: {
            AlertRequest alert;
            alert.title = "Update Parent Preset?";
            alert.message =
                "There is a Preset in the Presets Library with the same name. Do you also want to update "
                "that?";
            // With equal tempos there is a single "Update Preset" button. Otherwise it is labelled
            // "Update Pattern" and a tempo variant is added.
            const bool sameTempo = parent->tempoValue() == preset->tempoValue();
            alert.buttons.push_back(
                AlertButton::plain(sameTempo ? "Update Preset" : "Update Pattern", update(false)));
            if (!sameTempo)
                alert.buttons.push_back(AlertButton::plain("Update Pattern & Tempo", update(true)));
            alert.buttons.push_back(AlertButton::plain("Unlink From Parent", unlink(preset)));
            alert.buttons.push_back(AlertButton::cancel("Cancel", next));
            c_.view->presentAlert(alert);
            return;
        }
        case SiblingRule::never:
            next();
            return;
        case SiblingRule::always:
            // Like the other automatic paths, this one copies tempo too.
            parent->updateFromMasterPreset(*preset, true);
            c_.app().saveMoc();
            siblingSaveHUDMessage += "\n1 x Library Preset";
            next();
            return;
    }
}

void PresetSaving::updatePresetsInAllOtherSetlistsSharingNameOfPreset(const Preset::Ptr& preset) {
    // Every exit of this step goes through finish, which ends the chain with the final actions.
    // When reached directly from updateCurrentPreset, it also carries that save's chain number.
    Continue finish = whileCurrent([this] { finalActionsWhenSaving(); });
    if (preset->isStandAlonePresetValue()) {
        finish();
        return;
    }
    const auto items = LinkedCopies::inOtherPlaylists(*preset);
    // Copies of the count-in preset, matched by its exact name, are never offered for update here.
    if (items.empty() || preset->name() == kCountInPresetName) {
        finish();
        return;
    }
    countOfSiblingsWhenSaving += static_cast<std::int64_t>(items.size());
    const auto ownItem = preset->songInSetlists();
    // The word "other" is used only when the preset itself sits in a playlist, giving for example
    // the title "Update other Copies".
    const std::string w = ownItem && ownItem->setlist() ? " other " : " ";
    switch (libraryOrOtherPlaylistsRule(Prefs::autoSaveOtherPlaylists())) {
        case SiblingRule::ask: {
            AlertRequest alert;
            alert.title = "Update" + w + "Copies";
            alert.message = stringWithPresetCount(static_cast<std::int64_t>(items.size()), false,
                                                  "with the same name in" + w + "Playlists");
            // The update buttons and Cancel all continue to finish, but Unlink does not, so
            // unlinking skips the final tip and HUD.
            alert.buttons = updateButtons(items, preset, finish);
            alert.buttons.push_back(AlertButton::plain("Unlink From Parent", unlink(preset)));
            alert.buttons.push_back(AlertButton::plain("Cancel", finish));
            c_.view->presentAlert(alert);
            return;
        }
        case SiblingRule::never:
            finish();
            return;
        case SiblingRule::always:
            LinkedCopies::updateItems(items, preset, true);
            c_.app().saveMoc();
            siblingSaveHUDMessage += "\n" + std::to_string(items.size()) + " x " + copiesWord(items.size()) +
                                     " in other Playlists";
            finish();
            return;
    }
}

void PresetSaving::finalActionsWhenSaving() {
    auto& defaults = UserDefaults::standardUserDefaults();
    // The tip needs at least one linked copy found by any step, and appears until the user picks
    // Show Me or the don't-tell-again button. Plain OK leaves the key unset, so it returns on a
    // later save.
    if (countOfSiblingsWhenSaving > 0 && !defaults.boolForKey(kDefault_autoUpdateSiblingsPrefs)) {
        AlertRequest tip;
        tip.title = "Did you know?";
        tip.message = "You can specify Auto-Save settings for copies in Preferences";
        tip.buttons.push_back(AlertButton::plain("OK"));
        tip.buttons.push_back(AlertButton::plain("Show Me", [this] {
            UserDefaults::standardUserDefaults().setBool(true, kDefault_autoUpdateSiblingsPrefs);
            // The settings screen opens after a short delay. The services object is looked up only
            // when the timer fires, and nothing happens if it has no handler.
            c_.work.after(kShowAutoSaveSettingsDelay, [] {
                const auto services = MenusServices::current();
                if (services->showAutoSaveSettings) services->showAutoSaveSettings();
            });
        }));
        tip.buttons.push_back(AlertButton::plain(kAlertDontTellMeAgain, [] {
            UserDefaults::standardUserDefaults().setBool(true, kDefault_autoUpdateSiblingsPrefs);
        }));
        c_.view->presentAlert(tip);
    }
    // Only the "always" branches append to the message, so the HUD appears only when something was
    // updated automatically.
    if (!siblingSaveHUDMessage.empty())
        c_.huds->showInfoHUDwithTitle("Updated", siblingSaveHUDMessage, kUpdatedHUDSeconds, false, false);
    c_.view->updateStaticUI();
    // This is the last thing in the chain, so listeners hear of the save after the alerts and HUD
    // are queued.
    postSaveCompleted();
}

// ---------------------------------------------------------------- the save dialog

void PresetSaving::saveNewPreset() {
    // On non-tablet layouts the pager is first moved to page 1; without a data context no dialog
    // is shown.
    if (!MainScreenContext::tablet()) c_.navigation.scrollToPage(1);
    const auto context = c_.app().managedObjectContext();
    if (!context) return;
    showSaveDialogWithTitle("Create New Preset", "Create New Preset based on 'Preset Template'",
                            Preset::getTemplatePresetInMoc(*context), nullptr, 0);
}

void PresetSaving::showSaveDialog() {
    showSaveDialogWithTitle("Duplicate To New Preset", "Save current settings as new Preset",
                            c_.app().currentlyLoadedPreset(), nullptr, 0);
}

// The source must still exist and be in its context. A missing target is fine, but a given target
// must also still be stored.
bool PresetSaving::stillStored(const Preset::Ptr& source, const Setlist::Ptr& target) {
    return source && source->isStillInContext() && (!target || target->isStillInContext());
}

void PresetSaving::showSaveDialogWithTitle(const std::string& title, const std::string& subtitle,
                                           const Preset::Ptr& source, const Setlist::Ptr& target,
                                           std::int64_t index) {
    // The dialog comes back after a "Whoops!" too; by then its preset or
    // playlist may have been deleted elsewhere.
    if (!source || !stillStored(source, target)) return;
    const Preset::Ptr loaded = c_.app().currentlyLoadedPreset();
    // Whether the loaded preset belongs to a playlist decides if a second "Save to Playlist"
    // button is offered.
    const bool inPlaylist = loaded && loaded->songInSetlists() != nullptr;
    // Pending derived values on the source are refreshed before its name is shown and before it
    // can be copied.
    source->updateThingsThatMightNeedUpdating();

    AlertRequest dialog;
    dialog.title = title;
    dialog.message = subtitle;
    dialog.textField =
        AlertTextField{"Enter name for preset", isTemplatePreset(*source) ? "" : source->name()};
    // With an explicit target, the single Save button already adds to that playlist, so the extra
    // choice would be redundant.
    const bool offerPlaylist = inPlaylist && !target;
    dialog.buttons.push_back({offerPlaylist ? "Save to Presets" : "Save", AlertButton::Style::Default,
                              [=, this](const std::string& typed) {
                                  // Each button passes the typed text along with every original
                                  // argument, so a Whoops can reopen the same dialog.
                                  saveDialogAction(typed, false, title, subtitle, source, target, index);
                              }});
    if (offerPlaylist)
        dialog.buttons.push_back(
            {"Save to Playlist", AlertButton::Style::Default, [=, this](const std::string& typed) {
                 saveDialogAction(typed, true, title, subtitle, source, target, index);
             }});
    dialog.buttons.push_back(AlertButton::cancel());
    c_.view->presentAlert(dialog);
}

void PresetSaving::whoops(const std::string& message, std::function<void()> again) {
    AlertRequest alert;
    alert.title = "Whoops!";
    alert.message = message;
    // The OK button runs the retry action. An empty action just closes the alert and leaves the
    // dialog shut.
    alert.buttons.push_back(AlertButton::plain("OK", std::move(again)));
    c_.view->presentAlert(alert);
}

void PresetSaving::saveDialogAction(const std::string& typed, bool toPlaylist, const std::string& title,
                                    const std::string& subtitle, const Preset::Ptr& source,
                                    const Setlist::Ptr& target, std::int64_t index) {
    // The retry action reopens the same dialog with the same source, target and index.
    auto again = [=, this] { showSaveDialogWithTitle(title, subtitle, source, target, index); };
    // The dialog stays open while the library can delete what it was opened for.
    if (!stillStored(source, target)) {
        // No retry is offered here, because reopening would fail the same check inside
        // showSaveDialogWithTitle.
        whoops(kSaveSourceDeletedMessage, {});
        return;
    }
    // A name of blanks alone is no name.
    const std::string name = trimmed(typed);
    if (name.empty()) {
        whoops("You forgot to add a name", again);
        return;
    }
    AppData& app = c_.app();
    if (toPlaylist) {
        const auto own =
            app.currentlyLoadedPreset() ? app.currentlyLoadedPreset()->songInSetlists() : nullptr;
        // Saving to the playlist skips the name-clash check. The copy goes into the loaded
        // playlist at the loaded item's index, or -1 when there is no loaded item.
        app.duplicatePreset(source, app.currentlyLoadedSetlist(), name, own ? own->songIndex() : -1, true);
        return;
    }
    const auto context = app.managedObjectContext();
    if (!context) return;
    // The library name is the trimmed and capitalised form of the raw text, falling back to the
    // plain trimmed name if that fails.
    const std::string sanitized = PrettyName::trimmedAndCapitalizedName(typed).value_or(name);
    const Preset::Ptr existing = Preset::getNonePlaylistPresetWithName(sanitized, *context);
    // A clash blocks only library saves. With a target, the copy may reuse an existing name.
    if (existing && !target) {
        const auto item = existing->songInSetlists();
        const auto playlist = item ? item->setlist() : nullptr;
        const std::string where =
            playlist ? "a Playlist named [" + playlist->name() + "]" : "the Preset Library";
        whoops("That preset name is already in use in " + where + ".\nPlease choose another name.", again);
        return;
    }
    if (target) {
        const auto item = app.duplicatePreset(source, target, name, index, true);
        // Only the playlist editor's two subtitles trigger this. The new item gets a repeat
        // override of 1 and is queued for loading before listeners are told.
        if (item && (subtitle == kSubtitleNewDefaultItem || subtitle == kSubtitleNewNestedTuplet)) {
            item->setOverrideRepeatsEnabledValue(true);
            item->setOverrideRepeatsValue(1);
            app.queuedItemToLoad = item;
            postSaveCompleted();
        }
        return;
    }
    // The new preset copies the source at the source's tempo. Its goal is then cleared and it
    // receives every tag of the current library filter, if a filter provider exists.
    const Preset::Ptr created = Preset::createNewPresetWithName(sanitized, *source, source->tempoValue(), 0);
    if (!created) return;
    created->wipeGoal();
    const auto services = c_.services();
    if (services->tagsToFilterOn)
        for (const auto& tag : services->tagsToFilterOn()) created->addPresetHasTagsObject(tag);
    // Loading the new preset makes it the current one, so a later Save updates it rather than the
    // source.
    app.loadPreset(created);
    postSaveCompleted();
}

// ---------------------------------------------------------------- the save menu and the rest

MenuItem PresetSaving::loadDefaultAction() {
    return MenuItem::action("Load Metronome Preset", "metronome", [this] {
        // The action does nothing until setDefaultPresetActions has supplied a loader.
        if (loadDefault_) loadDefault_();
    });
}

std::vector<MenuItem> PresetSaving::saveMenuOptions() {
    AppData& app = c_.app();
    const Preset::Ptr preset = app.currentlyLoadedPreset();
    if (!preset) return {};
    const SetlistSong::Ptr loadedItem = app.currentlyLoadedSetlistSong;
    auto moreInfo = MenuItem::action("More Info", "info.circle",
                                     [this, preset] { c_.library->moreInfoTappedForPreset(*preset); });
    // Website-link presets and header items get a reduced menu with no save, rename or duplicate
    // entries.
    if (preset->isWebsiteLink()) return {moreInfo, loadDefaultAction()};
    if (loadedItem && loadedItem->isHeaderTypeForDisplay()) return {loadDefaultAction()};

    std::vector<MenuItem> menu;
    const bool transcribing = TKState::isShowingTranscribeView();
    // While the transcribe view shows, a notification asks it to save, and both Undo and Duplicate
    // are left out.
    if (transcribing) {
        // The transcribe view keeps its marks itself when asked.
        NotificationCenter::defaultCenter().post(kNC_SaveCurrentVozorEdozav);
    } else if (app.unsavedChanges) {
        menu.push_back(MenuItem::inlineGroup(
            {MenuItem::action("Undo Changes", "arrow.uturn.backward", [this] { undoChanges(); })}));
    }
    if (!preset->isDefaultPreset())
        menu.push_back(MenuItem::action("Rename", "character.cursor.ibeam", [this] { renamePreset(); }));
    if (!transcribing)
        menu.push_back(MenuItem::action("Duplicate", "plus.square.on.square", [this] { showSaveDialog(); }));
    // Share is offered only when no playlist item is loaded.
    if (!loadedItem)
        menu.push_back(
            MenuItem::action("Share", "square.and.arrow.up", [this] { c_.library->shareButtonTouched(); }));

    std::vector<MenuItem> more;
    if (preset->extraInfoWebsiteURL() || preset->extraInfoYouTubeCode()) more.push_back(moreInfo);
    const auto ownItem = preset->songInSetlists();
    // Load Parent appears only when the preset's playlist item still refers to an original preset.
    if (ownItem && ownItem->originalPreset())
        more.push_back(MenuItem::action("Load Parent Preset", "chevron.up", [this] { loadParentPreset(); }));
    const auto context = app.managedObjectContext();
    // Add To Presets is offered only for a playlist preset whose name no library preset uses yet.
    if (ownItem && context && !Preset::getNonePlaylistPresetWithName(preset->name(), *context)) {
        more.push_back(MenuItem::action("Add To Presets", "square.and.arrow.down", [ownItem] {
            ownItem->createParentInPresetLibraryWithTag(nullptr);
            postSaveCompleted();
        }));
    }
    if (preset->isDefaultPreset())
        more.push_back(MenuItem::action("Reset Metronome Preset", "arrow.clockwise", [this] {
            if (resetDefault_) resetDefault_();
        }));
    // The secondary actions form one inline group, which is omitted when none of them applies.
    if (!more.empty()) menu.push_back(MenuItem::inlineGroup(std::move(more)));
    return menu;
}

void PresetSaving::undoChanges() {
    AppData& app = c_.app();
    app.undoUnsavedChangesToCurrentPreset();
    // After the undo, the main view controller, if any, re-reads the restored preset before the
    // static UI and multiplier image are refreshed.
    if (auto controller = app.mainViewControllerInstance()) controller->initializePreset();
    c_.view->updateStaticUI();
    c_.view->updateMultiplierImage();
    NotificationCenter::defaultCenter().post(kNC_UndoCompleted);
}

void PresetSaving::loadParentPreset() {
    AppData& app = c_.app();
    const Preset::Ptr preset = app.currentlyLoadedPreset();
    const auto item = preset ? preset->songInSetlists() : nullptr;
    const Preset::Ptr parent = item ? item->originalPreset() : nullptr;
    // Without a loaded preset, playlist item or parent, nothing happens.
    if (!parent) return;
    // The tempo lock is turned off first, so the parent loads with its own tempo.
    c_.library->turnOffTempoLock();
    app.loadPreset(parent);
    c_.view->updateStaticUI();
    c_.showAppropriatePaneOnLibraryPage();
}

void PresetSaving::showSaveOrUndoDialog() {
    AppData& app = c_.app();
    const Preset::Ptr preset = app.currentlyLoadedPreset();
    if (!preset) return;
    AlertRequest dialog;
    dialog.message = preset->name();
    // Save Changes runs the full linked-copy chain, not just a plain store.
    dialog.buttons.push_back(AlertButton::plain("Save Changes", [this] { updateCurrentPreset(); }));
    // Undo is offered, and the message mentions unsaved changes, only when there are changes to
    // undo.
    if (app.unsavedChanges) {
        dialog.buttons.push_back(AlertButton::plain("Undo Changes", [this] { undoChanges(); }));
        dialog.message = preset->name() + "\nhas unsaved changes.";
    }
    dialog.buttons.push_back(AlertButton::cancel(
        "Cancel", [] { NotificationCenter::defaultCenter().post(kNC_SaveDialogCancelled); }));
    c_.view->presentAlert(dialog);
}

void PresetSaving::renamePreset() {
    const Preset::Ptr preset = c_.app().currentlyLoadedPreset();
    const auto services = c_.services();
    // Rename needs both a loaded preset and a rename service; otherwise it returns quietly.
    if (!preset || !services->renamePreset) return;
    services->renamePreset(*preset, [this](const std::string& message) {
        // The service reports through the callback, and only a non-empty message is shown, as a
        // four-second HUD.
        if (!message.empty()) c_.huds->showInfoHUDwithTitle("", message, 4.0, true, false);
    });
}

void PresetSaving::showTipAboutShuffleLockWithText(const std::string& text) {
    // The tip is anchored to the view known by the identifier "shuffleLockStackView" and hides
    // after two seconds.
    c_.tips->showToolTipWithText(text, "shuffleLockStackView", kShuffleLockTipSeconds);
}

}  // namespace tickora
