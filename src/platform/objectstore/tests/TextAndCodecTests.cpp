/*
 * Tests for the text matching, case and accent folding, and value ordering that predicates use,
 * and for the binary value codec. Matching and folding are checked against tables of cases, each
 * failure printing the text involved. The codec tests round-trip one value of every kind and then
 * feed damaged input that must decode to null rather than to part of a value.
 */
#include <gtest/gtest.h>

#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/TextMatch.h"
#include "platform/objectstore/ValueCodec.h"

namespace tickora {
namespace {

// Only * and ? are wildcards, so % and _ match themselves, and matching is case-sensitive. "abcab"
// fails against "*abd" because whatever the star skips, the text must still end with the whole of
// "abd".
TEST(TextMatch, LikeUsesStarAndQuestionMarkOnly) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Abc", "Ab*", true},     {"abc", "Ab*", false},
        {"Ab", "Ab*", true},      {"Abc", "A?c", true},
        {"Ac", "A?c", false},     {"Aéc", "A?c", true},  // ? is one character, not one byte
        {"abc", "a%", false},     {"a%", "a%", true},
        {"a_c", "a_c", true},     {"abc", "a_c", false},
        {"x*y", "x*y", true},     {"", "*", true},
        {"aXbXc", "*b*c", true},  {"abcabd", "*abd", true},
        {"abcab", "*abd", false}, {"🥁 Drums", "?*Drums", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextMatch::like(c.text, c.pattern), c.match) << c.text << " LIKE " << c.pattern;
}

// With no options the text comes back as it was. Case folding keeps the accent, and adding the
// diacritic option also strips it.
TEST(TextMatch, FoldingFollowsOptions) {
    EXPECT_EQ(TextMatch::fold("ÉTUDE", Predicate::CaseInsensitive), "étude");
    EXPECT_EQ(TextMatch::fold("ÉTUDE", Predicate::CaseInsensitive | Predicate::DiacriticInsensitive),
              "etude");
    EXPECT_EQ(TextMatch::fold("ÉTUDE", Predicate::None), "ÉTUDE");
}

// Marks go whether precomposed or combining; letters that are not a base and
// a mark (ø, ß, Hangul syllables, emoji) stay whole.
TEST(TextMatch, DiacriticFoldingRemovesOnlyNonSpacingMarks) {
    const unsigned d = Predicate::DiacriticInsensitive;
    const unsigned cd = Predicate::CaseInsensitive | Predicate::DiacriticInsensitive;
    struct Case {
        const char* text;
        unsigned options;
        const char* folded;
    } cases[] = {
        {"Ångström", d, "Angstrom"},
        {"Cafe\u0301 nai\u0308ve", d, "Cafe naive"},  // combining accents
        {"Tiếng Việt", cd, "tieng viet"},               // two marks on one letter
        {"Øre Straße", cd, "øre strasse"},
        {"한국어 🥁", d, "한국어 🥁"},
        {"Ça", Predicate::CaseInsensitive, "ça"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextMatch::fold(c.text, c.options), c.folded) << c.text;
}

// Null sorts below every number, and true equals 1.0, so booleans and dates compare as numbers.
// Text compares by bytes, so uppercase "Z" (0x5A) comes before lowercase "a" (0x61).
TEST(TextMatch, OrdersLikeSqlite) {
    EXPECT_LT(TextMatch::compare(Value(), Value(0)), 0);
    EXPECT_EQ(TextMatch::compare(Value(true), Value(1.0)), 0);
    EXPECT_LT(TextMatch::compare(Value(5), Value("1")), 0);        // numbers before text
    EXPECT_LT(TextMatch::compare(Value("Z"), Value("a")), 0);      // text by bytes
    EXPECT_LT(TextMatch::compare(Value(Date(1.0)), Value(2)), 0);  // dates are numbers
}

// One array holds null, a bool, a small and a large integer, a double, non-ASCII text, bytes, a
// date, nested arrays (one of them empty) and a dictionary. All of it must decode equal to the
// original.
TEST(ValueCodec, RoundTripsEveryKind) {
    const Value v(Array{
        Value(),
        true,
        std::int64_t{-5},
        std::int64_t{1} << 40,
        2.5,
        "räum",
        Data{0, 1, 255},
        Date(123.456),
        Array{Array{428, 100, 50}, Array{}},
        Dictionary{{"k", Array{1, 2}}},
    });
    EXPECT_EQ(ValueCodec::decode(ValueCodec::encode(v)), v);
}

TEST(ValueCodec, DamagedBlobReadsAsNull) {
    Data blob = ValueCodec::encode(Value(Array{1, 2, 3, "text"}));
    // Every strict prefix of a valid encoding, the empty one included, must read as null rather
    // than as a partial array.
    for (std::size_t cut = 0; cut < blob.size(); ++cut) {
        Data partial(blob.begin(), blob.begin() + static_cast<long>(cut));
        EXPECT_TRUE(ValueCodec::decode(partial).isNull()) << cut;
    }
    // A count far larger than the bytes that follow must also read as null.
    Data lying = {1, 8 /* array */, 0xff, 0xff, 0xff, 0x7f};  // claims millions of elements
    EXPECT_TRUE(ValueCodec::decode(lying).isNull());
}

}  // namespace
}  // namespace tickora
