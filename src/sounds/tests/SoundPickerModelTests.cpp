// The single and multi-line sound pickers' models: search by group title and
// by name, favourites, choosing while playing, and the rows' starting names.
#include <gtest/gtest.h>

#include "SoundScreensFixture.h"
#include "platform/Locale.h"
#include "sounds/MultiItemSoundPickerModel.h"
#include "sounds/SingleSoundPickerModel.h"

namespace tickora::sounds::testing {
namespace {

class SoundPickerModelTest : public SoundScreensFixture {
  protected:
    // Lists the categories of the model's groups in display order.
    std::vector<SC_> categories(const SingleSoundPickerModel& model) {
        std::vector<SC_> out;
        for (const auto& g : model.groups()) out.push_back(g.category);
        return out;
    }
    // Returns nullptr when the model shows no group of that category.
    const SoundCategory* group(const SingleSoundPickerModel& model, SC_ category) {
        for (const auto& g : model.groups())
            if (g.category == category) return &g;
        return nullptr;
    }
    std::vector<TKSoundPtr> chosen;
};

TEST_F(SoundPickerModelTest, SearchKeepsWholeGroupsByTitleAndSoundsByName) {
    SingleSoundPickerModel model(catalogue, [&](const TKSoundPtr& s) { chosen.push_back(s); });
    // Unfiltered: every category once, in order, and no favourites group yet.
    EXPECT_EQ(model.groups().size(), catalogue.tableArray.size());
    EXPECT_EQ(model.groups().front().category, SC_Clicks);
    // The favourites group counts as expanded from the start, while Kicks starts collapsed.
    EXPECT_TRUE(model.isExpanded(SC_Favorites));
    EXPECT_FALSE(model.isExpanded(SC_Kicks));

    // The favourite is added before the search, so the favourites group is filtered by this
    // sound's own name.
    catalogue.addFavoriteWithSystemIndex(7);  // a kick whose name need not say "kick"
    // Searching in upper case checks that case is ignored.
    model.setSearchText("KICK");
    const SoundCategory* kicks = group(model, SC_Kicks);
    ASSERT_NE(kicks, nullptr);
    std::size_t allKicks = 0;
    for (const auto& s : *catalogue.allSounds) allKicks += s->category == SC_Kicks;
    // allKicks counts every catalogue sound in SC_Kicks. Because the title matches, the group is
    // kept whole, including sounds whose names lack the word.
    EXPECT_EQ(kicks->sounds.size(), allKicks);  // the whole group, by its title
    // Whether the favourites group survives follows from the favourite's own name, whichever the
    // catalogue happens to give it.
    const bool favouriteNamed = catalogue.favorites[0]->displayName.find("Kick") != std::string::npos ||
                                catalogue.favorites[0]->displayName.find("kick") != std::string::npos;
    EXPECT_EQ(group(model, SC_Favorites) != nullptr, favouriteNamed);  // favourites only by their own name
    // Outside Kicks and Favorites, a sound is kept only if its lowercased name contains "kick".
    for (const auto& g : model.groups()) {
        if (g.category == SC_Kicks || g.category == SC_Favorites) continue;
        for (const auto& s : g.sounds)
            EXPECT_NE(Locale::lowercased(s->displayName).find("kick"), std::string::npos);
    }

    // When nothing matches, no group remains, not even Favorites.
    model.setSearchText("zzzz no such sound");
    EXPECT_TRUE(model.groups().empty());
    // Case is ignored, accents are not.
    EXPECT_TRUE(soundTextContains("Café Bell", "café"));
    EXPECT_FALSE(soundTextContains("Cafe Bell", "café"));
}

TEST_F(SoundPickerModelTest, ChoosingWhilePlayingSkipsThePreviewButStillCallsBack) {
    SingleSoundPickerModel model(catalogue, [&](const TKSoundPtr& s) { chosen.push_back(s); });
    auto kick = catalogue.catalogueSoundWithSystemIndex(7);
    // While nothing is playing, choosing previews the sound once.
    model.chooseSound(kick);
    EXPECT_EQ(played.size(), 1u);
    // The fixture resets this playing flag in both SetUp and TearDown.
    TKState::setIsPlayingTo(true);
    model.chooseSound(kick);
    // While playing, the preview is skipped, but the chosen callback still runs, so it has run
    // twice.
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(chosen.size(), 2u);
    model.auditionSound(*kick);  // the speaker button plays in either case
    EXPECT_EQ(played.size(), 2u);
    // Without a full-picker callback the model reports none, and tapping does nothing.
    EXPECT_FALSE(model.hasFullPicker());
    model.fullPickerTapped();  // no callback: nothing

    int full = 0;
    // The third constructor argument is the full-picker callback; tapping calls it exactly once.
    SingleSoundPickerModel withFull(
        catalogue, [](const TKSoundPtr&) {}, [&] { ++full; });
    withFull.fullPickerTapped();
    EXPECT_EQ(full, 1);
}

TEST_F(SoundPickerModelTest, TogglingAFavouriteAddsItsGroupExpandedAndStoresIt) {
    SingleSoundPickerModel model(catalogue, [](const TKSoundPtr&) {});
    int changes = 0;
    model.setOnChange([&] { ++changes; });
    auto kick = catalogue.catalogueSoundWithSystemIndex(7);
    EXPECT_FALSE(model.isFavorite(*kick));
    EXPECT_EQ(SingleSoundPickerModel::favoriteMenuTitle(false), "Add to Favorites");
    // Toggling stores the favourite, places the Favorites group first and expanded, and writes
    // Array{7} to the defaults.
    model.toggleFavorite(*kick);
    EXPECT_TRUE(model.isFavorite(*kick));
    EXPECT_GT(changes, 0);
    ASSERT_EQ(categories(model).front(), SC_Favorites);
    EXPECT_TRUE(model.isExpanded(SC_Favorites));
    EXPECT_EQ(defaults->objectForKey(kFavouriteSoundsKey), Value(Array{Value(7)}));
    // A second toggle removes the favourite and its group.
    model.toggleFavorite(*kick);
    EXPECT_NE(categories(model).front(), SC_Favorites);
}

TEST_F(SoundPickerModelTest, UnloadedCatalogueShowsOnlyFavouritesUntilItPublishes) {
    TKSounds empty{defaults};
    // Resetting allSounds leaves the catalogue unloaded, so the model starts with no groups.
    // Calling setSounds afterwards publishes the records to the existing model.
    empty.allSounds.reset();
    SingleSoundPickerModel model(empty, [](const TKSoundPtr&) {});
    EXPECT_TRUE(model.groups().empty());
    empty.setSounds(catalogueRecords());
    EXPECT_FALSE(model.groups().empty());
}

TEST_F(SoundPickerModelTest, MultiItemRowsStartWithTheirSoundNames) {
    TKSounds small{defaults};
    // A single record whose display name has a braced prefix; the row's label shows the name
    // without it.
    small.setSounds({{{kLoadSoundSystemIndex, Value(261)},
                      {kLoadSoundFileName, Value("keys_37")},
                      {kLoadSoundDisplayName, Value("{37}Keys C 3")},
                      {kLoadSoundCategory, Value(int(SC_Keys))},
                      {kLoadSoundSortOrder, Value(1)}}});
    std::vector<std::int64_t> applied;
    // Rows are (index, title, callback). Index 261 shows its sound name. Index 9999 is not in the
    // catalogue, so that row has no name despite its title. A row without an index shows its
    // title, and a row with neither shows nothing.
    MultiItemSoundPickerModel model(
        {{261, "\u2460", [&](const TKSoundPtr& s) { applied.push_back(s->systemIndex); }},
         {9999, "\u2461\u2461", {}},
         {std::nullopt, "\u2462", {}},
         {std::nullopt, std::nullopt, {}}},
        small);
    EXPECT_EQ(model.soundNameLabel(),
              (std::vector<std::optional<std::string>>{"Keys C 3", std::nullopt, "\u2462", std::nullopt}));
    // The longest title is the two-character one.
    EXPECT_EQ(model.longestTitle(), "\u2461\u2461");
    // Selecting for row 0 runs only that row's callback, with the chosen sound.
    model.soundSelected(0, small.catalogueSoundWithSystemIndex(261));
    EXPECT_EQ(applied, std::vector<std::int64_t>{261});
}

}  // namespace
}  // namespace tickora::sounds::testing
