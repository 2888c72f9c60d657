/*
 * PropertyList serialization and parsing are tested in binary and XML forms. Dates are checked to
 * keep their precision in binary and to be cut to whole seconds in XML. The XML reader is checked
 * against inputs it must accept and inputs it must refuse. Null values are shown to be refused for
 * storage. AtomicFile's replacement of a file is tested, and values written with the low-level
 * BinaryPlistWriter are read back through PropertyList::parse. Each check compares decoded Values
 * with == or, for NaN, with isnan.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TestArchives.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/BinaryPlistWriter.h"
#include "platform/data/PropertyList.h"

namespace tickora {
namespace {

TEST(PropertyList, BothFormsRoundTripEveryStorableKind) {
    const Value value(Dictionary{
        {"text", Value("ü ♩ \"<&>\"")},
        {"negative", Value(-9'000'000'000'000LL)},
        {"real", Value(0.1)},
        {"flag", Value(false)},
        {"when", Value(Date(123456.0))},
        {"bytes", Value(Data{0, 1, 2, 255})},
        {"list", Value(Array{Value(1), Value(Dictionary{{"inner", Value("x")}})})},
    });
    // The same value goes through both formats and must come back equal each time.
    for (auto format : {PropertyListFormat::Binary, PropertyListFormat::Xml}) {
        auto bytes = PropertyList::serialize(value, format);
        ASSERT_TRUE(bytes);
        auto back = PropertyList::parse(*bytes);
        ASSERT_TRUE(back) << back.error().localizedDescription;
        EXPECT_EQ(*back, value) << back->debugDescription();
    }
}

TEST(PropertyList, BinaryDatesRoundTripExactlyXmlDatesWholeSeconds) {
    const Value when(Date(123456.25));
    auto xml = PropertyList::parse(*PropertyList::serialize(when, PropertyListFormat::Xml));
    // XML keeps whole seconds only, so the .25 fraction is lost.
    EXPECT_EQ(*xml, Value(Date(123456.0)));
    // Doubles that whole seconds and truncated microseconds cannot give back
    // (5.000004 is 5.0000039999...), fractions before the reference date, and
    // the range's ends: each written and read twice stays the same double.
    for (double t : {5.000004, 527549237.953228, 694867473.8744655, 123456.25, -0.5, -1.25, -100.75,
                     -2147483646.5, 2147483646.999999, 1e-9}) {
        // Each date is written and read twice, so a drift that shows up only on the second write
        // is caught as well.
        auto once = PropertyList::parse(*PropertyList::serialize(Value(Date(t)), PropertyListFormat::Binary));
        ASSERT_TRUE(once) << t;
        auto twice = PropertyList::parse(*PropertyList::serialize(*once, PropertyListFormat::Binary));
        ASSERT_TRUE(twice) << t;
        EXPECT_EQ(once->toDate()->timeIntervalSinceReferenceDate, t);
        EXPECT_EQ(twice->toDate()->timeIntervalSinceReferenceDate, t);
    }
}

TEST(PropertyList, TheFuzzersDriftingDateReadsAndWritesBackTheSameBytes) {
    // TICKORA_TEST_DATA_DIR is a path set at build time; the file is a fuzzer seed kept for
    // regression.
    const auto file = std::filesystem::path(TICKORA_TEST_DATA_DIR) / "fuzz" / "seeds" /
                      "regress-binary-date-drifts-a-microsecond.bplist";
    auto read = PropertyList::readFile(file);
    ASSERT_TRUE(read) << read.error().localizedDescription;
    EXPECT_EQ((*read)["when"].toDate()->timeIntervalSinceReferenceDate, 527549237.953228);
    auto written = PropertyList::serialize(*read, PropertyListFormat::Binary);
    ASSERT_TRUE(written);
    auto again = PropertyList::serialize(*PropertyList::parse(*written), PropertyListFormat::Binary);
    // The second serialization must match the first byte for byte, not just decode to an equal
    // value.
    EXPECT_EQ(*again, *written);
}

TEST(PropertyList, XmlReaderTakesWhatWritersProduceAndRefusesTheRest) {
    // Pairs of XML input and the value it must read as.
    const std::pair<const char*, Value> readable[] = {
        {"<plist><string>&lt;&amp;&#x263A;&#233;<![CDATA[<raw>]]><!-- gone -->!</string></plist>",
         Value("<&\u263A\u00E9<raw>!")},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE plist [ <!ENTITY e \"x\"> ]><array/>", Value(Array{})},
        {"<dict><key>a</key><true></true><key/><false/><key>n</key><integer> -0x10 </integer></dict>",
         Value(Dictionary{{"a", Value(true)}, {"", Value(false)}, {"n", Value(-16)}})},
        {"<array><integer>18446744073709551615</integer><integer>-9223372036854775808</integer></array>",
         Value(Array{Value(-1), Value(INT64_MIN)})},
        {"<array><real>-infinity</real><real>1e-3</real><data>AAH/\n gA==</data></array>",
         Value(Array{Value(-INFINITY), Value(1e-3), Value(Data{0, 1, 255, 128})})},
        {"<date>2001-01-01T00:00:01.5Z</date>", Value(Date(1.5))},
        {"<date>1970-01-01T00:00:00Z</date>", Value(Date::fromTimeIntervalSince1970(0))},
    };
    for (const auto& [xml, expected] : readable) {
        auto parsed = PropertyList::parse(xml, std::strlen(xml));
        ASSERT_TRUE(parsed) << xml << ": " << parsed.error().localizedDescription;
        EXPECT_EQ(*parsed, expected) << xml << " read as " << parsed->debugDescription();
    }
    // NaN never equals itself, so isnan is used; 16 is the length of the text.
    EXPECT_TRUE(std::isnan(PropertyList::parse("<real>nan</real>", 16)->toDouble()));

    // Each input breaks one rule: no root, two roots, unclosed or mismatched tags, an unpaired
    // key, stray text, unknown names, an invalid integer, date or base64 value, an unclosed
    // comment, or trailing content.
    const char* refused[] = {
        "",
        "<plist></plist>",
        "<plist><true/><false/></plist>",
        "<array><integer>1</integer>",
        "<array></dict>",
        "<dict><string>no key</string></dict>",
        "<dict><key>lonely</key></dict>",
        "<array>text</array>",
        "<unknown/>",
        "<string>&bogus;</string>",
        "<string>&#0;</string>",
        "<string>a<b/></string>",
        "<integer>12abc</integer>",
        "<integer>-9223372036854775809</integer>",
        "<date>2001-13-01T00:00:00Z</date>",
        "<data>A===</data>",
        "<string><!-- unclosed </string>",
        "<true/> trailing",
    };
    for (const char* xml : refused) {
        auto parsed = PropertyList::parse(xml, std::strlen(xml));
        ASSERT_FALSE(parsed) << xml << " read as " << parsed->debugDescription();
        // A refusal must also carry the property list error domain.
        EXPECT_EQ(parsed.error().domain, kPropertyListErrorDomain);
    }
}

TEST(PropertyList, NullsCannotBeStored) {
    // canHold checks the whole tree, so a null nested in an array is enough to refuse it.
    EXPECT_FALSE(PropertyList::canHold(Value(Array{Value(1), Value()})));
    auto refused = PropertyList::serialize(Value(Dictionary{{"a", Value()}}), PropertyListFormat::Binary);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, PropertyList::kUnsupportedValue);
}

TEST(AtomicFile, ReplacesContentsAndLeavesNoTemporaryFile) {
    TemporaryDirectory temp;
    // The "deep" folder does not exist yet, so the first write must create it.
    const auto file = temp.path() / "deep" / "settings.plist";
    ASSERT_TRUE(AtomicFile::write(file, Data{'a'}));
    ASSERT_TRUE(AtomicFile::write(file, Data{'b', 'c'}));
    EXPECT_EQ(testdata::readText(file), "bc");
    // After two writes only settings.plist remains in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

}  // namespace
}  // namespace tickora

namespace tickora {
namespace {

TEST(BinaryPlistWriter, WritesWhatLibplistReadsBack) {
    plistutil::BinaryPlistWriter w;
    // Pairs of key index and value index, later passed to addDictionary.
    std::vector<std::pair<plistutil::BinaryPlistWriter::Index, plistutil::BinaryPlistWriter::Index>> entries;
    const std::vector<std::pair<std::string, Value>> cases = {
        {"small", Value(7)},
        {"byte", Value(255)},
        {"short", Value(65535)},
        {"word", Value(4'000'000'000LL)},
        {"long", Value(1LL << 62)},
        {"negative", Value(-1)},
        {"real", Value(-0.1)},
        {"false", Value(false)},
        {"ascii long enough for an extended count", Value(std::string(300, 'a'))},
        {"ünïcode ♩ and 🥁", Value("drum 🥁 ♩ ü")},
        {"data", Value(Data(20, 0xAB))},
    };
    for (const auto& [key, value] : cases) {
        plistutil::BinaryPlistWriter::Index index = 0;
        // Only one of these checks matches each case, so each value is added once, by the call for
        // its kind.
        if (value.isBool()) index = w.addBool(value.toBool());
        if (value.isInteger()) index = w.addInteger(value.toInt());
        if (value.isReal()) index = w.addReal(value.toDouble());
        if (value.isString()) index = w.addString(*value.asString());
        if (value.isData()) index = w.addData(*value.asData());
        entries.emplace_back(w.addString(key), index);
    }
    std::vector<plistutil::BinaryPlistWriter::Index> many;
    // 300 integers, read back below by count and by last item.
    for (int i = 0; i < 300; ++i) many.push_back(w.addInteger(i));
    entries.emplace_back(w.addString("many"), w.addArray(many));
    // These bytes are not valid UTF-8, yet must still be written and read back.
    entries.emplace_back(w.addString("bad utf-8"), w.addString("a\xff\xc3"));
    // finish takes the index of the top object and returns the bytes, which are parsed as a whole.
    auto parsed = PropertyList::parse(w.finish(w.addDictionary(entries)));
    ASSERT_TRUE(parsed) << parsed.error().localizedDescription;
    for (const auto& [key, value] : cases) EXPECT_EQ((*parsed)[key], value) << key;
    EXPECT_EQ((*parsed)["many"].size(), 300u);
    EXPECT_EQ((*parsed)["many"].at(299), Value(299));
    // Each of the two stray bytes comes back as one of the three-byte sequences listed here, not
    // dropped.
    EXPECT_EQ((*parsed)["bad utf-8"], Value("a\xEF\xBF\xBD\xEF\xBF\xBD"));
}

}  // namespace
}  // namespace tickora
