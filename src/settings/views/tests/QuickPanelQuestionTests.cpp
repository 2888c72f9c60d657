// The quick metronome panel over a real store: a playlist item's preset with no
// items chosen in the library asks first, with the two answers in order, and
// the answer decides where the next choice goes.
#include "PresetToolsFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "settings/views/MetronomeSettingsView.h"

namespace tickora::testing {
namespace {

class QuickPanelQuestionTest : public PresetToolsFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        PresetToolsFixture::SetUp();
    }
};

TEST_F(QuickPanelQuestionTest, APlaylistItemsPresetIsAskedAboutWhenThePanelAppears) {
    auto list = playlist({"One", "Two"});
    const auto items = list->setlistSongs();
    std::vector<bool> wholePlaylist;
    MetronomeSettingsHandlers handlers;
    handlers.rhythmSelected = [&](std::int64_t, bool whole) { wholePlaylist.push_back(whole); };
    handlers.activePreset = items[0]->preset();
    handlers.activeSetlist = list;
    auto panel = MetronomeSettingsViewInterface::makeViewWithHandlers(std::move(handlers));

    Window window;
    window.resize(300, 344);
    window.setRootViewController(std::make_shared<NavigationController>(panel));
    window.makeKeyAndVisible();
    mainQueue->runPending();

    auto alert = uitest::topAlert(&window);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), std::optional<std::string>("Quick Metronome Settings"));
    EXPECT_EQ(alert->message(),
              std::optional<std::string>("Apply changes to whole playlist, or just this preset?"));
    EXPECT_EQ(uitest::alertButtonTitles(&window),
              (std::vector<std::string>{"Whole Playlist", "This Preset"}));
    ASSERT_TRUE(uitest::tapAlertAction("Whole Playlist", &window));
    mainQueue->runPending();
    EXPECT_EQ(panel->panel()->model().viewModel().applyToWholePlaylist(), std::optional<bool>(true));

    ASSERT_TRUE(uitest::tap(panel->panel()->rhythmButtons()[4]));  // "Triplet"
    EXPECT_EQ(wholePlaylist, std::vector<bool>{true});
    EXPECT_EQ(items[1]->preset()->met0()->volForStickingLetter(14), 100);
}

}  // namespace
}  // namespace tickora::testing
