// The ready-made shortcuts, one table published two ways: run as the "Action"
// intent would, and written into the desktop entry as its actions.
#include "ShellFixture.h"
#include "app/shell/SystemIntents.h"
#include "main/state/RemoteDeviceAction.h"
#include "platform/NotificationCenter.h"

namespace tickora::testing {
namespace {

using ShortcutsTest = ShellFixture;

// The observer records each kNC_Action's action number, or -1 when the key is missing or not an
// integer. run(i) returns whether entry i has an action, so an entry without one posts nothing and
// returns false.
TEST_F(ShortcutsTest, EachShortcutRunsItsActionAndTheTempoOneWaitsForATempo) {
    std::vector<std::int64_t> actions;
    auto observer = observe(
        kNC_Action, [&](const Notification& n) { actions.push_back(n.userInfo[kNC_ActionKey].toInt(-1)); });
    const auto& shortcuts = TickoraShortcuts::appShortcuts();
    ASSERT_EQ(shortcuts.size(), 10u);
    for (std::size_t i = 0; i < shortcuts.size(); ++i)
        EXPECT_EQ(TickoraShortcuts::run(i), shortcuts[i].action.has_value()) << shortcuts[i].shortTitle;
    // An index one past the end runs nothing and returns false.
    EXPECT_FALSE(TickoraShortcuts::run(shortcuts.size()));
    // There are nine actions for ten entries: the entry without an action is absent, and the rest
    // appear in table order.
    EXPECT_EQ(actions, (std::vector<std::int64_t>{11, 12, 4, 5, 2, 3, 7, 8, 9}));

    // The leading blanks in two of the phrases are part of the expected output, so a change to
    // trimming would fail this check.
    EXPECT_EQ(TickoraShortcuts::phrasesWithAppName(shortcuts[0], "Tickora"),
              (std::vector<std::string>{" Tickora Start", " Tickora Play", "Play Tickora", "Start Tickora"}));
    EXPECT_EQ(TickoraShortcuts::phrasesWithAppName(shortcuts[9], "Tickora").back(), "Next Tickora playlist");
}

TEST_F(ShortcutsTest, TheDesktopEntryListsEveryShortcutThatRunsAnAction) {
    const std::string entry = TickoraShortcuts::desktopEntryWithShortcuts(
        "[Desktop Entry]\nName=Tickora\nActions=Goals;\n\n[Desktop Action Goals]\nName=Goals\n"
        "Exec=tickora --shortcut=Goals\n",
        "tickora");
    EXPECT_NE(entry.find("\nActions=Goals;Start;Stop;IncreaseTempo;DecreaseTempo;Previous;Next;Mute;Pause;"
                         "LoadNextQueuedPlaylist;\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(
        entry.find(
            "\n[Desktop Action Start]\nName=Play/Start Tickora\nExec=tickora tickora://transport/start\n"),
        std::string::npos);
    EXPECT_NE(entry.find("\n[Desktop Action LoadNextQueuedPlaylist]\nName=Next Tickora Playlist\n"
                         "Exec=tickora tickora://transport/loadNextQueuedPlaylist\n"),
              std::string::npos);
    EXPECT_EQ(entry.find("Set Tempo"), std::string::npos) << "a tempo cannot be asked from a desktop action";
    EXPECT_NE(entry.find("Exec=tickora --shortcut=Goals\n"), std::string::npos)
        << "the entry's own actions stay";
}

}  // namespace
}  // namespace tickora::testing
