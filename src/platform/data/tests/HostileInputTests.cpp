// Archives and property lists crafted to break the readers. Each must give an
// Error; this file is also built with AddressSanitizer so that a read or write
// out of bounds on the way fails the run.
#include <gtest/gtest.h>

#include <random>

#include "TestArchives.h"
#include "platform/Paths.h"
#include "platform/data/KeyedArchiver.h"
#include "platform/data/KeyedUnarchiver.h"
#include "platform/data/PropertyList.h"
#include "platform/data/Zip.h"

namespace tickora {
namespace {

using namespace testdata;

std::int64_t unarchiveErrorCode(const Data& bytes, const KeyedArchiveLimits& limits = {}) {
    auto result = KeyedUnarchiver::unarchivedObjectFromData(bytes, limits);
    if (result) return 0;
    EXPECT_EQ(result.error().domain, kKeyedArchiveErrorDomain);
    EXPECT_FALSE(result.error().localizedDescription.empty());
    return result.error().code;
}

TEST(HostileKeyedArchive, EachCraftedArchiveGivesItsError) {
    struct Case {
        const char* what;
        Data bytes;
        std::int64_t code;
    };
    std::vector<Case> cases;

    {  // An array whose element points past "$objects".
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_array_append_item(objects, arrayRecord({99}, 2));
        plist_array_append_item(objects, classRecord("NSArray"));
        cases.push_back({"uid past objects", keyedArchive(objects, 1), KeyedUnarchiver::kBadReference});
    }
    {  // The root itself out of range.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        cases.push_back({"root past objects", keyedArchive(objects, 5), KeyedUnarchiver::kBadReference});
    }
    {  // An array that holds itself.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_array_append_item(objects, arrayRecord({1}, 2));
        plist_array_append_item(objects, classRecord("NSMutableArray"));
        cases.push_back({"self-referencing array", keyedArchive(objects, 1), KeyedUnarchiver::kCycle});
    }
    {  // 10,000 arrays each holding the next.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_array_append_item(objects, classRecord("NSArray"));
        const std::uint64_t depth = 10'000;
        for (std::uint64_t i = 0; i < depth; ++i) {
            plist_t record = plist_new_dict();
            plist_dict_set_item(record, "NS.objects", i + 1 < depth ? uidArray({i + 3}) : plist_new_array());
            plist_dict_set_item(record, "$class", plist_new_uid(1));
            plist_array_append_item(objects, record);
        }
        cases.push_back({"10,000-deep nesting", keyedArchive(objects, 2), KeyedUnarchiver::kTooDeep});
    }
    {  // A class outside the accepted value kinds.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_t record = plist_new_dict();
        plist_dict_set_item(record, "NS.relative", plist_new_string("file:///etc/passwd"));
        plist_dict_set_item(record, "$class", plist_new_uid(2));
        plist_array_append_item(objects, record);
        plist_array_append_item(objects, classRecord("NSURL"));
        cases.push_back({"unknown class", keyedArchive(objects, 1), KeyedUnarchiver::kUnknownClass});
    }
    {  // A class reference that lands on a string instead of a class record.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_array_append_item(objects, arrayRecord({}, 0));
        cases.push_back(
            {"class is not a record", keyedArchive(objects, 1), KeyedUnarchiver::kMalformedObject});
    }
    {  // A dictionary with more keys than objects.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_t record = plist_new_dict();
        plist_dict_set_item(record, "NS.keys", uidArray({3, 3}));
        plist_dict_set_item(record, "NS.objects", uidArray({3}));
        plist_dict_set_item(record, "$class", plist_new_uid(2));
        plist_array_append_item(objects, record);
        plist_array_append_item(objects, classRecord("NSDictionary"));
        plist_array_append_item(objects, plist_new_string("k"));
        cases.push_back({"unpaired keys", keyedArchive(objects, 1), KeyedUnarchiver::kMalformedObject});
    }
    {  // Three levels of 1,000 references to the next level: 10^9 values once expanded.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_array_append_item(objects, classRecord("NSArray"));
        for (std::uint64_t level = 0; level < 3; ++level) {
            plist_t refs = plist_new_array();
            for (int i = 0; i < 1000; ++i) plist_array_append_item(refs, plist_new_uid(level + 3));
            plist_t record = plist_new_dict();
            plist_dict_set_item(record, "NS.objects", refs);
            plist_dict_set_item(record, "$class", plist_new_uid(1));
            plist_array_append_item(objects, record);
        }
        plist_array_append_item(objects, plist_new_string("leaf"));
        cases.push_back({"shared-reference bomb", keyedArchive(objects, 2), KeyedUnarchiver::kTooLarge});
    }
    cases.push_back({"not a plist", Data{'h', 'e', 'l', 'l', 'o'}, KeyedUnarchiver::kNotAnArchive});
    cases.push_back({"deep binary plist", deeplyNestedBinaryPlist(200'000), KeyedUnarchiver::kTooDeep});
    {
        auto plain = PropertyList::serialize(Value(Dictionary{{"a", Value(1)}}), PropertyListFormat::Binary);
        cases.push_back({"plain plist", *plain, KeyedUnarchiver::kNotAnArchive});
    }

    for (const auto& c : cases) EXPECT_EQ(unarchiveErrorCode(c.bytes), c.code) << c.what;
}

TEST(HostileKeyedArchive, TruncatedAndCorruptedArchivesFailCleanly) {
    auto good = KeyedArchiver::archivedDataWithRootObject(sampleDictionary());
    ASSERT_TRUE(good);
    const Data& bytes = *good;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Data truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_NE(unarchiveErrorCode(truncated), 0) << "cut at " << cut;
    }
    // Random byte changes may still decode to some value; they must never crash.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        Data damaged = bytes;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        (void)KeyedUnarchiver::unarchivedObjectFromData(damaged);
    }
}

TEST(HostilePropertyList, NestingAndSharingBeyondTheLimitsAreRefused) {
    auto deepBinary = PropertyList::parse(deeplyNestedBinaryPlist(200'000));
    ASSERT_FALSE(deepBinary);
    EXPECT_EQ(deepBinary.error().code, PropertyList::kTooDeep);

    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < 100'000; ++i) xml += "<array>";
    for (int i = 0; i < 100'000; ++i) xml += "</array>";
    xml += "</plist>";
    auto deepXml = PropertyList::parse(xml.data(), xml.size());
    ASSERT_FALSE(deepXml);
    EXPECT_EQ(deepXml.error().code, PropertyList::kTooDeep);

    // Binary objects shared by reference: 40 levels of two references each.
    Data shared = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    const int levels = 40;
    for (int i = 0; i < levels; ++i) {
        offsets.push_back(shared.size());
        if (i + 1 < levels) {
            shared.insert(shared.end(),
                          {0xA2, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 1)});
        } else {
            shared.push_back(0x09);  // true
        }
    }
    const auto table = shared.size();
    for (auto o : offsets) shared.push_back(static_cast<std::uint8_t>(o));
    Data trailer(32, 0);
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = levels;
    trailer[31] = static_cast<std::uint8_t>(table);
    shared.insert(shared.end(), trailer.begin(), trailer.end());
    auto bomb = PropertyList::parse(shared);
    ASSERT_FALSE(bomb);
    EXPECT_EQ(bomb.error().code, PropertyList::kTooLarge);

    // A cycle through the offset table.
    Data cycle = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xA1, 0x00, 0x08};
    Data cycleTrailer(32, 0);
    cycleTrailer[6] = 1;
    cycleTrailer[7] = 1;
    cycleTrailer[15] = 1;
    cycleTrailer[31] = 10;
    cycle.insert(cycle.end(), cycleTrailer.begin(), cycleTrailer.end());
    EXPECT_FALSE(PropertyList::parse(cycle));
}

class HostileZip : public ::testing::Test {
  protected:
    TemporaryDirectory temp;
    std::filesystem::path archive() const { return temp.path() / "in.zip"; }
    std::filesystem::path destination() const { return temp.path() / "out" / "entries"; }

    // Every path under the temporary folder, to show nothing appeared anywhere.
    std::vector<std::string> everything() const {
        std::vector<std::string> all;
        for (auto& e : std::filesystem::recursive_directory_iterator(temp.path()))
            all.push_back(e.path().lexically_relative(temp.path()).string());
        std::sort(all.begin(), all.end());
        return all;
    }
};

TEST_F(HostileZip, UnsafeEntriesAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> entries;
        std::int64_t code;
    };
    const std::vector<Case> cases = {
        {"parent escape", {{"fine.txt", "ok"}, {"../evil", "x"}}, Zip::kUnsafeEntry},
        {"nested escape", {{"a/../../evil", "x"}}, Zip::kUnsafeEntry},
        {"backslash escape", {{"..\\evil", "x"}}, Zip::kUnsafeEntry},
        {"absolute name", {{"/abs", "x"}}, Zip::kUnsafeEntry},
        {"link", {{"link", "/etc/passwd", 0120777}}, Zip::kUnsafeEntry},
        {"device", {{"dev", "", 0020644}}, Zip::kUnsafeEntry},
        {"folder holding data", {{"folder/", "data"}}, Zip::kUnsafeEntry},
        {"file used as folder", {{"a", "file"}, {"a/b", "inner"}}, Zip::kUnsafeEntry},
        {"same file twice", {{"same.txt", "1"}, {"./same.txt", "2"}}, Zip::kUnsafeEntry},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(temp.path() / "out");
        std::filesystem::remove(archive());
        writeZip(archive(), c.entries);
        const auto before = everything();
        Status s = Zip::extractArchive(archive(), destination());
        ASSERT_FALSE(s) << c.what;
        EXPECT_EQ(s.error().domain, kZipErrorDomain);
        EXPECT_EQ(s.error().code, c.code) << c.what;
        EXPECT_FALSE(std::filesystem::exists(destination())) << c.what;
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "evil")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "out" / "evil")) << c.what;
        EXPECT_FALSE(std::filesystem::exists("/abs")) << c.what;
        // Only the destination's parent (made for the staging folder) may be new, and it stays empty.
        auto after = everything();
        std::erase(after, "out");
        EXPECT_EQ(after, before) << c.what;
    }
}

TEST_F(HostileZip, BombsAndOverfullArchivesAreRefused) {
    // 32 MiB of zeros deflate to about 32 KiB; the cap is 8 MiB.
    writeZip(archive(), {{"small.txt", "hello"}, {"bomb.bin", std::string(32u << 20, '\0')}});
    ASSERT_LT(std::filesystem::file_size(archive()), 1u << 20);
    ZipLimits limits;
    limits.maxTotalBytes = 8u << 20;
    Status bomb = Zip::extractArchive(archive(), destination(), limits);
    ASSERT_FALSE(bomb);
    EXPECT_EQ(bomb.error().code, Zip::kTooLarge);
    EXPECT_FALSE(std::filesystem::exists(destination()));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "out") &&
                 !std::filesystem::is_empty(temp.path() / "out"));

    // The same archive claiming a tiny size in its directory: the inflated bytes still count.
    std::string bytes = readText(archive());
    const auto central = bytes.rfind(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    bytes[central + 24] = 5;  // uncompressed size, little-endian
    bytes[central + 25] = bytes[central + 26] = bytes[central + 27] = 0;
    writeText(archive(), bytes);
    Status lying = Zip::extractArchive(archive(), destination(), limits);
    ASSERT_FALSE(lying);
    EXPECT_FALSE(std::filesystem::exists(destination()));

    std::vector<ZipEntrySpec> many;
    for (int i = 0; i < 30; ++i) many.push_back({"f" + std::to_string(i), "x"});
    std::filesystem::remove(archive());
    writeZip(archive(), many);
    limits.maxEntries = 20;
    Status overfull = Zip::extractArchive(archive(), destination(), limits);
    ASSERT_FALSE(overfull);
    EXPECT_EQ(overfull.error().code, Zip::kTooLarge);

    writeText(archive(), "PK\x03\x04 this is not really a zip");
    Status junk = Zip::extractArchive(archive(), destination());
    ASSERT_FALSE(junk);
    EXPECT_EQ(junk.error().code, Zip::kNotAZip);
    EXPECT_FALSE(std::filesystem::exists(destination()));
}

}  // namespace
}  // namespace tickora
