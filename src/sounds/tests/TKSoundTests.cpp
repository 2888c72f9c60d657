/*
 * Checks that a sound survives a round trip through JSON and rejects malformed objects. It also
 * checks that sharing through an item provider works only under the sound type identifier, that
 * copies are independent objects, and how category raw values map to titles and enum values.
 */
#include <gtest/gtest.h>

#include "sounds/TKSound.h"

using namespace tickora::sounds;

TEST(TKSound, JsonRoundTripKeepsEveryField) {
    // Every constructor argument is given a distinct value so that each field can be compared
    // separately after the round trip.
    TKSound sound(470, "470_808Kick", "808 Kick", SC_Kicks, 1);
    auto decoded = TKSound::fromJSONData(sound.jsonData());
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ((*decoded)->systemIndex, 470);
    EXPECT_EQ((*decoded)->fileName, "470_808Kick");
    EXPECT_EQ((*decoded)->displayName, "808 Kick");
    EXPECT_EQ((*decoded)->category, SC_Kicks);
    EXPECT_EQ((*decoded)->sortOrder, 1);
}

TEST(TKSound, DecodingNeedsAllFiveKeysOfTheRightTypeAndAKnownCategory) {
    // Each string breaks one rule: no sortOrder key, a string where systemIndex needs an integer,
    // category 22 and -1 outside the enum, a top-level array, and text that is not JSON at all.
    const char* bad[] = {
        R"({"systemIndex":1,"fileName":"a","displayName":"A","category":2})",
        R"({"systemIndex":"1","fileName":"a","displayName":"A","category":2,"sortOrder":0})",
        R"({"systemIndex":1,"fileName":"a","displayName":"A","category":22,"sortOrder":0})",
        R"({"systemIndex":1,"fileName":"a","displayName":"A","category":-1,"sortOrder":0})",
        R"([1,2,3])",
        "not json",
    };
    for (const char* json : bad) EXPECT_FALSE(TKSound::fromJSONData(json).ok()) << json;
}

TEST(TKSound, ItemProviderUsesOnlyTheSoundTypeIdentifier) {
    TKSound sound(7, "07_acoustic_kik", "Kick", SC_Kicks, 1);
    std::string written;
    // Under the sound identifier the callback must get a successful result, and its string is fed
    // back to the reader below.
    sound.loadDataWithTypeIdentifier(kSoundTypeIdentifier, [&](tickora::Result<std::string> r) {
        ASSERT_TRUE(r.ok());
        written = *r;
    });
    auto read = TKSound::objectWithItemProviderData(written, kSoundTypeIdentifier);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ((*read)->systemIndex, 7);
    // The same payload is refused when paired with another identifier, and writing under that
    // identifier reports failure through the callback.
    EXPECT_FALSE(TKSound::objectWithItemProviderData(written, "public.text").ok());
    bool failed = false;
    sound.loadDataWithTypeIdentifier("public.text",
                                     [&](tickora::Result<std::string> r) { failed = !r.ok(); });
    EXPECT_TRUE(failed);
    EXPECT_EQ(std::string(kSoundTypeIdentifier), "application/x-tickora-sound+json");
}

TEST(TKSound, CopiesAreNewObjectsAndFavouritesTakeCategoryZero) {
    TKSound sound(9, "09_acoustic_ride", "Ride", SC_Rides, 2);
    // The copy is changed afterwards to show that the original still keeps SC_Rides.
    auto copy = sound.copy();
    copy->setCategoryToFavorite();
    EXPECT_EQ(copy->category, SC_Favorites);
    EXPECT_EQ(sound.category, SC_Rides);
    EXPECT_EQ(copy->categoryTitle(), "\u2B50 Favorites");
    TKSound other(1, "x", "X", SC_Clicks, 5);
    // changeToSound takes the display name and sort order from the source sound, as checked below.
    other.changeToSound(sound);
    EXPECT_EQ(other.displayName, "Ride");
    EXPECT_EQ(other.sortOrder, 2);
}

TEST(SoundCategory, TitlesAndRawValues) {
    EXPECT_EQ(titleForCategory(1), "Clicks");
    EXPECT_EQ(titleForCategory(17), "Konnakol");
    EXPECT_EQ(titleForCategory(20), "Voice Sections");
    // Raw 21 is SC_NotSet, whose title matches the one for out-of-range 99, while 22 has no enum
    // value at all.
    EXPECT_EQ(titleForCategory(21), "NOT SET");
    EXPECT_EQ(titleForCategory(99), "NOT SET");
    EXPECT_EQ(soundCategoryFromRawValue(21), SC_NotSet);
    EXPECT_FALSE(soundCategoryFromRawValue(22).has_value());
}
