// The section labels' stored form, the defaults that replace anything
// unreadable, the add-if-new rule and the swatch colour.
#include "ManageFixture.h"
#include "library/manage/UserLabelsModel.h"
#include "platform/Locale.h"

namespace tickora::testing {
namespace {

using UserLabelsTest = ManageFixture;

// Tests UserLabelsModel. On first run it writes nine default section labels to user defaults under
// "UserLabels" as JSON data. Any stored value that fails to decode is replaced by those defaults.
// addLabelIfNew skips texts that already exist, and labelColor turns hex text into a colour. The
// helpers texts and bytes pull out label texts for comparison and wrap a string as Data.
std::vector<std::string> texts(const std::vector<SectionLabel>& labels) {
    std::vector<std::string> out;
    for (const auto& l : labels) out.push_back(l.text);
    return out;
}

Data bytes(const std::string& text) { return Data(text.begin(), text.end()); }

const std::vector<std::string> kDefaultTexts = {"Intro", "Verse", "Bridge", "Pre-Chorus", "Chorus",
                                                "Middle 8", "Solo", "Instrumental", "Outro"};

TEST_F(UserLabelsTest, FirstRunStoresTheNineDefaultsAsJsonData) {
    UserLabelsModel model;
    EXPECT_EQ(texts(model.labels()), kDefaultTexts);
    EXPECT_EQ(model.labels().front().colorHex, "#FF9500");
    EXPECT_EQ(model.labels()[1].colorHex, "#FF3B30");
    const Value stored = UserDefaults::standardUserDefaults().objectForKey("UserLabels");
    ASSERT_TRUE(stored.asData());
    const auto decoded = UserLabelsModel::decodeLabels(*stored.asData());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, model.labels());
    const std::string& id = model.labels().front().id;
    // 36 characters is the hyphenated UUID length, and the id is already upper-case.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id, Locale::uppercased(id));
}

TEST_F(UserLabelsTest, UnreadableStoredValuesGiveTheDefaults) {
    const std::string goodId = "\"id\":\"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9\"";
    // Each case fails in one way: a string rather than data, an empty list, a missing colorHex, an
    // invalid id, truncated JSON, or one byte over the size limit.
    const std::vector<std::pair<const char*, Value>> cases = {
        {"text value", Value("[{\"id\":\"x\"}]")},
        {"empty array", Value(bytes("[]"))},
        {"missing member", Value(bytes("[{" + goodId + ",\"text\":\"Riff\"}]"))},
        {"bad uuid", Value(bytes("[{\"id\":\"nope\",\"text\":\"Riff\",\"colorHex\":\"#000000\"}]"))},
        {"not json", Value(bytes("[{"))},
        {"too large", Value(Data(UserLabelsModel::kMaxStoredBytes + 1, ' '))},
    };
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        // The value must be stored before the model is built, because constructing the model reads
        // it.
        UserDefaults::standardUserDefaults().setObject(value, "UserLabels");
        UserLabelsModel model;
        EXPECT_EQ(texts(model.labels()), kDefaultTexts);
    }
    // A good list is read in its order, lower-case ids made canonical, extra members ignored.
    UserDefaults::standardUserDefaults().setObject(
        Value(bytes("[{\"id\":\"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9\",\"text\":\"Riff\",\"colorHex\":\"#123456\","
                    "\"extra\":1}]")),
        "UserLabels");
    UserLabelsModel model;
    ASSERT_EQ(model.labels().size(), 1u);
    // The lower-case id is read back in upper case.
    EXPECT_EQ(model.labels()[0].id, "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
}

TEST_F(UserLabelsTest, AddLabelIfNewIgnoresCaseAndThePlaceholderOnly) {
    UserLabelsModel model;
    // "chorus" matches the existing "Chorus" regardless of case, and "Section" is the placeholder,
    // so both are ignored and the count stays 9.
    model.addLabelIfNew("chorus");
    model.addLabelIfNew("Section");
    EXPECT_EQ(model.labels().size(), 9u);
    // The leading space makes this a different text, so it is added exactly as typed.
    model.addLabelIfNew(" Verse");
    // Lower-case "section" does not match the placeholder exactly, so it is added with the given
    // colour.
    model.addLabelIfNew("section", std::string("#00FF00"));
    ASSERT_EQ(model.labels().size(), 11u);
    EXPECT_EQ(model.labels()[9].text, " Verse");
    // A new label without a colour gets #007AFF.
    EXPECT_EQ(model.labels()[9].colorHex, "#007AFF");
    EXPECT_EQ(model.labels()[10].colorHex, "#00FF00");
    // Saved, in order, for the next model.
    auto reordered = model.labels();
    std::swap(reordered[0], reordered[10]);
    // Assigning the reordered list and saving it means a fresh model reads back the same order.
    model.labels = reordered;
    model.saveLabels();
    UserLabelsModel again;
    EXPECT_EQ(again.labels(), reordered);
}

TEST(UserLabelColor, HexTextsAndFallbacks) {
    // A leading "#" or "0x", surrounding whitespace and either letter case are all accepted.
    // Unreadable text gives opaque black. For "12zz" only the leading digits are read, 0x12 = 18,
    // which lands in blue.
    const std::pair<const char*, UIColor> cases[] = {
        {"#FF9500", {1.0, 149 / 255.0, 0.0, 1.0}},
        {"FF9500", {1.0, 149 / 255.0, 0.0, 1.0}},
        {" #ff9500\n", {1.0, 149 / 255.0, 0.0, 1.0}},
        {"0x0000FF", {0.0, 0.0, 1.0, 1.0}},
        {"zz", {0.0, 0.0, 0.0, 1.0}},
        {"", {0.0, 0.0, 0.0, 1.0}},
        {"12zz", {0.0, 0.0, 18 / 255.0, 1.0}},
    };
    for (const auto& [text, color] : cases) EXPECT_EQ(UserLabelsModel::labelColor(text), color) << text;
}

}  // namespace
}  // namespace tickora::testing
