// The library-file container as every importer reads it: kinds sorted, mixes
// expanded one level, unknown kinds abandon the file, and outside files are
// bounded before any import starts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "exchange/files/LibraryArchiveReader.h"
#include "platform/DevLog.h"
#include "platform/data/BinaryPlistWriter.h"
#include "platform/data/KeyedArchiver.h"
#include "store/LibraryArchiveKeys.h"

namespace tickora {
namespace {

Data archive(const Dictionary& root) {
    auto bytes = KeyedArchiver::archivedDataWithRootObject(Value(root));
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? *bytes : Data{};
}

Array records(const std::string& prefix, int count) {
    Array list;
    for (int i = 0; i < count; ++i)
        list.push_back(Value(Dictionary{{"name", Value(prefix + std::to_string(i))}}));
    return list;
}

Data single(const char* kind, const Array& list, std::optional<Data> files = std::nullopt) {
    Dictionary root{
        {kArchiveTypeKey, Value(kind)}, {kind, Value(list)}, {kArchiveGroupTag, Value(kNoGroupTag)}};
    if (files) root[kArchiveFiles] = Value(*files);
    return archive(root);
}

Data mix(std::vector<Data> parts) {
    Array items;
    for (auto& part : parts) items.push_back(Value(std::move(part)));
    const char* kind = "ArchiveMixOfPresetsPlaylistsPracticeEvents";
    return archive({{kArchiveTypeKey, Value(kind)}, {kind, Value(items)}});
}

// `bytes` with the first `from` replaced by `to` (the same length): how a
// damaged value gets into an archive our writer would refuse to write.
Data damaged(Data bytes, const std::string& from, const std::string& to) {
    const std::string text(bytes.begin(), bytes.end());
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        std::copy(to.begin(), to.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// A double's eight bytes as a binary property list stores them.
std::string bigEndian(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string out;
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    return out;
}

std::string nameAt(const Array& list, std::size_t i) {
    return *list.at(i).asDictionary()->at("name").asString();
}

TEST(LibraryArchiveReader, AMixSortsItsPartsJoinsLogsAndGathersAttachments) {
    const Data innerMix = mix({single(kArchivePresets, records("nested", 1))});
    const auto read = LibraryArchiveReader::read(mix({
        single(kArchivePresets, records("first", 1)), single(kArchivePracticeEvents, records("a", 2)),
        single(kArchivePresets, records("p", 3), Data{'P', 'K'}),  // replaces the first list
        single(kArchiveSetlist, records("s", 1), Data{'Z'}), single(kArchivePracticeEvents, records("b", 1)),
        innerMix,                                             // a mix in a mix: skipped
        archive({{"no type", Value(1)}}),                     // skipped
        archive({{kArchiveTypeKey, Value("ArchiveFiles")}}),  // nothing to import
        Data{'n', 'o', 't'},                                  // unreadable: skipped
    }));
    ASSERT_TRUE(read.ok()) << read.error().localizedDescription;
    ASSERT_EQ(read->presets.size(), 3u);
    EXPECT_EQ(nameAt(read->presets, 0), "p0");
    EXPECT_EQ(read->playlists.size(), 1u);
    ASSERT_EQ(read->practiceEvents.size(), 3u);
    EXPECT_EQ(nameAt(read->practiceEvents, 0), "a0");
    EXPECT_EQ(nameAt(read->practiceEvents, 2), "b0");
    EXPECT_EQ(read->attachedFileZips, (std::vector<Data>{Data{'P', 'K'}, Data{'Z'}}));
}

TEST(LibraryArchiveReader, WhatAFileCannotBeEndsAsNothingOrAnError) {
    struct Case {
        const char* what;
        Data bytes;
        LibraryArchiveLimits limits;
        std::optional<int> error;  // none: read, and empty
    };
    LibraryArchiveLimits small;
    small.maxPracticeEvents = 3;
    small.maxPresets = 2;
    small.maxNestedArchives = 2;
    const Case cases[] = {
        {"unknown type",
         archive({{kArchiveTypeKey, Value("ArchivePlaylists")}}),
         {},
         LibraryArchiveReader::kUnknownDataType},
        {"unknown type inside a mix",
         mix({single(kArchivePresets, records("p", 1)),
              archive({{kArchiveTypeKey, Value("archivepresets")}})}),
         {},
         LibraryArchiveReader::kUnknownDataType},
        {"type that is not a string",
         archive({{kArchiveTypeKey, Value(3)}}),
         {},
         LibraryArchiveReader::kUnknownDataType},
        {"no type", archive({{kArchivePresets, Value(records("p", 1))}}), {}, std::nullopt},
        {"root not a dictionary",
         *KeyedArchiver::archivedDataWithRootObject(Value(records("p", 1))),
         {},
         std::nullopt},
        {"not an archive", Data{'x'}, {}, std::nullopt},
        {"payload not a list",
         archive({{kArchiveTypeKey, Value(kArchivePresets)}, {kArchivePresets, Value(2)}}),
         {},
         std::nullopt},
        {"two logs past the cap together",
         mix({single(kArchivePracticeEvents, records("a", 2)),
              single(kArchivePracticeEvents, records("b", 2))}),
         small, LibraryArchiveReader::kTooManyRecords},
        {"too many presets", single(kArchivePresets, records("p", 3)), small,
         LibraryArchiveReader::kTooManyRecords},
        {"too many nested archives", mix({Data{}, Data{}, Data{}}), small,
         LibraryArchiveReader::kTooManyArchives},
    };
    for (const auto& c : cases) {
        const auto read = LibraryArchiveReader::read(c.bytes, c.limits);
        if (c.error) {
            ASSERT_FALSE(read.ok()) << c.what;
            EXPECT_EQ(read.error().domain, kLibraryArchiveErrorDomain) << c.what;
            EXPECT_EQ(read.error().code, *c.error) << c.what;
        } else {
            ASSERT_TRUE(read.ok()) << c.what;
            EXPECT_TRUE(read->isEmpty()) << c.what;
        }
    }
    DevLogCapture log;
    const auto unknown = LibraryArchiveReader::read(archive({{kArchiveTypeKey, Value("x")}}));
    EXPECT_TRUE(log.contains("Unknown Data Type = should abandon import"));
    // The developer's line stays in the log; the user reads a sentence.
    EXPECT_EQ(unknown.error().localizedDescription, kUnknownDataTypeUserMessage);
}

TEST(LibraryArchiveReader, ADamagedValueRefusesItsRecordAndTheRestIsRead) {
    const auto events = [](double damagedTime) {
        Array list;
        for (double t : {1000.5, damagedTime, 3000.5})
            list.push_back(Value(Dictionary{{"name", Value("e")}, {"timeStamp", Value(Date(t))}}));
        return list;
    };
    const Data log = single(kArchivePracticeEvents, events(2000.5));
    const Data presets = single(kArchivePresets, records("preset-", 3));
    struct Case {
        const char* what;
        Data bytes;
        std::size_t presets, events, refused;
    };
    const Case cases[] = {
        {"one NaN date among a log's events", damaged(log, bigEndian(2000.5), bigEndian(std::nan(""))), 0, 2,
         1},
        {"a date past the far future", damaged(log, bigEndian(2000.5), bigEndian(1e300)), 0, 2, 1},
        {"a NUL in one preset's name, in a mix beside a log",
         mix({damaged(presets, "preset-1", std::string("pre\0et-1", 8)), log}), 2, 3, 1},
        {"a name that is not UTF-8", damaged(presets, "preset-2", "preset\xC3\x28"), 2, 0, 1},
        {"a sound file", mix({presets, log}), 3, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = LibraryArchiveReader::read(c.bytes);
        ASSERT_TRUE(read.ok()) << read.error().localizedDescription;
        EXPECT_FALSE(read->unreadable);
        EXPECT_EQ(read->presets.size(), c.presets);
        EXPECT_EQ(read->practiceEvents.size(), c.events);
        EXPECT_EQ(read->refusedRecords, c.refused);
        for (const Value& kept : read->presets)
            EXPECT_EQ(nameAt(Array{kept}, 0).find('\0'), std::string::npos);
    }
}

// A practice-log archive of `count` references to one shared record, `event`.
Data sharedEventsArchive(std::size_t count, const std::string& event) {
    using plistutil::BinaryPlistWriter;
    BinaryPlistWriter w;
    const auto str = [&](const std::string& s) { return w.addString(s); };
    const auto classRecord = [&](const char* name) {
        return w.addDictionary(
            {{str("$classname"), str(name)}, {str("$classes"), w.addArray({str(name), str("NSObject")})}});
    };
    // $objects: 0 "$null", 1 root, 2 type key, 3 kind, 4 the shared event, 5 the list, 6-7 classes.
    const auto shared = w.addUid(4);
    const auto list = w.addDictionary(
        {{str("NS.objects"), w.addArray(std::vector<BinaryPlistWriter::Index>(count, shared))},
         {str("$class"), w.addUid(7)}});
    const auto root = w.addDictionary({{str("NS.keys"), w.addArray({w.addUid(2), w.addUid(3)})},
                                       {str("NS.objects"), w.addArray({w.addUid(3), w.addUid(5)})},
                                       {str("$class"), w.addUid(6)}});
    const auto objects = w.addArray({str("$null"), root, str(kArchiveTypeKey), str(kArchivePracticeEvents),
                                     str(event), list, classRecord("NSDictionary"), classRecord("NSArray")});
    return w.finish(w.addDictionary({{str("$archiver"), str("NSKeyedArchiver")},
                                     {str("$version"), w.addInteger(100000)},
                                     {str("$top"), w.addDictionary({{str("root"), w.addUid(1)}})},
                                     {str("$objects"), objects}}));
}

// 2,000,001 references to one shared record: a small file that would make a
// huge import. It is refused while reading.
TEST(LibraryArchiveReader, AFileOfOneSharedEventRepeatedPastTheCapIsRefused) {
    const Data bytes = sharedEventsArchive(2'000'001, "e");
    ASSERT_LT(bytes.size(), 3u << 20);
    // The records are decoded one at a time, each within a record's bounds, so
    // what refuses the file is their number, before a single event is made.
    const auto read = LibraryArchiveReader::read(bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, LibraryArchiveReader::kTooManyRecords);
}

// The archives of a mix share the file's fixed allowance of decoded size. An
// archive of 200 references to one 60 KB record stands for 12 MB: read as a
// file of its own it is within that file's allowance, but 64 such archives in
// one mix of under 4 MB would stand for 768 MB. Inside a mix it only has its
// share, so it adds nothing; the rest of the mix still reads.
TEST(LibraryArchiveReader, TheArchivesOfAMixShareOneAllowanceOfDecodedSize) {
    const Data heavy = sharedEventsArchive(200, std::string(60'000, 'n'));
    ASSERT_LT(heavy.size(), 64u << 10);
    const auto alone = LibraryArchiveReader::read(heavy);
    ASSERT_TRUE(alone.ok());
    EXPECT_EQ(alone->practiceEvents.size(), 200u);

    const auto mixed = LibraryArchiveReader::read(mix({heavy, single(kArchivePresets, records("p", 2))}));
    ASSERT_TRUE(mixed.ok());
    EXPECT_FALSE(mixed->unreadable);
    EXPECT_TRUE(mixed->practiceEvents.empty());
    EXPECT_EQ(mixed->presets.size(), 2u);
}

// Another archiver's form of a text, a string record with "NS.string", holding
// a NUL: its record is refused like one holding a bare damaged text.
TEST(LibraryArchiveReader, ADamagedTextInAStringRecordRefusesItsRecord) {
    using plistutil::BinaryPlistWriter;
    BinaryPlistWriter w;
    const auto str = [&](const std::string& s) { return w.addString(s); };
    const auto classRecord = [&](const char* name) {
        return w.addDictionary(
            {{str("$classname"), str(name)}, {str("$classes"), w.addArray({str(name), str("NSObject")})}});
    };
    // $objects: 0 "$null", 1 root, 2 type key, 3 kind, 4 the list, 5 a string
    // record with a NUL, 6 a sound text, 7-9 classes.
    const auto list = w.addDictionary({{str("NS.objects"), w.addArray({w.addUid(5), w.addUid(6)})},
                                       {str("$class"), w.addUid(8)}});
    const auto root = w.addDictionary({{str("NS.keys"), w.addArray({w.addUid(2), w.addUid(3)})},
                                       {str("NS.objects"), w.addArray({w.addUid(3), w.addUid(4)})},
                                       {str("$class"), w.addUid(7)}});
    const auto damagedText =
        w.addDictionary({{str("NS.string"), str(std::string("a\0b", 3))}, {str("$class"), w.addUid(9)}});
    const auto objects = w.addArray({str("$null"), root, str(kArchiveTypeKey), str(kArchivePracticeEvents), list,
                                     damagedText, str("sound"), classRecord("NSDictionary"), classRecord("NSArray"),
                                     classRecord("NSMutableString")});
    const Data bytes = w.finish(w.addDictionary({{str("$archiver"), str("NSKeyedArchiver")},
                                                 {str("$version"), w.addInteger(100000)},
                                                 {str("$top"), w.addDictionary({{str("root"), w.addUid(1)}})},
                                                 {str("$objects"), objects}}));
    const auto read = LibraryArchiveReader::read(bytes);
    ASSERT_TRUE(read.ok()) << read.error().localizedDescription;
    EXPECT_FALSE(read->unreadable);
    EXPECT_EQ(read->refusedRecords, 1u);
    ASSERT_EQ(read->practiceEvents.size(), 1u);
    EXPECT_EQ(read->practiceEvents[0], Value("sound"));
}

// Opened rather than read, a file's records stay in its bytes: each list
// decodes only what is taken, a batch at a time, in file order across the
// archives of a mix, and the lists keep the file alive until the last is let go.
TEST(LibraryArchiveReader, AnOpenedFileHandsOutItsRecordsABatchAtATime) {
    auto file = std::make_shared<const Data>(mix({
        single(kArchivePresets, records("p", 5)),
        single(kArchivePracticeEvents, records("a", 3)),
        single(kArchivePracticeEvents, records("b", 2)),
    }));
    const std::weak_ptr<const Data> watch = file;
    auto opened = LibraryArchiveReader::open(std::move(file));
    ASSERT_TRUE(opened.ok()) << opened.error().localizedDescription;
    EXPECT_TRUE(opened->hasPresetList);
    EXPECT_FALSE(opened->hasPlaylistList);
    ASSERT_EQ(opened->presets.size(), 5u);
    ASSERT_EQ(opened->practiceEvents.size(), 5u);

    LibraryRecordList events = std::move(opened->practiceEvents);
    opened = Error("test", 0, "the rest of the file is let go");
    EXPECT_FALSE(watch.expired());  // the events still need the file's bytes
    std::vector<std::string> names;
    for (std::size_t batch : {2u, 2u, 2u}) {
        auto taken = events.take(batch);
        ASSERT_TRUE(taken.ok());
        for (std::size_t i = 0; i < taken->size(); ++i) names.push_back(nameAt(*taken, i));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a0", "a1", "a2", "b0", "b1"}));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(events.take(10)->empty());
    EXPECT_TRUE(watch.expired());  // the last record taken, the file goes
}

// Records handed over as values and records still in a file join in one list.
TEST(LibraryArchiveReader, ARecordListJoinsValuesAndArchivedRecords) {
    auto opened =
        LibraryArchiveReader::open(std::make_shared<const Data>(single(kArchivePresets, records("f", 2))));
    ASSERT_TRUE(opened.ok());
    LibraryRecordList list(records("v", 2));
    list.append(std::move(opened->presets));
    list.append(LibraryRecordList(Array{}));
    ASSERT_EQ(list.size(), 4u);
    auto first = list.take(3);
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ(nameAt(*first, 1), "v1");
    EXPECT_EQ(nameAt(*first, 2), "f0");
    auto rest = list.takeAll();
    ASSERT_EQ(rest->size(), 1u);
    EXPECT_EQ(nameAt(*rest, 0), "f1");
}

}  // namespace
}  // namespace tickora
