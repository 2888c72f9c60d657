// Keyed archives streamed into a file: what comes back is what the in-memory
// archiver would have written, data taken from files included, and a failure
// leaves no file behind.
#include <gtest/gtest.h>

#include <fstream>

#include "TestArchives.h"
#include "platform/Paths.h"
#include "platform/data/KeyedArchiveFileWriter.h"
#include "platform/data/KeyedArchiver.h"
#include "platform/data/KeyedUnarchiver.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// Each byte depends on its position: i times 131 combined with i shifted right by 9, kept to 8
// bits. For example, i = 1 gives 131 and i = 2 gives 262, kept as 6. A piece copied twice or out
// of order therefore changes the data.
Data patternedBytes(std::size_t size) {
    Data bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 9));
    return bytes;
}

// The unnamed ofstream is closed at the end of the statement, so the bytes are on disk before the
// writer reads the file. Empty bytes give a zero-length file.
void writeFile(const fs::path& file, const Data& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(KeyedArchiveFileWriter, AStreamedArchiveReadsBackAsTheValueItWasMadeOf) {
    TemporaryDirectory folder;
    // Larger than one copying piece, and an empty file.
    const Data big = patternedBytes(200'000);
    writeFile(folder.path() / "big.bin", big);
    writeFile(folder.path() / "empty.bin", {});

    const fs::path file = folder.path() / "archive.zef";
    // The writer streams each encode straight into the target, so everything must be encoded
    // before finish is called with the root.
    KeyedArchiveFileWriter writer(file);
    // Uids of records already written are kept, so the array can refer to them instead of
    // re-encoding the values.
    std::vector<KeyedArchiveFileWriter::Uid> records;
    for (int i = 0; i < 3; ++i)
        records.push_back(writer.encode(Value(Dictionary{{"name", Value("Étude " + std::to_string(i))},
                                                         {"when", Value(Date(1000.25 + i))},
                                                         {"sample", testdata::sampleDictionary()}})));
    // The root dictionary takes only uids; encodeFileContents copies each file's bytes into the
    // archive as a data value.
    const auto root = writer.encodeDictionary({{"ArchiveFiles", writer.encodeFileContents(folder.path() / "big.bin")},
                                               {"empty", writer.encodeFileContents(folder.path() / "empty.bin")},
                                               {"kArchiveTypeKey", writer.encode(Value("ArchivePresets"))},
                                               {"records", writer.encodeArray(records)}});
    // finish takes the root's uid and comes last; its status reports the write as a whole.
    ASSERT_TRUE(writer.finish(root).ok());

    Array expectedRecords;
    for (int i = 0; i < 3; ++i)
        expectedRecords.emplace_back(Dictionary{{"name", Value("Étude " + std::to_string(i))},
                                                {"when", Value(Date(1000.25 + i))},
                                                {"sample", testdata::sampleDictionary()}});
    // The expected value is built from plain in-memory Values, so equality shows the streamed
    // archive decodes to the same tree.
    const Value expected(Dictionary{{"ArchiveFiles", Value(big)},
                                    {"empty", Value(Data{})},
                                    {"kArchiveTypeKey", Value("ArchivePresets")},
                                    {"records", Value(expectedRecords)}});
    auto back = KeyedUnarchiver::unarchiveObjectWithFile(file);
    ASSERT_TRUE(back) << back.error().localizedDescription;
    // The three entries left are big.bin, empty.bin and archive.zef.
    EXPECT_TRUE(*back == expected);
    // Only the archive is left in the folder: the temporary file was renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

TEST(KeyedArchiveFileWriter, AFailureLeavesNoFileBehind) {
    TemporaryDirectory folder;
    const fs::path file = folder.path() / "archive.zef";
    struct Case {
        const char* what;
        // Each case encodes one value that cannot be stored and returns its uid. Only finish's
        // status is checked, so the error must carry through to finish.
        std::function<KeyedArchiveFileWriter::Uid(KeyedArchiveFileWriter&)> encode;
    };
    const std::vector<Case> cases{
        {"a text with a NUL", [](auto& w) { return w.encode(Value(std::string("a\0b", 3))); }},
        {"a missing file", [&](auto& w) { return w.encodeFileContents(folder.path() / "missing.bin"); }},
        {"a folder for a file", [&](auto& w) { return w.encodeFileContents(folder.path()); }},
    };
    for (const Case& c : cases) {
        {
            KeyedArchiveFileWriter writer(file);
            EXPECT_FALSE(writer.finish(writer.encodeArray({c.encode(writer)})).ok()) << c.what;
        }
        // Neither the archive nor a partly written file may remain.
        EXPECT_TRUE(fs::is_empty(folder.path())) << c.what;
    }
    // A writer dropped before it finished leaves nothing either.
    { KeyedArchiveFileWriter(file).encode(Value(1)); }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace tickora
