/*
 * Tests the mirroring of user defaults to the cloud key-value store and the date and optional
 * readers on defaults. Only the four listed keys are mirrored. The first sync sends device-only
 * values up and takes the cloud's value where both sides hold one. After that, writes and removals
 * travel both ways while other keys stay on the device.
 */
#include <gtest/gtest.h>

#include "PreferencesFixture.h"
#include "platform/DevLog.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/UserDefaultsDates.h"
#include "preferences/UserDefaultsSync.h"

using namespace tickora;

class UserDefaultsSyncTest : public PreferencesFixture {
  protected:
    // The default cloud store, shared with the code under test.
    CloudKeyValueStore& cloud() { return CloudKeyValueStore::defaultStore(); }
};

TEST_F(UserDefaultsSyncTest, MirrorsTheFourKeysAndNothingElse) {
    EXPECT_EQ(UserDefaultsSync::mirroredKeys(),
              (std::vector<std::string>{"kDefault_readInboxItems", "kDefault_deletedInboxItems",
                                        "FavouriteSounds", "usersCustomButtons"}));
    // The mirroring below still runs although this reports no sync.
    EXPECT_FALSE(CloudKeyValueStore::isSyncAvailable());

    const Value favourites(Array{Value(12), Value(40)});
    const Value sharedButtons(Array{Value("paradiddle")});
    // Favourites exist only on the device, custom buttons on both sides, and the flash reset is a
    // key that is not mirrored.
    defaults().setObject(favourites, kPrefKey_FavouriteSounds);
    cloud().setObject(sharedButtons, kPrefKey_usersCustomButtons);
    defaults().setObject(Array{Value("mine")}, kPrefKey_usersCustomButtons);
    defaults().setInteger(1, kPrefKey_flashReset);

    // Keeps the log lines written while it lives, for the check after the sync.
    DevLogCapture log;
    UserDefaultsSync::syncAppropriateKeys();
    EXPECT_TRUE(log.contains("SYNC: Setting up UserDefaults sync. Debug is OFF"));
    EXPECT_EQ(cloud().objectForKey(kPrefKey_FavouriteSounds), favourites);           // up from the device
    EXPECT_EQ(defaults().objectForKey(kPrefKey_usersCustomButtons), sharedButtons);  // the cloud wins
    // A key held by neither side is not created in the cloud.
    EXPECT_TRUE(cloud().objectForKey(kDefault_readInboxItems).isNull());             // nothing on either side

    // While running, changes travel both ways.
    const Value more(Array{Value(12), Value(40), Value(7)});
    defaults().setObject(more, kPrefKey_FavouriteSounds);
    EXPECT_EQ(cloud().objectForKey(kPrefKey_FavouriteSounds), more);
    cloud().setObject(Array{Value("read-1")}, kDefault_readInboxItems);
    EXPECT_EQ(defaults().objectForKey(kDefault_readInboxItems), Value(Array{Value("read-1")}));
    // A removal reaches the cloud as well, which then holds null.
    defaults().removeObjectForKey(kPrefKey_FavouriteSounds);
    EXPECT_TRUE(cloud().objectForKey(kPrefKey_FavouriteSounds).isNull());

    // Settings of the settings object stay on the device.
    defaults().setInteger(2, kPrefKey_flashReset);
    EXPECT_TRUE(cloud().objectForKey(kPrefKey_flashReset).isNull());
}

TEST_F(UserDefaultsSyncTest, DateStampsAndOptionalReaders) {
    EXPECT_FALSE(UserDefaultsDates::getDateKeyLastSet(kPrefKey_UserLastOpenedPracticeLog).has_value());
    defaults().setInteger(5, "aNumber");
    defaults().setObject(Value("2024-01-01"), "aString");
    // A stamp is read only from a stored date, so a number or a string yields none.
    EXPECT_FALSE(UserDefaultsDates::getDateKeyLastSet("aNumber").has_value());
    EXPECT_FALSE(UserDefaultsDates::getDateKeyLastSet("aString").has_value());

    // Taken before stamping, so the stamp can be no earlier.
    const Date before = Date::now();
    UserDefaultsDates::setNowForKey(kPrefKey_UserLastOpenedPracticeLog);
    const auto stamp = UserDefaultsDates::getDateKeyLastSet(kPrefKey_UserLastOpenedPracticeLog);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_GE(*stamp, before);

    defaults().setInteger(0, "zero");
    defaults().setDouble(2.5, "half");
    EXPECT_FALSE(UserDefaultsDates::optionalIntegerForKey(defaults(), "missing").has_value());
    // A stored zero is a value, which tells it apart from a missing key.
    EXPECT_EQ(UserDefaultsDates::optionalIntegerForKey(defaults(), "zero"), 0);
    EXPECT_FALSE(UserDefaultsDates::optionalIntegerForKey(defaults(), "aString").has_value());
    // A double is not read as an integer, even with a whole part.
    EXPECT_FALSE(UserDefaultsDates::optionalIntegerForKey(defaults(), "half").has_value());
    EXPECT_EQ(UserDefaultsDates::optionalStringForKey(defaults(), "aString"), "2024-01-01");
    EXPECT_FALSE(UserDefaultsDates::optionalStringForKey(defaults(), "aNumber").has_value());
    defaults().setObject(Value(""), "empty");
    EXPECT_EQ(UserDefaultsDates::optionalStringForKey(defaults(), "empty"), "");
}
