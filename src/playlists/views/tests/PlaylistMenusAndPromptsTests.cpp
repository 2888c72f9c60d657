// The playlist prompts on real alerts (rename, new playlist, generic entry)
// and the menus built over the link history and the move helper.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "playlists/views/PlaylistLinkHistoryMenu.h"
#include "playlists/views/PlaylistMoveMenu.h"
#include "playlists/views/PlaylistPrompts.h"
#include "PlaylistViewsFixture.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ViewController.h"
#include "playlists/PlaylistHelpers.h"
#include "playlists/PlaylistLinkHistory.h"
#include "playlists/PlaylistMoveHelper.h"

namespace tickora::testing {
namespace {

// Fixture for the prompt and menu tests. A blank ViewController is shown as the caller so that
// alerts have something to present over. The shared link history is a singleton, so it is cleared
// at both ends to keep one test's recents out of the next.
class PlaylistPromptsTest : public PlaylistViewsFixture {
  protected:
    void SetUp() override {
        PlaylistViewsFixture::SetUp();
        caller = std::make_shared<ViewController>();
        show(caller);
        // Cleared after the window is shown, so every test starts with no recent playlists.
        PlaylistLinkHistory::shared().clearHistory();
    }
    void TearDown() override {
        PlaylistLinkHistory::shared().clearHistory();
        // The caller is released before the base TearDown, which drops the window and drains the
        // queues.
        caller.reset();
        PlaylistViewsFixture::TearDown();
    }
    // Writes into the first text field of the topmost alert. The ASSERTs end only this helper, not
    // the test, so a missing alert or field marks a failure and the caller carries on.
    void type(const std::string& text) {
        auto alert = uitest::topAlert(window.get());
        ASSERT_TRUE(alert);
        ASSERT_FALSE(alert->textFields().empty());
        alert->textFields().front()->setText(QString::fromStdString(text));
    }
    // Presses an alert button by title and then drains the main queue, so any follow-up alert or
    // completion has already happened before the next check. The title is added to the failure
    // message.
    void tap(const std::string& title) {
        ASSERT_TRUE(uitest::tapAlertAction(title, window.get())) << title;
        settleMain();
    }
    // Returns an empty string when no alert is up, so a comparison fails with a readable value
    // instead of dereferencing null.
    std::string alertTitle() {
        auto alert = uitest::topAlert(window.get());
        return alert ? alert->title() : std::string();
    }
    std::shared_ptr<ViewController> caller;
};

// For the default playlist there is no alert, only a refusal message. For gig, an empty entry
// shows "Whoops"; pressing OK reopens the prompt, and "Encore" then renames it.
TEST_F(PlaylistPromptsTest, RenameAsksAgainAfterAnEmptyEntryAndReportsTheOutcome) {
    std::vector<std::string> results;
    const auto done = [&](const std::string& message) { results.push_back(message); };
    PlaylistPrompts::renamePlaylist(Setlist::getDefaultSetlistInMoc(*view), caller, done);
    settleMain();
    EXPECT_FALSE(uitest::topAlert(window.get())) << "the default playlist is refused without an alert";
    // The completion runs exactly once even though nothing was presented.
    ASSERT_EQ(results, (std::vector<std::string>{"You can't rename the Default Playlists."}));

    PlaylistPrompts::renamePlaylist(gig, caller, done);
    settleMain();
    EXPECT_EQ(alertTitle(), "Rename Playlist");
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Rename", "Cancel"}));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_rename_prompt.png")));
    // Clearing the prefilled name leaves an empty entry, which is refused.
    type("");
    tap("Rename");
    EXPECT_EQ(alertTitle(), "Whoops");
    tap("OK");
    EXPECT_EQ(alertTitle(), "Rename Playlist");
    // The reopened prompt is prefilled with the current name, still "Gig", because the empty entry
    // changed nothing.
    EXPECT_EQ(uitest::topAlert(window.get())->textFields().front()->text().toStdString(), "Gig");
    type("Encore");
    tap("Rename");
    EXPECT_EQ(results.back(), "Playlist and practice events renamed");
    EXPECT_EQ(gig->name(), "Encore");
}

TEST_F(PlaylistPromptsTest, NewPlaylistLinksFirstThenThePresets) {
    std::shared_ptr<Setlist> made;
    // The default text is empty, so the first tap submits nothing and no playlist reaches the
    // callback. The three presets follow the link in the order given.
    PlaylistPrompts::promptForNewPlaylistFrom(caller, *view, "Add To Playlist", "Enter a new Playlist name",
                                              "", {preset("One"), preset("Two"), preset("Three")}, gig, true,
                                              [&](const std::shared_ptr<Setlist>& s) { made = s; });
    settleMain();
    EXPECT_EQ(uitest::alertButtonTitles(window.get()),
              (std::vector<std::string>{"Add To Playlist", "Cancel"}));
    tap("Add To Playlist");
    EXPECT_FALSE(made);
    EXPECT_EQ(alertTitle(), "Add To Playlist") << "asked again";
    type("Set B");
    tap("Add To Playlist");
    ASSERT_TRUE(made);
    const auto rows = made->setlistSongs();
    // Four rows: the link to gig first, then One, Two and Three.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0]->isLinkToAnotherSetlist());
    EXPECT_EQ(names({rows[1], rows[2], rows[3]}), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_TRUE(made->isHiddenValue());
}

TEST_F(PlaylistPromptsTest, GenericPromptOffersLearnMoreOnlyWithAHelpAddress) {
    std::vector<std::string> entered;
    int cancelled = 0;
    // The message and help address are nullopt, and the cancel handler is empty. Only the action
    // button and Cancel are offered, and cancelling reports no entry.
    PlaylistPrompts::actionWithPromptForTextEntryFrom(
        caller, "Break Apart into Bars", std::nullopt, std::string("Start Bar Number"), "1", std::nullopt,
        "Split", [&](const std::string& t) { entered.push_back(t); }, {});
    settleMain();
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Split", "Cancel"}));
    tap("Cancel");
    EXPECT_TRUE(entered.empty());

    // With a help address, "Learn More" sits between the action button and Cancel.
    PlaylistPrompts::actionWithPromptForTextEntryFrom(
        caller, "Chain Together", std::string("Why"), std::string("Choose a name"), "",
        std::string("https://x.test"), "Create Chain", [&](const std::string& t) { entered.push_back(t); },
        [&] { ++cancelled; });
    settleMain();
    EXPECT_EQ(uitest::alertButtonTitles(window.get()),
              (std::vector<std::string>{"Create Chain", "Learn More", "Cancel"}));
    tap("Create Chain");
    EXPECT_EQ(alertTitle(), "Chain Together") << "an empty entry asks again";
    type("Verse Chain");
    tap("Create Chain");
    EXPECT_EQ(entered, (std::vector<std::string>{"Verse Chain"}));
    // The re-ask after the empty entry did not count as a cancel.
    EXPECT_EQ(cancelled, 0);
}

TEST_F(PlaylistPromptsTest, BackMenuAndMoveMenu) {
    auto a = playlist("A");
    // The creation dates differ by one second, so each playlist is told apart by the date the load
    // callback receives.
    a->setDateCreated(Date::fromTimeIntervalSince1970(200000));
    auto b = playlist("B");
    b->setDateCreated(Date::fromTimeIntervalSince1970(200001));
    auto& history = PlaylistLinkHistory::shared();
    history.addSetlistToRecents(*a);  // A → B
    history.addSetlistToRecents(*b);  // B → A
    std::vector<Date> loaded;
    int library = 0;
    // Built for A as the current playlist, the menu holds an inline "Back" group followed by the
    // library entry.
    auto menu = PlaylistLinkHistoryMenu::createMenuWithCurrentSetlist(history, *a, [&](Date d) { loaded.push_back(d); }, [&] { ++library; });
    ASSERT_EQ(menu->children.size(), 2u);
    auto back = std::dynamic_pointer_cast<Menu>(menu->children[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, "Back");
    EXPECT_TRUE(back->isInline());
    ASSERT_EQ(back->children.size(), 1u) << "at A only B is offered";
    EXPECT_EQ(back->children[0]->title, "B");
    EXPECT_EQ(menu->children[1]->title, "Playlists Library");
    // Choosing B hands its creation date to the loader, and afterwards the history reports no
    // recent items.
    menu->findAction("B")->perform();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], *b->dateCreated());
    EXPECT_FALSE(history.hasRecentItems());

    // No selected songs and an empty history leave only a chooser submenu, whose single entry
    // calls the library callback.
    auto move = PlaylistMoveMenu::moveMenuWithSelectedSongs({}, gig, {}, {}, [&] { ++library; });
    EXPECT_EQ(move->title, "Move");
    ASSERT_EQ(move->children.size(), 1u) << "without history or links: only the chooser";
    auto chooser = std::dynamic_pointer_cast<Menu>(move->children[0]);
    ASSERT_TRUE(chooser);
    ASSERT_EQ(chooser->children.size(), 1u);
    EXPECT_EQ(chooser->children[0]->title, "Choose a Playlist");
    move->findAction("Choose a Playlist")->perform();
    EXPECT_EQ(library, 1);

    // A recent playlist plus a link from gig to B add the parent and child groups ahead of the
    // chooser, making three children.
    history.addSetlistToRecents(*a);
    Setlist::addLinksToSetlists({b}, *gig, -1);
    move = PlaylistMoveMenu::moveMenuWithSelectedSongs({item(gig, "X")}, gig, {}, {}, {});
    ASSERT_EQ(move->children.size(), 3u);
    EXPECT_EQ(move->children[0]->title, "Parent Playlists");
    EXPECT_EQ(move->children[1]->title, "Child Playlists");
}

}  // namespace
}  // namespace tickora::testing
