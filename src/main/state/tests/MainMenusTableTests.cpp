// Every entry of every main-screen menu, walked one by one: the preset title's,
// the tools button's, both rhythm panels', the polyrhythm settings menu's
// handlers and the library-size menu, with a preset alone and with a playlist
// item loaded. Each entry must be disabled
// with a reason or, chosen, leave a trace: a page opened, a port called, an
// alert or heads-up shown, a notification posted, or the store changed. An
// entry that does none of these is a menu item that does nothing.
#include "MenuWalk.h"
#include "MenusFixture.h"
#include "main/state/MainMenu.h"
#include "main/state/MainScreenServices.h"
#include "main/state/tests/RecordingLibraryPorts.h"
#include "main/state/tests/RecordingMainPorts.h"

namespace tickora {
namespace {

using testing::MenusFixture;

// The line and library ports with every call counted, so an entry that reaches
// the rhythm panels or the library screen shows up whatever it asks of them.
struct CountingLines : RecordingRhythmLineActions {
    int calls = 0;
    void editRudimentsForMet(std::int64_t, std::int64_t) override { ++calls; }
    void changeSoundsForMet(std::int64_t) override { ++calls; }
    void swingTouchedForMet(std::int64_t) override { ++calls; }
    void displaceOrShuffleTouchedForMet(std::int64_t) override { ++calls; }
    void autoCountingTouchedForMet(std::int64_t) override { ++calls; }
    void disableAutoCountingTouchedForMet(std::int64_t) override { ++calls; }
    void transposeOrSwapTouchedForMet(std::int64_t) override { ++calls; }
    void randomMutingTouchedForMet(std::int64_t) override { ++calls; }
    void showPasteAttributes(std::int64_t, std::int64_t, bool) override { ++calls; }
    void createStrokeGuideAlert() override { ++calls; }
    void clearMetronome(std::int64_t) override { ++calls; }
    void setMetronomeToClear(std::int64_t) override { ++calls; }
    void setVolumeForMetronome(std::int64_t, std::int64_t, double) override { ++calls; }
    void setAllSoundVolumesToMaxForMetronome(std::int64_t) override { ++calls; }
    void setMetronomeVolumesToForFaders(double, const std::vector<std::int64_t>&) override { ++calls; }
    void openMixer() override { ++calls; }
    void updateKonnakolDrumForMetronome(std::int64_t, std::int64_t) override { ++calls; }
    void updateCountSoundsForMetronome(std::int64_t) override { ++calls; }
    void updateAllSoundsFromPreset(Preset&) override { ++calls; }
    void showSoundPickerFor(std::int64_t) override { ++calls; }
    void refreshLoadedItem() override { ++calls; }
};

struct CountingLibrary : RecordingLibraryMenuActions {
    int calls = 0;
    void turnOffTempoLock() override { ++calls; }
    void shareButtonTouched() override { ++calls; }
    void moreInfoTappedForPreset(Preset&) override { ++calls; }
    void editPolyrhythmForLoadedItem() override { ++calls; }
    void newPolyrhythmPlaylist() override { ++calls; }
    void onPresetofAllOrSelectedSetlistSongsPerformAction(std::function<void(Preset&)>,
                                                          std::function<void()> completion) override {
        ++calls;
        if (completion) completion();
    }
    void createPlaylistWithAutoTempoChangeCalledFromSequencer(bool) override { ++calls; }
    void clearTagFilter() override { ++calls; }
    void deleteSelected() override { ++calls; }
    void checkMoreInfoForPreset(Preset&, bool, bool) override { ++calls; }
    void showPresetsTable() override { ++calls; }
    void showSetlistTable() override { ++calls; }
};

class MainMenusTableTest : public MenusFixture {
  protected:
    void SetUp() override {
        MenusFixture::SetUp();
        menus().setLineActions(&countingLines);
        menus().setLibrary(&countingLibrary);

        MenusServices services;
        services.openPageNamed = [this](const std::string&) { ++serviceCalls; };
        services.showAutoSaveSettings = [this] { ++serviceCalls; };
        services.openHelpPage = [this](const std::string&) { ++serviceCalls; };
        services.renamePreset = [this](Preset&, std::function<void(const std::string&)>) { ++serviceCalls; };
        services.showMetronomeSettings = [this](MetronomeSettingsHandlers) { ++serviceCalls; };
        services.editPolyrhythmForLoadedItem = [this] { ++serviceCalls; };
        // The rhythm tools build the polyrhythm menu's entries; here each entry
        // stands for one of the handlers the main screen hands them, so the
        // walk finds a handler that reaches nothing.
        services.polyrhythmSettingsMenu = [](Preset&, PolyrhythmMenuHandlers h) -> std::optional<MenuItem> {
            return MenuItem::submenu("", "",
                                     {MenuItem::action("Edit Polyrhythm", "", h.editPolyrhythm),
                                      MenuItem::action("Refresh", "", h.refreshLoadedItem),
                                      MenuItem::action("Change Sounds", "", h.updateSounds),
                                      MenuItem::action("Create Trainer/Range", "", h.createTrainer)});
        };
        MenusServices::install(std::move(services));

        MainScreenServices screen;
        screen.showPracticeLogWithFilterType = [this](std::int64_t) { ++serviceCalls; };
        screen.setPasteboardString = [this](const std::string&) { ++serviceCalls; };
        screen.openWebPage = [this](const std::string&) { ++serviceCalls; };
        MainScreenServices::install(std::move(screen));

        AppDataServices data;
        data.openPage = [this](std::int64_t) { ++serviceCalls; };
        data.presentAlert = [this](const std::string&, const std::string&, std::vector<AlertChoice>) {
            ++serviceCalls;
        };
        AppDataServices::install(std::move(data));
    }

    // Everything an entry may touch, summed: any change means it did something.
    std::string trace() {
        const Preset::Ptr loaded = app().currentlyLoadedPreset();
        return std::to_string(posted.size()) + "/" + std::to_string(messages.alerts.size()) + "/" +
               std::to_string(messages.huds.size()) + "/" + std::to_string(messages.tips.size()) + "/" +
               std::to_string(countingLines.calls) + "/" + std::to_string(countingLibrary.calls) + "/" +
               std::to_string(transport.toggles) + "/" + std::to_string(serviceCalls) + "/" +
               std::to_string(view->hasChanges()) + "/" + (loaded ? loaded->name() : std::string("-")) + "/" +
               std::to_string(app().clipboardPreset() != nullptr) + "/" +
               std::to_string(model->layout().mShouldHideSeq2) + "/" + countInTitle();
    }
    static std::string countInTitle() {
        const auto countIn =
            MainMenu::possibleCountInMenuWithSetlistSong(AppData::data().currentlyLoadedSetlistSong);
        return countIn ? countIn->title : std::string();
    }

    // Walks the menu `build` makes, choosing each entry on a freshly built menu
    // and a freshly saved store, and returns the entries that did nothing.
    std::vector<std::string> silentEntries(const std::function<MenuDescription()>& build,
                                           const std::function<void()>& arrange) {
        testing::MenuWalk walk{arrange, [this] { return trace(); },
                               [this] { EXPECT_TRUE(view->save().ok()); },
                               [this] { mainQueue->advance(1.0); }};
        return walk.silentEntries([&] { return std::optional<MenuItem>(build()); });
    }

    CountingLines countingLines;
    CountingLibrary countingLibrary;
    int serviceCalls = 0;
};

TEST_F(MainMenusTableTest, EveryEntryOfEveryMenuDoesSomethingOrSaysWhyNot) {
    auto groove = preset("Groove", 100);
    groove->met1()->setDefaultValuesForMetronomeWithTimeSigTop(3, 4);  // both rhythms hold notes
    auto ballad = preset("Ballad", 70);
    auto gig = playlistOf("Gig", {groove, ballad});
    ASSERT_TRUE(view->save().ok());
    model->layout().didSetGenericConstraints = true;

    const std::vector<std::pair<std::string, std::function<void()>>> states = {
        {"a preset alone", [&] { app().loadPreset(groove); }},
        {"a playlist item", [&] { loadItem(gig, 0); }},
    };
    for (const auto& [state, arrange] : states) {
        for (std::int64_t type : {0, 1, 2, 3, 4}) {
            const auto silent = silentEntries(
                [&, type = type] {
                    auto menu = menus().menus().menuForType(type);
                    return menu ? *menu : MenuDescription{};
                },
                arrange);
            EXPECT_TRUE(silent.empty())
                << state << ", menu " << type << ": " << ::testing::PrintToString(silent);
        }
        const auto silent = silentEntries([&] { return menus().menus().libraryPaneSizeMenu(); }, arrange);
        EXPECT_TRUE(silent.empty()) << state << ", library size: " << ::testing::PrintToString(silent);
    }
}

}  // namespace
}  // namespace tickora
