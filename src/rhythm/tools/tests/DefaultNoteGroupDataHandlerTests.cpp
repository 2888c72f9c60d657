/*
 * Checks how stored note group entries turn into subdivisions and note groups and back. An entry
 * is either a plain count of even notes or a four-element array of count, per-step values, note
 * positions and glyph strings; statesOf reduces a result to one letter per subdivision so each
 * case states it as a short string. Bad entries must fail with a note group input error code, and
 * only unparseable ones write to the log. The last test turns each group back into its stored form
 * and expects the identical value.
 */
#include <gtest/gtest.h>

#include "notation/NoteGroupLimits.h"
#include "platform/DevLog.h"
#include "rhythm/tools/DefaultNoteGroupDataHandler.h"

namespace tickora {
namespace {

using notation::NoteGroupInputError;
using notation::SubdivisionState;
using notation::TickoraAttachment;

// 'n' for a note, '~' for a consolidated rest, 'r' for any other state, so "n~~~~" is a note
// followed by four consolidated rests.
std::string statesOf(const std::vector<notation::Subdivision>& subs) {
    std::string out;
    for (const auto& s : subs) {
        out += s.state() == SubdivisionState::note               ? 'n'
               : s.state() == SubdivisionState::consolidatedRest ? '~'
                                                                 : 'r';
    }
    return out;
}

// Builds the array form in the order count, steps, note positions, glyphs.
Value entry(int count, Array steps, Array notes, Array glyphs) {
    return Value(
        Array{Value(count), Value(std::move(steps)), Value(std::move(notes)), Value(std::move(glyphs))});
}

OptionalIntList list(std::initializer_list<std::int64_t> values) {
    std::vector<std::optional<std::int64_t>> out(values.begin(), values.end());
    return out;
}

// The handler's methods are called as const, so one shared instance serves every test.
const DefaultNoteGroupDataHandler handler;

TEST(DefaultNoteGroupDataHandler, EntriesBecomeSubdivisions) {
    struct Case {
        const char* name;
        Value input;
        int length;
        std::string states;
    };
    // A plain count spreads that many notes over the length; one note over 5 sixteenths is
    // expected as a note and four consolidated rests, but over 6 it stays one note. In the array
    // form a positive step is a note, 0 a consolidated rest and any negative value a rest, so {1,
    // 0, -1, 1} reads "n~rn". Arrays that are too short, or whose steps are not a list of
    // integers, still succeed with no subdivisions.
    const Case cases[] = {
        {"three notes", 3, 4, "nnn"},
        {"rest", 0, 4, "r"},
        {"note over 5", 1, 5, "n~~~~"},
        {"rest over 5", 0, 5, "r~~~~"},
        {"note over a dotted quarter", 1, 6, "n"},
        {"rest over a whole", 0, 16, "r"},
        {"two notes", 2, 6, "nn"},
        {"whole real", 3.0, 4, "nnn"},
        {"array", entry(4, {1, 0, -1, 1}, {0, 3}, {}), 4, "n~rn"},
        {"any negative is a rest", entry(4, {2.0, 0, -5, 1}, {0, 3}, {}), 4, "n~rn"},
        {"array of one entry", Value(Array{Value(4)}), 4, ""},
        {"steps not a list", Value(Array{Value(4), Value("x")}), 4, ""},
        {"steps not integers", Value(Array{Value(2), Value(Array{Value(1), Value(0.5)})}), 4, ""},
    };
    for (const auto& c : cases) {
        auto subs = handler.makeSubdivisions(c.input, c.length);
        ASSERT_TRUE(subs.ok()) << c.name;
        EXPECT_EQ(statesOf(*subs), c.states) << c.name;
    }
}

// The five-sixteenth rest is written as "Q" then "S", while the group keeps its length of 5.
TEST(DefaultNoteGroupDataHandler, RestOverFiveIsWrittenAsQuarterAndSixteenthRests) {
    auto group = handler.makeNoteGroup(0, 5);
    ASSERT_TRUE(group.ok());
    EXPECT_EQ(group->stringRendering(), (std::vector<std::string>{"Q", "S"}));
    EXPECT_EQ(group->noteGroupLengthIn16ths(), 5);
}

TEST(DefaultNoteGroupDataHandler, RefusesBadEntriesWithoutLargeAllocations) {
    struct Case {
        const char* name;
        Value input;
        std::int64_t length;
        NoteGroupInputError code;
    };
    Array tooManySteps(600, Value(0));
    // Cases cover each error kind: the value's shape (unparseable), the length (zero, negative or
    // 2^40), the count (negative), and sizes needing too many subdivisions, whether from a huge
    // count, one note over 600 sixteenths or 600 steps.
    const Case cases[] = {
        {"empty array", Value(Array{}), 4, NoteGroupInputError::unparseable},
        {"text", "3", 4, NoteGroupInputError::unparseable},
        {"null", Value(), 4, NoteGroupInputError::unparseable},
        {"fraction", 2.5, 4, NoteGroupInputError::unparseable},
        {"zero length", 3, 0, NoteGroupInputError::invalidLength},
        {"negative length", 3, -1, NoteGroupInputError::invalidLength},
        {"huge length", 1, 1LL << 40, NoteGroupInputError::invalidLength},
        {"negative count", -1, 4, NoteGroupInputError::invalidNoteCount},
        {"huge count", 1000000000000LL, 4, NoteGroupInputError::tooManySubdivisions},
        {"note over too many sixteenths", 1, 600, NoteGroupInputError::tooManySubdivisions},
        {"too many steps", entry(600, tooManySteps, {}, {}), 4, NoteGroupInputError::tooManySubdivisions},
    };
    for (const auto& c : cases) {
        DevLogCapture log;
        auto group = handler.makeNoteGroup(c.input, c.length);
        ASSERT_FALSE(group.ok()) << c.name;
        EXPECT_EQ(group.error().domain, notation::kNoteGroupInputErrorDomain) << c.name;
        EXPECT_EQ(group.error().code, static_cast<int>(c.code)) << c.name;
        // The parse message must appear in the log for unparseable input and nowhere else.
        EXPECT_EQ(log.contains("Can't parse notegroup input"), c.code == NoteGroupInputError::unparseable)
            << c.name;
    }
}

TEST(DefaultNoteGroupDataHandler, NotesTakeListEntriesAndRestsTakeAccentZero) {
    const Value input = entry(4, {1, 0, -1, 1}, {0, 3}, {});
    // The first list gives one accent per note in order, so the note at step 0 takes 1 and the
    // note at step 3 takes 0; the second list has one entry, so only the first note gets it. With
    // an accent list the rests at steps 1 and 2 take 0.
    auto subs = handler.makeSubdivisions(input, 4, list({1, 0}), list({5}), std::nullopt);
    ASSERT_TRUE(subs.ok());
    ASSERT_EQ(subs->size(), 4u);
    EXPECT_EQ((*subs)[0].tickoraAttachment(), (TickoraAttachment{1, 5, std::nullopt}));
    EXPECT_EQ((*subs)[1].tickoraAttachment(), (TickoraAttachment{0, std::nullopt, std::nullopt}));
    EXPECT_EQ((*subs)[2].tickoraAttachment(), (TickoraAttachment{0, std::nullopt, std::nullopt}));
    EXPECT_EQ((*subs)[3].tickoraAttachment(), (TickoraAttachment{0, std::nullopt, std::nullopt}));

    // The third list is read the same way: the second note, at step 3, takes its second entry, 8.
    // Without an accent list the rests get no accent.
    auto withoutAccents = handler.makeSubdivisions(input, 4, std::nullopt, std::nullopt, list({7, 8}));
    ASSERT_TRUE(withoutAccents.ok());
    EXPECT_EQ((*withoutAccents)[1].attachmentAccent(), std::nullopt);
    EXPECT_EQ((*withoutAccents)[3].tickoraAttachment(), (TickoraAttachment{std::nullopt, std::nullopt, 8}));

    auto group = handler.makeNoteGroup(input, 4, list({1, 0}));
    ASSERT_TRUE(group.ok());
    // A note group keeps the accent list as given.
    EXPECT_EQ(group->accents(), (std::vector<std::int64_t>{1, 0}));
}

TEST(DefaultNoteGroupDataHandler, StoredEntriesRoundTripByteForByte) {
    struct Case {
        const char* name;
        Value input;
        int length;
    };
    // The glyph strings as stored: UTF-8 of the "Rhythms" font's codes.
    const Case cases[] = {
        {"plain notes", 3, 4},
        {"rest", entry(1, {-1}, {}, {"Q"}), 4},
        {"eighth and sixteenths", entry(4, {2, 0, 1, 1}, {0, 2, 3}, {"\xC3\x88", "\xC3\x8E", "\xC3\x91"}), 4},
        {"beamed rest", entry(4, {1, -1, 1, 1}, {0, 2, 3}, {"\xC3\x89", "\xC3\xA2", "\xC3\x8E", "\xC3\x91"}),
         4},
        {"quarter and eighth triplet", entry(3, {2, 0, 1}, {0, 2}, {"q", "e"}), 4},
        {"held note cut by a rest", entry(5, {4, 0, 0, 0, -1}, {0}, {"q", "S"}), 5},
        {"dotted eighth, sixteenth", entry(4, {3, 0, 0, 1}, {0, 3}, {"\xC3\x88", "\xC3\x91"}), 4},
    };
    for (const auto& c : cases) {
        auto group = handler.makeNoteGroup(c.input, c.length);
        ASSERT_TRUE(group.ok()) << c.name;
        // makeNoteGroupInput must give back the stored value exactly, so a plain count stays a
        // plain count and glyph strings keep their bytes; the length in sixteenths comes back too.
        const NoteGroupInput back = handler.makeNoteGroupInput(*group);
        EXPECT_EQ(back.input, c.input) << c.name << ": " << back.input.debugDescription();
        EXPECT_EQ(back.noteGroupLengthIn16ths, c.length) << c.name;
    }
}

}  // namespace
}  // namespace tickora
