// Archives, property lists and settings files crafted to break the readers.
// Each must give an Error; this file is also built with AddressSanitizer so that
// a read or write out of bounds on the way fails the run, and both builds run
// under a memory cap so that an input that makes a reader allocate without bound
// fails the run instead of driving the machine into swap.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <cmath>
#include <random>

#include "TestArchives.h"
#include "platform/Paths.h"
#include "platform/data/BinaryPlistWriter.h"
#include "platform/data/KeyedArchiveFormat.h"
#include "platform/data/KeyedArchiver.h"
#include "platform/data/KeyedUnarchiver.h"
#include "platform/data/PersistentDomain.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefaults.h"
#include "platform/data/Zip.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro; Clang reports it only through __has_feature,
// which the next branch checks.
#define TICKORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang's way of reporting the same sanitizer, so one macro covers both compilers.
#define TICKORA_ADDRESS_SANITIZER 1
#endif
#endif

// 2 GiB; the sanitized build's hard_rss_limit_mb of 2048 says the same amount, so the two must
// change together.
constexpr std::uint64_t kMemoryCapBytes = 2ull << 30;

#ifdef TICKORA_ADDRESS_SANITIZER
// The sanitizer reserves terabytes of address space for its shadow memory, so
// an address-space limit cannot work under it; it watches resident memory
// instead. ASAN_OPTIONS from the environment still add to this.
extern "C" const char* __asan_default_options() {
    // The sanitizer reads these defaults at startup, before any test runs; exceeding this resident
    // size ends the process, which fails the run.
    return "hard_rss_limit_mb=2048";
}
#else
// Runs during static initialization, so the cap is in place before the first test; the result is
// kept only to force that run, and nothing reads it.
[[maybe_unused]] const bool kMemoryCapped = [] {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // Only the soft limit is changed, and only downward: an unlimited or larger limit becomes the
    // cap, while a stricter one already set is kept.
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kMemoryCapBytes) limit.rlim_cur = kMemoryCapBytes;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}();
#endif

namespace tickora {
namespace {

using namespace testdata;
using plistutil::BinaryPlistWriter;

// A keyed archive written object by object, for texts and numbers libplist's
// own writer would not keep (NULs, NaN). `objects` are indexes in `writer`.
Data keyedArchiveOf(BinaryPlistWriter& writer, std::vector<BinaryPlistWriter::Index> objects,
                    std::uint64_t root) {
    // Each key is added as its own string object; the writer's indexes, not text, are what the
    // dictionaries hold.
    auto key = [&](const char* text) { return writer.addString(text); };
    // `root` is a position in the `$objects` array, not a writer index, because it is stored as a
    // UID inside the archive.
    const auto top = writer.addDictionary({{key("root"), writer.addUid(root)}});
    const auto archive = writer.addDictionary({
        {key("$archiver"), writer.addString(keyedarchive::kArchiverName)},
        {key("$version"), writer.addInteger(keyedarchive::kVersion)},
        {key("$top"), top},
        {key("$objects"), writer.addArray(std::move(objects))},
    });
    // The outer dictionary becomes the top object of the binary property list.
    return writer.finish(archive);
}

// A class record whose chain is the class followed by NSObject; callers point a record's `$class`
// UID at the position this takes in `$objects`.
BinaryPlistWriter::Index classRecordIn(BinaryPlistWriter& writer, const char* name) {
    const auto chain = writer.addArray({writer.addString(name), writer.addString("NSObject")});
    return writer.addDictionary(
        {{writer.addString("$classes"), chain}, {writer.addString("$classname"), writer.addString(name)}});
}

// A binary property list of one date object holding `seconds`.
Data binaryPlistWithDate(double seconds) {
    // The magic "bplist00" is followed by marker 0x33, a date stored as an 8-byte big-endian
    // double, so the object starts at offset 8 and its payload fills offsets 9 to 16.
    Data bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0x33};
    const auto bits = std::bit_cast<std::uint64_t>(seconds);
    // Big-endian: the highest byte goes first, as the binary property-list format requires.
    for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    bytes.push_back(8);  // offset table: the object at 8
    // The trailer's top-object index, bytes 16 to 23, stays zero, so object 0, the date, is the
    // root.
    Data trailer(32, 0);
    // Bytes 6 and 7 are the sizes of an offset-table entry and of an object reference, one byte
    // each.
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = 1;   // one object
    // 8 bytes of magic, one marker byte and 8 payload bytes put the table at 17.
    trailer[31] = 17;  // the table's offset
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

// Returns 0 when the bytes decode, so a case expecting 0 means it expects a value; on failure it
// also checks that the error is in the keyed-archive domain and carries a message.
std::int64_t unarchiveErrorCode(const Data& bytes, const KeyedArchiveLimits& limits = {}) {
    auto result = KeyedUnarchiver::unarchivedObjectFromData(bytes, limits);
    if (result) return 0;
    EXPECT_EQ(result.error().domain, kKeyedArchiveErrorDomain);
    EXPECT_FALSE(result.error().localizedDescription.empty());
    return result.error().code;
}

// Each case is built by hand and must fail with exactly its own code, so a reader that turns down
// the input for another reason still fails the test.
TEST(HostileKeyedArchive, EachCraftedArchiveGivesItsError) {
    struct Case {
        const char* what;
        Data bytes;
        std::int64_t code;
    };
    std::vector<Case> cases;

    {  // An array whose element points past "$objects".
        // Objects: the `$null` placeholder at 0, an array at 1 that refers to object 99 and whose
        // class is at 2, and that class record; with only three objects, 99 is out of range.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_array_append_item(objects, arrayRecord({99}, 2));
        plist_array_append_item(objects, classRecord("NSArray"));
        cases.push_back({"uid past objects", keyedArchive(objects, 1), KeyedUnarchiver::kBadReference});
    }
    {  // The root itself out of range.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        // A single object, and the top UID asks for object 5.
        cases.push_back({"root past objects", keyedArchive(objects, 5), KeyedUnarchiver::kBadReference});
    }
    {  // An array that holds itself.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        // The array at index 1 lists UID 1, itself, so following references never ends unless the
        // reader tracks what it is already decoding.
        plist_array_append_item(objects, arrayRecord({1}, 2));
        plist_array_append_item(objects, classRecord("NSMutableArray"));
        cases.push_back({"self-referencing array", keyedArchive(objects, 1), KeyedUnarchiver::kCycle});
    }
    {  // 10,000 arrays each holding the next.
        // Layout: `$null` at 0, the NSArray class at 1, then record i at index i + 2 holding UID i
        // + 3, the next record; the last holds an empty array, so the chain is valid apart from
        // its depth.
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
        // The record's contents do not matter; the NSURL class name alone must be refused.
        plist_dict_set_item(record, "NS.relative", plist_new_string("file:///etc/passwd"));
        plist_dict_set_item(record, "$class", plist_new_uid(2));
        plist_array_append_item(objects, record);
        plist_array_append_item(objects, classRecord("NSURL"));
        cases.push_back({"unknown class", keyedArchive(objects, 1), KeyedUnarchiver::kUnknownClass});
    }
    {  // A class reference that lands on a string instead of a class record.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        // Class UID 0 lands on the `$null` string, which is not a dictionary with `$classname`.
        plist_array_append_item(objects, arrayRecord({}, 0));
        cases.push_back(
            {"class is not a record", keyedArchive(objects, 1), KeyedUnarchiver::kMalformedObject});
    }
    {  // A dictionary with more keys than objects.
        plist_t objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        plist_t record = plist_new_dict();
        // Two keys but one object; both keys and the single value point at the string "k" at index
        // 3.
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
    // Five ASCII bytes without the binary property-list magic.
    cases.push_back({"not a plist", Data{'h', 'e', 'l', 'l', 'o'}, KeyedUnarchiver::kNotAnArchive});
    // The depth is refused while the property list itself is read, yet the keyed-archive reader
    // must still report its own kTooDeep code.
    cases.push_back({"deep binary plist", deeplyNestedBinaryPlist(200'000), KeyedUnarchiver::kTooDeep});
    {
        // A valid binary property list, but with none of the `$archiver`, `$objects` and `$top`
        // keys of a keyed archive.
        auto plain = PropertyList::serialize(Value(Dictionary{{"a", Value(1)}}), PropertyListFormat::Binary);
        cases.push_back({"plain plist", *plain, KeyedUnarchiver::kNotAnArchive});
    }

    // `c.what` labels which case failed, since all cases share one assertion.
    for (const auto& c : cases) EXPECT_EQ(unarchiveErrorCode(c.bytes), c.code) << c.what;
}

TEST(HostileKeyedArchive, TruncatedAndCorruptedArchivesFailCleanly) {
    auto good = KeyedArchiver::archivedDataWithRootObject(sampleDictionary());
    ASSERT_TRUE(good);
    const Data& bytes = *good;
    // Every strict prefix, from empty up to one byte short, must fail; the whole archive itself is
    // not among them.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Data truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_NE(unarchiveErrorCode(truncated), 0) << "cut at " << cut;
    }
    // Random byte changes may still decode to some value; they must never crash.
    std::mt19937 random(20240611);
    // The generator is seeded with a fixed value, so every run damages the same bytes and a
    // failure can be reproduced.
    for (int round = 0; round < 3000; ++round) {
        Data damaged = bytes;
        // Between one and four bytes are changed per round.
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        (void)KeyedUnarchiver::unarchivedObjectFromData(damaged);
    }
}

TEST(HostilePropertyList, AnEmptyFileIsMalformedWithOrWithoutABuffer) {
    const char blank = ' ';
    // A size of zero must be refused both with a null pointer and with a real one, so the reader
    // must not rely on the pointer or look at the byte.
    for (const void* bytes : {static_cast<const void*>(nullptr), static_cast<const void*>(&blank)}) {
        auto parsed = PropertyList::parse(bytes, 0);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error().code, PropertyList::kMalformed);
    }
    // The container overload must refuse empty input as well; only the failure is checked here.
    EXPECT_FALSE(PropertyList::parse(Data{}));
}

TEST(HostilePropertyList, XmlTextsThatAreNotUnicodeAreRefused) {
    const auto xml = [](const std::string& key, const std::string& text) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>" + key + "</key><string>" + text +
               "</string></dict></plist>";
    };
    // A raw UTF-8 key, a character reference, and a raw multi-byte character in the text; the
    // expected value shows the reference stored as UTF-8 beside the raw bytes.
    const std::string good = xml("caf\xC3\xA9", "&#xE9;\xE2\x82\xAC");
    auto read = PropertyList::parse(good.data(), good.size());
    ASSERT_TRUE(read) << read.error().localizedDescription;
    EXPECT_EQ((*read)["caf\xC3\xA9"], Value("\xC3\xA9\xE2\x82\xAC"));
    // In order: bytes that never occur in UTF-8 in a key, a lead byte followed by a
    // non-continuation byte, a surrogate code point written as a character reference, and a
    // surrogate encoded in UTF-8 hidden in CDATA.
    for (const std::string& bad : {xml("\xFF\xFF", "x"), xml("k", "\xC3\x28"), xml("k", "&#xD800;"),
                                   xml("k", "<![CDATA[\xED\xA0\x80]]>")}) {
        auto refused = PropertyList::parse(bad.data(), bad.size());
        ASSERT_FALSE(refused) << bad;
        EXPECT_EQ(refused.error().code, PropertyList::kMalformed);
    }
}

TEST(HostilePropertyList, NestingAndSharingBeyondTheLimitsAreRefused) {
    auto deepBinary = PropertyList::parse(deeplyNestedBinaryPlist(200'000));
    ASSERT_FALSE(deepBinary);
    EXPECT_EQ(deepBinary.error().code, PropertyList::kTooDeep);

    // 100,000 nested empty arrays in XML; the text is well formed, so only its depth can be
    // refused.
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
    // Object i, for i below 39, is marker 0xA2, an array of two references, both to object i + 1;
    // the last object is `true`, so the root expands to 2^39 leaves while the file stays small.
    for (int i = 0; i < levels; ++i) {
        offsets.push_back(shared.size());
        if (i + 1 < levels) {
            // Each array takes three bytes, so the whole file stays under 256 bytes and every
            // offset fits the one-byte entries set in the trailer.
            shared.insert(shared.end(),
                          {0xA2, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 1)});
        } else {
            shared.push_back(0x09);  // true
        }
    }
    // 8 bytes of magic, 39 arrays of 3 bytes and one byte for `true` put the table at 126.
    const auto table = shared.size();
    for (auto o : offsets) shared.push_back(static_cast<std::uint8_t>(o));
    Data trailer(32, 0);
    trailer[6] = 1;
    trailer[7] = 1;
    // 40 objects; the top-object index stays zero, so the root is the first array.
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
    // Only failure is checked; either a cycle error or a depth error is accepted.
    EXPECT_FALSE(PropertyList::parse(cycle));
}

TEST(HostilePropertyList, NestingDisguisedFromATextualScanIsStillCounted) {
    // Each disguise once fooled a scan of the text for "<array" and "</array"
    // into seeing no nesting, and libplist's tree then overflowed the stack.
    const std::pair<const char*, const char*> disguises[] = {
        {"closing tag inside a comment", "<array><!-- </array> -->"},
        {"'/>' inside an attribute", "<array x=\"/>\">"},
    };
    // Each disguise opens exactly one real array per repetition, so the true depth is 200,000 and
    // the parse must report depth, not accept the input or fail some other way.
    for (const auto& [what, open] : disguises) {
        std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
        for (int i = 0; i < 200'000; ++i) xml += open;
        for (int i = 0; i < 200'000; ++i) xml += "</array>";
        xml += "</plist>";
        auto parsed = PropertyList::parse(xml.data(), xml.size());
        ASSERT_FALSE(parsed) << what;
        EXPECT_EQ(parsed.error().code, PropertyList::kTooDeep) << what;
    }
}

// The file is cut off after 200,000 disguised openings, with no closing tags; the expected
// kTooDeep shows depth is counted while reading, before the missing end is reached.
TEST(HostileSettingsFile, ADeeplyNestedSettingsFileIsSetAsideInsteadOfCrashing) {
    TemporaryDirectory temp;
    const auto file = temp.path() / "app.tickora.plist";
    std::string xml = "<plist><dict><key>k</key>";
    for (int i = 0; i < 200'000; ++i) xml += "<array><!-- </array> -->";
    writeText(file, xml);
    // Opening must not throw or crash on the bad file; the failure is kept as the domain's load
    // error instead.
    auto domain = PersistentDomain::open({file, nullptr, 0.5});
    ASSERT_TRUE(domain->loadError());
    EXPECT_EQ(domain->loadError()->code, PropertyList::kTooDeep);
    EXPECT_TRUE(domain->snapshot().empty());
    // The unreadable file is moved aside under a ".corrupt" name with its bytes unchanged, and the
    // original path is left free for the next write.
    EXPECT_EQ(readText(temp.path() / "app.tickora.plist.corrupt"), xml);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(HostileSettingsFile, AFarOutDateIsRefusedOnReadAndCannotStopLaterWrites) {
    // What the writer cannot store must not load, in either form.
    const std::pair<const char*, Data> unstorable[] = {
        {"binary, 1e15 s", binaryPlistWithDate(1e15)},
        {"binary, NaN", binaryPlistWithDate(std::nan(""))},
        {"binary, INT32_MIN s", binaryPlistWithDate(-2147483648.0)},
        {"xml, year 2100", Data(std::string_view("<plist><date>2100-01-01T00:00:00Z</date></plist>").begin(),
                                std::string_view("<plist><date>2100-01-01T00:00:00Z</date></plist>").end())},
    };
    // Each value the writer cannot store must be refused as unsupported rather than malformed, in
    // binary and XML alike.
    for (const auto& [what, bytes] : unstorable) {
        auto parsed = PropertyList::parse(bytes);
        ASSERT_FALSE(parsed) << what;
        EXPECT_EQ(parsed.error().code, PropertyList::kUnsupportedValue) << what;
    }
    // A nearby date that the writer can store still loads, so the refusal is a bound, not a
    // rejection of all dates.
    EXPECT_TRUE(PropertyList::parse(binaryPlistWithDate(2.1e9)));

    TemporaryDirectory temp;
    const auto file = temp.path() / "settings.plist";
    Data settings = binaryPlistWithDate(1e15);
    // The binary bytes are written through the text helper unchanged, NUL and high bytes included.
    writeText(file, std::string(settings.begin(), settings.end()));
    auto domain = PersistentDomain::open({file, nullptr, 0.5});
    ASSERT_TRUE(domain->loadError());
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "settings.plist.corrupt"));
    // Nor can such a value get in afterwards; the next write succeeds.
    EXPECT_FALSE(domain->set("when", Value(Date(3e9))));
    EXPECT_FALSE(domain->set(std::string("a\0b", 3), Value(1)));
    EXPECT_TRUE(domain->set("tempo", Value(120)));
    // The flush succeeds, and the file holds only the one accepted key: neither the refused values
    // nor the set-aside file's contents come back.
    ASSERT_TRUE(domain->flush());
    auto onDisk = PropertyList::readFile(file);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, Value(Dictionary{{"tempo", Value(120)}}));
}

TEST(HostileKeyedArchive, TextsWithANulAreRefusedByReaderAndWriter) {
    // Two keys that differ only after a NUL once collapsed into one, silently
    // dropping a value; a text value with one was cut short.
    struct Case {
        const char* what;
        std::string first, second;
    };
    const Case cases[] = {
        {"keys differing after a NUL", std::string("a\0x", 3), std::string("a\0y", 3)},
        {"UTF-16 key with a NUL", std::string("\xC3\xA9\0x", 4), "b"},
    };
    // Objects: `$null` at 0, the dictionary record at 1, the two key texts at 2 and 3, the values
    // 1 and 2 at 4 and 5, and the class at 6, matching the UIDs in the record.
    for (const auto& c : cases) {
        BinaryPlistWriter w;
        // The class record is added to the writer first, but its place in the archive is set by
        // its position in the `$objects` list, 6.
        const auto dictClass = classRecordIn(w, "NSDictionary");
        const auto record =
            w.addDictionary({{w.addString("NS.keys"), w.addArray({w.addUid(2), w.addUid(3)})},
                             {w.addString("NS.objects"), w.addArray({w.addUid(4), w.addUid(5)})},
                             {w.addString("$class"), w.addUid(6)}});
        const Data archive =
            keyedArchiveOf(w,
                           {w.addString("$null"), record, w.addString(c.first), w.addString(c.second),
                            w.addInteger(1), w.addInteger(2), dictClass},
                           1);
        // Refused as malformed, not decoded with the keys cut at the NUL; the second case puts the
        // NUL in a key that also holds non-ASCII text.
        auto read = KeyedUnarchiver::unarchivedObjectFromData(archive);
        ASSERT_FALSE(read) << c.what << ": " << read->debugDescription();
        EXPECT_EQ(read.error().code, KeyedUnarchiver::kMalformedObject) << c.what;
    }
    // The writer refuses a NUL both in a dictionary key and in a text inside an array, so no
    // archive it writes can hold one.
    for (const Value& value : {Value(Dictionary{{std::string("a\0x", 3), Value(1)}}),
                               Value(Array{Value(std::string("text\0more", 9))})}) {
        auto written = KeyedArchiver::archivedDataWithRootObject(value);
        ASSERT_FALSE(written) << value.debugDescription();
        EXPECT_EQ(written.error().code, KeyedArchiver::kUnsupportedValue);
    }
}

// Every time outside the bounds is refused by both sides, with each side's own code, so what reads
// can always be written back.
TEST(HostileKeyedArchive, DatesOurWriterRefusesAreRefusedOnRead) {
    const double latest = keyedarchive::kLatestTime;
    const double refused[] = {std::nan(""), INFINITY,   -INFINITY,
                              1e300,        latest * 2, keyedarchive::kEarliestTime - 1};
    // Objects: `$null` at 0, the date record at 1 holding NS.time as a real, and its class at 2.
    auto dateArchive = [](double time) {
        BinaryPlistWriter w;
        const auto dateClass = classRecordIn(w, "NSDate");
        const auto record = w.addDictionary(
            {{w.addString("NS.time"), w.addReal(time)}, {w.addString("$class"), w.addUid(2)}});
        return keyedArchiveOf(w, {w.addString("$null"), record, dateClass}, 1);
    };
    for (double time : refused) {
        auto read = KeyedUnarchiver::unarchivedObjectFromData(dateArchive(time));
        ASSERT_FALSE(read) << time;
        EXPECT_EQ(read.error().code, KeyedUnarchiver::kMalformedObject) << time;
        auto written = KeyedArchiver::archivedDataWithRootObject(Value(Date(time)));
        ASSERT_FALSE(written) << time;
        EXPECT_EQ(written.error().code, KeyedArchiver::kUnsupportedValue);
    }
    // Both bounds are inclusive, and a small negative fraction of a second also survives the trip
    // unchanged.
    for (double time : {latest, keyedarchive::kEarliestTime, -0.25}) {
        auto read = KeyedUnarchiver::unarchivedObjectFromData(dateArchive(time));
        ASSERT_TRUE(read) << time;
        EXPECT_EQ(*read, Value(Date(time)));
    }
}

// The expansion is counted per reference, so sharing one object does not make its copies free.
TEST(HostileInput, EveryReferenceToASharedValueCountsWithItsAllocations) {
    // About 4 MB of archive: 3,999,000 references to one short text. Each
    // reference decodes to a value of its own with a heap copy of the text.
    BinaryPlistWriter writer;
    const auto arrayClass = classRecordIn(writer, "NSArray");
    // Every element is the same writer index, so the array holds millions of references to one UID
    // object and the archive stays small.
    std::vector<BinaryPlistWriter::Index> uids(3'999'000, writer.addUid(2));
    const auto record =
        writer.addDictionary({{writer.addString("NS.objects"), writer.addArray(std::move(uids))},
                              {writer.addString("$class"), writer.addUid(3)}});
    // Objects: `$null` at 0, the array record at 1, the shared text at 2, and the class at 3 that
    // the record's `$class` names.
    const Data archive = keyedArchiveOf(
        writer,
        {writer.addString("$null"), record, writer.addString("a text past the inline size"), arrayClass}, 1);
    // Confirms the input is small, so the refusal comes from the expansion and not from the
    // input's size.
    ASSERT_LT(archive.size(), 9u << 20);
    auto unarchived = KeyedUnarchiver::unarchivedObjectFromData(archive);
    ASSERT_FALSE(unarchived);
    EXPECT_EQ(unarchived.error().code, KeyedUnarchiver::kTooLarge);
    // Refused while the property list is checked, before libplist builds a node.
    EXPECT_NE(unarchived.error().localizedDescription.find("property list"), std::string::npos)
        << unarchived.error().localizedDescription;
}

TEST(HostileKeyedArchive, TextsThatAreNotUnicodeAreRefused) {
    // The writer's bytes for a plain ASCII text, which `with` then edits in place.
    const Data good = *KeyedArchiver::archivedDataWithRootObject(Value("Groove XX"));
    const std::string marker = "Groove XX";
    auto with = [&](const std::string& bytes) {
        std::string text(good.begin(), good.end());
        const auto at = text.find(marker);
        EXPECT_NE(at, std::string::npos);
        // Replaces the final two characters with exactly two bytes, so the length stored in the
        // string's header still matches and only the bytes' validity is tested.
        text.replace(at + 7, 2, bytes);
        return Data(text.begin(), text.end());
    };
    ASSERT_TRUE(KeyedUnarchiver::unarchivedObjectFromData(good));
    // A valid two-byte sequence in the same place decodes, so the edit itself does not break the
    // archive.
    ASSERT_EQ(*KeyedUnarchiver::unarchivedObjectFromData(with("\xC3\xA9")), Value("Groove \xC3\xA9"));
    // A lead byte followed by a non-continuation byte, two bytes that never occur in UTF-8, and
    // the start of an encoded surrogate.
    for (const char* bad : {"\xC3\x28", "\xFF\xFE", "\xED\xA0"}) {
        auto read = KeyedUnarchiver::unarchivedObjectFromData(with(bad));
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().code, KeyedUnarchiver::kMalformedObject);
    }
}

// 1,800 × 512 KiB is 921,600 KiB, about 0.88 GiB, while the text is stored only once.
TEST(HostileInput, ASmallInputCannotDecodeToAHugeValue) {
    // 1,800 references to one 512 KiB text: under a megabyte of input standing
    // for about 0.9 GiB of decoded value, once within the absolute limit.
    const std::string text(512u << 10, 'x');

    // Objects: `$null` at 0, the array record at 1, the large text at 2, and the class at 3.
    BinaryPlistWriter archiveWriter;
    const auto arrayClass = classRecordIn(archiveWriter, "NSArray");
    std::vector<BinaryPlistWriter::Index> uids(1800, archiveWriter.addUid(2));
    const auto record = archiveWriter.addDictionary(
        {{archiveWriter.addString("NS.objects"), archiveWriter.addArray(std::move(uids))},
         {archiveWriter.addString("$class"), archiveWriter.addUid(3)}});
    const Data archive = keyedArchiveOf(
        archiveWriter, {archiveWriter.addString("$null"), record, archiveWriter.addString(text), arrayClass},
        1);
    ASSERT_LT(archive.size(), 1u << 20);
    auto unarchived = KeyedUnarchiver::unarchivedObjectFromData(archive);
    ASSERT_FALSE(unarchived);
    EXPECT_EQ(unarchived.error().code, KeyedUnarchiver::kTooLarge);

    // The same sharing in a plain property list: one string object referred to 1,800 times by the
    // root array.
    BinaryPlistWriter plistWriter;
    const auto shared = plistWriter.addString(text);
    const Data plist =
        plistWriter.finish(plistWriter.addArray(std::vector<BinaryPlistWriter::Index>(1800, shared)));
    ASSERT_LT(plist.size(), 1u << 20);
    auto parsed = PropertyList::parse(plist);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().code, PropertyList::kTooLarge);
}

// "a/a/.../a" with `depth` components.
std::string deepName(std::size_t depth) {
    // deepName(3) gives "a/a/a"; a depth of 0 or 1 both give "a", since the loop does not run.
    std::string name = "a";
    for (std::size_t i = 1; i < depth; ++i) name += "/a";
    return name;
}

// The archive sits at the top of the temporary folder and the destination two levels down, so an
// escape to either level can be checked for.
class HostileZip : public ::testing::Test {
  protected:
    TemporaryDirectory temp;
    std::filesystem::path archive() const { return temp.path() / "in.zip"; }
    std::filesystem::path destination() const { return temp.path() / "out" / "entries"; }

    // Every path under the temporary folder, to show nothing appeared anywhere.
    std::vector<std::string> everything() const {
        // Paths are relative to the temporary folder and sorted, so two listings can be compared
        // directly.
        std::vector<std::string> all;
        for (auto& e : std::filesystem::recursive_directory_iterator(temp.path()))
            all.push_back(e.path().lexically_relative(temp.path()).string());
        std::sort(all.begin(), all.end());
        return all;
    }
};

// Every case must fail with kUnsafeEntry and leave nothing behind, even when a valid entry comes
// before the bad one, so the entries are checked before any is written.
TEST_F(HostileZip, UnsafeEntriesAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::vector<ZipEntryFixture> entries;
        std::int64_t code;
    };
    // Mode 0120777 has a symbolic-link file type and 0020644 a character-device type; "./same.txt"
    // names the same file as "same.txt"; the last two cases are one character and one folder past
    // the limits that pass below.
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
        {"folder over a file", {{"a", "file"}, {"a/", ""}}, Zip::kUnsafeEntry},
        {"name too long", {{std::string(4097, 'n'), "x"}}, Zip::kUnsafeEntry},
        {"path too deep", {{deepName(65), "x"}}, Zip::kUnsafeEntry},
    };
    for (const auto& c : cases) {
        // Each case starts without the output folder or archive, so the listing taken before
        // extraction holds only what the case wrote.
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
        // Removed only if present; the before listing never has it, because the folder was removed
        // above.
        std::erase(after, "out");
        EXPECT_EQ(after, before) << c.what;
    }
}

TEST_F(HostileZip, LongDeepNamesAreRefusedBeforeTheyCostMemory) {
    // Each 64 KB name of one-letter folders once cost over a gigabyte of
    // bookkeeping (every parent path kept whole); four of them exhausted memory.
    std::vector<ZipEntryFixture> entries;
    // Each name is the top letter, a slash and 32,000 one-letter folders: 64,001 characters.
    for (char top : {'w', 'x', 'y', 'z'}) entries.push_back({top + ("/" + deepName(32'000)), "x"});
    writeZip(archive(), entries);
    // The archive stays small, so any large memory use would come from the names' bookkeeping, not
    // from the input.
    ASSERT_LT(std::filesystem::file_size(archive()), 1u << 20);
    Status s = Zip::extractArchive(archive(), destination());
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, Zip::kUnsafeEntry);
    EXPECT_FALSE(std::filesystem::exists(destination()));

    // Within the limits, the deepest and longest names still unpack.
    std::filesystem::remove(archive());
    // 64 components, one fewer than the deep case refused above.
    const std::string deepest = deepName(64);
    // 401 characters, well under the 4,097-character name refused above.
    const std::string longest = std::string(200, 'l') + "/" + std::string(200, 'm');
    writeZip(archive(), {{deepest, "deep"}, {longest, "long"}});
    ASSERT_TRUE(Zip::extractArchive(archive(), destination()));
    EXPECT_EQ(readText(destination() / deepest), "deep");
    EXPECT_EQ(readText(destination() / longest), "long");
}

// Each part shows a different limit refusing the archive, and that no refusal leaves a destination
// or anything inside the staging parent.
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

    // Without a fixed cap, the archive's own size bounds what it may unpack.
    ZipLimits relative;
    relative.expansionAllowance = 1u << 20;
    Status bounded = Zip::extractArchive(archive(), destination(), relative);
    ASSERT_FALSE(bounded);
    EXPECT_EQ(bounded.error().code, Zip::kTooLarge);
    EXPECT_FALSE(std::filesystem::exists(destination()));

    // The same archive claiming a tiny size in its directory: the inflated bytes still count.
    std::string bytes = readText(archive());
    // The last central-directory record, found by its signature; in the ZIP format the
    // uncompressed size is the four little-endian bytes at offset 24 of that record.
    const auto central = bytes.rfind(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    bytes[central + 24] = 5;  // uncompressed size, little-endian
    bytes[central + 25] = bytes[central + 26] = bytes[central + 27] = 0;
    writeText(archive(), bytes);
    // The entry now claims 5 bytes but still inflates to 32 MiB, so the count must follow the
    // bytes actually produced; only failure is checked, not which code.
    Status lying = Zip::extractArchive(archive(), destination(), limits);
    ASSERT_FALSE(lying);
    EXPECT_FALSE(std::filesystem::exists(destination()));

    std::vector<ZipEntryFixture> many;
    for (int i = 0; i < 30; ++i) many.push_back({"f" + std::to_string(i), "x"});
    std::filesystem::remove(archive());
    writeZip(archive(), many);
    // `limits` keeps its 8 MiB cap; 30 entries past a limit of 20 are refused.
    limits.maxEntries = 20;
    Status overfull = Zip::extractArchive(archive(), destination(), limits);
    ASSERT_FALSE(overfull);
    EXPECT_EQ(overfull.error().code, Zip::kTooLarge);

    // Tiny files, each under its own chain of 63 folders: 12,600 folders would
    // take about 50 MB of disk, so the folders alone pass the 8 MiB cap, and the
    // archive is refused before a single folder is made.
    std::vector<ZipEntryFixture> foldered, flat;
    // Each foldered name is its number, 62 "a" folders and the file, so 63 folders per entry and
    // 12,600 in all.
    for (int i = 0; i < 200; ++i) {
        foldered.push_back({std::to_string(i) + "/" + deepName(62) + "/f", "x"});
        flat.push_back({"f" + std::to_string(i), "x"});
    }
    // Raised so the 200 entries pass the entry count, leaving the folders' size as the only reason
    // to refuse.
    limits.maxEntries = 10'000;
    std::filesystem::remove(archive());
    writeZip(archive(), foldered);
    Status folders = Zip::extractArchive(archive(), destination(), limits);
    ASSERT_FALSE(folders);
    EXPECT_EQ(folders.error().code, Zip::kTooLarge);
    EXPECT_FALSE(std::filesystem::exists(destination()));
    // The staging parent exists but holds nothing, so no folder was made before the refusal.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "out"));
    std::filesystem::remove(archive());
    writeZip(archive(), flat);
    // The same 200 files without folders unpack under the same limits, showing the folders are
    // what was counted.
    EXPECT_TRUE(Zip::extractArchive(archive(), destination(), limits));
    std::filesystem::remove_all(destination());

    // Begins with the local-header signature but holds no valid structure, and must be reported as
    // not a zip rather than as another error.
    writeText(archive(), "PK\x03\x04 this is not really a zip");
    Status junk = Zip::extractArchive(archive(), destination());
    ASSERT_FALSE(junk);
    EXPECT_EQ(junk.error().code, Zip::kNotAZip);
    EXPECT_FALSE(std::filesystem::exists(destination()));
}

TEST_F(HostileZip, FoldersNamesAndFreeSpaceBoundWhatUnpacks) {
    std::vector<ZipEntryFixture> deepFolders;  // 200 chains of 63 folders: 12,600 in a 60 KB archive
    for (int i = 0; i < 200; ++i) deepFolders.push_back({std::to_string(i) + "/" + deepName(62) + "/f", "x"});
    ZipLimits noFreeSpace;
    // No disk can have this much free, so any entry with bytes to write must be refused.
    noFreeSpace.keepFreeBytes = UINT64_MAX;  // as if the disk were full
    struct Case {
        const char* what;
        std::vector<ZipEntryFixture> entries;
        ZipLimits limits;
        std::int64_t code;  // 0: unpacks
        const char* message;
    };
    // The overlong two-byte form of '/' could pass a check for separators if accepted; the literal
    // is split so that 'b' is not read as part of the hex escape. The empty archive writes
    // nothing, so it unpacks even on a full disk.
    const std::vector<Case> cases = {
        // The byte limits alone let these folders through (12,600 blocks are
        // about 50 MB); the count does not.
        {"folders past the count", deepFolders, {}, Zip::kTooLarge, "The archive holds too many folders."},
        {"name flagged UTF-8 that is not",
         {{"ok.txt", "x"}, {"caf\xE9.txt", "x"}},
         {},
         Zip::kUnsafeEntry,
         "The archive holds an entry whose name is not valid UTF-8."},
        {"overlong UTF-8 slash",
         {{"a\xC0\xAF"
           "b",
           "x"}},
         {},
         Zip::kUnsafeEntry,
         "The archive holds an entry whose name is not valid UTF-8."},
        {"bytes past the free space",
         {{"f", "x"}},
         noFreeSpace,
         Zip::kTooLarge,
         "There is not enough free space to unpack the archive."},
        {"valid UTF-8 name", {{"Übung ♩.pdf", "x"}}, {}, 0, ""},
        {"empty archive on a full disk", {}, noFreeSpace, 0, ""},
    };
    for (const auto& c : cases) {
        // Labels every assertion below with the case's name, since the loop's cases share them.
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(temp.path() / "out");
        std::filesystem::remove(archive());
        writeZip(archive(), c.entries);
        Status s = Zip::extractArchive(archive(), destination(), c.limits);
        // Code 0 marks a case that must unpack; each entry's file must then hold its contents
        // under the destination.
        if (c.code == 0) {
            ASSERT_TRUE(s) << s.error().localizedDescription;
            for (const auto& e : c.entries) EXPECT_EQ(readText(destination() / e.name), e.contents);
            continue;
        }
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().code, c.code);
        // The exact message is checked as well, since cases sharing kTooLarge or kUnsafeEntry
        // differ only in it.
        EXPECT_EQ(s.error().localizedDescription, c.message);
        EXPECT_FALSE(std::filesystem::exists(destination()));
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "out") &&
                     !std::filesystem::is_empty(temp.path() / "out"));
    }
}

}  // namespace
}  // namespace tickora
