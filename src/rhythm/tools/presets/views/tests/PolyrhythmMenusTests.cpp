// The main screen's polyrhythm settings menu and its sound picker.
#include "PolyrhythmViewsFixture.h"
#include "rhythm/tools/presets/views/PolyrhythmEditing.h"
#include "rhythm/tools/presets/views/PolyrhythmMenus.h"
#include "rhythm/tools/presets/views/PolyrhythmView.h"
#include "sounds/views/MultiItemSoundPickerView.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora::testing {
namespace {

// Builds the menu directly from PolyrhythmMenus with counters for three handlers. updateSounds is
// left unset, so choosing "Change Sounds" raises no counter here.
class PolyrhythmMenusTest : public PolyrhythmViewsFixture {
  protected:
    MenuItem menuFor(const Preset::Ptr& p) {
        PolyrhythmMenuHandlers handlers;
        handlers.editPolyrhythm = [this] { ++edits; };
        handlers.refreshLoadedItem = [this] { ++refreshes; };
        handlers.createTrainer = [this] { ++trainers; };
        return PolyrhythmMenus::polyrhythmSettingsMenuWithPreset(p, handlers);
    }
    int edits = 0, refreshes = 0, trainers = 0;
};

// The entry titles depend on the stored settings, and the last entry is always shown inline.
// back() needs at least one child, which every listed case has.
TEST_F(PolyrhythmMenusTest, EntriesFollowTheStoredSettings) {
    using Titles = std::vector<std::string>;
    const struct {
        PolyRhythmStoredSettings settings;
        Titles titles;
    } cases[] = {
        // Three-way: no trainer and no grid.
        {{false, false, 3, 4, 4, 4, false}, Titles{"Edit Polyrhythm", "Change Sounds", "Visualizer"}},
        {{false, false, 4, 3, 4, 4, true},
         Titles{"Edit Polyrhythm", "Create Trainer/Range", "Change Sounds", "Grid", "Visualizer"}},
        // Grid mode hides the visualiser.
        {{true, true, 4, 3, 4, 4, false},
         Titles{"Edit Polyrhythm", "Create Trainer/Range", "Change Sounds", "Grid"}},
    };
    for (const auto& c : cases) {
        const MenuItem menu = menuFor(polyrhythm(c.settings));
        EXPECT_EQ(menu.titles(), c.titles);
        EXPECT_TRUE(menu.children.back().displayInline);
    }
    // A preset without polyrhythm settings still offers the edit entry, and only that.
    EXPECT_EQ(menuFor(preset("Not a polyrhythm")).titles(), Titles{"Edit Polyrhythm"});
}

TEST_F(PolyrhythmMenusTest, HandlersChangeOnlyWhatTheySay) {
    auto p = polyrhythm({false, false, 4, 3, 4, 4, false});
    MenuItem menu = menuFor(p);
    // A MenuItem is built at one moment, so the checked state is read before choosing and again
    // from a rebuilt menu afterwards.
    EXPECT_FALSE(menu.findAction("Grid")->checked);
    ASSERT_TRUE(menu.choose("Grid"));
    EXPECT_TRUE(p->polyrhythmSettings()->gridOnBaseMet);
    EXPECT_FALSE(p->polyrhythmSettings()->gridOnPolyMet) << "the poly line's flag is left alone";
    // Choosing Grid sets only the base line's flag, regenerates that line with 12 notes, and asks
    // once for the loaded item to be refreshed.
    EXPECT_EQ(p->met0()->getNumberOfNotesInPattern(), 12) << "regenerated on the grid";
    EXPECT_EQ(refreshes, 1);
    menu = menuFor(p);
    EXPECT_TRUE(menu.findAction("Grid")->checked);
    // Once grid mode is on, the rebuilt menu no longer has a Visualizer entry.
    EXPECT_EQ(menu.findAction("Visualizer"), nullptr);

    // These are chosen from the rebuilt menu; each reaches its handler exactly once.
    ASSERT_TRUE(menu.choose("Edit Polyrhythm"));
    ASSERT_TRUE(menu.choose("Create Trainer/Range"));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(trainers, 1);

    // The visualiser switches with the rest of the playlist.
    auto list = Setlist::createSetlistInManagedObjectContext(*view);
    std::vector<Preset::Ptr> copies;
    for (int i = 0; i < 2; ++i) {
        auto copy = polyrhythm({false, false, 4, 3, 4, 4, false});
        auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
        item->setPreset(copy);
        list->addSetlistSongsObject(item);
        copies.push_back(copy);
    }
    const MenuItem itemMenu = menuFor(copies[0]);
    EXPECT_EQ(itemMenu.findAction("Create Trainer/Range"), nullptr) << "a playlist's own copy";
    ASSERT_TRUE(itemMenu.choose("Visualizer"));
    EXPECT_TRUE(copies[1]->polyrhythmSettings()->ratesDisplayOn);
}

TEST_F(PolyrhythmMenusTest, ThePickerLabelsEachRateByItsCircledNumber) {
    auto threeWay = polyrhythm({false, false, 3, 4, 4, 4, false});
    int updates = 0;
    // A three-way preset gives three items. The third item sets letter 10 on met0 and the second
    // sets letter 3 on met1. Each action also calls the update callback, so two actions give two
    // updates.
    auto items = PolyrhythmMenus::soundPickerItems(threeWay, [&] { ++updates; });
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].labelText, "③");
    EXPECT_EQ(items[1].labelText, "④");
    EXPECT_EQ(items[2].labelText, "④");
    EXPECT_EQ(items[2].initialSystemIndex, threeWay->met0()->soundIndexForStickingLetter(10));
    items[2].action(catalogue.catalogueSoundWithSystemIndex(20));
    EXPECT_EQ(threeWay->met0()->soundIndexForStickingLetter(10), 20);
    items[1].action(catalogue.catalogueSoundWithSystemIndex(21));
    EXPECT_EQ(threeWay->met1()->soundIndexForStickingLetter(3), 21);
    EXPECT_EQ(updates, 2);

    // With a rate of 51 there is no circled symbol, so the label is empty; such a preset yields
    // two items.
    auto wide = polyrhythm({false, false, 51, 3, 51, 4, false});
    const auto two = PolyrhythmMenus::soundPickerItems(wide, {});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FALSE(two[0].labelText) << "no symbol beyond 50";

    // The picker as drawn.
    sounds::MultiItemSoundPickerView picker(PolyrhythmMenus::soundPickerItems(threeWay, {}), catalogue);
    picker.resize(400, 320);
    picker.show();
    settleMain();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(inside(picker.row(i), &picker));
        if (i > 0) {
            EXPECT_FALSE(rectIn(picker.row(i), &picker).intersects(rectIn(picker.row(i - 1), &picker)));
        }
    }
    EXPECT_TRUE(uitest::saveScreenshot(&picker, uitest::screenshotPath("polyrhythm-sound-picker.png")));
}

TEST_F(PolyrhythmMenusTest, EditingTheLoadedItemUpdatesItInPlaceThroughTheLibrarysDefaultAnswer) {
    auto loaded = polyrhythm({false, false, 4, 3, 4, 4, true});
    // The loaded item comes from `loaded`, and refreshes are counted, so the menu for it must
    // exist.
    PolyrhythmEditing::install({[&] { return loaded; }, [this] { ++refreshes; }, {}});
    ASSERT_TRUE(MenusServices::current()->polyrhythmSettingsMenu);
    EXPECT_TRUE(MenusServices::current()->polyrhythmSettingsMenu(*loaded, {}).has_value());

    // Editing opens the generator for the loaded preset. Choosing rate 5 and tapping the button
    // updates the same preset: the poly line gets 5 notes, the visualiser flag and the name are
    // kept, and one refresh is requested.
    auto screen = PolyrhythmEditing::editPolyrhythmForPreset(loaded, [this] { ++refreshes; }, {});
    PolyrhythmView* generator = PolyrhythmViewInterface::generatorIn(screen);
    ASSERT_NE(generator, nullptr);
    generator->viewModel().setPolyRate(5);
    ASSERT_TRUE(uitest::tap(generator->createButton()));
    EXPECT_EQ(loaded->polyrhythmSettings()->polyRate, 5);
    EXPECT_EQ(loaded->met1()->getNumberOfNotesInPattern(), 5);
    EXPECT_TRUE(loaded->polyrhythmSettings()->ratesDisplayOn) << "Update keeps the visualiser";
    EXPECT_EQ(loaded->name(), "Poly");
    EXPECT_EQ(refreshes, 1);

    // A library screen that leaves the entry alone answers with the installed generator.
    int opened = 0;
    // Copies the installed services, overrides only the loaded-item editor, and reinstalls them.
    // The detached library actions must then call that override.
    MenusServices services = *MenusServices::current();
    services.editPolyrhythmForLoadedItem = [&] { ++opened; };
    MenusServices::install(services);
    DetachedLibraryMenuActions library;
    library.editPolyrhythmForLoadedItem();
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace tickora::testing
