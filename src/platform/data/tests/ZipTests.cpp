/*
 * Tests the Zip module: file and in-memory archives whose UTF-8 names round-trip, extraction of
 * subfolders into an empty destination only, and refusal of duplicate names and missing files. The
 * fixture roots Paths under temp/root, so Paths::temporary lies inside the test directory and the
 * test can check that no working file is left. minizip's unzip calls read the archive directly to
 * check the UTF-8 name flag.
 */
#include <gtest/gtest.h>
#include <unzip.h>

#include "TestArchives.h"
#include "platform/Paths.h"
#include "platform/data/Zip.h"

namespace tickora {
namespace {

using testdata::readText;
using testdata::writeText;

class ZipTest : public ::testing::Test {
  protected:
    void SetUp() override { Paths::setRootForTesting(temp.path() / "root"); }
    void TearDown() override { Paths::setRootForTesting({}); }
    TemporaryDirectory temp;
};

TEST_F(ZipTest, FilesWithUtf8NamesRoundTrip) {
    const auto a = temp.path() / "src" / "Übung ♩.pdf";
    const auto b = temp.path() / "other" / "notes.txt";
    std::filesystem::create_directories(a.parent_path());
    std::filesystem::create_directories(b.parent_path());
    writeText(a, std::string(100'000, 'p') + "end");
    writeText(b, "");

    const auto archive = temp.path() / "files.zip";
    ASSERT_TRUE(Zip::createArchive(archive, {a, b}));
    auto names = Zip::entryNames(archive);
    ASSERT_TRUE(names);
    // Entries are named by the file's last path component alone, so the src and other folders do
    // not appear, and the entries keep the order given.
    EXPECT_EQ(*names, (std::vector<std::string>{"Übung ♩.pdf", "notes.txt"}));
    unzFile zip = unzOpen64(archive.c_str());
    ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    // Bit 11 of the general-purpose flags is the zip format's mark for UTF-8 names.
    EXPECT_TRUE(info.flag & (1u << 11)) << "names are flagged as UTF-8";
    unzClose(zip);

    auto bytes = Zip::archiveData({a, b});
    ASSERT_TRUE(bytes);
    const auto out = temp.path() / "out";
    ASSERT_TRUE(Zip::extractData(*bytes, out));
    EXPECT_EQ(readText(out / "Übung ♩.pdf"), readText(a));
    EXPECT_EQ(readText(out / "notes.txt"), "");
    EXPECT_TRUE(std::filesystem::is_empty(Paths::temporary())) << "no working file is left";
}

TEST_F(ZipTest, SubfoldersExtractAndTheDestinationMustBeEmpty) {
    const auto archive = temp.path() / "tree.zip";
    // A name ending in a slash is a folder entry; b.txt also needs its parent folder deeper made.
    testdata::writeZip(archive, {{"docs/", ""}, {"docs/a.txt", "A"}, {"docs/deeper/b.txt", "B"}});
    const auto out = temp.path() / "out";
    std::filesystem::create_directories(out);  // an empty folder may be the destination
    ASSERT_TRUE(Zip::extractArchive(archive, out));
    EXPECT_EQ(readText(out / "docs" / "deeper" / "b.txt"), "B");

    // The first extraction filled out, so the second is refused and the files already there stay
    // as they were.
    Status again = Zip::extractArchive(archive, out);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().code, Zip::kDestinationNotEmpty);
    EXPECT_EQ(readText(out / "docs" / "a.txt"), "A");
}

TEST_F(ZipTest, CreationRefusesDuplicateNamesAndMissingFiles) {
    const auto one = temp.path() / "a" / "same.txt";
    const auto two = temp.path() / "b" / "same.txt";
    std::filesystem::create_directories(one.parent_path());
    std::filesystem::create_directories(two.parent_path());
    writeText(one, "1");
    writeText(two, "2");
    // Both files are named same.txt, which would give two entries with one name.
    EXPECT_FALSE(Zip::createArchive(temp.path() / "dup.zip", {one, two}));
    EXPECT_FALSE(Zip::createArchive(temp.path() / "missing.zip", {temp.path() / "nope"}));
    // A failed creation leaves no partial archive behind.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "missing.zip"));
    auto empty = Zip::archiveData({});
    ASSERT_TRUE(empty);
    // Even with no entries an archive holds its end-of-central-directory record, so the bytes are
    // not empty.
    EXPECT_FALSE(empty->empty());
}

}  // namespace
}  // namespace tickora
