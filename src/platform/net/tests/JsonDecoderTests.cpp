#include "platform/net/JsonDecoder.h"

#include <gtest/gtest.h>

namespace tickora {
namespace {

struct UploadAnswer {
    std::string fileURL;
    std::int64_t status = 0;
    static UploadAnswer decode(const JsonNode& node) {
        return {node.decode<std::string>("fileURL"), node.decode<std::int64_t>("status")};
    }
};

struct Snippet {
    std::string title;
    std::optional<std::string> description;
    static Snippet decode(const JsonNode& node) {
        return {node.decode<std::string>("title"), node.decodeIfPresent<std::string>("description")};
    }
};

struct Item {
    Snippet snippet;
    static Item decode(const JsonNode& node) { return {node.decode<Snippet>("snippet")}; }
};

struct Page {
    std::vector<Item> items;
    static Page decode(const JsonNode& node) { return {node.decode<std::vector<Item>>("items")}; }
};

void expectFailure(const Error& error, JSONDecodingErrorCode code, const std::string& path) {
    EXPECT_EQ(error.domain, kJSONDecodingErrorDomain);
    EXPECT_EQ(error.code, static_cast<std::int64_t>(code)) << error.localizedDescription;
    EXPECT_EQ(error.userInfo.at(kJSONDecodingCodingPathKey).toString(), path) << error.localizedDescription;
}

TEST(JsonDecoderTest, DecodesARecordAndIgnoresOtherMembers) {
    auto answer = JsonDecoder().decode<UploadAnswer>(R"({"fileURL":"u/1.zef","status":3,"extra":[1,2]})");
    ASSERT_TRUE(answer.ok()) << answer.error().localizedDescription;
    EXPECT_EQ(answer->fileURL, "u/1.zef");
    EXPECT_EQ(answer->status, 3);
}

TEST(JsonDecoderTest, AnIntegerMemberHoldingAFractionIsAnErrorNotTruncated) {
    auto answer = JsonDecoder().decode<UploadAnswer>(R"({"fileURL":"f","status":3.5})");
    ASSERT_FALSE(answer.ok());
    expectFailure(answer.error(), JSONDecodingErrorCode::typeMismatch, "status");
    EXPECT_NE(answer.error().localizedDescription.find("3.5"), std::string::npos);
}

TEST(JsonDecoderTest, NumbersKeepTheirKinds) {
    JsonDecoder decoder;
    auto read = [&](const char* body, auto kind) {
        using T = decltype(kind);
        return decoder.decode<T>(body, [](const JsonNode& n) { return n.decode<T>("v"); });
    };
    // Exact values cross kinds; inexact ones and other kinds do not.
    EXPECT_EQ(read(R"({"v":3.0})", std::int64_t{}).value(), 3);
    EXPECT_EQ(read(R"({"v":1e2})", int{}).value(), 100);
    EXPECT_DOUBLE_EQ(read(R"({"v":3})", double{}).value(), 3.0);
    EXPECT_FLOAT_EQ(read(R"({"v":120.5})", float{}).value(), 120.5f);
    EXPECT_EQ(read(R"({"v":-2147483648})", std::int32_t{}).value(), INT32_MIN);

    const std::pair<const char*, bool> integerCases[] = {
        {R"({"v":3.5})", false},        {R"({"v":"3"})", false},   {R"({"v":true})", false},
        {R"({"v":2147483648})", false}, {R"({"v":1e300})", false}, {R"({"v":-1})", true},
    };
    for (const auto& [body, ok] : integerCases) EXPECT_EQ(read(body, std::int32_t{}).ok(), ok) << body;
    EXPECT_FALSE(read(R"({"v":-1})", unsigned{}).ok());
    // Exact 64-bit ends read; literals beyond them, rounded onto them by the parser, do not.
    EXPECT_EQ(read(R"({"v":-9223372036854775808})", std::int64_t{}).value(), INT64_MIN);
    EXPECT_EQ(read(R"({"v":18446744073709551615})", std::uint64_t{}).value(), UINT64_MAX);
    for (const char* body : {R"({"v":-9223372036854775809})", R"({"v":-9223372036854775808.5})",
                             R"({"v":-1e19})", R"({"v":9223372036854775808})"})
        EXPECT_FALSE(read(body, std::int64_t{}).ok()) << body;
    EXPECT_FALSE(read(R"({"v":1})", bool{}).ok());
    EXPECT_FALSE(read(R"({"v":7})", std::string{}).ok());
    EXPECT_FALSE(read(R"({"v":"7"})", double{}).ok());
}

TEST(JsonDecoderTest, RequiredAndOptionalMembers) {
    JsonDecoder decoder;
    auto missing = decoder.decode<UploadAnswer>(R"({"fileURL":"f"})");
    ASSERT_FALSE(missing.ok());
    expectFailure(missing.error(), JSONDecodingErrorCode::keyNotFound, "status");

    auto null = decoder.decode<UploadAnswer>(R"({"fileURL":null,"status":1})");
    ASSERT_FALSE(null.ok());
    expectFailure(null.error(), JSONDecodingErrorCode::valueNotFound, "fileURL");

    for (const char* body : {R"({"title":"t"})", R"({"title":"t","description":null})"}) {
        auto snippet = decoder.decode<Snippet>(body);
        ASSERT_TRUE(snippet.ok()) << body;
        EXPECT_FALSE(snippet->description.has_value());
    }
    auto wrongKind = decoder.decode<Snippet>(R"({"title":"t","description":5})");
    ASSERT_FALSE(wrongKind.ok());
    expectFailure(wrongKind.error(), JSONDecodingErrorCode::typeMismatch, "description");
}

TEST(JsonDecoderTest, ErrorsNameTheMemberInNestedRecords) {
    JsonDecoder decoder;
    auto page = decoder.decode<Page>(R"({"items":[{"snippet":{"title":"a"}},{"snippet":{"titel":"b"}}]})");
    ASSERT_FALSE(page.ok());
    expectFailure(page.error(), JSONDecodingErrorCode::keyNotFound, "items[1].snippet.title");

    auto notAList = decoder.decode<Page>(R"({"items":{}})");
    ASSERT_FALSE(notAList.ok());
    expectFailure(notAList.error(), JSONDecodingErrorCode::typeMismatch, "items");

    auto topLevel = decoder.decode<UploadAnswer>("[1]");
    ASSERT_FALSE(topLevel.ok());
    expectFailure(topLevel.error(), JSONDecodingErrorCode::typeMismatch, "");
}

TEST(JsonDecoderTest, BodiesThatAreNotJsonAreCorruptData) {
    std::string deep(JsonDecoder::kMaximumDepth + 1, '[');
    deep += std::string(JsonDecoder::kMaximumDepth + 1, ']');
    for (const std::string& body : {std::string(), std::string("<html>"), std::string(R"({"a":1)"), deep}) {
        auto result = JsonDecoder().decode<UploadAnswer>(body);
        ASSERT_FALSE(result.ok()) << body;
        EXPECT_EQ(result.error().code, static_cast<std::int64_t>(JSONDecodingErrorCode::dataCorrupted));
    }
    // Brackets inside strings do not count as nesting.
    EXPECT_TRUE(JsonDecoder().parse(R"({"s":")" + std::string(1000, '[') + R"("})").ok());
}

TEST(JsonDecoderTest, SnakeCaseKeysBecomeCamelCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"current_month_total_requests", "currentMonthTotalRequests"},
        {"time_signature", "timeSignature"},
        {"user_ID", "userId"},
        {"a__b", "aB"},
        {"_private_key_", "_privateKey_"},
        {"channelTitle", "channelTitle"},
        {"default", "default"},
        {"___", "___"},
        {"", ""},
    };
    for (const auto& [snake, camel] : cases)
        EXPECT_EQ(JsonDecoder::convertFromSnakeCase(snake), camel) << snake;

    JsonDecoder decoder(KeyDecodingStrategy::convertFromSnakeCase);
    auto total = decoder.decode<std::int64_t>(
        R"({"status":{"current_month_total":12}})",
        [](const JsonNode& root) { return root.member("status").decode<std::int64_t>("currentMonthTotal"); });
    ASSERT_TRUE(total.ok()) << total.error().localizedDescription;
    EXPECT_EQ(*total, 12);
    // Without the strategy the keys stay as they are.
    EXPECT_FALSE(JsonDecoder()
                     .decode<std::int64_t>(
                         R"({"current_month_total":1})",
                         [](const JsonNode& root) { return root.decode<std::int64_t>("currentMonthTotal"); })
                     .ok());
}

TEST(JsonDecoderTest, RecordRulesFailAsErrors) {
    auto result = JsonDecoder().decode<std::string>(R"({"items":[]})", [](const JsonNode& root) {
        auto items = root.member("items").elements();
        if (items.empty())
            root.member("items").fail(JSONDecodingErrorCode::dataCorrupted, "Expected an item");
        return items.front().as<std::string>();
    });
    ASSERT_FALSE(result.ok());
    expectFailure(result.error(), JSONDecodingErrorCode::dataCorrupted, "items");
}

}  // namespace
}  // namespace tickora
