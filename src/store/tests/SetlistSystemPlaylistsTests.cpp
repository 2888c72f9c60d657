/*
 * Tests the system playlists that are told apart by creation date (demo, import, quick access and
 * default), together with their factories. It also covers renaming, jump-action flags, system and
 * user tags, and queries over lists of playlists. The fixture turns name auto-capitalization on
 * and counts rename notifications for each test, then undoes both in TearDown. Its at helper
 * creates a bare playlist at a given number of seconds after 1970, so a test can place it at any
 * creation time.
 */
#include "PlaylistFixture.h"
#include "platform/NotificationCenter.h"
#include "store/TagForPlaylists.h"
#include "store/PracticeEvent.h"
#include "store/TagForPlaylists.h"
#include "ui/helpers/PrettyName.h"

namespace tickora::testing {
namespace {

class SetlistSystemPlaylistsTest : public PlaylistFixture {
  protected:
    void SetUp() override {
        PlaylistFixture::SetUp();
        // Capitalization is read through this hook, so createSetlistWithName below turns "live
        // set" into "Live Set".
        PrettyName::setAutoCapitalizeNamesReader([] { return true; });
        renamed = std::make_unique<ScopedObserver>(
            observe(kNC_PlaylistRenamed, [this](const Notification&) { ++renames; }));
    }
    void TearDown() override {
        // The observer is dropped before the base teardown, then the hook is cleared so later
        // tests start without it.
        renamed.reset();
        PrettyName::setAutoCapitalizeNamesReader({});
        PlaylistFixture::TearDown();
    }
    std::shared_ptr<Setlist> at(double seconds) {
        auto s = Setlist::newInstanceInManagedObjectContext(*view);
        s->setDateCreated(Date::fromTimeIntervalSince1970(seconds));
        return s;
    }
    int renames = 0;
    std::unique_ptr<ScopedObserver> renamed;
};

TEST_F(SetlistSystemPlaylistsTest, SystemPlaylistsAreToldApartByCreationDate) {
    struct Case {
        double seconds;
        bool demo, quick, isDefault, import;
        const char* section;
    } cases[] = {{-3, true, false, false, true, "Default"},    {-2, true, false, false, false, "Default"},
                 {-1, false, true, false, false, ""},          {2, true, false, true, false, "Default"},
                 {1500, true, false, false, false, "Default"}, {3000, false, false, false, false, ""}};
    // The cases pin these flags: -3 is demo and import, -2 is demo, -1 is quick access, 2 is both
    // demo and default, 1500 is demo and 3000 is none of them. Demo and default playlists refuse
    // renaming, and demo ones are listed under the Default section title.
    for (const auto& c : cases) {
        auto s = at(c.seconds);
        EXPECT_EQ(s->isDemoSetlist(), c.demo) << c.seconds;
        EXPECT_EQ(s->isQuickAccess(), c.quick) << c.seconds;
        EXPECT_EQ(s->isDefaultSetlist(), c.isDefault) << c.seconds;
        EXPECT_EQ(s->isImportSetlist(), c.import) << c.seconds;
        EXPECT_EQ(s->allowsRename(), !c.demo && !c.isDefault) << c.seconds;
        if (*c.section) {
            EXPECT_EQ(s->dateCreatedSectionTitle(), c.section) << c.seconds;
        } else {
            EXPECT_NE(s->dateCreatedSectionTitle(), "Default") << c.seconds;
        }
    }
}

TEST_F(SetlistSystemPlaylistsTest, FactoriesAndSystemLookups) {
    // The default date yields a playlist named "Default Playlist", and the next call returns the
    // same one. nullopt creates a different playlist, and this naming posts at least three rename
    // notifications.
    auto made = Setlist::getOrCreateSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *view);
    EXPECT_EQ(made->name(), "Default Playlist");
    EXPECT_EQ(made->firstLetter(), "D");
    EXPECT_EQ(Setlist::getOrCreateSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *view), made);
    EXPECT_NE(Setlist::getOrCreateSetlistCreatedOnDate(std::nullopt, *view), made);
    EXPECT_GE(renames, 3);

    // Leading and trailing spaces are trimmed, and new playlists start with auto-advance,
    // continue-playing and looping all on. An empty name becomes "New Playlist".
    auto named = Setlist::createSetlistWithName("  live set ", *view);
    EXPECT_EQ(named->name(), "Live Set");
    EXPECT_TRUE(named->autoAdvanceValue() && named->autoAdvanceContinuePlayingValue() &&
                named->autoAdvanceLoopingEnabledValue());
    EXPECT_EQ(Setlist::createSetlistWithName("", *view)->name(), "New Playlist");

    // Three default playlists: the last one with items wins, else the first.
    auto second = at(2), third = at(2);
    EXPECT_EQ(Setlist::getDefaultSetlistInMoc(*view), made);
    item(made, "A");
    item(second, "B");
    EXPECT_EQ(Setlist::getDefaultSetlistInMoc(*view), second);

    // The lookup creates the quick-access playlist with its prefixed name once, then returns the
    // same one and logs the single match.
    auto quick = Setlist::quickAccessSetlistInMoc(*view);
    EXPECT_EQ(quick->name(), "\u26A1\uFE0FQuick Access");
    EXPECT_EQ(Setlist::quickAccessSetlistInMoc(*view), quick);
    EXPECT_TRUE(logged("Got single quick access"));

    auto clipboard = Setlist::getClipboardPlaylistInMoc(*view);
    auto clipped = item(clipboard, "Clip");
    clipboard->setName("Renamed");
    // Emptying keeps the playlist and its custom name, and removes the item from it without
    // deleting the item.
    EXPECT_EQ(Setlist::emptyAndRetrieveClipboardPlaylistInMoc(*view), clipboard);
    EXPECT_TRUE(clipboard->isEmpty());
    EXPECT_EQ(clipboard->name(), "Renamed");
    EXPECT_FALSE(clipped->isDeleted());
    EXPECT_EQ(Setlist::getClipboardPlaylistInMoc(*view)->name(), "Clipboard Playlist");

    // With no playlist in its range, the next default date is 1000. A playlist at 1500 moves it to
    // 1501, while one at 2998 does not count.
    EXPECT_EQ(
        Setlist::getNextAvailableDefaultSetlistDateInManagedObjectContext(*view).timeIntervalSince1970(),
        1000);
    at(2998);
    at(1500)->setName("Built In*");
    EXPECT_EQ(
        Setlist::getNextAvailableDefaultSetlistDateInManagedObjectContext(*view).timeIntervalSince1970(),
        1501);
    EXPECT_EQ(Setlist::getAllDefaultSetlistsInManagedObjectContext(*view).size(), 1u);
    // Names are matched exactly: pattern characters are plain characters.
    EXPECT_NE(Setlist::getDemoSetlistWithName(std::string("Built In*"), *view), nullptr);
    EXPECT_EQ(Setlist::getDemoSetlistWithName(std::string("Built*"), *view), nullptr);
    EXPECT_EQ(Setlist::getDemoSetlistWithName(std::nullopt, *view), nullptr);
    EXPECT_EQ(Setlist::itOrThem(1), "it");
    EXPECT_EQ(Setlist::itOrThem(0), "them");
}

TEST_F(SetlistSystemPlaylistsTest, RenamingTheQuickAccessPlaylistRenamesItsSavedCopy) {
    auto quick = Setlist::quickAccessSetlistInMoc(*view);
    // The quick-access prefix is added in front of the given name.
    Setlist::setNameForSetlist("Old", *quick);
    EXPECT_EQ(quick->name(), "\u26A1\uFE0FOld");
    // A hidden playlist with the prefixed name and the prefix tag is the saved copy that renaming
    // keeps in step.
    auto copy = playlist("\u26A1\uFE0FOld");
    copy->setIsHiddenValue(true);
    copy->addPlaylistHasTagsObject(TagForPlaylists::getOrCreateTagWithName("\u26A1\uFE0F", *view));
    auto song = item(quick, "Song");
    auto event = PracticeEvent::newInstanceInManagedObjectContext(*view);
    event->setPreset(song->preset());
    ASSERT_TRUE(view->save());

    // Whether or not the new name already has the prefix, it ends up with the prefix exactly once.
    // The saved copy and the practice event's playlist name follow the change, and two rename
    // notifications go out.
    for (const char* given : {"Gig", "\u26A1\uFE0FGig"}) {
        const int before = renames;
        Setlist::setNameForSetlist(given, *quick);
        EXPECT_EQ(quick->name(), "\u26A1\uFE0FGig") << given;
        EXPECT_EQ(copy->name(), "\u26A1\uFE0FGig") << given;
        EXPECT_EQ(event->setlistName(), "\u26A1\uFE0FGig");
        EXPECT_EQ(renames, before + 2);
    }
    EXPECT_EQ(quick->savedQuickAccessSetlist(), copy);
    EXPECT_EQ(Setlist::allSavedQuickAccessSetlistsInManagedObjectContext(*view)->size(), 1u);

    const int before = renames;
    // An empty name changes nothing and posts no notification.
    Setlist::setNameForSetlist("", *quick);
    EXPECT_EQ(renames, before);
    EXPECT_EQ(quick->name(), "\u26A1\uFE0FGig");

    // Under its own name the quick-access playlist has no saved copy.
    copy->setName(Setlist::kQuickAccessName);
    quick->setName(Setlist::kQuickAccessName);
    EXPECT_EQ(quick->savedQuickAccessSetlist(), nullptr);
}

TEST_F(SetlistSystemPlaylistsTest, FlagsJumpActionAndUserLabels) {
    auto s = playlist();
    EXPECT_FALSE(s->isMixerLockOn());
    // Mixer lock is stored as the system tag kTag_MixerLock.
    s->isMixerLockOn(true);
    s->shouldUsePercentageChange(true);
    EXPECT_TRUE(s->isMixerLockOn());
    EXPECT_TRUE(s->hasSystemTagWithString("kTag_MixerLock"));
    EXPECT_FALSE(s->hasSystemTagWithString(""));
    s->toggleSystemTagWithString("\u2191", true);
    ASSERT_TRUE(view->save());

    auto fetched = Setlist::allInstancesInManagedObjectContext(*relaunch())->front();
    EXPECT_TRUE(fetched->shouldUsePercentageChange());
    EXPECT_EQ(fetched->jumpAction(), 0);  // not read until recalculated
    fetched->recalculateJumpAction();
    EXPECT_EQ(fetched->jumpAction(), 1);
    fetched->toggleSystemTagWithString("\U0001F519", true);
    fetched->recalculateJumpAction();
    EXPECT_EQ(fetched->jumpAction(), 3);
    EXPECT_TRUE(fetched->shouldJumpToStartedWhenStopped());
    fetched->setJumpAction(2);
    fetched->recalculateJumpAction();
    EXPECT_EQ(fetched->jumpAction(), 2);
    EXPECT_FALSE(fetched->hasSystemTagWithString("\u2191"));
    fetched->setJumpAction(0);
    fetched->recalculateJumpAction();
    EXPECT_EQ(fetched->jumpAction(), 0);

    for (const char* label : {"Rock", "\U0001F3AF"})
        fetched->addPlaylistHasTagsObject(TagForPlaylists::getOrCreateTagWithName(label, *view));
    EXPECT_EQ(fetched->getAllUserTags().size(), 2u);
    // Clearing user tags leaves the \U0001F3AF tag and the mixer lock in place.
    fetched->removeAllUserTags();
    ASSERT_EQ(fetched->getAllUserTags().size(), 1u);
    EXPECT_EQ(fetched->getAllUserTags()[0]->tagName(), "\U0001F3AF");
    EXPECT_TRUE(fetched->isMixerLockOn());
}

TEST_F(SetlistSystemPlaylistsTest, EmptyAndRecentPlaylistLists) {
    auto empty = playlist("Empty");
    auto full = playlist("Full");
    item(full, "A");
    auto copy = playlist("\u26A1\uFE0FCopy");
    copy->addPlaylistHasTagsObject(TagForPlaylists::getOrCreateTagWithName("\u26A1\uFE0F", *view));
    Setlist::quickAccessSetlistInMoc(*view);
    ASSERT_TRUE(view->save());
    // Only the user playlist without items counts as empty; the full one, the prefix-tagged copy
    // and the quick-access playlist are left out.
    EXPECT_EQ(Setlist::getAllEmptyUserSetlistsInManagedObjectContext(*view), Setlist::List{empty});
    EXPECT_NE(Setlist::getMostRecentCreatedSetlistInManagedObjectContext(*view), nullptr);
    // The two playlists hold one preset between them, from Full's single item.
    EXPECT_EQ(Setlist::getAllPresetsInSetlists({empty, full}).size(), 1u);
    // A predicate that matches nothing gives no list rather than an empty one.
    EXPECT_FALSE(Setlist::getSetlistsMatchingPredicate(Predicate::equals("name", "None"), *view).has_value());
}

}  // namespace
}  // namespace tickora::testing
