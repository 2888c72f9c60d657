/*
 * Drives a real settings object over a user-defaults file in a fresh temporary folder, using the
 * fixture's reset. It checks first-start defaults, how stored, damaged and resource values are
 * read, how assignments are written and announced, the colour format, and the shared instance.
 * Tests that need a clean store inside a loop call resetAll before each case and create a new
 * object after writing the store, because values are read only when the object is constructed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include "PreferencesFixture.h"
#include "platform/DevLog.h"
#include "platform/data/PropertyList.h"
#include "preferences/AudioThreadSettings.h"
#include "preferences/DefaultTables.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/PreferencesServices.h"
#include "preferences/TouchIndicator.h"

using namespace tickora;

namespace {

// Writes an XML property list to disk. The ASSERT stops only this helper, so a failed
// serialization leaves no file and the calling test sees the missing value.
void writePlist(const std::filesystem::path& file, const Value& root) {
    auto data = PropertyList::serialize(root, PropertyListFormat::Xml);
    ASSERT_TRUE(data.ok());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
}

// Dereferences without a check, so only finite components may be passed.
Data colorBytes(double r, double g, double b, double a) {
    return *encodeColorData({r, g, b, a});
}

}  // namespace

class PreferencesTest : public PreferencesFixture {};

TEST_F(PreferencesTest, FirstStartWithoutResourceUsesCodeTablesAndFallbacks) {
    DevLogCapture log;
    // The times just before and after creation bracket the daily reminder time, which defaults to
    // the moment of creation when nothing is stored.
    const Date before = Date::now();
    auto prefs = create();
    const Date after = Date::now();

    EXPECT_TRUE(log.contains("RegisteringDefaults in Preferences"));
    EXPECT_EQ(prefs->defaultCountInBars(), 1);
    EXPECT_EQ(prefs->flashPeriod(), FlashPeriod::timeSignaturePulse);
    EXPECT_EQ(prefs->flashType(), FlashType::playButton);
    EXPECT_EQ(prefs->flashReset(), FlashReset::resetEachBar);
    EXPECT_EQ(prefs->pendulumType(), PendulumType::pendulumAndBlocks);
    EXPECT_EQ(prefs->orientationLockMask(), 30);
    EXPECT_EQ(prefs->PDFMaxFontSize(), 40);
    EXPECT_EQ(prefs->polyrhythmsBaseRate(), 4);
    EXPECT_EQ(prefs->polyrhythmsPolyRate(), 3);
    EXPECT_EQ(prefs->ratesDisplayType(), RatesDisplayType::separateCircles);
    EXPECT_EQ(prefs->ratesDisplayNumbers(), RatesDisplayTypeNumbers::counting);
    EXPECT_EQ(prefs->ratesDisplayPosition(), RatesDisplayPosition::fullScreen);
    EXPECT_EQ(prefs->goalsSortBy(), GoalsSortBy::manual);  // read without the presence test
    EXPECT_EQ(prefs->presetSortBy(), PresetSortBy::recent);
    EXPECT_EQ(prefs->minSecondsToLog(), MinSecondsToLog::everything);
    EXPECT_EQ(prefs->makeLeftyOption(), MakeLeftySettings::lettersAndSounds);
    EXPECT_EQ(prefs->defaultTempoNudge(), DefaultTempoNudge{1});
    EXPECT_EQ(prefs->libraryTab(), LibraryTabPage::presets);
    EXPECT_EQ(prefs->leftHandEditButton(), VozorEdozavLeftButton::flag);
    // Switches registered as integers.
    EXPECT_FALSE(prefs->shouldUseDefaultTempoNudgeForPlaylist());
    EXPECT_TRUE(prefs->isTapTempoSoundEnabled());
    EXPECT_TRUE(prefs->shouldWaitForNextCycle());
    // The notification group.
    EXPECT_TRUE(prefs->isNotificationMonthlySummaryOn());
    EXPECT_TRUE(prefs->isNotificationAchievementsOn());
    EXPECT_FALSE(prefs->isNotificationDailySummaryOn());
    EXPECT_FALSE(prefs->isNotificationWeeklySummaryOn());
    EXPECT_EQ(prefs->notificationMissedDays(), MissedPracticeReminder::noReminders);
    // Registered true, but never read back.
    EXPECT_FALSE(prefs->autoSaveMixerVolumes());
    EXPECT_TRUE(prefs->mixAudioWithOthers());
    EXPECT_FALSE(prefs->isCommandCenterControlEnabled());
    // Resource-only settings without the resource.
    EXPECT_FALSE(prefs->isHapticOn());
    EXPECT_FALSE(prefs->useCompoundTimeSignature());
    EXPECT_EQ(prefs->bigNumbersAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(prefs->seq0Pan(), 0.5f);
    EXPECT_FLOAT_EQ(prefs->volumeLimitingFactor(), 1.0f);
    EXPECT_EQ(prefs->seq1CircleNumberColor(), RGBAColor::systemBlue());
    EXPECT_EQ(prefs->seq2CircleNumberColor(), RGBAColor::systemRed());
    EXPECT_EQ(prefs->timeSigCircleNumberColor(), RGBAColor::systemGreen());
    EXPECT_EQ(prefs->bigNumbersNumberColor(), RGBAColor::white());
    EXPECT_EQ(prefs->bigNumbersBGColor(), RGBAColor::black());
    EXPECT_EQ(prefs->bigNumbersDetailColor(), RGBAColor::white());
    // The reminder time must lie inside the window measured around creation; a fixed date would
    // fail one of the two bounds.
    EXPECT_GE(prefs->notificationDailyReminderTime(), before);
    EXPECT_LE(prefs->notificationDailyReminderTime(), after);
    EXPECT_FALSE(prefs->alert().has_value());
}

// The values a user (or an older version) stored, read through each setting's rule.
TEST_F(PreferencesTest, StoredValuesReadThroughTheirSettingsRules) {
    struct Case {
        const char* key;
        Value stored;  // null: nothing stored
        std::function<std::int64_t(const Preferences&)> read;
        std::int64_t expected;
    };
    // Each reader returns the setting as a raw integer, so settings of different types fit one
    // table.
    const auto countIn = [](const Preferences& p) { return p.defaultCountInBars(); };
    const auto flash = [](const Preferences& p) { return rawValue(p.flashType()); };
    const auto period = [](const Preferences& p) { return rawValue(p.flashPeriod()); };
    const auto lefty = [](const Preferences& p) { return rawValue(p.makeLeftyOption()); };
    const auto presetSort = [](const Preferences& p) { return rawValue(p.presetSortBy()); };
    const auto goalSort = [](const Preferences& p) { return rawValue(p.goalsSortBy()); };
    const auto minLog = [](const Preferences& p) { return rawValue(p.minSecondsToLog()); };
    // Stored values are mapped, not copied. A count-in of 3 reads as 4 because the stored number
    // is one lower than the setting. An unknown flash period, 3, reads as the default 5. A lefty
    // value of 7 reads as 1. A minimum-log value of 59 is not a listed second count and reads as
    // 1.
    const std::vector<Case> cases{
        {kPrefKey_defaultCountInBars, 3, countIn, 4},
        {kPrefKey_flashWholeScreen, 2, flash, 0},
        {kPrefKey_flashWholeScreen, -1, flash, -1},
        {kPrefKey_flashWholeScreen, true, flash, 1},
        {kPrefKey_flashEveryXNotes, 3, period, 5},
        {kPrefKey_flashEveryXNotes, 0, period, 0},  // stored, though never offered
        {kPrefKey_leftySwitchSounds, 7, lefty, 1},
        {kPrefKey_leftySwitchSounds, 0, lefty, 0},
        {kPrefKey_presetSortType, 9, presetSort, 1},
        {kPrefKey_goalSortType, 9, goalSort, 2},
        {kPrefKey_goalSortType, Value(), goalSort, 0},
        {kPrefKey_goalSortType, 3, goalSort, 3},
        {kPrefKey_minSecondsToLog, 59, minLog, 1},
        {kPrefKey_minSecondsToLog, 600, minLog, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.debugDescription());
        // Each case starts from an empty store and a new object, so one case's value cannot leak
        // into the next.
        resetAll();
        if (!c.stored.isNull()) defaults().setObject(c.stored, c.key);
        auto prefs = create();
        EXPECT_EQ(c.read(*prefs), c.expected);
    }
}

// Hand-edited or synced values of the wrong kind or out of range read as the
// default: the registered value where that is usable, else the kind's fallback.
TEST_F(PreferencesTest, DamagedStoredValuesReadAsTheDefault) {
    struct Case {
        const char* key;
        Value stored;
        std::function<double(const Preferences&)> read;
        double expected;
    };
    // Reads are widened to double, so float, integer, enumeration and colour settings can share
    // one expected column.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto pan = [](const Preferences& p) { return double(p.seq0Pan()); };
    const auto limit = [](const Preferences& p) { return double(p.volumeLimitingFactor()); };
    const auto countIn = [](const Preferences& p) { return double(p.defaultCountInBars()); };
    const auto font = [](const Preferences& p) { return double(p.PDFMaxFontSize()); };
    const auto mask = [](const Preferences& p) { return double(p.orientationLockMask()); };
    const auto period = [](const Preferences& p) { return double(rawValue(p.flashPeriod())); };
    const auto presetSort = [](const Preferences& p) { return double(rawValue(p.presetSortBy())); };
    const auto battery = [](const Preferences& p) { return double(p.batterySavingMode()); };
    const auto statusBar = [](const Preferences& p) { return double(p.shouldHideStatusBar()); };
    const auto circle = [](const Preferences& p) { return p.seq1CircleNumberColor().green; };
    const auto poly = [](const Preferences& p) { return double(p.polyrhythmsBaseRate()); };
    // A pan of NaN, 7.0 or text reads as the centre, 0.5. A limiting factor of 0 or below reads as
    // 1. A count-in of -5, data, or the largest 64-bit integer reads as 1. Only in-range
    // orientation masks such as 6 survive. A 16-byte colour and text both fall back to system
    // blue.
    const std::vector<Case> cases{
        {kPrefKey_met0Pan, nan, pan, 0.5},
        {kPrefKey_met0Pan, 7.0, pan, 0.5},
        {kPrefKey_met0Pan, "left", pan, 0.5},
        {kDefault_volumeLimitingFactor, 0.0, limit, 1.0},
        {kDefault_volumeLimitingFactor, -0.5, limit, 1.0},
        {kPrefKey_defaultCountInBars, -5, countIn, 1},
        {kPrefKey_defaultCountInBars, Data{1, 2, 3}, countIn, 1},
        {kPrefKey_defaultCountInBars, std::numeric_limits<std::int64_t>::max(), countIn, 1},
        {kPrefKey_PDFMaxFontSize, 0, font, 40},
        {kPrefKey_userOrientationLock, -1, mask, 30},
        {kPrefKey_userOrientationLock, 33, mask, 30},
        {kPrefKey_userOrientationLock, 6, mask, 6},
        {kPrefKey_flashEveryXNotes, "abc", period, 5},
        {kPrefKey_flashEveryXNotes, Array{Value(2)}, period, 5},
        {kPrefKey_presetSortType, Dictionary{{"a", 1}}, presetSort, 0},  // absent: the registered 0
        {kDefault_BatterySavingMode, Dictionary{}, battery, 1},
        {kDefault_statusBarVisible, "YES", statusBar, 0},
        {kDefault_Seq1CircleColor, Data(16, 0), circle, RGBAColor::systemBlue().green},
        {kDefault_Seq1CircleColor, colorBytes(0.2, 0.4, 0.6, 1.0), circle, 0.4},
        {kDefault_Seq1CircleColor, "blue", circle, RGBAColor::systemBlue().green},
        {kPrefKey_polyrhythmBottomNumber, 0, poly, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.debugDescription());
        resetAll();
        defaults().setObject(c.stored, c.key);
        auto prefs = create();
        EXPECT_DOUBLE_EQ(c.read(*prefs), c.expected);
    }

    // Colour data with components that are no numbers.
    resetAll();
    // Thirty-two bytes of 0xFF make each component an all-ones bit pattern, which is a NaN. That
    // has the right size but fails decodeColorData's finite check, so the background falls back to
    // black.
    Data nanColor(32, 0xFF);
    defaults().setObject(nanColor, kDefault_BigNumberBGColor);
    defaults().setObject(Value("tomorrow"), kPrefKey_notificationDailyTime);
    const Date before = Date::now();
    auto prefs = create();
    EXPECT_EQ(prefs->bigNumbersBGColor(), RGBAColor::black());
    // Text under the reminder key is not a date, so the reminder time falls back to the current
    // moment.
    EXPECT_GE(prefs->notificationDailyReminderTime(), before);
}

TEST_F(PreferencesTest, AnUnreadableSettingsFileStartsFromTheDefaults) {
    const auto file = UserDefaults::fileForSuite(UserDefaults::kStandardSuiteName);
    std::filesystem::create_directories(file.parent_path());
    // Puts bytes that do not parse as a property list where the standard suite's file lives. The
    // reset then makes the next standardUserDefaults load that file.
    std::ofstream(file, std::ios::binary) << "bplist00\x01\x02 not really a property list";
    UserDefaults::resetForTesting();
    auto prefs = create();
    EXPECT_EQ(prefs->flashPeriod(), FlashPeriod::timeSignaturePulse);
    EXPECT_EQ(prefs->defaultCountInBars(), 1);
}

TEST_F(PreferencesTest, ResourceRegistersFirstAndCodeTablesWin) {
    const auto resource = dir() / "Resource.plist";
    // The resource's flash period of 2 is overridden by the code table, which keeps 5. Rates
    // display type 1 has no code-table entry, so it stands. Rates display numbers holds text, so
    // it falls back to counting.
    writePlist(resource, Dictionary{{kPrefKey_flashEveryXNotes, 2},
                                    {kDefault_ratesDisplayType, 1},
                                    {kDefault_hapticFeedback, true},
                                    {kDefault_ratesDisplayNumbers, "Static"},  // wrong kind: the fallback
                                    {kPrefKey_bigNumberAlpha, 0.25}});
    auto prefs = create(resource);
    EXPECT_EQ(prefs->flashPeriod(), FlashPeriod::timeSignaturePulse);
    EXPECT_EQ(prefs->ratesDisplayType(), RatesDisplayType::circle);
    EXPECT_EQ(prefs->ratesDisplayNumbers(), RatesDisplayTypeNumbers::counting);
    EXPECT_TRUE(prefs->isHapticOn());
    EXPECT_FLOAT_EQ(prefs->bigNumbersAlpha(), 0.25f);

    // A stored value beats every registered one.
    prefs.reset();
    // Written after the first object is destroyed, so the second object reads it at construction.
    defaults().setBool(false, kDefault_hapticFeedback);
    EXPECT_FALSE(create(resource)->isHapticOn());
}

TEST_F(PreferencesTest, ResourceThatIsNoDictionaryIsSkipped) {
    const auto resource = dir() / "List.plist";
    // The root is an array, not a dictionary, so nothing is registered and haptics keep the false
    // fallback. A missing file behaves the same way.
    writePlist(resource, Array{Value(kDefault_hapticFeedback), Value(true)});
    EXPECT_FALSE(create(resource)->isHapticOn());
    resetAll();
    EXPECT_FALSE(create(dir() / "Missing.plist")->isHapticOn());
}

TEST_F(PreferencesTest, OurDefaultsResourceLoadsWithTheKindsOfItsSettings) {
    const auto resource = Preferences::defaultsResourcePath();
    ASSERT_TRUE(std::filesystem::exists(resource)) << resource;
    auto prefs = create(resource);
    EXPECT_TRUE(prefs->useCompoundTimeSignature());
    EXPECT_TRUE(prefs->highlightNoteGroups());
    EXPECT_TRUE(prefs->polyrhythmsUseGrid());
    EXPECT_TRUE(prefs->goalsSortAscending());
    EXPECT_EQ(prefs->goalsSortBy(), GoalsSortBy::manual);
    EXPECT_EQ(prefs->ratesDisplayType(), RatesDisplayType::separateCircles);
    EXPECT_EQ(prefs->bigNumbersAlpha(), 0.0f);
    // It holds only defaults the code tables leave to it.
    auto contents = PropertyList::readFile(resource);
    ASSERT_TRUE(contents.ok());
    ASSERT_TRUE(contents->isDictionary());
    // Every key in the shipped resource must be absent from both code tables; otherwise the code
    // table would silently override it.
    for (const auto& [key, value] : *contents->asDictionary()) {
        EXPECT_EQ(mainDefaultsTable().count(key), 0u) << key;
        EXPECT_EQ(notificationDefaultsGroup().count(key), 0u) << key;
    }
}

TEST_F(PreferencesTest, AssignmentsStoreTheirKindsAndCountInStoresOneLower) {
    auto prefs = create();
    // Count-in is written as the setting minus one, so 2 stores 1, the inverse of the read in the
    // stored-values test. Flash off stores -1, and the minimum-log setting stores its seconds.
    prefs->defaultCountInBars = 2;
    EXPECT_EQ(defaults().persistentDomain().objectForKey(kPrefKey_defaultCountInBars), Value(1));
    prefs->flashType = FlashType::off;
    EXPECT_EQ(defaults().persistentDomain().objectForKey(kPrefKey_flashWholeScreen), Value(-1));
    prefs->isHapticOn = true;
    EXPECT_EQ(defaults().persistentDomain().objectForKey(kDefault_hapticFeedback), Value(true));
    prefs->minSecondsToLog = MinSecondsToLog::oneMinute;
    EXPECT_EQ(defaults().integerForKey(kPrefKey_minSecondsToLog), 60);
    const Date reminder(7.0e8);
    prefs->notificationDailyReminderTime = reminder;
    EXPECT_EQ(defaults().objectForKey(kPrefKey_notificationDailyTime), Value(reminder));
    prefs->setLibraryTab(LibraryTabPage::goals);
    EXPECT_EQ(defaults().integerForKey(kDefault_libraryTab), 2);

    // The next start reads them back, except the two settings that start off.
    prefs->shouldAutoSaveTempoChanged = true;
    prefs->autoSaveMixerVolumes = true;
    prefs.reset();
    auto again = create();
    EXPECT_EQ(again->defaultCountInBars(), 2);
    EXPECT_EQ(again->flashType(), FlashType::off);
    EXPECT_EQ(again->notificationDailyReminderTime(), reminder);
    EXPECT_EQ(again->libraryTab(), LibraryTabPage::goals);
    EXPECT_TRUE(defaults().boolForKey(kDefault_saveTempoChangeAutomatically));
    EXPECT_FALSE(again->shouldAutoSaveTempoChanged());
    EXPECT_FALSE(again->autoSaveMixerVolumes());
}

TEST_F(PreferencesTest, LevelsAreSinglePrecision) {
    auto prefs = create();
    // The setting is a float. 0.35f widened to double is 0.3499999940395355, and that is the value
    // stored and read back.
    prefs->bigNumbersAlpha = 0.35f;
    EXPECT_EQ(defaults().doubleForKey(kPrefKey_bigNumberAlpha), 0.3499999940395355);
    EXPECT_EQ(static_cast<double>(prefs->bigNumbersAlpha()), 0.3499999940395355);
}

TEST_F(PreferencesTest, AssignmentsPostTheirNotifications) {
    auto prefs = create();
    {
        PostedNames posted;
        // The colour is stored as its 32-byte encoding, and exactly the one name shown is posted.
        prefs->seq2CircleNumberColor = RGBAColor{0.1, 0.2, 0.3, 1.0};
        EXPECT_EQ(posted.names, std::vector<std::string>{"kDefault_Seq1CircleColor"});
        ASSERT_TRUE(defaults().dataForKey(kDefault_Seq2CircleColor).has_value());
        EXPECT_EQ(defaults().dataForKey(kDefault_Seq2CircleColor)->size(), 32u);
    }
    {
        PostedNames posted;
        // Pan-type settings post the same notification name and tell the item apart in userInfo:
        // the limiting factor sends item 3 with its value widened from float, and the metronome
        // pan sends item 2.
        prefs->volumeLimitingFactor = 0.8f;
        EXPECT_EQ(posted.names, std::vector<std::string>{"kNC_panChanged"});
        EXPECT_EQ(posted.last.userInfo["kNC_panItemToUpdate"].toInt(), 3);
        EXPECT_EQ(posted.last.userInfo["kNC_panValue"].toDouble(), double(0.8f));
        prefs->metronomePan = 0.25f;
        EXPECT_EQ(posted.last.userInfo["kNC_panItemToUpdate"].toInt(), 2);
    }
    {
        PostedNames posted;
        prefs->bigNumbersBGColor = RGBAColor::white();
        prefs->shouldHideStatusBar = false;
        prefs->shouldHideStatusBar = false;  // unchanged: stored and posted again
        // Turning command-centre control on posts an audio-session reset and stores mixing with
        // others as false.
        prefs->setIsCommandCenterControlEnabled(true);
        prefs->isAudioBusEnabled = true;
        EXPECT_EQ(posted.names,
                  (std::vector<std::string>{"kNC_updateBigNumbersColors", "kDefault_statusBarVisible",
                                            "kDefault_statusBarVisible", "kAudioSession_reset",
                                            "kDefault_audioBusEnabled"}));
        EXPECT_EQ(defaults().persistentDomain().objectForKey(kDefault_statusBarVisible), Value(false));
        EXPECT_EQ(defaults().persistentDomain().objectForKey(kDefault_mixAudioWithOthers), Value(false));
        EXPECT_FALSE(prefs->mixAudioWithOthers());
    }
    {
        PostedNames posted;  // the other settings post nothing
        // None of these four settings posts any notification.
        prefs->isHapticOn = true;
        prefs->pendulumType = PendulumType::off;
        prefs->bigNumbersAlpha = 0.5f;
        prefs->defaultCountInBars = 3;
        EXPECT_TRUE(posted.names.empty());
    }
}

TEST_F(PreferencesTest, WillChangeFiresBeforeTheValueAndSubscribersSeeTheNewValue) {
    auto prefs = create();
    std::vector<std::string> order;
    // The will-change handler reads the setting while it runs, so it records the old value, 5. The
    // subscriber then gets the new value, 2. The order shows will-change fires first.
    auto willChange = prefs->objectWillChange().sink(
        [&] { order.push_back("willChange:" + std::to_string(rawValue(prefs->flashPeriod()))); });
    auto subscriber = prefs->flashPeriod.sink(
        [&](const FlashPeriod& value) { order.push_back("sink:" + std::to_string(rawValue(value))); });
    prefs->flashPeriod = FlashPeriod::everyEighthNote;
    EXPECT_EQ(order, (std::vector<std::string>{"willChange:5", "sink:2"}));
    EXPECT_EQ(defaults().integerForKey(kPrefKey_flashEveryXNotes), 2);

    subscriber.cancel();
    // After the subscriber is cancelled, an assignment through the binding still fires will-change
    // and still stores the value, but adds no sink entry.
    prefs->flashPeriod.binding().set(FlashPeriod::everyQuarterNote);
    EXPECT_EQ(order.size(), 3u);  // will-change only
    EXPECT_EQ(prefs->flashPeriod(), FlashPeriod::everyQuarterNote);
}

TEST_F(PreferencesTest, ColoursRoundTripAsFourLittleEndianDoubles) {
    const Data bytes = *encodeColorData({1.0, 0.5, 0.0, 0.25});
    // Each component is an IEEE-754 double, lowest byte first. The top two bytes carry the sign,
    // exponent and leading fraction bits, which is why 1.0, 0.5 and 0.25 differ only in byte 7.
    const Data expected{0, 0, 0, 0, 0, 0, 0xF0, 0x3F,   // 1.0
                        0, 0, 0, 0, 0, 0, 0xE0, 0x3F,   // 0.5
                        0, 0, 0, 0, 0, 0, 0,    0,      // 0.0
                        0, 0, 0, 0, 0, 0, 0xD0, 0x3F};  // 0.25
    EXPECT_EQ(bytes, expected);

    auto prefs = create();
    const RGBAColor colour{0.1, 0.2, 0.3, 0.4};
    prefs->timeSigCircleNumberColor = colour;
    prefs.reset();
    EXPECT_EQ(create()->timeSigCircleNumberColor(), colour);

    // A colour without components removes its key, so the fallback returns.
    prefs = create();
    // A NaN red fails hasComponents, so nothing is encoded and the key is removed. The next start
    // finds no colour and returns the system-green fallback.
    prefs->timeSigCircleNumberColor = RGBAColor{std::nan(""), 0, 0, 1};
    EXPECT_FALSE(defaults().dataForKey(kDefault_TimeSigCircleColor).has_value());
    prefs.reset();
    EXPECT_EQ(create()->timeSigCircleNumberColor(), RGBAColor::systemGreen());
}

TEST_F(PreferencesTest, ShowTouchesFollowsAndSwitchesTheTouchIndicator) {
    // The mode is set before creation, so the setting's initial value comes from the indicator,
    // not from the store.
    TouchIndicator::setGlobalMode(TouchIndicator::Mode::showAlways);
    auto prefs = create();
    EXPECT_TRUE(prefs->showTouches());
    prefs->showTouches = false;
    EXPECT_EQ(TouchIndicator::globalMode(), TouchIndicator::Mode::neverShow);
    EXPECT_EQ(defaults().objectForKey(kDefault_showTouches), Value(false));
}

TEST_F(PreferencesTest, PolyrhythmGridIsReadButNeverWritten) {
    defaults().setBool(true, kPrefKey_polyrhythmGridSwitchState);
    auto prefs = create();
    EXPECT_TRUE(prefs->polyrhythmsUseGrid());
    // The new value is kept in memory only; the stored true stays.
    prefs->polyrhythmsUseGrid = false;
    EXPECT_TRUE(defaults().boolForKey(kPrefKey_polyrhythmGridSwitchState));
}

TEST_F(PreferencesTest, Descriptions) {
    auto prefs = create();
    EXPECT_EQ(prefs->launchSettingsDescription(), "Launch with last used Preset");
    // The description lists each launch option that is on, in a fixed order: the preset first,
    // then the goals dashboard.
    prefs->shouldLaunchWithDefaultPreset = true;
    prefs->shouldLaunchWithGoalsDashboard = true;
    EXPECT_EQ(prefs->launchSettingsDescription(), "Launch with Metronome Preset, open to Goals Dashboard");
    prefs->minSecondsToLog = MinSecondsToLog::twoMinutes;
    EXPECT_EQ(prefs->minSecondsToLogDescription(), "Min Practice To Log: 2 minutes");
}

TEST_F(PreferencesTest, NotificationManagerStartsBetweenTheMainTableAndTheGroup) {
    // sawGroup starts true, so the EXPECT_FALSE passes only if the starter actually ran and found
    // the group's keys not yet registered.
    bool sawMainTable = false, sawGroup = true;
    PreferencesServices::setLocalNotificationManagerStarter([&] {
        const Dictionary registered = defaults().registeredDefaults();
        sawMainTable = registered.count(kPrefKey_polyrhythmTopNumber) == 1;
        sawGroup = registered.count(kPrefKey_bestDay) == 1;
    });
    create();
    // Clears the starter so later tests do not call a lambda whose captured locals are gone.
    PreferencesServices::setLocalNotificationManagerStarter(nullptr);
    EXPECT_TRUE(sawMainTable);
    EXPECT_FALSE(sawGroup);
}

TEST_F(PreferencesTest, SharedIsCreatedOnceAcrossThreadsAndMirrorsFlashResetForTheAudioThread) {
    defaults().setInteger(1, kPrefKey_flashReset);
    std::vector<Preferences*> seen(4, nullptr);
    std::vector<std::thread> threads;
    // Four threads race to the first call of shared(), and every one must get back the same
    // object.
    for (int i = 0; i < 4; ++i) threads.emplace_back([&seen, i] { seen[i] = &Preferences::shared(); });
    for (auto& t : threads) t.join();
    for (Preferences* p : seen) EXPECT_EQ(p, seen[0]);

    // The stored flash reset of 1 reaches the audio-thread copy at creation, and each later
    // assignment updates that copy: off gives 0.
    EXPECT_EQ(AudioThreadSettings::flashReset(), 1);
    Preferences::shared().flashReset = FlashReset::off;
    EXPECT_EQ(AudioThreadSettings::flashReset(), 0);
}
