/*
 * Checks the fixed lookup tables and the formatting helpers, plus two AppData behaviours on the
 * fixture: merging konnakol chains across a library import, and the schedule of the notification
 * permission prompt. Tables are checked by row count and sampled rows, because lines store indexes
 * into them. The prompt tests replace the alert service with one that records titles and button
 * names, and it keeps the button handlers so a test can press one.
 */
#include <gtest/gtest.h>

#include "AppDataFixture.h"
#include "main/state/FormattingHelpers.h"
#include "main/state/GlobalTables.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Builds a konnakol chain as an Array of sound numbers, one element per stroke.
Array chain(std::initializer_list<std::int64_t> sounds) {
    Array out;
    for (auto s : sounds) out.emplace_back(s);
    return out;
}

// Each row is a length label followed by that length's chains. This returns how many chains the
// given row holds.
std::size_t chainsInRow(const Array& table, std::size_t row) {
    return table.at(row).at(1).size();
}

}  // namespace

TEST(GlobalTables, ScalesAndKonnakolDefaultsHaveTheirRows) {
    const Array scales = GlobalTables::scales();
    ASSERT_EQ(scales.size(), 56u);  // lines store indexes into it, so the order is data
    EXPECT_EQ(scales[24].at(0).toString(), "Dorian Mode");
    EXPECT_EQ(scales[0].at(0).toString(), "OFF");
    EXPECT_EQ(scales[0].at(1).size(), 0u);
    EXPECT_EQ(scales[2].at(1), Value(Array{"0", "2", "4", "5", "7", "9", "11"}));
    EXPECT_EQ(scales[55].at(0).toString(), "Yo");

    const Array konnakol = GlobalTables::defaultKonnakolChains();
    ASSERT_EQ(konnakol.size(), 16u);
    // Expected chain counts for rows 1 to 16. Rows 10 to 16 start empty, and every chain in a row
    // has exactly the row's length.
    const std::size_t chains[] = {1, 1, 3, 4, 2, 2, 3, 1, 2, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(konnakol[k].at(0).toString(), std::to_string(k + 1));
        EXPECT_EQ(chainsInRow(konnakol, k), chains[k]) << k + 1;
        for (const auto& c : *konnakol[k].at(1).asArray()) EXPECT_EQ(c.size(), k + 1);
    }
    EXPECT_EQ(GlobalTables::tempoAdvanceEquivalentSoundMap().size(), 45u);
    EXPECT_EQ(GlobalTables::oldKeysNoteIndexes().front(), 261);
}

TEST(KonnakolTable, ChainsJoinTheRowOfTheirLengthOnce) {
    const Array table = AppData::defaultKonnakolChains();
    // A twelve-stroke chain joins row index 11 (label "12"), which started empty. Adding it a
    // second time returns the table unchanged.
    const Array twelve = chain({0, 8, 24, 34, 0, 8, 24, 34, 0, 10, 2, 6});
    Array added = AppData::addKonnakolChain(twelve, table);
    ASSERT_EQ(added.size(), 16u);
    EXPECT_EQ(added[11].at(0).toString(), "12");
    EXPECT_EQ(chainsInRow(added, 11), 1u);
    EXPECT_EQ(AppData::addKonnakolChain(twelve, added), added);  // already there

    // An 18-stroke chain grows the table to 18 rows. It creates the missing length rows, so label
    // "17" sits at index 16 and the chain lands at index 17.
    const Array longer = AppData::addKonnakolChain(
        chain({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}), table);
    ASSERT_EQ(longer.size(), 18u);
    EXPECT_EQ(longer[16].at(0).toString(), "17");
    EXPECT_EQ(chainsInRow(longer, 17), 1u);

    // arrayOfArrays gives a chain's position within a row, or -1 when the chain is absent. This
    // four-stroke chain is third in the length-4 row.
    EXPECT_EQ(AppData::arrayOfArrays(*table[3].at(1).asArray(), chain({0, 6, 24, 38})), 2);
    EXPECT_EQ(AppData::arrayOfArrays(*table[3].at(1).asArray(), chain({1, 2, 3, 4})), -1);
}

class KonnakolTableOfTheDailyLog : public AppDataFixture {};

TEST_F(KonnakolTableOfTheDailyLog, FallsBackToTheDefaultsAndSurvivesALibraryImport) {
    // With no stored table, the daily log's table falls back to the defaults.
    EXPECT_EQ(app().konnakolTableArray(), AppData::defaultKonnakolChains());

    // The user's own chain, then an import that brings a daily log with another one.
    app().setKonnakolTableArray(
        AppData::addKonnakolChain(chain({0, 2, 4, 6, 8}), app().konnakolTableArray()));
    // Chains brought by the imported daily log, set between importWillStart and importDidFinish,
    // are combined with the user's table. The merge holder is empty afterwards.
    app().importWillStart();
    auto imported = app().dailyLogPreset();
    imported->updateDictOfExtraPropertiesValue(
        Value(AppData::addKonnakolChain(chain({1, 1, 1}), AppData::defaultKonnakolChains())),
        presetKey_KonnakolChains);
    app().importDidFinish();

    const Array& merged = app().konnakolTableArray();
    // Both the user's five-stroke chain and the imported three-stroke chain survive, each in its
    // own length row.
    EXPECT_GE(AppData::arrayOfArrays(*merged[4].at(1).asArray(), chain({0, 2, 4, 6, 8})), 0);
    EXPECT_GE(AppData::arrayOfArrays(*merged[2].at(1).asArray(), chain({1, 1, 1})), 0);
    EXPECT_FALSE(app().konnakolTableArrayForMerge);
}

TEST(FormattingHelpers, Percentages) {
    struct Case {
        float x;
        const char* expected;
    } cases[] = {
        {0.0f, ""},      {2.5f, "2.50％"},  {-2.5f, "-2.50％"},
        {25.9f, "25％"}, {-99.9f, "-99％"}, {250.4f, "250％"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormattingHelpers::formattedPercentageStringWith(c.x), c.expected) << c.x;
    // The change is (current − previous) / previous, so 150 against 100 is 50％. A zero previous
    // period gives an empty string, and the notification text adds an arrow, or says "Same" when
    // the two are equal.
    EXPECT_EQ(FormattingHelpers::formattedPercentageStringWithCurrentPeriod(150, 100), "50％");
    EXPECT_EQ(FormattingHelpers::formattedPercentageStringWithCurrentPeriod(150, 0), "");
    EXPECT_EQ(FormattingHelpers::comparisonStringForNotificationWithType("week", 150, 100),
              "▲ 50％ from previous week");
    EXPECT_EQ(FormattingHelpers::comparisonStringForNotificationWithType("week", 75, 100),
              "▼ -25％ from previous week");
    EXPECT_EQ(FormattingHelpers::comparisonStringForNotificationWithType("week", 100, 100),
              "Same as previous week");
    EXPECT_EQ(FormattingHelpers::comparisonStringForNotificationWithType("week", 100, 0), "");
}

TEST(FormattingHelpers, ListsAsText) {
    // Zero rates print as a dash and a trailing space follows the list. A missing list gives an
    // empty string.
    EXPECT_EQ(FormattingHelpers::ratesListToString(Array{Value(3), Value(0), Value(4)}, ","), "3,-,4 ");
    EXPECT_EQ(FormattingHelpers::ratesListToString(std::nullopt, ","), "");

    const Array custom{Value(0), Value(1), Value(0), Value(1)};
    const Array names{Value("R"), Value("L")};
    // The optional fourth array changes the layout. When it is absent, names are joined by the
    // separator; when it is present but empty, the result is empty.
    EXPECT_EQ(FormattingHelpers::stringFromCustomArray(custom, names, "-", std::nullopt), "R-L-R-L--");
    EXPECT_EQ(
        FormattingHelpers::stringFromCustomArray(custom, names, "-", Array{Value(2), Value(0), Value(1)}),
        "R L   R L ");
    EXPECT_EQ(FormattingHelpers::stringFromCustomArray(custom, names, "-", Array{}), "");
    // Ten names exceed the limit, so a message comes back instead of the text.
    Array ten;
    for (int i = 0; i < 10; ++i) ten.emplace_back("x");
    EXPECT_EQ(FormattingHelpers::stringFromCustomArray(custom, ten, "-", std::nullopt),
              "you can't have more than 9");

    // Both the URL and the link text are HTML-escaped: single quotes become &#39;, and angle
    // brackets become &lt; and &gt;.
    EXPECT_EQ(FormattingHelpers::linkWithURL("https://a.example/?q='x'", "<b>"),
              "<a href='https://a.example/?q=&#39;x&#39;' target='_blank'>&lt;b&gt;</a>");
    EXPECT_EQ(FormattingHelpers::reverseArray(Array{Value(1), Value(2)}), (Array{Value(2), Value(1)}));
}

TEST(FormattingHelpers, JsonAndCombinations) {
    DevLogCapture log;
    EXPECT_EQ(FormattingHelpers::dictionaryFromJSONString(R"({"a":1})")->at("a").toInt(), 1);
    // Malformed or empty JSON yields no dictionary, and at least one of these failures logs "No
    // Data".
    EXPECT_FALSE(FormattingHelpers::dictionaryFromJSONString("{nope"));
    EXPECT_FALSE(FormattingHelpers::dictionaryFromJSONString(""));
    EXPECT_TRUE(log.contains("No Data"));

    // Starting from {0, 1}, each permute step advances the choice in lexicographic order over 4
    // positions until none is left, which visits all six 2-of-4 choices.
    auto c = FormattingHelpers::KCMsetInitialCombinationForTripNoteCountWithNumOfTripNotes(2);
    std::vector<std::vector<std::int64_t>> all{c};
    while (auto next = FormattingHelpers::KCMpermuteWithNumberOfPositions(4, all.back()))
        all.push_back(*next);
    EXPECT_EQ(all, (std::vector<std::vector<std::int64_t>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));

    EXPECT_EQ(FormattingHelpers::KCMgetNextPossibilityWithNum16Notes(16, 0),
              (std::vector<std::int64_t>{14, 2}));
    EXPECT_EQ(FormattingHelpers::KCMgetNextPossibilityWithNum16Notes(7, 0),
              (std::vector<std::int64_t>{6, 1}));
    // Once no possibility remains, nothing is returned and "NO MORE POSSIBILITIES" is logged.
    EXPECT_FALSE(FormattingHelpers::KCMgetNextPossibilityWithNum16Notes(6, 2));
    EXPECT_TRUE(log.contains("NO MORE POSSIBILITIES"));
}

class NotificationPrompt : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        AppDataServices services;
        services.presentAlert = [this](const std::string& title, const std::string&,
                                       std::vector<AlertButton> a) {
            shown.push_back(title);
            actions.clear();
            for (auto& action : a) actions.push_back(action.title);
            handlers = std::move(a);
        };
        AppDataServices::install(services);
    }
    // Sets the stored app-activation count that the prompt checks before it shows.
    void activations(std::int64_t n) {
        UserDefaults::standardUserDefaults().setInteger(n, "kDefault_AppBecameActiveCount");
    }
    // Stores a last-asked date that many days before now, at 86400 s a day.
    void lastAskedDaysAgo(double days) {
        UserDefaults::standardUserDefaults().setObject(Value(Date::now().addingTimeInterval(-days * 86400)),
                                                       "kDefault_notificationPermissionLastDateAsked");
    }
    std::vector<std::string> shown, actions;
    std::vector<AlertButton> handlers;
};

TEST_F(NotificationPrompt, WaitsForTheSixthActivationAndAWeekBetweenShowings) {
    activations(5);
    app().remindAboutTickoraNotifications();
    EXPECT_TRUE(shown.empty());

    activations(6);
    app().remindAboutTickoraNotifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Get Motivated!");
    EXPECT_EQ(actions, (std::vector<std::string>{"Show Me", "Ask Me Later"}));

    // Exactly seven days since the last showing is not enough; the following eight-day cases do
    // show.
    lastAskedDaysAgo(7);
    app().remindAboutTickoraNotifications();
    EXPECT_EQ(shown.size(), 1u);

    lastAskedDaysAgo(8);
    app().remindAboutTickoraNotifications();
    lastAskedDaysAgo(8);
    app().remindAboutTickoraNotifications();
    // By the third showing a "Don't Ask Again" button sits between the other two.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(actions, (std::vector<std::string>{"Show Me", "Don't Ask Again", "Ask Me Later"}));

    // Pressing "Don't Ask Again" stops every later showing, even a month on, and the choice is
    // logged.
    handlers[1].handler();
    lastAskedDaysAgo(30);
    app().remindAboutTickoraNotifications();
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(log.contains("Notifications: User said 'Dont ask again'"));
}
