/*
 * Tests for reading and writing the JSON envelope, a version number and a payload of tempo, time
 * signature and note groups given as subdivision lists with a length in sixteenths.
 * `RhythmPattern::decode` also takes link text. The tests cover the exact round trip back to the
 * same bytes, strict typing, how the version is checked, refusal of values the pattern cannot lay
 * out, size caps applied before anything is built, and logging of the decoded text. The helpers
 * below build documents by swapping one fragment of a known example, or by wrapping a payload or a
 * group list.
 */
#include <gtest/gtest.h>

#include <string>

#include "notation/DecodingError.h"
#include "notation/EncodedPatternLimits.h"
#include "notation/NoteGroupLimits.h"
#include "notation/RhythmPattern.h"
#include "notation/RhythmPatternError.h"
#include "notation/RhythmPatternJSON.h"
#include "NotationTestSupport.h"
#include "platform/DevLog.h"

using namespace tickora;
using namespace tickora::notation;
using namespace tickora::notation::testing;

namespace {

// Subdivision 1 is a note, 0 continues the one before it and −1 is a rest, so the second group
// reads as "n~r~".
const std::string kExample =
    R"({"version":1,"payload":{"tempo":90,"timeSignature":{"top":4,"bottom":4},"noteGroups":[)"
    R"({"subdivisions":[1,1,1,1],"noteGroupLengthIn16ths":4},)"
    R"({"subdivisions":[1,0,-1,0],"noteGroupLengthIn16ths":4}]}})";

// The example with one piece of text replaced.
std::string exampleWith(const std::string& from, const std::string& to) {
    // The test fails if the fragment to replace is missing, so a mistyped fragment is never
    // silently left in place.
    std::string text = kExample;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

std::string document(const std::string& payload, int version = 1) {
    return R"({"version":)" + std::to_string(version) + R"(,"payload":)" + payload + "}";
}

// The signature is passed as "top,bottom", for example "6,8", and split at its comma.
std::string groupsDocument(const std::string& groups, const std::string& signature = "4,4") {
    const auto comma = signature.find(',');
    return document(R"({"tempo":90,"timeSignature":{"top":)" + signature.substr(0, comma) + R"(,"bottom":)" +
                    signature.substr(comma + 1) + R"(},"noteGroups":[)" + groups + "]}");
}

}  // namespace

TEST(RhythmPatternJSON, ExampleDocumentReadsAndWritesBackToItsExactBytes) {
    auto pattern = RhythmPattern::decode(kExample);
    ASSERT_TRUE(pattern) << pattern.error().localizedDescription;
    EXPECT_EQ(pattern->tempo(), 90);
    EXPECT_EQ(pattern->timeSignature(), TimeSignature(4, 4));
    ASSERT_EQ(pattern->noteGroups().size(), 2u);
    EXPECT_EQ(statesOf(pattern->noteGroups()[0]), "nnnn");
    EXPECT_EQ(statesOf(pattern->noteGroups()[1]), "n~r~");
    // The continuations fold into the note and rest before them, giving written values 8 and −8.
    EXPECT_EQ(writtenValues(pattern->noteGroups()[1]), (std::vector<int>{8, -8}));
    // Decoding returns a processed pattern, so derived data such as repeat groups is already
    // built.
    EXPECT_FALSE(pattern->repeatGroups().empty()) << "the pattern comes back processed";

    // The envelope text and the JSON-encoded bytes must both reproduce the input byte for byte.
    EXPECT_EQ(pattern->jsonEnvelopeData(), kExample);
    auto bytes = pattern->encoded(EncodingFormat::json);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), kExample);
}

TEST(RhythmPatternJSON, KeyOrderWhiteSpaceAndUnknownKeysAreFree) {
    // Keys appear in a different order with extra white space and unknown keys, and the reader
    // accepts them all.
    const std::string text = R"({ "payload": { "noteGroups": [ { "noteGroupLengthIn16ths": 4, "extra": [1,2],
        "subdivisions": [1, 1, 1, 1] } ], "timeSignature": { "bottom": 8, "top": 6 }, "tempo": 72,
        "comment": "hand written" }, "version": 1 })";
    auto pattern = RhythmPattern::decode(text);
    ASSERT_TRUE(pattern) << pattern.error().localizedDescription;
    EXPECT_EQ(pattern->tempo(), 72);
    EXPECT_EQ(pattern->timeSignature(), TimeSignature(6, 8));
    EXPECT_EQ(pattern->noteGroups().size(), 1u);
}

TEST(RhythmPatternJSON, VersionsOtherThanOneAreRefusedAfterTheStructureIsRead) {
    struct Case {
        int version;
        RhythmPatternErrorCode code;
    };
    // Version 2 gets its own error because it is the compact link version; any other version other
    // than 1 is an unsupported format.
    for (const Case& c : {Case{2, RhythmPatternErrorCode::compactURLDecodedFromJSON},
                          Case{3, RhythmPatternErrorCode::unsupportedEncodingFormat},
                          Case{0, RhythmPatternErrorCode::unsupportedEncodingFormat}}) {
        auto result =
            RhythmPattern::decode(exampleWith(R"("version":1)", "\"version\":" + std::to_string(c.version)));
        ASSERT_FALSE(result) << c.version;
        EXPECT_EQ(result.error(), rhythmPatternError(c.code)) << c.version;
    }
    EXPECT_EQ(
        RhythmPattern::decode(exampleWith(R"("version":1)", R"("version":2)")).error().localizedDescription,
        "Compact URL should not be decoded from JSON");
    // A broken document is a reader error whatever its version says.
    auto broken = RhythmPattern::decode(R"({"version":3})");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().domain, kDecodingErrorDomain);
}

TEST(RhythmPatternJSON, TypesAreReadStrictly) {
    struct Case {
        std::string text;
        DecodingErrorCode code;
    };
    // A number must be a JSON integer that fits: 90.0 and 2^32 are refused as type mismatches. A
    // well-typed but unknown subdivision value (2) counts as corrupted data. Missing keys give
    // `keyNotFound`, and truncated or empty text is corrupted data.
    const std::vector<Case> cases = {
        {exampleWith(R"("tempo":90)", R"("tempo":90.5)"), DecodingErrorCode::typeMismatch},
        {exampleWith(R"("tempo":90)", R"("tempo":90.0)"), DecodingErrorCode::typeMismatch},
        {exampleWith(R"("tempo":90)", R"("tempo":null)"), DecodingErrorCode::typeMismatch},
        {exampleWith(R"("tempo":90)", R"("tempo":"90")"), DecodingErrorCode::typeMismatch},
        {exampleWith(R"("tempo":90)", R"("tempo":4294967296)"), DecodingErrorCode::typeMismatch},
        {exampleWith(R"("version":1)", R"("version":true)"), DecodingErrorCode::typeMismatch},
        {exampleWith(R"("top":4)", R"("top":4.5)"), DecodingErrorCode::typeMismatch},
        {exampleWith("[1,1,1,1]", "[1,2,1,1]"), DecodingErrorCode::dataCorrupted},
        {exampleWith("[1,1,1,1]", "[1,1.0,1,1]"), DecodingErrorCode::typeMismatch},
        {exampleWith("[1,1,1,1]", "1111"), DecodingErrorCode::typeMismatch},
        {exampleWith(R"(,"noteGroupLengthIn16ths":4})", "}"), DecodingErrorCode::keyNotFound},
        {exampleWith(R"("tempo":90,)", ""), DecodingErrorCode::keyNotFound},
        {exampleWith(R"(,"bottom":4)", ""), DecodingErrorCode::keyNotFound},
        {R"({"version":1,"payload":[]})", DecodingErrorCode::typeMismatch},
        {"[1]", DecodingErrorCode::typeMismatch},
        {kExample.substr(0, kExample.size() - 1), DecodingErrorCode::dataCorrupted},
        {"", DecodingErrorCode::dataCorrupted},
    };
    for (const auto& c : cases) {
        auto result = RhythmPattern::decode(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error(), decodingError(c.code, ""))
            << c.text << ": " << result.error().localizedDescription;
    }
}

TEST(RhythmPatternJSON, AnEmptyGroupListIsAValidPattern) {
    // An empty group list is still a valid pattern, and it keeps its tempo.
    auto pattern = RhythmPattern::decode(groupsDocument(""));
    ASSERT_TRUE(pattern) << pattern.error().localizedDescription;
    EXPECT_TRUE(pattern->noteGroups().empty());
    EXPECT_EQ(pattern->tempo(), 90);
}

TEST(RhythmPatternJSON, LinkTextIsReadAsALinkAndOnlyWhenItStartsTheBytes) {
    // This link describes the same pattern as the example, so it must give the example's envelope
    // bytes.
    const std::string link = "https://share.example/d?v=2&t=90&s=4,4&n=4(1,1,1,1)+4(2,-2)";
    auto pattern = RhythmPattern::decode(link);
    ASSERT_TRUE(pattern) << pattern.error().localizedDescription;
    EXPECT_EQ(pattern->jsonEnvelopeData(), kExample);

    // Link text is recognised only at the very start of the bytes; with a leading space the text
    // goes to the JSON reader and fails there.
    auto blank = RhythmPattern::decode(" " + link);
    ASSERT_FALSE(blank);
    EXPECT_EQ(blank.error().domain, kDecodingErrorDomain);

    // A link that names version 3 is refused as an unsupported version.
    auto badLink = RhythmPattern::decode(std::string("http://x/d?v=3"));
    ASSERT_FALSE(badLink);
    EXPECT_EQ(badLink.error(), rhythmPatternError(RhythmPatternErrorCode::unsupportedVersion));
}

TEST(RhythmPatternJSON, TextIsLoggedButBytesThatAreNotUtf8GoStraightToTheReader) {
    DevLogCapture log;
    EXPECT_TRUE(RhythmPattern::decode(kExample));
    // Valid UTF-8 input is logged in full with this prefix.
    EXPECT_TRUE(log.contains("Decoded string: " + kExample));

    log.clear();
    // The bytes C0 AF are not valid UTF-8, so the input is not logged; it still reaches the JSON
    // reader and fails there.
    const std::string notUtf8 = "{\"version\":1,\xC0\xAF}";
    auto result = RhythmPattern::decode(notUtf8);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().domain, kDecodingErrorDomain);
    for (const auto& line : log.lines()) EXPECT_EQ(line.rfind("Decoded string: ", 0), std::string::npos);
}

TEST(RhythmPatternJSON, ValuesThePatternCannotLayOutAreRefused) {
    struct Case {
        std::string text;
        Error error;
    };
    // A bottom of 0 or 32, or a top of 0, gives an invalid time signature. An empty subdivision
    // list is refused, and so is a group length of 0 or the largest 64-bit integer.
    const std::vector<Case> cases = {
        {groupsDocument(R"({"subdivisions":[1],"noteGroupLengthIn16ths":4})", "4,0"),
         rhythmPatternError(RhythmPatternErrorCode::invalidTimeSignatureFormat)},
        {groupsDocument(R"({"subdivisions":[1],"noteGroupLengthIn16ths":4})", "4,32"),
         rhythmPatternError(RhythmPatternErrorCode::invalidTimeSignatureFormat)},
        {groupsDocument(R"({"subdivisions":[1],"noteGroupLengthIn16ths":4})", "0,4"),
         rhythmPatternError(RhythmPatternErrorCode::invalidTimeSignatureFormat)},
        {groupsDocument(R"({"subdivisions":[],"noteGroupLengthIn16ths":4})"),
         noteGroupInputError(NoteGroupInputError::noSubdivisions, "")},
        {groupsDocument(R"({"subdivisions":[1],"noteGroupLengthIn16ths":0})"),
         noteGroupInputError(NoteGroupInputError::invalidLength, "")},
        {groupsDocument(R"({"subdivisions":[1],"noteGroupLengthIn16ths":9223372036854775807})"),
         noteGroupInputError(NoteGroupInputError::invalidLength, "")},
    };
    for (const auto& c : cases) {
        auto result = RhythmPattern::decode(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error(), c.error) << c.text;
    }
}

TEST(RhythmPatternJSON, SizesAreCappedBeforeAnythingIsBuilt) {
    // The first entry plus one per loop pass gives one more subdivision than the cap allows.
    std::string states = "1";
    for (std::int64_t i = 1; i <= kMaximumSubdivisionsPerGroup; ++i) states += ",1";
    auto wide = RhythmPattern::decode(
        groupsDocument(R"({"subdivisions":[)" + states + R"(],"noteGroupLengthIn16ths":4})"));
    ASSERT_FALSE(wide);
    EXPECT_EQ(wide.error(), noteGroupInputError(NoteGroupInputError::tooManySubdivisions, ""));

    std::string groups;
    // The loop runs from 0 up to the cap inclusive, one group more than the limit.
    for (std::int64_t i = 0; i <= kMaximumNoteGroupsPerPattern; ++i) {
        groups += std::string(i ? "," : "") + R"({"subdivisions":[1],"noteGroupLengthIn16ths":1})";
    }
    auto many = RhythmPattern::decode(groupsDocument(groups));
    ASSERT_FALSE(many);
    EXPECT_EQ(many.error(), noteGroupInputError(NoteGroupInputError::tooManyNoteGroups, ""));

    DevLogCapture log;
    // Padding the example with as many spaces as the size cap makes the input longer than the cap
    // allows. It is refused as corrupted data, and none of it is logged.
    auto huge = RhythmPattern::decode(kExample + std::string(kMaximumEncodedPatternSize, ' '));
    ASSERT_FALSE(huge);
    EXPECT_EQ(huge.error(), decodingError(DecodingErrorCode::dataCorrupted, ""));
    EXPECT_TRUE(log.lines().empty()) << "nothing of an oversized input is logged";
}

TEST(RhythmPatternJSON, OnlyTheRhythmTravels) {
    // Two voices, an attachment and two cycles: reading gives one snare voice,
    // no attachment and one cycle.
    std::vector<Subdivision> subdivisions;
    // This note carries two voices, one of them bracketed, and an attachment, none of which the
    // JSON keeps.
    subdivisions.emplace_back(SubdivisionState::note, TickoraAttachment{1, 2, 3}, 0,
                              std::vector<NoteVoice>{NoteVoice(Instrument::Kind::kick, false),
                                                     NoteVoice(Instrument::Kind::hihat, true)});
    subdivisions.emplace_back(SubdivisionState::visibleRest);
    auto original = RhythmPattern::make({NoteGroup(subdivisions, 4)}, TimeSignature(3, 4));
    ASSERT_TRUE(original);
    // The number of cycles is also not carried, so reading gives 1 again, while the tempo and time
    // signature come back as set.
    original->setNumberOfCycles(2);
    original->setTempo(133);

    auto read = RhythmPattern::decode(original->jsonEnvelopeData());
    ASSERT_TRUE(read) << read.error().localizedDescription;
    EXPECT_EQ(read->tempo(), 133);
    EXPECT_EQ(read->timeSignature(), TimeSignature(3, 4));
    EXPECT_EQ(read->numberOfCycles(), 1);
    ASSERT_EQ(read->noteGroups().size(), 1u);
    EXPECT_EQ(statesOf(read->noteGroups()[0]), "nr");
    // Every subdivision comes back without an attachment and with one plain, unbracketed snare
    // voice.
    for (const auto& s : read->noteGroups()[0].subdivisions()) {
        EXPECT_FALSE(s.tickoraAttachment());
        ASSERT_EQ(s.voices().size(), 1u);
        EXPECT_EQ(s.voices()[0].instrument, Instrument(Instrument::Kind::snare));
        EXPECT_FALSE(s.voices()[0].bracketed);
    }
}
