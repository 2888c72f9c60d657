// Saving the loaded preset and walking its linked copies (same playlist, the
// library parent, other playlists) under each preference, names that hold
// pattern characters, undo, the save dialog and the save menu.
#include <filesystem>
#include "MenusFixture.h"

#include "main/state/LinkedCopies.h"
#include "main/state/NotationPDF.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"

namespace tickora {
namespace {

using testing::MenusFixture;

// Adds helpers to MenusFixture. One sets the three linked-copy preferences from raw numbers, so
// tests can pass values outside the enum such as 5 and -1. The others edit the loaded preset and
// check whether a preset carries that edit.
class PresetSavingTest : public MenusFixture {
  protected:
    PresetSaving& saving() { return menus().saving(); }
    void siblingPreferences(std::int64_t same, std::int64_t library, std::int64_t others) {
        prefs().autoSaveSamePlaylist.set(static_cast<AutoSaveSiblingType>(same));
        prefs().autoSavePresetLibrary.set(static_cast<AutoSaveSiblingType>(library));
        prefs().autoSaveOtherPlaylists.set(static_cast<AutoSaveSiblingType>(others));
    }
    // The edit every save below carries: rhythm 1 in 3/4 and a note.
    void editLoadedPreset() {
        auto loaded = app().currentlyLoadedPreset();
        loaded->met0()->setDefaultValuesForMetronomeWithTimeSigTop(3, 4);
        loaded->setNotes("edited");
        app().unsavedChanges = true;
    }
    // Checks both parts of the edit, the note and the 3 of 3/4, so a copy that got only one of
    // them does not pass.
    static bool carriesEdit(const Preset::Ptr& preset) {
        return preset->notes() == "edited" && preset->met0()->timeSignatureTopValue() == 3;
    }
};

// With no parent to ask about, only the same-playlist rule (1, always) applies: both items take
// the edit without a question, the count is 2 and the Updated HUD names the copies.
TEST_F(PresetSavingTest, SamePlaylistAlwaysUpdatesBothItemsAndSaysSoInTheUpdatedDisplay) {
    auto source = preset("Groove", 100);
    auto playlist = playlistOf("Gig", {source, source});
    source->setName("Not A Parent");  // no library parent of that name remains
    siblingPreferences(1, 2, 2);
    loadItem(playlist, 0);
    editLoadedPreset();

    saving().updateCurrentPreset();

    const auto items = playlist->setlistSongs();
    EXPECT_TRUE(carriesEdit(items[0]->preset()));
    EXPECT_TRUE(carriesEdit(items[1]->preset()));
    EXPECT_EQ(saving().countOfSiblingsWhenSaving, 2);
    EXPECT_EQ(saving().siblingSaveHUDMessage, "\n2 x copies in current Playlist");
    ASSERT_EQ(menus().huds().onScreen().size(), 1u);
    EXPECT_EQ(menus().huds().onScreen()[0].request.title, "Updated");
    // The HUD stays up for kUpdatedHUDSeconds and is gone once the queue has advanced that far.
    mainQueue->advance(PresetSaving::kUpdatedHUDSeconds);
    EXPECT_TRUE(menus().huds().onScreen().empty());
    EXPECT_FALSE(app().unsavedChanges);
    EXPECT_EQ(timesPosted(kNC_SaveCompleted), 1);
    // Copies were met and the tip about the auto-save settings was never dismissed.
    ASSERT_EQ(messages.alerts.size(), 1u);
    EXPECT_EQ(messages.lastAlert().title, "Did you know?");
    EXPECT_EQ(messages.lastAlert().buttonTitles(),
              (std::vector<std::string>{"OK", "Show Me", "Don't Tell Me Again"}));
    // Dismissing the tip for good stores kDefault_autoUpdateSiblingsPrefs as true.
    messages.press("Don't Tell Me Again");
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kDefault_autoUpdateSiblingsPrefs));
}

// All three rules are ask (0). The library preset of the same name raises the first question.
// Unlinking makes the loaded preset stand-alone and stops the chain there, so the copy in Other
// Gig is never asked about and kNC_SaveCompleted is not posted.
TEST_F(PresetSavingTest, UnlinkFromParentEndsTheChainWithoutFinishingTheSave) {
    auto parent = preset("Ballad", 90);
    auto playlist = playlistOf("Gig", {parent});
    playlistOf("Other Gig", {parent});
    siblingPreferences(0, 0, 0);
    loadItem(playlist, 0);
    auto loaded = app().currentlyLoadedPreset();
    playlist->setlistSongs()[0]->setOverrideTempoValue(120);
    editLoadedPreset();

    saving().updateCurrentPreset();

    ASSERT_EQ(messages.alerts.size(), 1u);
    EXPECT_EQ(messages.lastAlert().title, "Update Parent Preset?");
    EXPECT_EQ(
        messages.lastAlert().message,
        "There is a Preset in the Presets Library with the same name. Do you also want to update that?");
    // The tempi differ (120 against 90), so pattern and tempo are offered apart.
    EXPECT_EQ(messages.lastAlert().buttonTitles(),
              (std::vector<std::string>{"Update Pattern", "Update Pattern & Tempo", "Unlink From Parent",
                                        "Cancel"}));
    messages.press("Unlink From Parent");

    EXPECT_TRUE(loaded->isStandAlonePresetValue());
    EXPECT_FALSE(carriesEdit(parent));
    EXPECT_EQ(messages.alerts.size(), 1u);  // no other-playlists step, no tip
    EXPECT_EQ(timesPosted(kNC_SaveCompleted), 0);

    // Unlinked for good: the next save meets no parent and no other playlist.
    saving().updateCurrentPreset();
    EXPECT_EQ(messages.alerts.size(), 1u);
    EXPECT_EQ(saving().countOfSiblingsWhenSaving, 0);
    EXPECT_EQ(timesPosted(kNC_SaveCompleted), 1);
}

// 0, 1 and 2 map to ask, always and never for every group. Any other value, such as 5 or -1, falls
// back to never for the same playlist but to always for the library or other playlists.
TEST_F(PresetSavingTest, EachGroupReadsItsPreferenceWithItsOwnFallback) {
    using Rule = PresetSaving::SiblingRule;
    struct Case {
        std::int64_t preference;
        Rule samePlaylist;
        Rule libraryOrOthers;
    };
    for (const Case c : {Case{0, Rule::ask, Rule::ask}, Case{1, Rule::always, Rule::always},
                         Case{2, Rule::never, Rule::never}, Case{5, Rule::never, Rule::always},
                         Case{-1, Rule::never, Rule::always}}) {
        EXPECT_EQ(PresetSaving::samePlaylistRule(c.preference), c.samePlaylist) << c.preference;
        EXPECT_EQ(PresetSaving::libraryOrOtherPlaylistsRule(c.preference), c.libraryOrOthers) << c.preference;
    }
}

// With rules 5, 5 and 2, the second item in the playlist is left alone (never), the library parent
// is updated (always) together with the item's override tempo of 130, and other playlists are not
// touched.
TEST_F(PresetSavingTest, FiveMeansNeverForTheSamePlaylistAndAlwaysForTheLibrary) {
    auto parent = preset("Shuffle", 100);
    auto playlist = playlistOf("Gig", {parent, parent});
    siblingPreferences(5, 5, 2);
    loadItem(playlist, 0);
    playlist->setlistSongs()[0]->setOverrideTempoValue(130);
    editLoadedPreset();

    saving().updateCurrentPreset();

    EXPECT_FALSE(carriesEdit(playlist->setlistSongs()[1]->preset()));
    EXPECT_TRUE(carriesEdit(parent));
    EXPECT_EQ(parent->tempoValue(), 130);  // always updates the parent with the tempo
    EXPECT_EQ(saving().siblingSaveHUDMessage, "\n1 x Library Preset");
    EXPECT_EQ(saving().countOfSiblingsWhenSaving, 3);
}

// Each name holds a character that acts as a wildcard in glob or SQL LIKE patterns, paired with a
// name such a pattern would also match; only the copy with exactly the same name may take the
// edit.
TEST_F(PresetSavingTest, PatternCharactersInANameReachOnlyCopiesOfExactlyThatName) {
    for (const std::string name : {"Intro*", "Intro?", "Intro%", "Intro_"}) {
        SCOPED_TRACE(name);
        auto saved = preset(name, 100);
        auto lookalike = preset(name == "Intro*" ? "Intro 2" : "IntroX", 100);
        auto copies = playlistOf("Set " + name, {saved, lookalike});
        // Only other playlists are set to always (1), so the count text names a single copy in
        // other playlists.
        siblingPreferences(2, 2, 1);
        app().loadPreset(saved);
        editLoadedPreset();

        saving().updateCurrentPreset();

        const auto items = copies->setlistSongs();
        EXPECT_TRUE(carriesEdit(items[0]->preset()));
        EXPECT_FALSE(carriesEdit(items[1]->preset()));
        EXPECT_FALSE(carriesEdit(lookalike));
        EXPECT_EQ(saving().siblingSaveHUDMessage, "\n1 x copy in other Playlists");
        EXPECT_EQ(LinkedCopies::inOtherPlaylists(*saved).size(), 1u);
    }
}

// The copies' override tempo equals the parent's 100, so no separate tempo option is offered.
// Cancel is the default button, and cancelling still posts kNC_SaveCompleted and then shows the
// tip.
TEST_F(PresetSavingTest, OtherPlaylistsAskWithTheirCountAndTheCancelFinishesTheSave) {
    auto parent = preset("Waltz", 100);
    for (const auto& playlist : {playlistOf("A", {parent}), playlistOf("B", {parent})})
        playlist->setlistSongs()[0]->setOverrideTempoValue(100);
    siblingPreferences(0, 0, 0);
    app().loadPreset(parent);
    editLoadedPreset();

    saving().updateCurrentPreset();

    ASSERT_EQ(messages.alerts.size(), 1u);
    EXPECT_EQ(messages.lastAlert().title, "Update Copies");
    EXPECT_EQ(messages.lastAlert().message, "There are 2 linked Presets with the same name in Playlists ");
    EXPECT_EQ(messages.lastAlert().buttonTitles(),
              (std::vector<std::string>{"Update Preset(s)", "Unlink From Parent", "Cancel"}));
    EXPECT_EQ(messages.lastAlert().button("Cancel")->style, AlertButton::Style::Default);
    messages.press("Cancel");
    EXPECT_EQ(timesPosted(kNC_SaveCompleted), 1);
    EXPECT_EQ(messages.lastAlert().title, "Did you know?");
}

// Passing true adds "other", and the count chooses between "is … Preset" and "are … Presets"; both
// texts end with a space.
TEST_F(PresetSavingTest, TheCountTextsNameOneOrManyCopies) {
    EXPECT_EQ(PresetSaving::stringWithPresetCount(1, true, "in this Playlist with the same name"),
              "There is 1 other linked Preset in this Playlist with the same name ");
    EXPECT_EQ(PresetSaving::stringWithPresetCount(3, false, "with the same name in other Playlists"),
              "There are 3 linked Presets with the same name in other Playlists ");
}

// Undo returns to the last load, or after a save to the saved state: the saved 3/4 is restored
// over a later 5/4 edit, and the name is unchanged.
TEST_F(PresetSavingTest, UndoRestoresTheStateOfTheLastLoadOrSave) {
    auto groove = preset("Groove", 100);
    app().loadPreset(groove);
    editLoadedPreset();
    saving().undoChanges();
    EXPECT_EQ(groove->met0()->timeSignatureTopValue(), 4);
    EXPECT_FALSE(app().unsavedChanges);
    EXPECT_EQ(timesPosted(kNC_UndoCompleted), 1);

    editLoadedPreset();
    saving().updateCurrentPreset();
    groove->met0()->setDefaultValuesForMetronomeWithTimeSigTop(5, 4);
    saving().undoChanges();
    EXPECT_EQ(groove->met0()->timeSignatureTopValue(), 3);
    EXPECT_EQ(groove->name(), "Groove");
}

TEST_F(PresetSavingTest, TheSaveDialogInsistsOnANewNameBeforeMakingAPreset) {
    auto groove = preset("Groove", 100);
    app().loadPreset(groove);

    saving().showSaveDialog();
    ASSERT_EQ(messages.alerts.size(), 1u);
    EXPECT_EQ(messages.lastAlert().title, "Duplicate To New Preset");
    ASSERT_TRUE(messages.lastAlert().textField);
    EXPECT_EQ(messages.lastAlert().textField->text, "Groove");
    EXPECT_EQ(messages.lastAlert().textField->placeholder, "Enter name for preset");
    EXPECT_EQ(messages.lastAlert().buttonTitles(), (std::vector<std::string>{"Save", "Cancel"}));

    struct Case {
        std::string typed;
        std::string message;
    };
    // A blank name and a name that matches an existing one once trimmed both raise Whoops!, and
    // its OK reopens the dialog.
    for (const Case& c : {Case{"   ", "You forgot to add a name"},
                          Case{" Groove ",
                               "That preset name is already in use in the Preset Library.\nPlease choose "
                               "another name."}}) {
        messages.press("Save", c.typed);
        EXPECT_EQ(messages.lastAlert().title, "Whoops!") << c.typed;
        EXPECT_EQ(messages.lastAlert().message, c.message);
        messages.press("OK");  // the dialog again
        EXPECT_EQ(messages.lastAlert().title, "Duplicate To New Preset");
    }
    EXPECT_EQ(timesPosted(kNC_SaveCompleted), 0);

    // A new name creates and loads a separate preset that is not marked as made by a playlist.
    messages.press("Save", "Groove Two");
    auto created = app().currentlyLoadedPreset();
    EXPECT_EQ(created->name(), "Groove Two");
    EXPECT_NE(created, groove);
    EXPECT_FALSE(created->createdBySetlistValue());
    EXPECT_EQ(timesPosted(kNC_SaveCompleted), 1);

    saving().saveNewPreset();
    EXPECT_EQ(messages.lastAlert().title, "Create New Preset");
    EXPECT_EQ(messages.lastAlert().textField->text, "");  // the template preset's name is not offered
}

// The dialog and its "Whoops!" stay open while the library can delete the
// preset they were opened for: saving then says so and makes nothing, and
// the "Whoops!" does not bring the dialog back.
TEST_F(PresetSavingTest, TheSaveDialogOfAPresetDeletedMeanwhileSavesNothing) {
    // If the preset is deleted while Whoops! is open, its OK shows nothing more. If it is deleted
    // while the dialog is open, Save shows kSaveSourceDeletedMessage, creates no preset of the
    // typed name and posts no completion.
    auto groove = preset("Groove", 100);
    app().loadPreset(groove);
    saving().showSaveDialog();
    messages.press("Save", "  ");
    ASSERT_EQ(messages.lastAlert().title, "Whoops!");
    view->deleteObject(groove);
    const std::size_t shown = messages.alerts.size();
    messages.press("OK");
    EXPECT_EQ(messages.alerts.size(), shown);

    auto other = preset("Other", 90);
    app().loadPreset(other);
    saving().showSaveDialog();
    view->deleteObject(other);
    messages.press("Save", "Other Two");
    EXPECT_EQ(messages.lastAlert().message, kSaveSourceDeletedMessage);
    EXPECT_EQ(Preset::getNonePlaylistPresetWithName("Other Two", *view), nullptr);
    EXPECT_EQ(timesPosted(kNC_SaveCompleted), 0);
}

// A playlist item's dialog offers both destinations; saving to the playlist appends a second item
// and loads the new stand-alone preset.
TEST_F(PresetSavingTest, APlaylistItemsDialogOffersBothDestinations) {
    auto groove = preset("Groove", 100);
    auto playlist = playlistOf("Gig", {groove});
    loadItem(playlist, 0);
    saving().showSaveDialog();
    EXPECT_EQ(messages.lastAlert().buttonTitles(),
              (std::vector<std::string>{"Save to Presets", "Save to Playlist", "Cancel"}));
    messages.press("Save to Playlist", "Groove B");
    ASSERT_EQ(playlist->setlistSongs().size(), 2u);
    EXPECT_EQ(app().currentlyLoadedPreset()->name(), "Groove B");
    EXPECT_TRUE(app().currentlyLoadedPreset()->isStandAlonePresetValue());
}

TEST_F(PresetSavingTest, TheSaveMenuFollowsWhatIsLoaded) {
    // Builds the menu from saveMenuOptions on each call, so its titles follow the current load.
    auto titles = [this] { return MenuItem::submenu("", "", saving().saveMenuOptions()).titles(); };
    auto has = [](const std::vector<std::string>& list, const std::string& title) {
        return std::find(list.begin(), list.end(), title) != list.end();
    };

    // With the default preset loaded there is nothing to rename or undo, but reset and share are
    // offered.
    app().loadDefaultPreset();
    auto menu = titles();
    EXPECT_FALSE(has(menu, "Rename"));
    EXPECT_TRUE(has(menu, "Reset Metronome Preset"));
    EXPECT_TRUE(has(menu, "Share"));
    EXPECT_FALSE(has(menu, "Undo Changes"));

    // The library preset is renamed, so no library preset shares the item's name and Add To
    // Presets appears; the unsaved changes put Undo Changes first.
    auto groove = preset("Groove", 100);
    auto playlist = playlistOf("Gig", {groove});
    groove->setName("Renamed In The Library");
    loadItem(playlist, 0);
    app().unsavedChanges = true;
    menu = titles();
    EXPECT_EQ(menu.front(), "Undo Changes");
    EXPECT_TRUE(has(menu, "Rename"));
    EXPECT_TRUE(has(menu, "Load Parent Preset"));
    EXPECT_TRUE(has(menu, "Add To Presets"));  // no library preset has the item's name now
    EXPECT_FALSE(has(menu, "Share"));
    EXPECT_FALSE(has(menu, "Reset Metronome Preset"));

    // Choosing Add To Presets saves once; a library preset then has the name, so the option
    // disappears.
    MenuItem::submenu("", "", saving().saveMenuOptions()).choose("Add To Presets");
    EXPECT_EQ(timesPosted(kNC_SaveCompleted), 1);
    EXPECT_FALSE(has(titles(), "Add To Presets"));
}

TEST_F(PresetSavingTest, TheStoreOperationsBehindSavingKeepTheirTargetsIdentity) {
    auto groove = preset("Groove", 100);
    auto target = preset("Target", 140);
    app().loadPreset(groove);
    editLoadedPreset();

    // Overwriting copies the loaded preset's pattern (3/4) into the target but keeps the target's
    // own name, tempo and notes.
    app().overwritePreset(*target);
    EXPECT_EQ(target->name(), "Target");
    EXPECT_EQ(target->tempoValue(), 140);
    EXPECT_EQ(target->notes(), "");  // notes are the target's own
    EXPECT_EQ(target->met0()->timeSignatureTopValue(), 3);

    // Returns true and clears the unsaved changes only when given the loaded preset.
    EXPECT_FALSE(app().updateUndoIfLoadedPresetIs(*target));
    EXPECT_TRUE(app().unsavedChanges);
    EXPECT_TRUE(app().updateUndoIfLoadedPresetIs(*groove));
    EXPECT_FALSE(app().unsavedChanges);

    // Returns true only when the list holds the loaded preset; kMetronomesNeedReInitializing is
    // posted once across both calls.
    EXPECT_FALSE(app().updateIfLoadedPresetContainedIn({target}));
    EXPECT_TRUE(app().updateIfLoadedPresetContainedIn({target, groove}));
    EXPECT_EQ(timesPosted(kMetronomesNeedReInitializing), 1);
}

TEST_F(PresetSavingTest, APdfIsKeptUnderItsNameInTheApplicationsFolderOnly) {
    const Data pdf{'%', 'P', 'D', 'F'};
    // The file takes the given name plus .pdf inside the application support folder and holds the
    // data unchanged.
    const std::string path = NotationPDF::savePDF(pdf, "Setlist");
    EXPECT_EQ(path, (Paths::applicationSupport() / "Setlist.pdf").string());
    EXPECT_EQ(std::filesystem::file_size(path), pdf.size());
    // Names with a separator or a parent step are refused with an empty path, and nothing is
    // written at the root.
    for (const std::string name : {"../Setlist", "a/b", "/etc/x"})
        EXPECT_EQ(NotationPDF::savePDF(pdf, name), "") << name;
    EXPECT_FALSE(std::filesystem::exists(Paths::root() / "Setlist.pdf"));
}

}  // namespace
}  // namespace tickora
