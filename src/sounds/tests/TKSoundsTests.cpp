/*
 * Exercises the sound catalogue: loading entries into per-category table sections, natural
 * sorting, search with hidden indexes, and hiding voice options by sticking number. It also covers
 * favourites and their persistence, name lookups, previews through an injected player, observer
 * notifications and grouping by category. The fixture shares one InMemorySoundsDefaults with
 * TKSounds, so favourites stored by one call can be read back by a later load. FakeDelegate
 * records the scroll offset, reload count and hidden-index refreshes, which lets the tests check
 * the side effects favourites have on the table.
 */
#include <gtest/gtest.h>

#include "platform/DevLog.h"
#include "sounds/TKSounds.h"

using namespace tickora;
using namespace tickora::sounds;

namespace {

// Builds one catalogue entry under the five load keys. The file name comes from the index, so
// index 7 gives "file_7", and the sort order defaults to 1.
Dictionary entry(std::int64_t index, const std::string& name, SC_ category, std::int64_t sortOrder = 1) {
    return {{kLoadSoundSystemIndex, Value(index)},
            {kLoadSoundFileName, Value("file_" + std::to_string(index))},
            {kLoadSoundDisplayName, Value(name)},
            {kLoadSoundCategory, Value(static_cast<int>(category))},
            {kLoadSoundSortOrder, Value(sortOrder)}};
}

// Stands in for the table view: offset writes land in y, and reloads and hidden-index refreshes
// are counted.
class FakeDelegate : public AllSoundsPickerDelegate {
  public:
    double y = 0;
    int reloads = 0;
    int hiddenUpdates = 0;
    double tableViewAllSoundsContentOffsetY() const override { return y; }
    // Only the new y is kept and the x argument is dropped, since the tests only track vertical
    // scrolling.
    void setTableViewAllSoundsContentOffset(double, double newY) override { y = newY; }
    void reloadTableViewAllSounds() override { ++reloads; }
    void tableViewPickedSound(const TKSoundPtr&) override {}
    void updateHiddenIndexesAndSearchString() override { ++hiddenUpdates; }
};

class TKSoundsTest : public ::testing::Test {
  protected:
    std::shared_ptr<InMemorySoundsDefaults> defaults = std::make_shared<InMemorySoundsDefaults>();
    TKSounds sounds{defaults};

    void load() {
        // Thirteen unsorted entries across six categories. They mix case and numeric suffixes and
        // include two sounds both named "Twin", which tests whether sorting keeps load order for
        // equal names.
        sounds.setSounds({entry(7, "Kick", SC_Kicks), entry(89, "Kick2", SC_Kicks),
                          entry(11, "eKick", SC_Kicks), entry(107, "Snare10", SC_Snares),
                          entry(99, "Snare2", SC_Snares), entry(10, "snare", SC_Snares),
                          entry(60, "Voice 1-11", SC_VoiceAuto, 0),
                          entry(74, "Auto Voice Count", SC_VoiceAuto, 0), entry(290, "Pad2:R Flam", SC_Pads),
                          entry(289, "Pad2:L Flam", SC_Pads), entry(400, "Twin", SC_Drumline),
                          entry(401, "Twin", SC_Drumline), entry(261, "{37}Keys C 3", SC_Keys)});
    }
    // Returns one section's display names in order, for comparing against expected lists.
    std::vector<std::string> names(const TableSection& s) {
        std::vector<std::string> out;
        for (const auto& sound : *s.sectionSounds) out.push_back(sound->displayName);
        return out;
    }
};

}  // namespace

TEST_F(TKSoundsTest, SortsNaturallyWithinCategoriesAndBuildsSectionsInCategoryOrder) {
    load();
    // load() uses six categories, so six sections are built.
    ASSERT_EQ(sounds.tableArray.size(), 6u);
    EXPECT_EQ(sounds.tableArray[0].sectionName, "Kicks");
    // Sorting is natural: case does not decide order and digits compare by value, so "Snare2"
    // comes before "Snare10" and "eKick" before "Kick".
    EXPECT_EQ(names(sounds.tableArray[0]), (std::vector<std::string>{"eKick", "Kick", "Kick2"}));
    EXPECT_EQ(names(sounds.tableArray[1]), (std::vector<std::string>{"snare", "Snare2", "Snare10"}));
    EXPECT_EQ(sounds.tableArray[2].sectionCategory, SC_Pads);
    EXPECT_EQ(names(sounds.tableArray[2]), (std::vector<std::string>{"Pad2:L Flam", "Pad2:R Flam"}));
    // Equal names keep their load order.
    EXPECT_EQ((*sounds.tableArray[3].sectionSounds)[0]->systemIndex, 400);
    EXPECT_EQ((*sounds.tableArray[3].sectionSounds)[1]->systemIndex, 401);
    // allSounds is sorted as well, so it starts with the first kick.
    EXPECT_EQ(sounds.allSounds->front()->displayName, "eKick");
    EXPECT_TRUE(sounds.filteredTableArray.empty());  // nothing shown before the first search
}

TEST_F(TKSoundsTest, SearchMatchesSectionTitlesWholeAndSoundsOneByOne) {
    load();
    // Sticking 0 hides every voice option, which leaves the whole Voice (Auto) section hidden
    // before the search.
    sounds.updateHiddenSystemIndexesForStickingNumber(0);  // hides 60 and 74
    sounds.hiddenIndexes.insert(89);
    for (const char* text : {"kick", "KICK"}) {
        sounds.updateSearchString(text);
        ASSERT_EQ(sounds.filteredTableArray.size(), 1u);
        // The title "Kicks" contains the search text in any case, so all three kicks stay,
        // including the hidden index 89.
        EXPECT_EQ(names(sounds.filteredTableArray[0]).size(), 3u)
            << "a matching title keeps its hidden sounds";
    }
    sounds.updateSearchString("voice");  // "Voice (Auto)" matches as a title: hidden sounds stay
    ASSERT_EQ(sounds.filteredTableArray.size(), 1u);
    EXPECT_EQ(sounds.filteredTableArray[0].sectionSounds->size(), 2u);
    sounds.updateSearchString("count");  // sound by sound: the hidden auto count drops out
    EXPECT_TRUE(sounds.filteredTableArray.empty());
    sounds.updateSearchString("2");
    // "2" matches Snare2 and both Pad2 sounds. Kick2 would match, but it is hidden and no title
    // contains "2".
    EXPECT_EQ(sounds.sectionTitles(), (std::vector<std::string>{"Snares", "Pads"}));  // Kick2 (89) is hidden
    sounds.updateSearchString("");
    // An empty search shows every section again.
    EXPECT_EQ(sounds.filteredTableArray.size(), sounds.tableArray.size());
}

TEST_F(TKSoundsTest, HiddenIndexesFollowTheStickingNumber) {
    // The union of all three option sets is the expected hidden set for sticking 0.
    auto all = sounds.voiceAutoOption;
    all.insert(sounds.voiceCountOptions.begin(), sounds.voiceCountOptions.end());
    all.insert(sounds.voiceSubdivisionOptions.begin(), sounds.voiceSubdivisionOptions.end());
    struct Case {
        int sticking;
        std::set<std::int64_t> expected;
    };
    auto autoAndSub = sounds.voiceAutoOption;
    autoAndSub.insert(sounds.voiceSubdivisionOptions.begin(), sounds.voiceSubdivisionOptions.end());
    auto countAndSub = sounds.voiceCountOptions;
    countAndSub.insert(sounds.voiceSubdivisionOptions.begin(), sounds.voiceSubdivisionOptions.end());
    // Maps sticking numbers to hidden sets: 1 and 8 hide only 74, 9 and 16 hide auto plus
    // subdivision, 10 hides only subdivision, and 11 and 15 hide count plus subdivision.
    for (const Case& c :
         {Case{0, all}, Case{1, {74}}, Case{8, {74}}, Case{9, autoAndSub}, Case{16, autoAndSub},
          Case{10, sounds.voiceSubdivisionOptions}, Case{11, countAndSub}, Case{15, countAndSub}}) {
        sounds.updateHiddenSystemIndexesForStickingNumber(c.sticking);
        EXPECT_EQ(sounds.hiddenIndexes, c.expected) << c.sticking;
    }
    DevLogCapture log;
    // Sticking 17 matches none of these cases, so nothing is hidden and a log line is written.
    sounds.updateHiddenSystemIndexesForStickingNumber(17);
    EXPECT_TRUE(sounds.hiddenIndexes.empty());
    EXPECT_TRUE(log.contains("Sticking not found"));
    EXPECT_EQ(sounds.voiceCountOptions.size(), 19u);
}

TEST_F(TKSoundsTest, FavouritesAreSortedCopiesInASectionAtTheTop) {
    load();
    auto delegate = std::make_shared<FakeDelegate>();
    // A starting offset of 20 lets the test see the offset move as favourites come and go.
    delegate->y = 20;
    sounds.delegate = delegate;
    DevLogCapture log;
    // The first favourite creates the Favourites section, and the log shows that this happened.
    sounds.addFavoriteWithSystemIndex(99);  // Snare2
    EXPECT_TRUE(log.contains("Creating Favourites"));
    sounds.addFavoriteWithSystemIndex(7);  // Kick
    sounds.addFavoriteWithSystemIndex(7);
    EXPECT_TRUE(log.contains("Already a fav"));
    sounds.addFavoriteWithSystemIndex(12345);  // not in the catalogue: nothing
    ASSERT_EQ(sounds.favorites.size(), 2u);
    // Favourites are sorted by name, so Kick comes before Snare2 even though it was added second.
    // Each one is a copy that carries SC_Favorites.
    EXPECT_EQ(sounds.favorites[0]->displayName, "Kick");
    EXPECT_EQ(sounds.favorites[0]->category, SC_Favorites);
    EXPECT_EQ(sounds.tableArray[0].sectionName, "\u2B50 Favorites");
    EXPECT_EQ(names(sounds.tableArray[0]), (std::vector<std::string>{"Kick", "Snare2"}));
    // Only the two successful adds move the offset, by 44 each: 20 + 44 + 44 = 108. The duplicate
    // and the unknown index leave it alone.
    EXPECT_EQ(delegate->y, 20 + 44 + 44);
    // One hidden-index refresh happens per successful add, giving two.
    EXPECT_EQ(delegate->hiddenUpdates, 2);

    sounds.storeFavourites();
    // Favourites are stored as an array of system indexes in favourites order, here 7 then 99.
    EXPECT_EQ(defaults->objectForKey(kFavouriteSoundsKey), Value(Array{Value(7), Value(99)}));

    sounds.removeFavoriteWithSystemIndex(7);
    sounds.removeFavoriteWithSystemIndex(99);
    EXPECT_TRUE(log.contains("removing from favourites"));
    EXPECT_TRUE(sounds.favorites.empty());
    // Each removal takes 44 off again, bringing the offset back to 20.
    EXPECT_EQ(delegate->y, 20 + 44 + 44 - 44 - 44);
    sounds.removeFavoriteWithSystemIndex(10);  // not a favourite: the offset still moves, never below 0
    // 20 - 44 would be negative, so the offset stops at 0.
    EXPECT_EQ(delegate->y, 0);
    sounds.storeFavourites();
    // With no favourites, an empty array is stored rather than nothing.
    EXPECT_EQ(defaults->objectForKey(kFavouriteSoundsKey), Value(Array{}));
}

TEST_F(TKSoundsTest, StoredFavouritesComeBackWhenTheCatalogueIsLoaded) {
    // The stored favourites are written before load, so setSounds reads them in. Index 12345 is
    // not in the catalogue.
    defaults->setObject(Value(Array{Value(107), Value(12345), Value(10)}), kFavouriteSoundsKey);
    load();
    ASSERT_EQ(sounds.favorites.size(), 2u);  // the unknown index is dropped
    EXPECT_EQ(sounds.tableArray[0].sectionCategory, SC_Favorites);
    // The restored favourites are sorted by name, so "snare" comes before "Snare10".
    EXPECT_EQ(names(sounds.tableArray[0]), (std::vector<std::string>{"snare", "Snare10"}));

    TKSounds other{defaults};
    // One string element makes the whole stored value invalid, so even 107 is not restored.
    defaults->setObject(Value(Array{Value(107), Value("10")}), kFavouriteSoundsKey);
    other.setSounds({entry(107, "Snare10", SC_Snares), entry(10, "snare", SC_Snares)});
    EXPECT_TRUE(other.favorites.empty());  // not an array of integers: no stored favourites
}

TEST_F(TKSoundsTest, LookUpsAndPreviews) {
    load();
    // The braced prefix of "{37}Keys C 3" is left out of the returned name.
    EXPECT_EQ(sounds.nameForSoundWithSystemIndex(261), "Keys C 3");
    EXPECT_EQ(sounds.nameForSoundWithSystemIndex(7), "Kick");
    EXPECT_FALSE(sounds.nameForSoundWithSystemIndex(5).has_value());

    std::vector<std::string> played;
    sounds.setSoundPlayer([&](const std::string& name) { played.push_back(name); });
    // Index 1 plays the second registered file. Index 2 is past the end and -1 is negative, so
    // both play nothing.
    sounds.addSoundFileNameInIndexOrder("voice_12");
    sounds.addSoundFileNameInIndexOrder("01_acoustic_closed hat");
    sounds.playSoundWithIndex(1, 50);
    sounds.playSoundWithIndex(2, 50);
    sounds.playSoundWithIndex(-1, 50);
    sounds.playSoundWithName("keys_01", 100);
    EXPECT_EQ(played, (std::vector<std::string>{"01_acoustic_closed hat", "keys_01"}));
}

TEST_F(TKSoundsTest, PublishedPropertiesNotifyObservers) {
    int allChanges = 0, favouriteChanges = 0;
    // The returned token is used later to unsubscribe.
    int token = sounds.addObserver([&](TKSounds::Published p) {
        (p == TKSounds::Published::allSounds ? allChanges : favouriteChanges)++;
    });
    load();
    sounds.addFavoriteWithSystemIndex(7);
    // load publishes allSounds exactly once, and adding a favourite publishes favourites at least
    // once.
    EXPECT_EQ(allChanges, 1);
    EXPECT_GE(favouriteChanges, 1);
    sounds.removeObserver(token);
    sounds.removeFavoriteWithSystemIndex(7);
    // After removeObserver the callback no longer runs.
    EXPECT_EQ(allChanges, 1);
}

TEST(GroupSoundsByCategory, GroupsInCategoryOrderKeepingInputOrder) {
    std::vector<TKSoundPtr> list = {std::make_shared<TKSound>(1, "a", "B", SC_Snares, 0),
                                    std::make_shared<TKSound>(2, "b", "A", SC_Kicks, 0),
                                    std::make_shared<TKSound>(3, "c", "A", SC_Snares, 0)};
    // Groups follow category order, with Kicks before Snares whatever the input order. Inside a
    // group the input order is kept, so "B" (1) comes before "A" (3).
    auto groups = groupSoundsByCategory(list);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, SC_Kicks);
    EXPECT_EQ(groups[1].second[0]->systemIndex, 1);
    EXPECT_EQ(groups[1].second[1]->systemIndex, 3);
}
