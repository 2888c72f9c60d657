// Every entry of the main screen's polyrhythm settings menu, as the installed
// menu service builds it, walked one by one for each kind of polyrhythm: a
// two-way one, one in grid mode, a three-way one and a playlist's own copy.
// Each entry must, chosen, reach its handler, change the stored settings or
// present the sound picker.
#include "PolyrhythmViewsFixture.h"
#include "app/navigation/Coordinator.h"
#include "main/state/tests/MenuWalk.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rhythm/tools/presets/views/PolyrhythmEditing.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora::testing {
namespace {

// Installs the editing services so that `loaded` is the loaded item. It also hosts a navigation
// controller in a visible window and registers it with the coordinator, so menu entries that
// present a sound picker have somewhere to present it.
class PolyrhythmMenusTableTest : public PolyrhythmViewsFixture {
  protected:
    void SetUp() override {
        PolyrhythmViewsFixture::SetUp();
        PolyrhythmEditing::install({[this] { return loaded; }, [] {}, {}});
        navigation = std::make_shared<NavigationController>(std::make_shared<HostingController>(new QWidget()));
        window = std::make_unique<Window>();
        window->resize(800, 600);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        Coordinator::shared().setupWith(navigation);
    }
    void TearDown() override {
        // The coordinator is detached before the window is destroyed, so it holds no navigation
        // controller from a closed window.
        Coordinator::shared().setupWith(nullptr);
        window.reset();
        PolyrhythmViewsFixture::TearDown();
    }

    // The preset the walk's menu is made for, fresh for every entry.
    Preset::Ptr make(const PolyRhythmStoredSettings& settings, bool playlistCopy) {
        auto p = polyrhythm(settings);
        // Adding the preset to a new setlist through a setlist song is what makes the menu treat
        // it as a playlist's own copy.
        if (playlistCopy) {
            auto list = Setlist::createSetlistInManagedObjectContext(*view);
            auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
            item->setPreset(p);
            list->addSetlistSongsObject(item);
        }
        return p;
    }
    std::string trace() const {
        const auto settings = loaded ? loaded->polyrhythmSettings() : std::nullopt;
        // Joins the three effects an entry can have: the handler count, whether anything is
        // presented, and the two settings flags as 0/1 digits (for example "1/0/01"), or "-" when
        // there is no preset or no settings.
        return std::to_string(handled) + "/" + std::to_string(navigation->presentedViewController() != nullptr) +
               "/" + (settings ? std::to_string(settings->gridOnBaseMet) + std::to_string(settings->ratesDisplayOn)
                               : std::string("-"));
    }

    std::shared_ptr<NavigationController> navigation;
    std::unique_ptr<Window> window;
    Preset::Ptr loaded;
    int handled = 0;
};

TEST_F(PolyrhythmMenusTableTest, EveryEntryOfThePolyrhythmSettingsMenuDoesSomething) {
    // One row per kind of polyrhythm. The settings field order belongs to
    // PolyRhythmStoredSettings; the grid-mode row differs from the two-way row only in its first
    // two flags.
    const struct {
        const char* name;
        PolyRhythmStoredSettings settings;
        bool playlistCopy;
    } kinds[] = {
        {"two-way", {false, false, 4, 3, 4, 4, false}, false},
        {"two-way, visualiser on", {false, false, 4, 3, 4, 4, true}, false},
        {"grid mode", {true, true, 4, 3, 4, 4, false}, false},
        {"three-way", {false, false, 3, 4, 4, 4, false}, false},
        {"a playlist's own copy", {false, false, 4, 3, 4, 4, true}, true},
    };
    ASSERT_TRUE(MenusServices::current()->polyrhythmSettingsMenu);
    for (const auto& kind : kinds) {
        // Before each entry, the reset closes any presented sheet, lets queued UI work finish, and
        // builds a fresh preset, so one entry's changes never carry over to the next. The last
        // callback lets UI work settle after each choice.
        MenuWalk walk{[&] {
                          Coordinator::shared().dismissPresented();
                          settleMain();
                          loaded = make(kind.settings, kind.playlistCopy);
                      },
                      [this] { return trace(); },
                      {},
                      [this] { settleMain(); }};
        // Every handler raises the same counter, so reaching any handler shows up in the trace.
        // The result lists the entries that caused no effect and must be empty.
        const auto silent = walk.silentEntries([this] {
            PolyrhythmMenuHandlers handlers;
            handlers.editPolyrhythm = [this] { ++handled; };
            handlers.refreshLoadedItem = [this] { ++handled; };
            handlers.updateSounds = [this] { ++handled; };
            handlers.createTrainer = [this] { ++handled; };
            return MenusServices::current()->polyrhythmSettingsMenu(*loaded, handlers);
        });
        EXPECT_TRUE(silent.empty()) << kind.name << ": " << ::testing::PrintToString(silent);
    }
    // Closes whatever the last entry presented so TearDown starts from an empty navigation stack.
    Coordinator::shared().dismissPresented();
    settleMain();
}

}  // namespace
}  // namespace tickora::testing
