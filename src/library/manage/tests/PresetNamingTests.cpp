// The name prompt's rules, renaming with the linked copies, and the collision
// rule's date suffix.
#include "ManageFixture.h"
#include "main/state/MainViewNotifications.h"

namespace tickora::testing {
namespace {

// Tests the name prompt's validation, renaming a preset together with its linked copies, the
// refusal to rename system presets, the date suffix used on collisions and the preset-count
// buckets. The fixture seeds the library with "Groove" and "Intro 2" and adds a playlist item
// whose preset, copy, is marked as created by the setlist, so it counts as a linked copy of
// Groove. Prompts and alerts go through the recording caller. A refused name raises one alert, and
// the prompt opens again only after that alert is dismissed.
class PresetNamingTest : public ManageFixture {
  protected:
    void SetUp() override {
        ManageFixture::SetUp();
        groove = preset("Groove");
        preset("Intro 2");
        gig = playlist();
        copy = item(gig, "Groove")->preset();
        copy->setCreatedBySetlistValue(true);
    }
    std::shared_ptr<Preset> groove, copy;
    std::shared_ptr<Setlist> gig;
};

TEST_F(PresetNamingTest, PromptAcceptsTrimmedFreeNamesAndRefusesEmptyAndLibraryNames) {
    // Each row gives the typed text, which preset is exempt from the in-use check, the expected
    // accepted name, the expected alert and the text the reopened prompt starts with.
    struct Case {
        const char* typed;
        const char* exclude;  // "library", "copy" or ""
        const char* accepted;  // "" when refused
        const char* alert;
        const char* promptAgainWith;
    };
    const Case cases[] = {
        {"  Ballad \n", "", "Ballad", "", ""},
        {" \n\t ", "", "", PresetHelpers::kForgotName, "first"},
        {"Groove", "", "", PresetHelpers::kNameInUse, "Groove"},
        {"Groove", "library", "Groove", "", ""},  // a library preset may keep its own name
        {"Groove", "copy", "", PresetHelpers::kNameInUse, "Groove"},  // a copy never takes its master's
        {"groove", "", "groove", "", ""},  // letter case counts
        {"Intro*", "", "Intro*", "", ""},  // no wildcards
        {"Intro ?", "", "Intro ?", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string exclude = c.exclude;
        std::optional<std::string> accepted;
        // The exempt preset lets a library preset keep its own name, but passing the copy does not
        // free its master's name.
        PresetHelpers::promptForPresetNameAndValidateWithTitle(
            "T", "M", std::string("first"), caller, *view,
            exclude == "library" ? groove : exclude == "copy" ? copy : nullptr,
            [&](const std::string& name) { accepted = name; });
        ASSERT_EQ(caller->prompts.size(), 1u);
        EXPECT_EQ(caller->prompts.front().placeholder, "Enter name");
        caller->type(c.typed);
        // An empty accepted string marks a refusal case.
        if (*c.accepted) {
            EXPECT_EQ(accepted, std::string(c.accepted));
            EXPECT_TRUE(caller->alerts.empty());
            continue;
        }
        EXPECT_FALSE(accepted);
        ASSERT_EQ(caller->alerts.size(), 1u);
        EXPECT_EQ(caller->alerts.front().title, "Whoops");
        EXPECT_TRUE(caller->prompts.empty()) << "the prompt returns only once the alert is closed";
        // dismissAlert returns the alert's message. Closing the alert reopens the prompt, holding
        // "first" after a blank entry or the refused name otherwise.
        EXPECT_EQ(caller->dismissAlert(), c.alert);
        ASSERT_EQ(caller->prompts.size(), 1u);
        EXPECT_EQ(caller->prompts.front().initialText, c.promptAgainWith);
        // Cleared so that the next case's prompt count sees only its own prompt.
        caller->prompts.clear();
    }
}

TEST_F(PresetNamingTest, RenameCarriesLinkedCopiesAndReportsThem) {
    // A second linked copy is added so that the message reports 2.
    item(gig, "Groove")->preset()->setCreatedBySetlistValue(true);
    PostCounter posts({kNC_PresetRenamed});
    std::optional<std::string> message;
    PresetHelpers::renamePreset(groove, caller, [&](const std::string& m) { message = m; });
    ASSERT_EQ(caller->prompts.size(), 1u);
    EXPECT_EQ(caller->prompts.front().title, "Rename Preset");
    EXPECT_EQ(caller->prompts.front().initialText, "Groove");
    // The trailing space is trimmed, so the stored name is "Groove 2".
    caller->type("Groove 2 ");
    EXPECT_EQ(message, "Preset and 2 linked copies have been renamed: Groove 2");
    EXPECT_EQ(posts.count(kNC_PresetRenamed), 1u);
    // Both playlist items show the master's new name.
    EXPECT_EQ(PlaylistFixture::names(gig->setlistSongs()), (std::vector<std::string>{"Groove 2", "Groove 2"}));

    // Nothing linked: an empty message, and still the notice.
    auto lone = preset("Lone");
    PresetHelpers::renamePreset(lone, caller, [&](const std::string& m) { message = m; });
    caller->type("Alone");
    EXPECT_EQ(message, "");
    EXPECT_EQ(posts.count(kNC_PresetRenamed), 2u);
}

TEST_F(PresetNamingTest, SystemPresetsAreNotRenamedAndNoPromptShows) {
    auto defaults = Preset::getDefaultPresetInMoc(*view);
    ASSERT_TRUE(defaults);
    std::string message;
    PresetHelpers::renamePreset(defaults, caller, [&](const std::string& m) { message = m; });
    EXPECT_TRUE(caller->prompts.empty());
    // A system preset gets this message right away, and no prompt is shown.
    EXPECT_EQ(message, "You can't rename the " + defaults->name() +
                           " preset.\nChoose 'Duplicate' to save this preset with a new name");
}

TEST_F(PresetNamingTest, CollisionRuleAddsTheLocalDateAndTime) {
    // The suffix comes from the fixture's fixed current time, so it matches the base-preset test
    // exactly.
    EXPECT_EQ(PresetHelpers::nameAvoidingLibraryCollision("Groove", *view), "Groove Dec-12,22:26:45");
    EXPECT_EQ(PresetHelpers::nameAvoidingLibraryCollision("Ballad", *view), "Ballad");
    // Only library presets collide; a copy's name is free.
    copy->setName("Only In Gig");
    EXPECT_EQ(PresetHelpers::nameAvoidingLibraryCollision("Only In Gig", *view), "Only In Gig");
}

TEST(PresetCountBuckets, EdgesOfEachBucket) {
    // Each bucket's upper edge is inclusive: 10 falls in "1-10" and 11 in "10-20", even though
    // that label starts at 10; 0 has a bucket of its own.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},       {1, "1-10"},    {10, "1-10"},
                                                          {11, "10-20"},  {20, "10-20"},  {21, "20-50"},
                                                          {50, "20-50"},  {51, "50-100"}, {100, "50-100"},
                                                          {101, "100+"}};
    for (const auto& [count, bucket] : cases) EXPECT_EQ(PresetHelpers::presetCountBucket(count), bucket) << count;
}

}  // namespace
}  // namespace tickora::testing
