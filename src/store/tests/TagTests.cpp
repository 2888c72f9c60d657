/*
 * Tests the label store: preset labels (Tag) and playlist labels (TagForPlaylists) tidied by name,
 * system tags kept apart from user labels, reserved built-in labels, preset counts, and the
 * clean-up jobs in CoreDataTagOperations. Every test works on the fixture's view context.
 * TagTest::autoCapitalize is shared state: PrettyName reads it through a reader installed in
 * SetUp, so a test can flip it before each call. The clean-up tests start a job, then call
 * settle() before checking anything. They check logged lines, captured by the fixture's log sink,
 * through logged() and linesStartingWith(). The last test makes deletes fail by adding a SQLite
 * trigger to the store file itself.
 */
#include <sqlite3.h>

#include "EntitiesFixture.h"
#include "platform/NotificationCenter.h"
#include "store/CoreDataTagOperations.h"
#include "store/CrashReportLog.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"
#include "ui/helpers/PrettyName.h"

namespace tickora::testing {
namespace {

class TagTest : public EntitiesFixture {
  protected:
    // The base SetUp runs first so the store and view exist before PrettyName is pointed at this
    // fixture's autoCapitalize flag.
    void SetUp() override {
        EntitiesFixture::SetUp();
        PrettyName::setAutoCapitalizeNamesReader([this] { return autoCapitalize; });
    }
    // The reader captures this, so it is removed before the base teardown, leaving PrettyName with
    // no lambda that points at a finished fixture.
    void TearDown() override {
        PrettyName::setAutoCapitalizeNamesReader(nullptr);
        EntitiesFixture::TearDown();
    }
    // Fetches every stored instance of T from the view and returns their names sorted, so expected
    // lists don't depend on fetch order.
    template <class T>
    std::vector<std::string> storedNames() {
        std::vector<std::string> names;
        const auto tags = T::allInstancesInManagedObjectContext(*view).value();
        for (const auto& t : tags) names.push_back(t->tagName());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Read each time a user label's name is tidied; true unless a test turns it off.
    bool autoCapitalize = true;
};

// Table of typed input against the expected stored name and index letter; blank, all-space or
// absent input gives no label.
TEST_F(TagTest, UserLabelsAreStoredTidyAndFoundOnce) {
    // A case with stored left empty expects a null result; letter is the expected firstLetter().
    struct Case {
        bool autoCapitalize;
        std::optional<std::string> typed;
        std::optional<std::string> stored;
        const char* letter;
    } cases[] = {
        {true, "  jazz   standards ", "Jazz Standards", "J"},
        {false, " bebop ", "bebop", "B"},
        {true, "2 feel", "2 Feel", "2"},
        {true, "\u00e9tudes", "\u00c9tudes", "\u00c9"},
        {true, "", std::nullopt, ""},
        {true, "   ", std::nullopt, ""},
        {true, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or("(none)"));
        // Set before creating the label because the reader is consulted at that moment: with it
        // off, " bebop " is stored as "bebop" yet still indexed under "B".
        autoCapitalize = c.autoCapitalize;
        auto tag = Tag::getOrCreateTagWithName(c.typed, *view);
        EXPECT_EQ(tag == nullptr, !c.stored);
        if (c.stored) {
            EXPECT_EQ(tag->tagName(), *c.stored);
            EXPECT_EQ(tag->firstLetter(), c.letter);
            EXPECT_FALSE(tag->isSystemTag());
            // Unsaved: the second call still finds the first label.
            EXPECT_EQ(Tag::getOrCreateTagWithName(c.stored, *view), tag);
            // The untidied spelling also resolves to the same object, because lookup uses the
            // tidied name.
            EXPECT_EQ(Tag::getOrCreateTagWithName(c.typed, *view), tag);
        }
        // Playlist labels follow the same tidying rules but are separate objects from the preset
        // labels.
        auto playlistTag = TagForPlaylists::getOrCreateTagWithName(c.typed, *view);
        EXPECT_EQ(playlistTag == nullptr, !c.stored);
        if (c.stored) {
            EXPECT_EQ(playlistTag->tagName(), *c.stored);
            EXPECT_EQ(playlistTag->firstLetter(), c.letter);
            EXPECT_EQ(TagForPlaylists::getTagWithName(c.typed, *view), playlistTag);
        }
    }
    // Four, one per case that has a stored name: the repeated calls above made no duplicates.
    EXPECT_EQ(Tag::allInstancesInManagedObjectContext(*view)->size(), 4u);
    EXPECT_EQ(TagForPlaylists::allInstancesInManagedObjectContext(*view)->size(), 4u);

    ASSERT_TRUE(view->save());
    // After saving, a user-label lookup ignores case: "JAZZ STANDARDS" finds "Jazz Standards".
    auto found = Tag::getUserTagWithName(std::string("JAZZ STANDARDS"), *view);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->tagName(), "Jazz Standards");
    // The lookup logs the name as it was asked for, not as it is stored.
    EXPECT_TRUE(logged("returnTag:JAZZ STANDARDS"));
    EXPECT_EQ(Tag::getUserTagWithName(std::string("Jazz*"), *view), nullptr);  // "*" is a plain character
    EXPECT_NE(TagForPlaylists::getUserTagWithName(std::string("BEBOP"), *view), nullptr);
}

TEST_F(TagTest, SystemTagsAreToldApartFromUserLabels) {
    // Capitalization is off so that system names, which are never tidied, are not touched by it
    // either way.
    autoCapitalize = false;
    auto goal = Tag::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), *view);
    // System tags are indexed under ".s", not under a letter of their name.
    EXPECT_EQ(goal->firstLetter(), ".s");
    EXPECT_TRUE(goal->isSystemTag());
    EXPECT_EQ(Tag::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), *view), goal);
    EXPECT_EQ(Tag::getSystemTagWithName(std::string(kTag_GoalIsSet), *view), goal);
    // System names are taken verbatim. An empty name finds nothing, and an absent name creates
    // nothing.
    auto spaced = Tag::getOrCreateSystemTagWithName(std::string(" spaced "), *view);
    EXPECT_EQ(spaced->tagName(), " spaced ");  // system names are kept as given
    EXPECT_EQ(Tag::getSystemTagWithName(std::string(""), *view), nullptr);
    EXPECT_EQ(Tag::getOrCreateSystemTagWithName(std::nullopt, *view), nullptr);

    // A user label typed with a system tag's name is a label of its own: it never
    // switches the hidden flag on for the presets it is given to.
    auto typed = Tag::getOrCreateTagWithName(std::string(kTag_GoalIsSet), *view);
    // A user label typed with the system tag's text is a second object. The system lookup still
    // returns the original.
    EXPECT_NE(typed, goal);
    EXPECT_EQ(typed->firstLetter(), "K");
    EXPECT_EQ(Tag::getSystemTagWithName(std::string(kTag_GoalIsSet), *view), goal);
    auto user = Tag::getOrCreateTagWithName(std::string("Blues"), *view);
    // The system-tag lookup never returns a user label.
    EXPECT_EQ(Tag::getSystemTagWithName(std::string("Blues"), *view), nullptr);

    auto mixer = TagForPlaylists::getOrCreateSystemTagWithName(std::string(kTag_MixerLock), *view);
    EXPECT_TRUE(mixer->isSystemTag());
    EXPECT_EQ(TagForPlaylists::getSystemTagWithName(std::string(kTag_MixerLock), *view), mixer);
    // The plain playlist lookup skips system tags even when the name matches.
    EXPECT_EQ(TagForPlaylists::getTagWithName(std::string(kTag_MixerLock), *view), nullptr);
    auto live = TagForPlaylists::getOrCreateTagWithName(std::string("Live"), *view);
    ASSERT_TRUE(view->save());

    // Two user tags: "Blues" and the user label typed with the goal system name. The system tag
    // and " spaced " are left out.
    const auto userTags = *Tag::getAllUserTagsInManagedObjectContext(*view);
    EXPECT_EQ(userTags.size(), 2u);
    for (const auto& t : userTags) EXPECT_FALSE(t->isSystemTag());
    EXPECT_EQ(*TagForPlaylists::getAllUserTagsInManagedObjectContext(*view), TagForPlaylists::List{live});
    // The true predicate matches both playlist labels (mixer and Live). One result is still
    // returned, and the duplicate is logged once with count 2.
    EXPECT_EQ(TagForPlaylists::getTagWithPredicate(Predicate::truePredicate(), *view) != nullptr, true);
    EXPECT_EQ(linesStartingWith("Big fat error - there should only be 1 entry here and there are 2").size(),
              1u);
    (void)user;
}

TEST_F(TagTest, BuiltInAndReservedLabelsAreNeverListedOrCleared) {
    // Three reserved names plus one ordinary label.
    for (const char* name : {kTag_Favourites, kTag_Desktop, kTag_QuickAccess, "Blues"})
        Tag::getOrCreateTagWithName(std::string(name), *view);
    ASSERT_TRUE(view->save());
    std::vector<std::string> listed;
    const auto userTags = Tag::getAllUserTagsInManagedObjectContext(*view).value();
    for (const auto& t : userTags) listed.push_back(t->tagName());
    // Reserved labels are never listed among user tags, so only "Blues" shows.
    EXPECT_EQ(listed, std::vector<std::string>{"Blues"});
    // None of the four has presets, but only "Blues" counts as a label with no presets; the
    // reserved ones are left out.
    EXPECT_EQ(Tag::tagsWithNoPresetsInMOC(*view).size(), 1u);

    auto p = preset("Tagged");
    // Seven user labels and, below, one system tag: eight tags in all.
    for (const char* name :
         {kTag_Goal, kTag_Library, kTag_Imported, kTag_QuickAccess, kTag_MusicIcon, "Blues", "Swing"})
        p->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string(name), *view));
    p->addPresetHasTagsObject(Tag::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), *view));
    auto names = [&](bool system) {
        std::vector<std::string> out;
        for (const auto& t : p->getTagsIncludingSystemTags(system)) out.push_back(t->tagName());
        return out;
    };
    // The flag decides whether the system tag is included: 8 against 7. The result comes back
    // sorted by name.
    EXPECT_EQ(names(true).size(), 8u);
    EXPECT_EQ(names(false).size(), 7u);
    const auto all = names(true);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));

    // Keeps only "Swing" among user labels; kTag_Goal and kTag_Library are removed here too, and
    // the system tag stays.
    p->removeAllUserTagsExcept({Tag::getOrCreateTagWithName(std::string("Swing"), *view)});
    EXPECT_EQ(names(true), (std::vector<std::string>{"Swing", kTag_GoalIsSet}));
    for (const char* name : {kTag_Goal, kTag_Library, "Blues"})
        p->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string(name), *view));
    p->removeAllUserTags();
    // Unlike removeAllUserTagsExcept, removeAllUserTags leaves kTag_Goal and kTag_Library on the
    // preset along with the system tag.
    EXPECT_EQ(names(true), (std::vector<std::string>{kTag_GoalIsSet, kTag_Goal, kTag_Library}));
}

// A label on 2 library presets and 3 playlist copies.
TEST_F(TagTest, LibraryCountLeavesOutPlaylistCopies) {
    auto tag = Tag::getOrCreateTagWithName(std::string("Warm Up"), *view);
    auto gig = playlist("Gig");
    for (int i = 0; i < 2; ++i) preset("Lib " + std::to_string(i))->addPresetHasTagsObject(tag);
    for (int i = 0; i < 3; ++i) playlistCopy(gig, "Copy " + std::to_string(i))->addPresetHasTagsObject(tag);
    // The library count skips the 3 playlist copies, while tagHasPresetsCount counts all 5.
    EXPECT_EQ(tag->getCountOfNonePlaylistPresetsWithTag(), 2);
    EXPECT_EQ(tag->tagHasPresetsCount(), 5u);
}

TEST_F(TagTest, FixingLabelsWithoutIndexLetters) {
    // Setting the name directly leaves firstLetter nil. The fix pass derives it from the name:
    // "latin" gives "L".
    auto tag = Tag::newInstanceInManagedObjectContext(*view);
    tag->setTagName("latin");
    EXPECT_TRUE(tag->isNil("firstLetter"));
    Tag::fixNilTagsInManagedObjectContext(*view);
    EXPECT_EQ(tag->firstLetter(), "L");
    // An empty new name leaves the old name in place. A spaced one is tidied to "Son Montuno" and
    // the letter moves to "S".
    Tag::setNameForTag(std::string(""), *tag);
    EXPECT_EQ(tag->tagName(), "latin");
    Tag::setNameForTag(std::string(" son  montuno "), *tag);
    EXPECT_EQ(tag->tagName(), "Son Montuno");
    EXPECT_EQ(tag->firstLetter(), "S");
}

TEST_F(TagTest, CleanUpClearsLeftoversAndAnnouncesOnceOnTheMainThread) {
    // Setup: "Kept" carries a normal label, an import marker and the system goal tag. "Empty",
    // Favourites and Statistics have no presets. Two playlist labels, one of them an import
    // marker.
    auto kept = preset("Kept");
    kept->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("Kept"), *view));
    kept->addPresetHasTagsObject(Tag::getOrCreateTagWithName(std::string("!LAST IMPORT"), *view));
    kept->addPresetHasTagsObject(Tag::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), *view));
    Tag::getOrCreateTagWithName(std::string("Empty"), *view);
    Tag::getOrCreateTagWithName(std::string(kTag_Favourites), *view);
    Tag::getOrCreateTagWithName(std::string(kTag_Statistics), *view);
    TagForPlaylists::getOrCreateTagWithName(std::string("Setlists"), *view);
    TagForPlaylists::getOrCreateTagWithName(std::string("!Last Import"), *view);
    ASSERT_TRUE(view->save());

    int posts = 0;
    bool onMain = false;
    // Counts the posts and records whether each arrived on the main thread; the observer lives as
    // long as watching.
    auto watching = observe(kNC_tagsCleanedGoalsUpdated, [&](const Notification&) {
        ++posts;
        onMain = isMainThread();
    });
    // The clean-up runs as queued work, so nothing can be checked until settle() has drained it.
    CoreDataTagOperations::cleanEmptyTags();
    settle();
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(onMain);
    // Kept stays; Empty, Statistics and the import marker (though in use) go; Favourites survives
    // empty; a kTag_Goal label appears.
    EXPECT_EQ(storedNames<Tag>(),
              (std::vector<std::string>{"Kept", kTag_GoalIsSet, kTag_Favourites, kTag_Goal}));
    // Of the playlist labels only the import marker is removed; "Setlists" stays although unused.
    EXPECT_EQ(storedNames<TagForPlaylists>(), std::vector<std::string>{"Setlists"});
    auto goalLabel = Tag::getOrCreateTagWithName(std::string(kTag_Goal), *view);
    // The new goal label is given to exactly the preset that carried the system goal tag, and the
    // count of 1 is logged.
    EXPECT_EQ(goalLabel->tagHasPresets(), std::vector<Preset::Ptr>{kept});
    EXPECT_TRUE(logged("Found 1 presets with system goal tag"));

    // Run twice: the first run adds kTag_Desktop, and the second adds no duplicate.
    for (int run = 0; run < 2; ++run) {
        CoreDataTagOperations::ensureDefaultTagsAreCreated();
        settle();
    }
    EXPECT_EQ(storedNames<Tag>(),
              (std::vector<std::string>{"Kept", kTag_GoalIsSet, kTag_Favourites, kTag_Goal, kTag_Desktop}));

    // Deletes the system goal tag in the view but does not save, so the view is left with changes.
    CoreDataTagOperations::TESTdeleteGoalTag();
    settle();
    EXPECT_TRUE(logged("Trying to delete systemGoalTag"));
    EXPECT_EQ(Tag::getSystemTagWithName(std::string(kTag_GoalIsSet), *view), nullptr);
    EXPECT_TRUE(view->hasChanges());  // not saved
}

TEST_F(TagTest, AFailedCleanUpIsLoggedAndAnnouncesNothing) {
    Tag::getOrCreateTagWithName(std::string("Empty"), *view);
    ASSERT_TRUE(view->save());
    // Opens the store file directly and adds a trigger that aborts every delete from the Tag
    // table, so the clean-up's deletion fails.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((Paths::applicationSupport() / "Tickora.sqlite").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  raw, "CREATE TRIGGER keep BEFORE DELETE ON \"Tag\" BEGIN SELECT RAISE(ABORT, 'kept'); END",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    std::vector<std::string> crashLines;
    // Captures crash-report lines, and keeps the old writer so it can be put back once settled.
    auto previous = CrashReportLog::setWriter([&](const std::string& l) { crashLines.push_back(l); });

    int posts = 0;
    auto watching = observe(kNC_tagsCleanedGoalsUpdated, [&](const Notification&) { ++posts; });
    CoreDataTagOperations::cleanEmptyTags();
    settle();
    CrashReportLog::setWriter(previous);
    // A failed clean-up posts nothing. It logs one error line, sends the same text to the crash
    // log, and leaves "Empty" stored.
    EXPECT_EQ(posts, 0);
    ASSERT_EQ(linesStartingWith("!!!Error cleaning empty tags: ").size(), 1u);
    ASSERT_EQ(crashLines.size(), 1u);
    EXPECT_EQ(crashLines[0], linesStartingWith("!!!Error cleaning empty tags: ")[0]);
    EXPECT_EQ(storedNames<Tag>(), std::vector<std::string>{"Empty"});
}

}  // namespace
}  // namespace tickora::testing
