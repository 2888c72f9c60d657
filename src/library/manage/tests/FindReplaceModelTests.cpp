// Find and replace in names: the rule, the texts the screen shows, and the
// renaming of presets (with their linked copies) and playlists.
#include "ManageFixture.h"
#include "library/manage/FindReplaceModel.h"

namespace tickora::testing {
namespace {

using FindReplaceTest = ManageFixture;

// Each case runs the name through modifiedNameFor. The fields are find, replace, prefix and
// suffix, in that order. The find is literal and case-sensitive, and every match is replaced from
// left to right.
TEST(FindReplaceRule, LiteralCaseSensitiveReplaceAllBetweenPrefixAndSuffix) {
    struct Case {
        const char* name;
        FindReplaceFields fields;
        const char* want;
    };
    const Case cases[] = {
        {"Blues in A", {"", "", "", ""}, "Blues in A"},
        {"Blues in A", {std::nullopt, "x", "p", "s"}, "Blues in A"},  // an absent field changes nothing
        {"A-A-A", {"A", "B", "", ""}, "B-B-B"},
        {"aaa", {"aa", "b", "", ""}, "ba"},  // left to right, no overlaps
        {"Blues", {"blues", "Jazz", "", ""}, "Blues"},
        {"Blues", {"", "ignored", "", " (live)"}, "Blues (live)"},
        {"Blues", {"Blues", "", "", ""}, "Blues"},  // an empty result keeps the name
        {"a.*b", {".*", "+", "[", "]"}, "[a+b]"},   // no patterns
        {"Intro", {"Intro", "Outro", "01 ", ""}, "01 Outro"},
    };
    // The name is streamed with each failure so the failing case is named.
    for (const Case& c : cases) EXPECT_EQ(FindReplaceModel::modifiedNameFor(c.name, c.fields), c.want) << c.name;
}

TEST_F(FindReplaceTest, ScreenTextsAndRenamingPresetsWithTheirCopies) {
    auto groove = preset("Groove");
    auto gig = playlist();
    item(gig, "Groove")->preset()->setCreatedBySetlistValue(true);
    // The model gets a preset and a playlist. Only the preset is renamed, as the last check below
    // shows.
    FindReplaceModel one({groove}, {gig});
    EXPECT_EQ(one.explanationText(), "Enter text to find and replace for 1 presets");
    EXPECT_EQ(one.originalLabelText(), "Old: Groove");
    EXPECT_FALSE(one.exampleText());
    const FindReplaceFields fields{"oo", "ee", "", " 2"};
    one.textFieldsChanged(fields);
    // "Groove" with "oo" replaced by "ee" gives "Greeve", and the suffix " 2" is added.
    EXPECT_EQ(one.exampleText(), "New: Greeve 2");
    one.applyNewNames(fields);
    EXPECT_EQ(groove->name(), "Greeve 2");
    EXPECT_EQ(gig->setlistSongs()[0]->preset()->name(), "Greeve 2") << "linked copies follow";
    EXPECT_EQ(gig->name(), "Gig") << "playlists are ignored beside presets";

    // With only playlists, the screen text counts them and their names are changed.
    FindReplaceModel lists({}, {gig, playlist("Gig B")});
    EXPECT_EQ(lists.explanationText(), "Enter text to find and replace for 2 playlists");
    lists.applyNewNames({"Gig", "Show", "", ""});
    EXPECT_EQ(gig->name(), "Show");

    FindReplaceModel none({}, {});
    // With nothing selected, the count is 0 and the kind reads "not set".
    EXPECT_EQ(none.explanationText(), "Enter text to find and replace for 0 not set");
    EXPECT_FALSE(none.originalLabelText());
    none.textFieldsChanged(fields);
    // An empty name plus the suffix " 2" gives "New:  2", with the label's space and the suffix's
    // space side by side.
    EXPECT_EQ(none.exampleText(), "New:  2");
}

}  // namespace
}  // namespace tickora::testing
