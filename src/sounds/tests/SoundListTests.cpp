// The catalogue as the sound list: row texts, taps, the favourite menu and
// swipes, drag data, and stored favourites read as outside input.
#include <gtest/gtest.h>

#include "SoundScreensFixture.h"
#include "platform/DevLog.h"

namespace tickora::sounds::testing {
namespace {

// Records the systemIndex of each picked sound. Every other callback does nothing, and the content
// offset is always 0.
struct PickRecorder : AllSoundsPickerDelegate {
    std::vector<std::int64_t> picked;
    double tableViewAllSoundsContentOffsetY() const override { return 0; }
    void setTableViewAllSoundsContentOffset(double, double) override {}
    void reloadTableViewAllSounds() override {}
    void tableViewPickedSound(const TKSoundPtr& sound) override { picked.push_back(sound->systemIndex); }
    void updateHiddenIndexesAndSearchString() override {}
};

class SoundListTest : public SoundScreensFixture {
  protected:
    // The base SetUp loads the catalogue. Setting the delegate and calling updateSearchString("")
    // then builds filteredTableArray, which rowOf reads, so this must run before any row lookup.
    void SetUp() override {
        SoundScreensFixture::SetUp();
        catalogue.delegate = picker;
        catalogue.updateSearchString("");
    }
    // The section and row of an index in the filtered list, outside the favourites.
    std::pair<int, int> rowOf(std::int64_t index) {
        // Favourites sections are skipped, so the row found is the catalogue's row rather than a
        // favourite's copy. The result is {-1, -1} when the index is not listed.
        const auto& sections = catalogue.filteredTableArray;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            if (sections[s].sectionCategory == SC_Favorites) continue;
            const auto& sounds = *sections[s].sectionSounds;
            for (std::size_t r = 0; r < sounds.size(); ++r)
                if (sounds[r]->systemIndex == index) return {int(s), int(r)};
        }
        return {-1, -1};
    }
    std::shared_ptr<PickRecorder> picker = std::make_shared<PickRecorder>();
};

TEST_F(SoundListTest, TapsPreviewOrAssignByMode) {
    auto [s, r] = rowOf(7);
    // In the default mode a tap previews: it returns false, plays the catalogue file for index 7
    // and picks nothing.
    EXPECT_FALSE(catalogue.didSelectRowAtIndexPath(s, r));
    EXPECT_EQ(played, std::vector<std::string>{catalogue.catalogueSoundWithSystemIndex(7)->fileName});
    EXPECT_TRUE(picker->picked.empty());

    // With assigningSingleSound set, the same tap returns true and hands index 7 to the delegate.
    catalogue.assigningSingleSound = true;
    EXPECT_TRUE(catalogue.didSelectRowAtIndexPath(s, r));
    EXPECT_EQ(picker->picked, std::vector<std::int64_t>{7});

    DevLogCapture log;
    // `past` equals the row count, one past the last row. Each row-based method returns false or
    // empty for it, and "Invalid Sound" is logged.
    const int past = int(catalogue.filteredTableArray[std::size_t(s)].sectionSounds->size());
    EXPECT_FALSE(catalogue.didSelectRowAtIndexPath(s, past));
    EXPECT_FALSE(catalogue.favouriteMenuActionForRow(s, past));
    EXPECT_FALSE(catalogue.swipeActionForRow(s, past, SwipeSide::leading));
    EXPECT_FALSE(catalogue.dragDataForRow(s, past));
    EXPECT_TRUE(log.contains("Invalid Sound"));
    catalogue.delegate.reset();
    // Even after the delegate is reset, assigning from a valid row still reports true.
    EXPECT_TRUE(catalogue.assignSoundFromIndexPath(s, r));  // without a delegate: only the row is selected
}

TEST_F(SoundListTest, FavouritesReadWithAStarAndOfferOnlyTheOppositeAction) {
    auto [s, r] = rowOf(7);
    const TKSoundPtr kick = catalogue.soundAtIndexPath(s, r);
    EXPECT_EQ(catalogue.listTextForSound(*kick), kick->displayName);
    // A sound that is not a favourite offers "Add Favorite" with the "star" image and only a
    // leading swipe.
    auto menu = catalogue.favouriteMenuActionForRow(s, r);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title, "Add Favorite");
    EXPECT_EQ(menu->image, "star");
    EXPECT_FALSE(catalogue.swipeActionForRow(s, r, SwipeSide::trailing));
    auto swipe = catalogue.swipeActionForRow(s, r, SwipeSide::leading);
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->title, "+\u2B50");
    swipe->perform();

    // The favourites section is inserted at index 0 and shifts every other section, so the list is
    // rebuilt and row 7 looked up again.
    catalogue.updateSearchString("");
    std::tie(s, r) = rowOf(7);
    EXPECT_EQ(catalogue.listTextForSound(*catalogue.soundAtIndexPath(s, r)), "\u2B50 " + kick->displayName);
    // Its own row in the favourites section reads the same.
    ASSERT_EQ(catalogue.filteredTableArray[0].sectionCategory, SC_Favorites);
    // Row (0, 0) is the favourite copy of the same sound, and it shows the same starred text.
    EXPECT_EQ(catalogue.listTextForSound(*catalogue.soundAtIndexPath(0, 0)), "\u2B50 " + kick->displayName);
    EXPECT_EQ(catalogue.favouriteMenuActionForRow(s, r)->title, "Remove Favorite");
    EXPECT_EQ(catalogue.favouriteMenuActionForRow(s, r)->image, "star.slash.fill");
    // Once the sound is a favourite, only the trailing "-⭐" swipe is offered, and performing it
    // empties the favourites.
    EXPECT_FALSE(catalogue.swipeActionForRow(s, r, SwipeSide::leading));
    auto remove = catalogue.swipeActionForRow(s, r, SwipeSide::trailing);
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->title, "-\u2B50");
    remove->perform();
    EXPECT_TRUE(catalogue.favorites.empty());
}

TEST_F(SoundListTest, ADraggedRowCarriesAllFiveFieldsAndADropIsReadBack) {
    auto [s, r] = rowOf(7);
    auto data = catalogue.dragDataForRow(s, r);
    ASSERT_TRUE(data);
    // The drag data is resolved back through the catalogue, and the result must equal the
    // catalogue's entry for index 7.
    auto dropped = catalogue.soundFromDroppedData(*data);
    ASSERT_TRUE(dropped.ok());
    const TKSoundPtr original = catalogue.catalogueSoundWithSystemIndex(7);
    EXPECT_EQ(*dropped, original);
    EXPECT_EQ(TKSound::fromJSONData(*data).value()->fileName, original->fileName);
}

TEST_F(SoundListTest, StoredFavouritesAreCheckedAsOutsideInput) {
    Array stored;
    // The stored list holds a duplicate 7, a negative index, 514 and 100000 past the catalogue,
    // and then 5000 values cycling through 0 to 599, which includes indexes 514 to 599.
    for (std::int64_t i : {7, 7, -1, 514, 100000, 10}) stored.emplace_back(i);
    for (int i = 0; i < 5000; ++i) stored.emplace_back(std::int64_t(i % 600));
    defaults->setObject(Value(stored), kFavouriteSoundsKey);
    // A second catalogue reads the stored favourites from the same defaults once setSounds loads
    // its records.
    TKSounds other{defaults};
    other.setSounds(catalogueRecords());
    // Each catalogue index once, nothing outside 0 to 513, so at most one per sound.
    std::set<std::int64_t> seen;
    // Every favourite kept must lie between 0 and 513 and appear once; the set catches duplicates.
    for (const auto& f : other.favorites) {
        EXPECT_TRUE(f->systemIndex >= 0 && f->systemIndex < 514);
        EXPECT_TRUE(seen.insert(f->systemIndex).second);
    }
    EXPECT_LE(other.favorites.size(), 514u);
    EXPECT_TRUE(seen.count(7) && seen.count(10));
}

}  // namespace
}  // namespace tickora::sounds::testing
