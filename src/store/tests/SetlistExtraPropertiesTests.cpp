/*
 * Checks the playlist settings kept as extra properties in JSON, the button-visibility map, goals
 * and their tags, and links from one playlist to others. Extra properties are stored as JSON text
 * in `onlineDescription`. Unwritten keys read as defaults, a broken text reads as empty and the
 * next write replaces it, and saved values come back after a relaunch. The link tests show link
 * rows named from their targets, cycles that stop growing, and an identifier query that returns
 * the same presets, in the same order, as the object query, with a bounded number of SQL
 * statements.
 */
#include "PlaylistFixture.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/SqliteStore.h"
#include "store/TagForPlaylists.h"
#include "store/TagForPlaylists.h"

namespace tickora::testing {
namespace {

class SetlistExtraPropertiesTest : public PlaylistFixture {
  protected:
    // Reads all of the playlist's tags, system tags included, sorted by name.
    static std::vector<std::string> labelNames(const Setlist& s) {
        std::vector<std::string> out;
        for (const auto& t : s.playlistHasTags()) out.push_back(t->tagName());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(SetlistExtraPropertiesTest, KeysReadAsAbsentUntilWrittenAndSurviveReopening) {
    auto s = playlist();
    // Before any write, each key reads as false or zero.
    EXPECT_FALSE(s->tempoBoundaryIsEnabled());
    EXPECT_EQ(s->tempoBoundaryUpperLimit(), 0);
    EXPECT_EQ(s->tempoLockValueWhenAutoDisabled(), 0.0f);
    s->updateCountInRepsTo(2);
    s->updatePercentageSliderValueTo(85);
    s->updateSavedItemIndexTo(4);
    s->updateTempoLockValueTo(96.5f);
    s->updateTempoLockValueWhenAutoDisabledTo(90);
    s->updateTransportHeightSliderTo(0.25f);
    s->updateDictOfExtraPropertiesValue(true, tempo_boundary_check_percentage);
    ASSERT_TRUE(view->save());

    auto again = Setlist::allInstancesInManagedObjectContext(*relaunch())->front();
    EXPECT_EQ(again->countInReps(), 2);
    EXPECT_EQ(again->percentageSliderValue(), 85);
    EXPECT_EQ(again->savedItemIndex(), 4);
    EXPECT_EQ(again->tempoLockValue(), 96.5f);
    EXPECT_EQ(again->transportHeightSlider(), 0.25f);
    EXPECT_TRUE(again->boundaryCheckWithPercentage());
    // Turning the tempo lock off clears the lock value and the auto-disabled value, which had been
    // 96.5 and 90.
    again->turnOffTempoLock();
    EXPECT_EQ(again->tempoLockValue(), 0.0f);
    EXPECT_EQ(again->tempoLockValueWhenAutoDisabled(), 0.0f);
}

TEST_F(SetlistExtraPropertiesTest, BrokenJsonReadsEmptyAndTheNextWriteReplacesIt) {
    auto s = playlist();
    // Extra properties are parsed from this text; text that does not parse reads as an empty map
    // and logs one error line.
    s->setOnlineDescription("{not json");
    EXPECT_TRUE(s->dictionaryOfExtraProperties().empty());
    EXPECT_EQ(linesStartingWith("!!!Error parsing JSON: ").size(), 1u);
    s->updateCountInRepsTo(1);
    // The write replaces the broken text with a JSON object holding only the new key.
    EXPECT_EQ(s->onlineDescription(), R"({"setlistKey_countInReps":1})");

    // A missing dictionary is refused with a log line, and the stored value stays.
    s->updateDictionaryOfExtraPropertiesTo(std::nullopt);
    EXPECT_TRUE(logged("dictionary was invalid"));
    EXPECT_EQ(s->countInReps(), 1);
}

TEST_F(SetlistExtraPropertiesTest, ButtonVisibilityDefaultsAndKnownKeys) {
    auto s = playlist();
    const Dictionary defaults = s->playlistButtonVisibility();
    EXPECT_EQ(defaults.size(), 6u);
    EXPECT_EQ(defaults.at("playlistPrevNextButtons"), Value(true));
    EXPECT_EQ(defaults.at("playlistMuteButton"), Value(false));
    // A known key that is not among the six defaults is added, making seven.
    s->updateplaylistButtonVisibilityForKey("kDefault_playlistControlsPlayOnTop", true);
    EXPECT_EQ(s->playlistButtonVisibility().size(), 7u);
    s->updateplaylistButtonVisibilityForKey("playlistMuteButton", true);
    EXPECT_EQ(s->playlistButtonVisibility().at("playlistMuteButton"), Value(true));
    // An unknown key is logged and ignored, so the count stays at seven.
    s->updateplaylistButtonVisibilityForKey("somethingElse", true);
    EXPECT_TRUE(logged("Invalid key submitted"));
    EXPECT_EQ(s->playlistButtonVisibility().size(), 7u);
}

TEST_F(SetlistExtraPropertiesTest, GoalSetsAndClearsItsLabels) {
    auto s = playlist();
    auto plain = playlist("Plain");
    s->setDateModified(Date::fromTimeIntervalSince1970(5000));
    // Setting a goal adds a system tag and a visible label, and moves the modification date
    // forward.
    s->setGoal(std::string(R"({"hoursForTarget":2})"));
    EXPECT_TRUE(s->hasGoal());
    EXPECT_EQ(*s->goal(), R"({"hoursForTarget":2})");
    EXPECT_EQ(labelNames(*s), (std::vector<std::string>{"kTag_GoalIsSet", "\U0001F3AF"}));
    EXPECT_GT(*s->dateModified(), Date::fromTimeIntervalSince1970(5000));
    EXPECT_EQ(*Setlist::setlistsWithGoalsInManagedObjectContext(*view), Setlist::List{s});
    EXPECT_EQ(Setlist::setlistsWithoutGoalsInManagedObjectContext(*view), Setlist::List{plain});

    // The visible label follows the system tag when the labels are refreshed.
    s->removePlaylistHasTagsObject(TagForPlaylists::getOrCreateTagWithName("\U0001F3AF", *view));
    Setlist::updateUserFacingGoalTagsInMOC(*view);
    EXPECT_EQ(labelNames(*s).size(), 2u);
    EXPECT_TRUE(logged("Found 1 playlists with system goal tag"));

    s->setDateModified(Date::fromTimeIntervalSince1970(5000));
    // Clearing the goal removes both tags and moves the modification date forward again.
    s->setGoal(std::nullopt);
    EXPECT_FALSE(s->hasGoal());
    EXPECT_FALSE(s->goal().has_value());
    EXPECT_TRUE(labelNames(*s).empty());
    EXPECT_GT(*s->dateModified(), Date::fromTimeIntervalSince1970(5000));
}

TEST_F(SetlistExtraPropertiesTest, LinksBetweenPlaylists) {
    auto a = playlist("A"), b = playlist("B"), c = playlist("C");
    a->setDateCreated(Date::fromTimeIntervalSince1970(5001));
    b->setDateCreated(Date::fromTimeIntervalSince1970(5002));
    c->setDateCreated(Date::fromTimeIntervalSince1970(5003));
    item(b, "In B");
    // Each link row is appended, named with the link prefix character and its target's name.
    Setlist::addLinksToSetlists({b, a, c}, *a, -1);  // a itself is skipped
    // With `true`, the second link to B is marked as a group link.
    Setlist::addLinkToSetlist(*b, *a, -1, true);
    ASSERT_EQ(a->setlistSongsCount(), 3u);
    EXPECT_EQ(names(a->setlistSongs()), (std::vector<std::string>{"\u2949B", "\u2949C", "\u2949B"}));
    EXPECT_TRUE(a->setlistSongs()[2]->isGroupLink());
    // B appears once, even though two rows link to it.
    EXPECT_EQ(a->linkedSetlists(), (Setlist::List{b, c}));
    EXPECT_EQ(Preset::allInstancesWithPredicate(Predicate::beginsWith("name", "\u2949"), *view)->size(), 3u);

    // Mutual links stop growing.
    c->appendLinksToSetlists({a});
    // a and c link to each other, yet the walk from c stops at three playlists instead of looping.
    auto reached = Setlist::addLinkedSetlistsToSetlists({c});
    EXPECT_EQ(reached.size(), 3u);

    b->setName("Bee");
    // Renaming B and refreshing renames its link preset.
    a->updateLinkNamesForLinkedPlaylists();
    EXPECT_EQ(a->setlistSongs()[0]->preset()->name(), "\u2949Bee");
    // a holds only link rows, so it has no non-empty presets of its own, but the walk through its
    // links finds B's item.
    EXPECT_TRUE(a->nonEmptySetlistSongPresets().empty());
    const auto reachable = a->nonEmptySetlistSongPresetsAndThoseInLinkedSetlists();
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(reachable[0]->name(), "In B");
    // Deleting c drops it from a's links.
    view->deleteObject(c);
    EXPECT_EQ(a->linkedSetlists(), (Setlist::List{b}));
}

// The identifier form reads what is saved with a few aggregate fetches and
// finds what the object form finds, in the same order.
TEST_F(SetlistExtraPropertiesTest, PresetIdentifiersOfAPlaylistMatchItsPresetsWithAFewStatements) {
    auto a = playlist("A"), b = playlist("B");
    a->setDateCreated(Date::fromTimeIntervalSince1970(5001));
    b->setDateCreated(Date::fromTimeIntervalSince1970(5002));
    item(a, "One");
    header(a, "Section");
    // The longest line is the second one, which has no pattern: an empty preset.
    item(a, "Silent second line")->preset()->setMetronomeWithLongestPatternValue(1);
    item(a, "Two");
    item(b, "In B");
    header(b, "B section");
    Setlist::addLinksToSetlists({b}, *a, -1);
    Setlist::addLinkToSetlist(*b, *a, -1, true);  // a second link to B adds its items once
    item(playlist("Unlinked"), "Elsewhere");
    ASSERT_TRUE(view->save());

    std::vector<ObjectID> expected;
    for (const auto& p : a->nonEmptySetlistSongPresetsAndThoseInLinkedSetlists()) expected.push_back(p->objectID());
    // One, Two and In B: headers, the empty preset and the second link to B add nothing, and the
    // unlinked playlist is never reached.
    ASSERT_EQ(expected.size(), 3u);
    const SqliteStore& store = CoreDataManager::sharedManager().persistentContainer()->store();
    const std::uint64_t before = store.statementCount();
    EXPECT_EQ(Setlist::nonEmptySetlistSongPresetIDsAndThoseInLinkedSetlists(a->objectID(), *view), expected);
    // The identifier form runs at most five statements.
    EXPECT_LE(store.statementCount() - before, 5u);
    // A null object ID gives an empty result.
    EXPECT_TRUE(Setlist::nonEmptySetlistSongPresetIDsAndThoseInLinkedSetlists(ObjectID(), *view).empty());
}

}  // namespace
}  // namespace tickora::testing
