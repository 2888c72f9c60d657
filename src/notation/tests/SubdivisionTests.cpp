/*
 * Checks the small Subdivision values: how noteLength follows the state, the default voice,
 * identity in equality and hashing, how the attachment type merges and describes itself, and
 * decoding of raw state numbers.
 */
#include <gtest/gtest.h>

#include "notation/DecodingError.h"
#include "notation/Subdivision.h"

namespace tickora::notation {
namespace {

TEST(Subdivision, NoteLengthCodeFollowsState) {
    struct Case {
        SubdivisionState state;
        int expected;
    };
    for (const auto& c : {Case{SubdivisionState::note, 3}, Case{SubdivisionState::consolidatedRest, 0},
                          Case{SubdivisionState::visibleRest, -1}}) {
        // The given length of 3 comes back only for a note; a consolidated rest gives 0 and a
        // visible rest -1, whatever length was passed.
        EXPECT_EQ(Subdivision(c.state, std::nullopt, 3).noteLength(), c.expected);
    }
}

TEST(Subdivision, VoicesDefaultToOneSnare) {
    // With no voices given, a subdivision has exactly one unbracketed snare voice.
    Subdivision plain(SubdivisionState::note);
    ASSERT_EQ(plain.voices().size(), 1u);
    EXPECT_EQ(plain.voices()[0].instrument, Instrument(Instrument::Kind::snare));
    EXPECT_FALSE(plain.voices()[0].bracketed);

    Subdivision two(SubdivisionState::note, std::nullopt, 0,
                    {NoteVoice(Instrument::Kind::kick, false), NoteVoice(Instrument::Kind::ride, true)});
    EXPECT_EQ(two.voices().size(), 2u);
}

TEST(Subdivision, EqualityIncludesIdentity) {
    // A copy keeps the id, so it compares and hashes equal. A new Subdivision with the same state
    // and voices gets its own id and differs.
    Subdivision a(SubdivisionState::note);
    Subdivision copy = a;
    EXPECT_EQ(a, copy);
    EXPECT_EQ(std::hash<Subdivision>{}(a), std::hash<Subdivision>{}(copy));
    Subdivision b(SubdivisionState::note, std::nullopt, 0, a.voices());
    EXPECT_NE(a, b);  // only the id differs
}

TEST(TickoraAttachment, MergingAndDescription) {
    const TickoraAttachment lines{std::nullopt, 3, 5};
    // merging fills the accent missing from this value with the argument's accent and keeps both
    // lines.
    EXPECT_EQ(lines.merging({.accent = 1}), (TickoraAttachment{1, 3, 5}));
    // The description lists L1, L2 and Acc in that order, only for fields that are set; with none
    // set it is empty.
    EXPECT_EQ((TickoraAttachment{.accent = 1, .line1 = 3}).description(), "L1: 3, Acc: 1");
    EXPECT_EQ((TickoraAttachment{4096, 3, 5}).description(), "L1: 3, L2: 5, Acc: 4096");
    EXPECT_EQ(TickoraAttachment{}.description(), "");
}

TEST(SubdivisionState, RawValuesDecodeOrFail) {
    EXPECT_EQ(rawValue(SubdivisionState::note), 1);
    EXPECT_EQ(rawValue(SubdivisionState::consolidatedRest), 0);
    EXPECT_EQ(rawValue(SubdivisionState::visibleRest), -1);
    // Only -1, 0 and 1 decode. Anything else, however large, fails as dataCorrupted in
    // kDecodingErrorDomain.
    for (long long raw : {-1LL, 0LL, 1LL}) EXPECT_TRUE(decodeSubdivisionState(raw).ok());
    for (long long raw : {2LL, -2LL, 1000000000000LL}) {
        auto decoded = decodeSubdivisionState(raw);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().domain, kDecodingErrorDomain);
        EXPECT_EQ(decoded.error().code, static_cast<int>(DecodingErrorCode::dataCorrupted));
    }
}

}  // namespace
}  // namespace tickora::notation
