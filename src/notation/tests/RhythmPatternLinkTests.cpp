/*
 * Checks the compact link format for rhythm patterns. A pattern is written as a query of version
 * (v), tempo (t), time signature (s) and note groups (n) after a base link, and read back from any
 * base. The tests also cover the rules for each item, how note-group tokens and decimal integers
 * are parsed, the size limits that refuse a whole link, and what is announced or logged when a
 * link is received. The helpers build the shared example pattern, put a fixed base before a query,
 * and wrap an error code as the full Error that results are compared with.
 */
#include <gtest/gtest.h>

#include <string>

#include "notation/EncodedPatternLimits.h"
#include "notation/NoteGroupLimits.h"
#include "notation/RhythmPattern.h"
#include "notation/RhythmPatternError.h"
#include "notation/RhythmPatternLink.h"
#include "NotationTestSupport.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"

using namespace tickora;
using namespace tickora::notation;
using namespace tickora::notation::testing;

namespace {

// Version 2, tempo 90, 4/4 and two groups of four sixteenths. In "4(2,-2)" the leading 4 is the
// group length, a positive count is a note spanning that many subdivisions and a negative one a
// rest, so it reads back as the states "n~r~".
const std::string kExampleQuery = "?v=2&t=90&s=4,4&n=4(1,1,1,1)+4(2,-2)";

// Tempo is set after make because make takes only the groups and the signature; the 90 here must
// match the t=90 in kExampleQuery.
RhythmPattern examplePattern() {
    auto pattern = RhythmPattern::make(groupsFrom({{"nnnn", 4}, {"n~r~", 4}}), TimeSignature(4, 4));
    EXPECT_TRUE(pattern);
    pattern->setTempo(90);
    return *pattern;
}

// Tests give only the query; ExampleReadsBackAfterAnyBase shows the base does not change what is
// read.
Result<RhythmPattern> readQuery(const std::string& query) {
    return RhythmPattern::fromCompactURLString("https://share.example/d" + query);
}

// Tests compare whole Error values (domain, code, text), not just codes.
Error linkError(RhythmPatternErrorCode code) {
    return rhythmPatternError(code);
}

}  // namespace

TEST(CompactRhythmLink, WritesTheFourItemsByteForByte) {
    const RhythmPattern pattern = examplePattern();
    EXPECT_EQ(pattern.compactNoteGroupsText(), "4(1,1,1,1)+4(2,-2)");
    // With no argument, compactURL puts kRhythmSharingBaseURL in front of the query.
    EXPECT_EQ(pattern.compactURL().value(), std::string(kRhythmSharingBaseURL) + kExampleQuery);

    // The encoded bytes are compared as text, so they must equal compactURL's output byte for
    // byte.
    auto bytes = pattern.encoded(EncodingFormat::compactURL);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string(kRhythmSharingBaseURL) + kExampleQuery);

    // A base's own query is replaced; its fragment stays after the new one.
    EXPECT_EQ(pattern.compactURL("https://Example.org/share?old=1&v=9#top").value(),
              "https://Example.org/share" + kExampleQuery + "#top");
    // Text with no scheme cannot serve as a base and gives invalidBaseURL instead of a link.
    EXPECT_EQ(pattern.compactURL("no link").error(), linkError(RhythmPatternErrorCode::invalidBaseURL));

    RhythmPattern empty;
    // A default pattern has tempo 60 and 4/4; with no groups the n item is still written, with an
    // empty value.
    EXPECT_EQ(empty.compactURL("https://x/d").value(), "https://x/d?v=2&t=60&s=4,4&n=");
}

// Only the query is read, so a local address or a custom scheme works as well. Writing back with
// the same base reproduces the input exactly.
TEST(CompactRhythmLink, ExampleReadsBackAfterAnyBase) {
    for (const std::string base :
         {"https://share.example/d", "http://localhost:8080/any/path", "tickora://x"}) {
        auto pattern = RhythmPattern::fromCompactURLString(base + kExampleQuery);
        ASSERT_TRUE(pattern) << base;
        EXPECT_EQ(pattern->tempo(), 90);
        EXPECT_EQ(pattern->timeSignature(), TimeSignature(4, 4));
        ASSERT_EQ(pattern->noteGroups().size(), 2u);
        EXPECT_EQ(statesOf(pattern->noteGroups()[0]), "nnnn");
        EXPECT_EQ(statesOf(pattern->noteGroups()[1]), "n~r~");
        // The length comes from the token's leading 4, not from the sum of its counts.
        EXPECT_EQ(pattern->noteGroups()[1].noteGroupLengthIn16ths(), 4);
        EXPECT_EQ(pattern->compactURL(base).value(), base + kExampleQuery);
    }
    // Values are percent-decoded, and "+" is never a blank.
    auto escaped = readQuery("?v=2&s=4%2C4&n=4(1,1,1,1)%2B4(2,-2)");
    ASSERT_TRUE(escaped);
    // After decoding, "%2B" separates groups just as a literal plus would, and "%2C" splits the
    // signature.
    EXPECT_EQ(escaped->compactNoteGroupsText(), "4(1,1,1,1)+4(2,-2)");
}

TEST(CompactRhythmLink, VersionTempoAndTimeSignatureRules) {
    struct Case {
        std::string query;
        std::optional<RhythmPatternErrorCode> error;
        int tempo = 0;
        TimeSignature signature{};
    };
    using E = RhythmPatternErrorCode;
    // A missing, empty or non-numeric v is unsupportedVersion. For repeated keys the first value
    // wins (v=2&v=3 is accepted, t=80&t=90 reads 80). A tempo that is not a number or too large
    // for the tempo falls back to 120, while -5 is kept as written. A missing s, one or three
    // parts, or 4,32 is invalidTimeSignatureFormat. Non-numeric or empty parts of s are skipped
    // ("4,x,4" reads 4/4), and a top below 1 becomes 1.
    const std::vector<Case> cases = {
        {"?v=3&s=4,4", E::unsupportedVersion},
        {"?v=two&s=4,4", E::unsupportedVersion},
        {"?s=4,4&t=90", E::unsupportedVersion},
        {"?v&s=4,4", E::unsupportedVersion},
        {"?v=2&v=3&s=4,4", std::nullopt, 120, {4, 4}},
        {"?v=02&s=4,4&t=90", std::nullopt, 90, {4, 4}},
        {"?v=+2&s=4,4&t=+90", std::nullopt, 90, {4, 4}},
        {"?v=2&s=4,4", std::nullopt, 120, {4, 4}},
        {"?v=2&s=4,4&t=fast", std::nullopt, 120, {4, 4}},
        {"?v=2&s=4,4&t=-5", std::nullopt, -5, {4, 4}},
        {"?v=2&s=4,4&t=9999999999", std::nullopt, 120, {4, 4}},
        {"?v=2&s=4,4&t=80&t=90", std::nullopt, 80, {4, 4}},
        {"?v=2&s=4,4,4", E::invalidTimeSignatureFormat},
        {"?v=2&s=4", E::invalidTimeSignatureFormat},
        {"?v=2&s", E::invalidTimeSignatureFormat},
        {"?v=2&t=90", E::invalidTimeSignatureFormat},
        {"?v=2&s=4,32", E::invalidTimeSignatureFormat},
        {"?v=2&s=4,x,4", std::nullopt, 120, {4, 4}},
        {"?v=2&s=,4,,4,", std::nullopt, 120, {4, 4}},
        {"?v=2&s=0,4", std::nullopt, 120, {1, 4}},
        {"?v=2&s=-3,8", std::nullopt, 120, {1, 8}},
    };
    for (const auto& c : cases) {
        auto result = readQuery(c.query);
        if (c.error) {
            ASSERT_FALSE(result) << c.query;
            EXPECT_EQ(result.error(), linkError(*c.error)) << c.query;
        } else {
            // On an unexpected failure, the error's text is printed with the query.
            ASSERT_TRUE(result) << c.query << ": " << result.error().localizedDescription;
            EXPECT_EQ(result->tempo(), c.tempo) << c.query;
            EXPECT_EQ(result->timeSignature(), c.signature) << c.query;
            // None of these queries has an n item, so each accepted one must read as a pattern
            // with no groups.
            EXPECT_TRUE(result->noteGroups().empty()) << "no n item reads as no groups";
        }
    }
}

// Text with no query, text that is not a link, and a bad percent escape all fail as
// invalidURLFormat. A bare "?" passes that check and fails only for its missing version.
TEST(CompactRhythmLink, TextThatIsNoLinkOrHasNoQueryFails) {
    EXPECT_EQ(RhythmPattern::fromCompactURLString("https://share.example/d").error(),
              linkError(RhythmPatternErrorCode::invalidURLFormat));
    EXPECT_EQ(RhythmPattern::fromCompactURLString("not a link").error(),
              linkError(RhythmPatternErrorCode::invalidURLFormat));
    EXPECT_EQ(RhythmPattern::fromCompactURLString("https://x/d?n=%zz").error(),
              linkError(RhythmPatternErrorCode::invalidURLFormat));
    EXPECT_EQ(RhythmPattern::fromCompactURLString("https://share.example/d?").error(),
              linkError(RhythmPatternErrorCode::unsupportedVersion));
}

// Bad tokens are dropped one by one, and the link still succeeds. "x(1)", "4()", the empty piece
// from "++", "(2,2)" and the bare "4" give no group. "4(1,a,1)" keeps its two numeric counts and
// becomes the "nn" group of length 4.
TEST(CompactRhythmLink, MalformedTokensAreSkippedNotFatal) {
    auto pattern = readQuery("?v=2&s=4,4&n=4(1,1,1,1)+x(1)+4()+4(1,a,1)++(2,2)+4");
    ASSERT_TRUE(pattern);
    ASSERT_EQ(pattern->noteGroups().size(), 2u);
    EXPECT_EQ(statesOf(pattern->noteGroups()[0]), "nnnn");
    EXPECT_EQ(statesOf(pattern->noteGroups()[1]), "nn");
    EXPECT_EQ(pattern->noteGroups()[1].noteGroupLengthIn16ths(), 4);
}

TEST(CompactRhythmLink, TokenRulesAndBounds) {
    struct Case {
        std::string token;
        std::optional<std::string> states;  // none: the token gives no group
    };
    // Text after the closing parenthesis and one leading "+" or zero are accepted. "4(3,-1)" gives
    // a note tied over three subdivisions and then a rest, "n~~r". A zero count, leading spaces,
    // missing or reversed parentheses, counts outside range, too many subdivisions, and a length
    // of zero, negative or above kMaximumNoteGroupLengthIn16ths give no group.
    const std::vector<Case> cases = {
        {"4(1,1,1,1)xyz", "nnnn"},
        {"+4(3,-1)", "n~~r"},
        {"04(-2,2)", "r~n~"},
        {"", std::nullopt},
        {"4", std::nullopt},
        {"4(1,1", std::nullopt},
        {"4)1(", std::nullopt},
        {" 4(1)", std::nullopt},
        {"4(0,1)", std::nullopt},
        {"4(-9223372036854775808)", std::nullopt},
        {"4(2000000000)", std::nullopt},
        {"4(" + std::to_string(kMaximumSubdivisionsPerGroup + 1) + ")", std::nullopt},
        {"4(" + std::to_string(kMaximumSubdivisionsPerGroup) + ",1)", std::nullopt},
        {"0(1)", std::nullopt},
        {"-4(1)", std::nullopt},
        {std::to_string(kMaximumNoteGroupLengthIn16ths + 1) + "(1)", std::nullopt},
        {"99999999999999999999(1)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto group = NoteGroup::fromCompactToken(c.token);
        ASSERT_EQ(group.has_value(), c.states.has_value()) << c.token;
        if (group) {
            EXPECT_EQ(statesOf(*group), *c.states) << c.token;
        }
    }
    // The subdivision maximum is inclusive: exactly kMaximumSubdivisionsPerGroup counts of 1 in a
    // 64-sixteenth group are accepted, while one more is refused above.
    const auto widest =
        NoteGroup::fromCompactToken("64(" + std::to_string(kMaximumSubdivisionsPerGroup) + ")");
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->numberOfSubdivisions(), kMaximumSubdivisionsPerGroup);
}

TEST(CompactRhythmLink, DecimalIntegers) {
    // One optional sign and leading zeros are accepted, and the whole int64 range parses. One past
    // INT64_MAX, whitespace on either side, a double sign, a fraction or hex notation give
    // nullopt.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"0", 0},
        {"02", 2},
        {"+5", 5},
        {"-5", -5},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5.0", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseCompactDecimal(text), value) << "'" << text << "'";
}

// Each limit fails the whole link with invalidURLFormat rather than trimming the pattern.
TEST(CompactRhythmLink, HugeLinksAreRefusedWhole) {
    std::string groups = "1(1)";
    // The first token plus kMaximumNoteGroupsPerPattern more gives one group over the maximum.
    for (std::int64_t i = 0; i < kMaximumNoteGroupsPerPattern; ++i) groups += "+1(1)";
    EXPECT_EQ(readQuery("?v=2&s=4,4&n=" + groups).error(),
              linkError(RhythmPatternErrorCode::invalidURLFormat));

    // Each token is within bounds, the total is not.
    const std::string wide = "64(" + std::to_string(kMaximumSubdivisionsPerGroup) + ")";
    std::string many = wide;
    // The first token plus floor(P / G) more gives (floor(P / G) + 1) × G subdivisions, always
    // above P, where P is kMaximumSubdivisionsPerPattern and G is kMaximumSubdivisionsPerGroup.
    for (std::int64_t i = 0; i < kMaximumSubdivisionsPerPattern / kMaximumSubdivisionsPerGroup; ++i) {
        many += "+" + wide;
    }
    EXPECT_EQ(readQuery("?v=2&s=4,4&n=" + many).error(), linkError(RhythmPatternErrorCode::invalidURLFormat));

    // The pad item carries no pattern data; only the total length, above
    // kMaximumEncodedPatternSize, makes this link fail.
    EXPECT_EQ(readQuery(kExampleQuery + "&pad=" + std::string(kMaximumEncodedPatternSize, 'x')).error(),
              linkError(RhythmPatternErrorCode::invalidURLFormat));
}

// On success receiveCompactURL posts kRhythmPatternReceivedNotification with the pattern as its
// object and logs a summary. On failure it posts nothing and logs the error's text.
TEST(CompactRhythmLink, ReceivingAnnouncesThePatternOrLogsTheError) {
    DevLogCapture log;
    int received = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        kRhythmPatternReceivedNotification, [&](const Notification& n) {
            ++received;
            // The notification's object is untyped and must be cast back to RhythmPattern.
            const auto* pattern = static_cast<const RhythmPattern*>(n.object);
            ASSERT_NE(pattern, nullptr);
            EXPECT_EQ(pattern->tempo(), 90);
            EXPECT_EQ(pattern->noteGroups().size(), 2u);
        });

    RhythmPattern::receiveCompactURL("https://share.example/d" + kExampleQuery);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(log.contains("Successfully decoded rhythm pattern: tempo 90, 4/4, 4(1,1,1,1)+4(2,-2)"));

    RhythmPattern::receiveCompactURL("https://share.example/d?v=3");
    // The count stays at 1 because a failing link posts no notification.
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(log.contains("Error decoding rhythm pattern from URL: Unsupported version"));
    // The observer captures received by reference, so it is removed before this test's locals go
    // away; the default center is shared.
    NotificationCenter::defaultCenter().removeObserver(token);
}
