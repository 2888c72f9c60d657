// The pretty JSON writer: its layout, whole numbers, shortest floats, and the
// refusal of numbers JSON cannot hold.
#include "platform/net/JsonEncoder.h"

#include <gtest/gtest.h>

#include <limits>

namespace tickora {
namespace {

using Json = nlohmann::ordered_json;

TEST(JsonEncoderTest, PrettyTextKeepsMemberOrderAndTheStoredLayout) {
    Json doc = Json::object();
    doc["z"] = 1.0;
    doc["a"] = Json::array({JsonEncoder::shortestDouble(0.9f), -2.5, "x\"y"});
    doc["e"] = Json::array();
    doc["o"] = Json::object();
    doc["big"] = std::uint64_t{18446744073709551615u};
    const auto text = JsonEncoder().encode(doc);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(),
              "{\n  \"z\" : 1,\n  \"a\" : [\n    0.9,\n    -2.5,\n    \"x\\\"y\"\n  ],\n  \"e\" : [],\n"
              "  \"o\" : {},\n  \"big\" : 18446744073709551615\n}");
    EXPECT_EQ(JsonEncoder(JsonEncoder::OutputFormatting::compact).encode(doc).value(),
              R"({"z":1,"a":[0.9,-2.5,"x\"y"],"e":[],"o":{},"big":18446744073709551615})");
}

TEST(JsonEncoderTest, NumbersThatAreNotFiniteRefuseTheWholeDocument) {
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        Json doc = Json::object();
        doc["list"] = Json::array({1, Json::object({{"at", bad}})});
        const auto text = JsonEncoder().encode(doc);
        ASSERT_FALSE(text.ok());
        EXPECT_EQ(text.error().domain, kJSONEncodingErrorDomain);
        EXPECT_NE(text.error().localizedDescription.find("list[1].at"), std::string::npos);
    }
}

TEST(JsonEncoderTest, TextIsEscapedAndMustBeUTF8) {
    JsonWriter writer(JsonEncoder::OutputFormatting::compact);
    writer.beginArray();
    writer.value("tab\there \"q\" \\ \x01 caf\u00e9 \U0001F3B5");
    writer.endArray();
    EXPECT_EQ(writer.finish().value(), "[\"tab\\there \\\"q\\\" \\\\ \\u0001 caf\u00e9 \U0001F3B5\"]");

    for (const char* bad : {"\xff", "caf\xc3", "\xed\xa0\x80", "\xc0\xaf"}) {
        JsonWriter refused;
        refused.beginObject();
        refused.key("name").value(bad);
        refused.endObject();
        const auto text = refused.finish();
        ASSERT_FALSE(text.ok()) << bad;
        EXPECT_NE(text.error().localizedDescription.find("\"name\""), std::string::npos);
    }
}

TEST(JsonEncoderTest, ShortestDoubleIsTheFloatsShortestText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.9f, "0.9"}, {0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"}, {123.456f, "123.456"}, {1e-7f, "1e-07"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Json(JsonEncoder::shortestDouble(c.value)).dump(), c.text);
        EXPECT_EQ(static_cast<float>(JsonEncoder::shortestDouble(c.value)), c.value);
    }
}

}  // namespace
}  // namespace tickora
