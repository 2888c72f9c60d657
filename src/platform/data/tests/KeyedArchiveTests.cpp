/*
 * Keyed archives of Value trees are checked to round-trip through bytes and files bit for bit,
 * including roots of every kind. The file form is checked to be a binary plist with the
 * NSKeyedArchiver layout. Archives laid out in ways other archivers write decode too. Size limits
 * are enforced both on whole archives and record by record. Hand-built archives are assembled with
 * libplist's C calls and the TestArchives.h helpers: each item appended to the objects array gets
 * the index noted in its trailing comment, and every uid in the archive points at one of those
 * indices. Whole values are read with KeyedUnarchiver, single records with KeyedArchiveReader.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "TestArchives.h"
#include "platform/Paths.h"
#include "platform/data/KeyedArchiveReader.h"
#include "platform/data/KeyedArchiver.h"
#include "platform/data/KeyedUnarchiver.h"

namespace tickora {
namespace {

using namespace testdata;

// The sample dictionary is archived to bytes and read back, then compared both as a whole and on
// chosen entries.
TEST(KeyedArchive, SampleDictionaryRoundTripsBitExactly) {
    const Value sample = sampleDictionary();
    auto bytes = KeyedArchiver::archivedDataWithRootObject(sample);
    ASSERT_TRUE(bytes);
    auto back = KeyedUnarchiver::unarchivedObjectFromData(*bytes);
    ASSERT_TRUE(back) << back.error().localizedDescription;
    EXPECT_EQ(*back, sample) << back->debugDescription();
    // Comparing bit patterns catches any change in the double, even one == would miss, such as the
    // sign of zero.
    EXPECT_EQ(std::bit_cast<std::uint64_t>((*back)["date"].toDate()->timeIntervalSinceReferenceDate),
              std::bit_cast<std::uint64_t>(sample["date"].toDate()->timeIntervalSinceReferenceDate));
    // The entry is only required to narrow back to 0.8f, so any double that rounds to that float
    // passes.
    EXPECT_EQ(static_cast<float>((*back)["float"].toDouble()), 0.8f);
    // A null value must stay in the dictionary as a key with a null value, not be dropped.
    EXPECT_TRUE((*back)["nothing"].isNull());
    EXPECT_TRUE((*back).contains("nothing"));

    // Roots of every kind, and the marker text as an ordinary string.
    for (const Value& root : {Value(), Value("$null"), Value(Array{Value("$null"), Value()}), Value(42),
                              Value(Date(-1.5)), Value(Data{})}) {
        auto archived = KeyedArchiver::archivedDataWithRootObject(root);
        // Each root is encoded and decoded on its own; a plain "$null" string must not come back
        // as null.
        auto decoded = KeyedUnarchiver::unarchivedObjectFromData(*archived);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, root) << root.debugDescription();
    }
}

TEST(KeyedArchive, FileIsABinaryPlistWithTheKeyedLayout) {
    TemporaryDirectory temp;
    const auto file = temp.path() / "sample.zef";
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(sampleDictionary(), file));
    // The first eight bytes must be the binary plist signature.
    EXPECT_EQ(readText(file).substr(0, 8), "bplist00");

    const auto xml = temp.path() / "sample.xml";
    // The external plistutil command converts the file to XML; a nonzero exit status fails the
    // test here.
    const std::string command = "plistutil -i '" + file.string() + "' -o '" + xml.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = readText(xml);
    // Each fragment is searched for anywhere in the text, so only its presence is checked, not its
    // position or nesting.
    for (const char* expected : {"<key>$archiver</key>",      "<string>NSKeyedArchiver</string>",
                                 "<key>$version</key>",       "<integer>100000</integer>",
                                 "<key>$top</key>",           "<key>root</key>",
                                 "<key>CF$UID</key>",         "<key>$objects</key>",
                                 "<string>$null</string>",    "<key>$classname</key>",
                                 "<key>$classes</key>",       "<string>NSDictionary</string>",
                                 "<string>NSArray</string>",  "<string>NSDate</string>",
                                 "<string>NSNull</string>",   "<key>NS.keys</key>",
                                 "<key>NS.objects</key>",     "<key>NS.time</key>",
                                 "<string>NSObject</string>", "<true/>",
                                 "<integer>-12345</integer>", "<data>"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    auto back = KeyedUnarchiver::unarchiveObjectWithFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sampleDictionary());
}

TEST(KeyedArchive, ReadsTheOtherFormsOtherArchiversWrite) {
    // Mutable classes, a string with NS.string, data both inline and as NS.data,
    // an integer NS.time, a nil ($null) value, and one dictionary shared twice.
    plist_t objects = plist_new_array();
    // Index 0 holds "$null"; uid 0 anywhere else in the archive stands for nil.
    plist_array_append_item(objects, plist_new_string("$null"));  // 0
    plist_t root = plist_new_dict();                              // 1
    plist_dict_set_item(root, "NS.keys", uidArray({2, 3, 4, 5, 6, 7}));
    // Values in key order: text at 8, bytes at 10, when at 12, 14 for both first and second, and 0
    // (nil) for missing.
    plist_dict_set_item(root, "NS.objects", uidArray({8, 10, 12, 14, 14, 0}));
    plist_dict_set_item(root, "$class", plist_new_uid(15));
    plist_array_append_item(objects, root);
    for (const char* key : {"text", "bytes", "when", "first", "second", "missing"})  // 2..7
        plist_array_append_item(objects, plist_new_string(key));
    plist_t text = plist_new_dict();  // 8
    plist_dict_set_item(text, "NS.string", plist_new_string("mutable ♪"));
    plist_dict_set_item(text, "$class", plist_new_uid(9));
    plist_array_append_item(objects, text);
    plist_array_append_item(objects, classRecord("NSMutableString"));  // 9
    plist_t bytes = plist_new_dict();                                  // 10
    // Data is wrapped in a record under NS.data instead of being stored inline.
    plist_dict_set_item(bytes, "NS.data", plist_new_data("\x01\x02", 2));
    plist_dict_set_item(bytes, "$class", plist_new_uid(11));
    plist_array_append_item(objects, bytes);
    plist_array_append_item(objects, classRecord("NSMutableData"));  // 11
    plist_t when = plist_new_dict();                                 // 12
    // NS.time is stored as an integer here, not a real.
    plist_dict_set_item(when, "NS.time", plist_new_uint(86400));
    plist_dict_set_item(when, "$class", plist_new_uid(13));
    plist_array_append_item(objects, when);
    plist_array_append_item(objects, classRecord("NSDate"));               // 13
    // Record 14 is an array of uids 2 and 3, the strings "text" and "bytes", with class 16.
    plist_array_append_item(objects, arrayRecord({2, 3}, 16));             // 14
    plist_array_append_item(objects, classRecord("NSMutableDictionary"));  // 15
    plist_array_append_item(objects, classRecord("NSMutableArray"));       // 16

    // Index 1, the dictionary record, is the root.
    auto decoded = KeyedUnarchiver::unarchivedObjectFromData(keyedArchive(objects, 1));
    ASSERT_TRUE(decoded) << decoded.error().localizedDescription;
    // Both keys that refer to record 14 must decode to this same array of two strings.
    const Value shared(Array{Value("text"), Value("bytes")});
    const Value expected(Dictionary{{"text", Value("mutable ♪")},
                                    {"bytes", Value(Data{1, 2})},
                                    {"when", Value(Date(86400))},
                                    {"first", shared},
                                    {"second", shared},
                                    {"missing", Value()}});
    EXPECT_EQ(*decoded, expected) << decoded->debugDescription();
}

// Records usually share a few class records, but another archiver may give each
// record its own: many class records, of kinds that alternate among records
// whose class references are far apart, each read as its own class, and an
// unsupported one among them still refused.
TEST(KeyedArchive, EachRecordReadsAsItsOwnClassAmongManyClassRecords) {
    // 40 records make five runs of eight, alternating between arrays and dictionaries.
    constexpr std::uint64_t kRecords = 40;
    auto archiveOf = [&](bool endWithUnsupported) {
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));  // 0
        plist_t root = plist_new_dict();                              // 1: the list of records
        plist_t items = plist_new_array();
        // Record k sits at index 3 + 2k and its class at 4 + 2k, so records are 3, 5, up to 81,
        // each with its own class record.
        for (std::uint64_t k = 0; k < kRecords; ++k) plist_array_append_item(items, plist_new_uid(3 + 2 * k));
        plist_dict_set_item(root, "NS.objects", items);
        plist_dict_set_item(root, "$class", plist_new_uid(2));
        plist_array_append_item(objects, root);
        plist_array_append_item(objects, classRecord("NSArray"));  // 2
        for (std::uint64_t k = 0; k < kRecords; ++k) {             // 3 + 2k: record k, 4 + 2k: its class
            const bool last = k + 1 == kRecords;
            // k / 8 chooses the run. k = 9 gives 1, odd, so it is a dictionary; k = 16 gives 2, so
            // it is an array again.
            const bool dictionary = (k / 8) % 2 == 1;
            plist_t record = plist_new_dict();
            if (dictionary) plist_dict_set_item(record, "NS.keys", plist_new_array());
            plist_dict_set_item(record, "NS.objects", plist_new_array());
            plist_dict_set_item(record, "$class", plist_new_uid(4 + 2 * k));
            plist_array_append_item(objects, record);
            // For the last record, k = 39, 39 / 8 = 4 is even, so an array's class is swapped for
            // NSOrderedSet when asked.
            plist_array_append_item(objects, classRecord(endWithUnsupported && last ? "NSOrderedSet"
                                                         : dictionary               ? "NSMutableDictionary"
                                                                                    : "NSMutableArray"));
        }
        return keyedArchive(objects, 1);
    };

    auto decoded = KeyedUnarchiver::unarchivedObjectFromData(archiveOf(false));
    ASSERT_TRUE(decoded) << decoded.error().localizedDescription;
    const Array* records = decoded->asArray();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), kRecords);
    for (std::uint64_t k = 0; k < kRecords; ++k)
        EXPECT_EQ((*records)[k].isDictionary(), (k / 8) % 2 == 1) << "record " << k;

    auto refused = KeyedUnarchiver::unarchivedObjectFromData(archiveOf(true));
    ASSERT_FALSE(refused);
    // One unsupported class among 40 is enough to refuse the whole archive with kUnknownClass.
    EXPECT_EQ(refused.error().code, KeyedUnarchiver::kUnknownClass);
}

TEST(KeyedArchive, LimitsApplyToLegitimateArchivesToo) {
    Array big;
    // 1000 strings plus the array far exceed the 500 objects allowed below.
    for (int i = 0; i < 1000; ++i) big.push_back(Value(std::to_string(i)));
    auto bytes = KeyedArchiver::archivedDataWithRootObject(Value(big));
    KeyedArchiveLimits tight;
    tight.maxObjects = 500;
    auto refused = KeyedUnarchiver::unarchivedObjectFromData(*bytes, tight);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, KeyedUnarchiver::kTooLarge);
    tight.maxObjects = 5000;
    // With the object limit raised to 5000, only the byte limit, one below the archive's size, can
    // cause this refusal.
    tight.maxBytes = bytes->size() - 1;
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectFromData(*bytes, tight));
    // The default limits accept the same bytes.
    EXPECT_TRUE(KeyedUnarchiver::unarchivedObjectFromData(*bytes));
}

// A library's records are read one at a time: the whole file may decode to
// more than one value may, as long as each record stays within a part's limits.
// A record beyond them is refused even when the whole is small.
TEST(KeyedArchive, ARecordByRecordReaderBoundsEachRecordRatherThanTheWhole) {
    // Builds a dictionary whose "records" entry lists the given number of records, each holding
    // that many text fields.
    auto libraryOf = [](int records, int fieldsEach) {
        Array list;
        for (int r = 0; r < records; ++r) {
            Dictionary record;
            for (int f = 0; f < fieldsEach; ++f)
                record["field " + std::to_string(f)] = Value(std::to_string(r) + "/" + std::to_string(f));
            list.emplace_back(std::move(record));
        }
        return *KeyedArchiver::archivedDataWithRootObject(
            Value(Dictionary{{"records", Value(std::move(list))}}));
    };
    KeyedArchiveLimits limits;
    limits.maxObjects = 2000;
    // maxObjects caps a whole decode; maxPartObjects caps what a single record may decode to.
    limits.maxPartObjects = 100;

    // A record here has 20 keys, 20 strings and the dictionary, 41 values, within 100. Two hundred
    // of them give 8,200, over 2000.
    const auto many = std::make_shared<const Data>(libraryOf(200, 20));  // ~8,000 values, 41 a record
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectFromData(*many, limits))
        << "decoded whole: too many values";
    // open takes shared ownership of the bytes, so the reader can keep reading them after this
    // scope.
    auto reader = KeyedArchiveReader::open(many, limits);
    ASSERT_TRUE(reader) << reader.error().localizedDescription;
    // Entries pair keys with uids; the single entry's second member is the uid of the records
    // array.
    const auto entries = reader->dictionaryEntries(reader->root());
    ASSERT_TRUE(entries && entries->size() == 1);
    const auto records = reader->arrayItems(entries->front().second);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 200u);
    // Decoding one record applies only the per-record limit.
    auto last = reader->decode(records->back());
    ASSERT_TRUE(last);
    EXPECT_EQ((*last)["field 19"], Value("199/19"));

    // 80 keys, 80 strings and the dictionary make 161, above the 100 allowed per record. open
    // refuses this although the total is far below 2000.
    const auto oneLarge = std::make_shared<const Data>(libraryOf(1, 80));  // 161 values in one record
    auto refused = KeyedArchiveReader::open(oneLarge, limits);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, KeyedUnarchiver::kTooLarge);
}

}  // namespace
}  // namespace tickora
