// The main screen's menus: the rhythm menus by what their line holds, the
// preset title's menu, the quick-metronome faders, rhythm 2's visibility and
// the tools button's menu.
#include "MenusFixture.h"
#include "main/state/MainMenu.h"
#include "preferences/Preferences.h"
#include "preferences/Prefs.h"

namespace tickora {
namespace {

using testing::MenusFixture;

// Matches exactly, case and spacing included, against the titles returned by titles().
bool menuHas(const MenuDescription& menu, const std::string& title) {
    const auto titles = menu.titles();
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

class MainScreenMenusTest : public MenusFixture {
  protected:
    // Menu types are looked up on the fixture's menus() holder; the rhythm menus and the title
    // menu come from this object.
    MainScreenMenus& screenMenus() { return menus().menus(); }
    // Loads a new preset named Groove. Per the rhythm menu test, rhythm 1 holds a bar of quarters
    // and rhythm 2 is empty.
    Preset::Ptr loadGroove() {
        auto groove = preset("Groove", 100);
        app().loadPreset(groove);
        return groove;
    }
    // Marks the first layout as done. Until then, hiding rhythm 2 has no effect, as the visibility
    // test shows.
    void firstLayoutDone() { model->layout().didSetGenericConstraints = true; }
};

TEST_F(MainScreenMenusTest, WithTheStrokeGuideOnRhythm2OffersOnlyToTurnItOff) {
    auto groove = loadGroove();
    groove->met1()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    groove->turnStrokeGuideOn(true);

    // With the stroke guide on, rhythm 2's menu shrinks to the single entry that turns the guide
    // off.
    const MenuDescription menu = screenMenus().sequencerMenu(1);
    EXPECT_EQ(menu.title, "Rhythm 2");
    EXPECT_EQ(menu.titles(), (std::vector<std::string>{"Turn Off Stroke Guide"}));
    EXPECT_TRUE(menuHas(screenMenus().sequencerMenu(0), "Edit Rhythm"));  // rhythm 1 is not affected

    menu.choose("Turn Off Stroke Guide");
    EXPECT_FALSE(groove->strokeGuideIsOn());
    // A single re-initialize notification is posted, so the lines are rebuilt once.
    EXPECT_EQ(timesPosted(kMetronomesNeedReInitializing), 1);
    EXPECT_FALSE(menus().huds().isShowing("Stroke Guide Off"));
    // The heads-up waits for kStrokeGuideOffHUDDelay on the main queue. Advancing the queue by
    // that much brings it up.
    mainQueue->advance(MainScreenMenus::kStrokeGuideOffHUDDelay);
    EXPECT_TRUE(menus().huds().isShowing("Stroke Guide Off"));
    // hideHUDs leaves this heads-up in place.
    menus().huds().hideHUDs();  // it stays around
    EXPECT_TRUE(menus().huds().isShowing("Stroke Guide Off"));
}

TEST_F(MainScreenMenusTest, ARhythmMenuOffersWhatItsLineCanTake) {
    auto groove = loadGroove();  // rhythm 1 a bar of quarters, rhythm 2 empty
    const MenuDescription rhythm1 = screenMenus().sequencerMenu(0);
    EXPECT_EQ(rhythm1.title, "Rhythm 1");
    for (const char* title :
         {"Edit Rhythm", "Sound Picker", "Change Volume", "Auto Counting", "Random Muting", "Clear Rhythm"})
        EXPECT_TRUE(menuHas(rhythm1, title)) << title;
    // The copy and hide entries belong to rhythm 2's menu alone.
    EXPECT_FALSE(menuHas(rhythm1, "Copy from Rhythm 1"));
    EXPECT_FALSE(menuHas(rhythm1, "Hide Rhythm 2"));

    const MenuDescription rhythm2 = screenMenus().sequencerMenu(1);
    // An empty rhythm 2 lists Edit Rhythm first and none of the entries that need notes.
    EXPECT_EQ(rhythm2.titles().front(), "Edit Rhythm");
    for (const char* title :
         {"Sound Picker", "Auto Counting", "Disable Auto Counting", "Random Muting", "Clear Rhythm"})
        EXPECT_FALSE(menuHas(rhythm2, title)) << title;
    EXPECT_TRUE(menuHas(rhythm2, "Copy from Rhythm 1"));
    EXPECT_TRUE(menuHas(rhythm2, "Stroke Guide"));
    EXPECT_TRUE(menuHas(rhythm2, "Hide Rhythm 2"));

    // The clear asks first; the mixer item goes while the mixer is open.
    rhythm1.choose("Clear Rhythm");
    // Clear asks first, in an alert where Clear comes before Cancel. The port gets "clear 0" only
    // after Clear is pressed.
    EXPECT_EQ(messages.lastAlert().title, "Clear Rhythm 1");
    EXPECT_EQ(messages.lastAlert().buttonTitles(), (std::vector<std::string>{"Clear", "Cancel"}));
    messages.press("Clear");
    EXPECT_EQ(lines.calls.back(), "clear 0");
    // With the mixer open, Change Volume is dropped from rhythm 1's menu.
    lines.mixerOn = true;
    EXPECT_FALSE(menuHas(screenMenus().sequencerMenu(0), "Change Volume"));

    // "Copy from Rhythm 1" gives rhythm 2 rhythm 1's line, in the undo copy too.
    rhythm2.choose("Copy from Rhythm 1");
    EXPECT_FALSE(groove->met1()->isEmpty());
    // The undo copy is filled as well, so it matches the preset.
    EXPECT_FALSE(app().currentlyLoadedPresetUndoVersion()->met1()->isEmpty());
    EXPECT_EQ(timesPosted(kMetronomesNeedReInitializing), 1);

    // Edit Rhythm goes through the main queue.
    rhythm1.choose("Edit Rhythm");
    // Nothing reaches the line port at once; it arrives only after settle() runs the main queue.
    EXPECT_TRUE(std::find(lines.calls.begin(), lines.calls.end(), "edit 0") == lines.calls.end());
    settle();
    EXPECT_EQ(lines.calls.back(), "edit 0");
}

TEST_F(MainScreenMenusTest, APresetThatCannotBeEditedGetsAnEmptyMenu) {
    // The only difference from Groove here is the name, and it alone yields the Editing Disabled
    // menu with no entries.
    auto link = preset("Site \u27FF", 100);
    app().loadPreset(link);
    const MenuDescription menu = screenMenus().sequencerMenu(0);
    EXPECT_EQ(menu.title, "Editing Disabled");
    EXPECT_TRUE(menu.children.empty());
}

TEST_F(MainScreenMenusTest, QuickMetronomeChoicesSetTheFadersAndStartPlaying) {
    loadGroove();
    // These six faders are set to 0 first by every quick-metronome choice.
    const std::vector<std::int64_t> muteAll{10, 11, 12, 13, 14, 15};
    struct Case {
        std::int64_t index;
        std::vector<std::int64_t> audible;
    };
    // Each case gives a menu index and the faders raised to 100 after the mute. For example, index
    // 4 mutes 10–15, then raises 10, 14 and 15, and toggles the transport once. Indices 0 and 6
    // raise nothing and do not start playback.
    for (const Case& c : {Case{2, {10}}, Case{3, {10, 12}}, Case{4, {10, 14, 15}}, Case{5, {10, 11, 12, 13}},
                          Case{0, {}}, Case{6, {}}}) {
        SCOPED_TRACE(c.index);
        // Stopped before each case, so any raise shows as exactly one toggle.
        TKState::setIsPlayingTo(false);
        lines.faders.clear();
        transport.toggles = 0;
        screenMenus().setMetronomeRhythmTo(c.index, false);
        ASSERT_FALSE(lines.faders.empty());
        EXPECT_EQ(lines.faders[0], std::make_pair(0.0, muteAll));
        if (c.audible.empty()) {
            EXPECT_EQ(lines.faders.size(), 1u);
            EXPECT_EQ(transport.toggles, 0);
        } else {
            ASSERT_EQ(lines.faders.size(), 2u);
            EXPECT_EQ(lines.faders[1], std::make_pair(100.0, c.audible));
            EXPECT_EQ(transport.toggles, 1);
        }
    }
    // Already playing: the faders change and playback goes on.
    TKState::setIsPlayingTo(true);
    transport.toggles = 0;
    screenMenus().setMetronomeRhythmTo(3, false);
    EXPECT_EQ(transport.toggles, 0);
}

// The bar sound is sticking letter 9, and 35 is the edge: 35 is silent, 36 audible.
TEST_F(MainScreenMenusTest, TheBarSoundIsAudibleAbove35AndIndex1OnlyTogglesIt) {
    auto groove = loadGroove();
    struct Case {
        double volume;
        bool audible;
        double toggledTo;
    };
    // Index 1 flips fader 9 only, with no toggle: a silent bar goes to 100, an audible one to 0.
    for (const Case c : {Case{35, false, 100}, Case{36, true, 0}, Case{0, false, 100}, Case{100, true, 0}}) {
        groove->met0()->changeVolForStickingLetter(9, c.volume);
        EXPECT_EQ(screenMenus().isBarFaderAudible(), c.audible) << c.volume;
        lines.faders.clear();
        transport.toggles = 0;
        screenMenus().setMetronomeRhythmTo(1, false);
        ASSERT_EQ(lines.faders.size(), 1u);
        EXPECT_EQ(lines.faders[0], std::make_pair(c.toggledTo, std::vector<std::int64_t>{9}));
        EXPECT_EQ(transport.toggles, 0);
    }
}

TEST_F(MainScreenMenusTest, Rhythm2IsHiddenFromItsMenuAndShownWhenItHasContent) {
    auto groove = loadGroove();
    // Before the first layout, the request to hide rhythm 2 is ignored.
    screenMenus().updateSeqLayoutHidingSeq2(true);
    settle();
    EXPECT_FALSE(screenMenus().shouldHideSeq2());  // nothing before the first layout

    firstLayoutDone();
    // Hiding from rhythm 2's menu takes effect after settle(), and the entry then leaves the menu.
    screenMenus().sequencerMenu(1).choose("Hide Rhythm 2");
    settle();
    EXPECT_TRUE(screenMenus().shouldHideSeq2());
    EXPECT_FALSE(menuHas(screenMenus().sequencerMenu(1), "Hide Rhythm 2"));

    // Shown again while still empty: the tip about editing rhythm 2.
    screenMenus().showSeq2Pushed();
    settle();
    EXPECT_FALSE(screenMenus().shouldHideSeq2());
    mainQueue->advance(ToolTips::kKeyedTipDelay);
    ASSERT_EQ(messages.tips.size(), 1u);
    EXPECT_EQ(messages.tips[0].text, "Tap to modify Rhythm 2");
    EXPECT_EQ(messages.tips[0].anchor, "invisibleMet1SeqMenuButton");

    // An empty rhythm 2 hides on a recheck, one with content shows.
    screenMenus().recheckShowingOfSeq2();
    settle();
    EXPECT_TRUE(screenMenus().shouldHideSeq2());
    groove->met1()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    screenMenus().recheckShowingOfSeq2();
    settle();
    EXPECT_FALSE(screenMenus().shouldHideSeq2());
}

TEST_F(MainScreenMenusTest, ThePresetTitleMenuOffersUpdateCopiesOnlyForLinkedNames) {
    auto groove = loadGroove();
    // Groove has no linked copies yet, so Update Copies is absent.
    EXPECT_FALSE(menuHas(screenMenus().presetTitleMenu(), "Update Copies"));
    const auto full = screenMenus().presetTitleMenu().titles();
    EXPECT_EQ(full.back(), "Delete");
    EXPECT_TRUE(menuHas(screenMenus().presetTitleMenu(), "Load Metronome Preset"));
    EXPECT_TRUE(menuHas(screenMenus().presetTitleMenu(), "Add Auto Tempo Change"));

    // Putting Groove in a playlist adds a linked copy of the same name, which brings Update Copies
    // and a destructive Delete.
    playlistOf("Gig", {groove});  // one linked copy of the same name
    EXPECT_TRUE(menuHas(screenMenus().presetTitleMenu(), "Update Copies"));
    EXPECT_TRUE(screenMenus().presetTitleMenu().findAction("Delete")->destructive);

    // A section header loaded: the save options alone.
    auto header = preset("", 100);
    header->met0()->clearMetronome();
    auto playlist = playlistOf("Sections", {header});
    loadItem(playlist, 0);
    ASSERT_TRUE(app().currentlyLoadedSetlistSong->isHeaderTypeForDisplay());
    EXPECT_EQ(screenMenus().presetTitleMenu().titles(), (std::vector<std::string>{"Load Metronome Preset"}));
}

TEST_F(MainScreenMenusTest, CopyingAPresetTeachesCopyAndPasteUntilToldNotTo) {
    loadGroove();
    // Copying names the clipboard preset "Clipboard:" plus the name, and the first time it shows
    // the teaching alert.
    screenMenus().presetTitleMenu().choose("Copy Preset");
    EXPECT_EQ(messages.lastAlert().title, "Copied");
    EXPECT_EQ(messages.lastAlert().buttonTitles(),
              (std::vector<std::string>{"Learn About Copy and Paste", "Don't Show Again", "OK"}));
    EXPECT_EQ(app().clipboardPreset()->name(), "Clipboard:Groove");
    // After Don't Show Again, the next copy shows no alert. Instead, a heads-up is up by 0.1 s and
    // gone by 0.7 s.
    messages.press("Don't Show Again");

    const auto alerts = messages.alerts.size();
    screenMenus().presetTitleMenu().choose("Copy Preset");
    EXPECT_EQ(messages.alerts.size(), alerts);
    mainQueue->advance(0.1);
    EXPECT_TRUE(menus().huds().isShowing("Preset Copied"));
    mainQueue->advance(0.6);
    EXPECT_FALSE(menus().huds().isShowing("Preset Copied"));
}

TEST_F(MainScreenMenusTest, MenuTypesMapToTheirButtons) {
    loadGroove();
    // Types 2 and 3 are the rhythm menus, and type 1 is the tools menu starting with Tuner. Type 9
    // has no menu, and type 4 has one only while a builder is installed.
    EXPECT_EQ(menus().menuForType(2)->title, "Rhythm 1");
    EXPECT_EQ(menus().menuForType(3)->title, "Rhythm 2");
    EXPECT_EQ(menus().menuForType(1)->titles().front(), "Tuner");
    EXPECT_FALSE(menus().menuForType(4));  // no polyrhythm menu without the polyrhythm tools
    EXPECT_FALSE(menus().menuForType(9));
    MenusServices services;
    services.polyrhythmSettingsMenu = [](Preset&, PolyrhythmMenuHandlers) {
        return std::optional<MenuItem>(MenuItem::submenu("Polyrhythm", "", {}));
    };
    // After a polyrhythm builder is installed, type 4 returns whatever that builder makes.
    MenusServices::install(services);
    EXPECT_EQ(menus().menuForType(4)->title, "Polyrhythm");
}

// ---------------------------------------------------------------- the tools button's menu

class MainMenuTest : public MenusFixture {};

TEST_F(MainMenuTest, ATabletsMenuHasNoScreenLockAndShowsThePlaylistCountIn) {
    auto groove = preset("Groove", 100);
    auto playlist = playlistOf("Gig", {groove});
    // Two reps show as "2 Bar" in the title and check child 2.
    playlist->updateCountInRepsTo(2);
    loadItem(playlist, 0);

    const MenuDescription menu =
        MainMenu::settingsButtonMenuWithLoadedSetlistSong(app().currentlyLoadedSetlistSong);
    // Without the phone idiom, no Screen Lock entry appears, and the menu shows inline.
    EXPECT_TRUE(menu.displayInline);
    EXPECT_EQ(menu.titles(), (std::vector<std::string>{"Tuner", "Session Timer", "Big Numbers",
                                                       "Full Screen Notation", "Playlist Count In: 2 Bar",
                                                       "Record to Audio File", "AirPlay", "Menu"}));
    const MenuItem& countIn = menu.children[4];
    // Nine children: Off, then 1 to 8 bars, so a child's index equals its bar count. Performing
    // child 3 sets 3 reps.
    ASSERT_EQ(countIn.children.size(), 9u);
    EXPECT_FALSE(countIn.displayInline);
    EXPECT_EQ(countIn.children[0].title, "Off");
    EXPECT_EQ(countIn.children[8].title, "8 bar");
    EXPECT_TRUE(countIn.children[2].checked);
    countIn.children[3].perform();
    EXPECT_EQ(playlist->countInReps(), 3);
}

TEST_F(MainMenuTest, APhoneShowsTheScreenLockByTheOrientationMask) {
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    struct Case {
        std::int64_t mask;
        const char* image;
        bool checked;
    };
    // Mask 30 gives the open-lock image unchecked; mask 2 gives the closed lock checked.
    for (const Case c : {Case{30, "lock.open.rotation", false}, Case{2, "lock.rotation", true}}) {
        prefs().orientationLockMask.set(c.mask);
        const MenuDescription menu = MainMenu::settingsButtonMenuWithLoadedSetlistSong(nullptr);
        const MenuItem* lock = menu.findAction("Screen Lock");
        ASSERT_TRUE(lock) << c.mask;
        EXPECT_EQ(lock->image, c.image);
        EXPECT_EQ(lock->checked, c.checked);
    }
}

TEST_F(MainMenuTest, ThePresetsCountInTitleAndChecks) {
    struct Case {
        std::int64_t bars;
        std::string title;
        int checked;  // -1: none
    };
    // Nine bars has no child, so the title says 9 but nothing is checked. Performing child 4
    // stores 4 in the preference.
    for (const Case& c : {Case{0, "Presets Count-In: OFF", 0}, Case{1, "Presets Count-In: 1 Bar", 1},
                          Case{9, "Presets Count-In: 9 Bar", -1}}) {
        prefs().defaultCountInBarsForPreset.set(c.bars);
        const auto countIn = MainMenu::possibleCountInMenuWithSetlistSong(nullptr);
        ASSERT_TRUE(countIn);
        EXPECT_EQ(countIn->title, c.title);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(countIn->children[i].checked, i == c.checked) << c.bars << " " << i;
    }
    MainMenu::possibleCountInMenuWithSetlistSong(nullptr)->children[4].perform();
    EXPECT_EQ(Prefs::defaultCountInBarsForPreset(), 4);
}

TEST_F(MainMenuTest, WhileTranscribingTheMenuKeepsOnlyItsGeneralItems) {
    // While the transcribe view shows, the notation, count-in and recording items are left out.
    TKState::setIsShowingTranscribeView(true);
    EXPECT_EQ(MainMenu::settingsButtonMenuWithLoadedSetlistSong(nullptr).titles(),
              (std::vector<std::string>{"Tuner", "Session Timer", "AirPlay", "Menu"}));
}

TEST_F(MainMenuTest, ItemsPostWhatTheMainScreenAnswers) {
    // Notation starts off, so choosing Full Screen Notation must turn it on.
    prefs().isFullScreenNotationOn.set(false);
    const MenuDescription menu = MainMenu::settingsButtonMenuWithLoadedSetlistSong(nullptr);
    menu.choose("Big Numbers");
    menu.choose("Record to Audio File");
    menu.choose("AirPlay");
    menu.choose("Full Screen Notation");
    // Each of the three items posts its notification once. The notation toggle also posts
    // triggerMVCmethod at least once.
    EXPECT_EQ(timesPosted("bigNumberAlpha"), 1);
    EXPECT_EQ(timesPosted("kNC_toggleRecord"), 1);
    EXPECT_EQ(timesPosted("kNC_showAirplay"), 1);
    EXPECT_TRUE(Prefs::isFullScreenNotationOn());
    EXPECT_GE(timesPosted("triggerMVCmethod"), 1);

    std::vector<std::string> pages;
    // Tuner and Menu open pages through openPageNamed, each named by its own title.
    MenusServices services;
    services.openPageNamed = [&pages](const std::string& page) { pages.push_back(page); };
    MenusServices::install(services);
    menu.choose("Tuner");
    menu.choose("Menu");
    EXPECT_EQ(pages, (std::vector<std::string>{"Tuner", "Menu"}));
}

}  // namespace
}  // namespace tickora
