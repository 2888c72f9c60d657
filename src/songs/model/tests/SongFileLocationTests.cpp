// Where a song's file is looked for: attachment names of one exact form inside
// the attachment folders, music-library addresses inside the music folder.
#include "songs/model/SongFileLocation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "exchange/files/CloudDrive.h"
#include "platform/Paths.h"
#include "songs/model/TranscribeError.h"
#include "store/StoreServices.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary root, fresh store services and a scripted cloud drive rooted at
// Paths::cloudDrive().
class SongFileLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::setRootForTesting(root.path());
        StoreServices::resetForTesting();
        // A drive whose attachments folder is the one the store falls back on.
        CloudDrive::setBackend(std::make_shared<ScriptedCloudDrive>(Paths::cloudDrive()));
    }
    // The drive backend is detached before the root is cleared, so it never refers to a removed
    // directory.
    void TearDown() override {
        CloudDrive::setBackend(nullptr);
        Paths::setRootForTesting({});
    }

    // Builds a song with only the source type and the stored file name set; every other field
    // keeps its default.
    static TranscribedSong song(SongSourceType type, std::optional<std::string> fileName) {
        TranscribedSong s;
        s.sourceType = type;
        s.fileName = std::move(fileName);
        return s;
    }

    TemporaryDirectory root;
};

// A valid attachment name is a UUID string plus an extension, and it is found in whichever
// attachment folder holds it, local or cloud.
TEST_F(SongFileLocationTest, AttachmentsAreFoundOnlyByTheirExactNameInsideTheirFolders) {
    const std::string local = notation::UUID().uuidString() + ".m4a";
    const std::string cloud = notation::UUID().uuidString() + ".mp3";
    const fs::path localFolder = StoreServices::localAttachmentsFolder().value();
    const fs::path cloudFolder = StoreServices::cloudAttachmentsFolder().value();
    std::ofstream(localFolder / local) << "x";
    std::ofstream(cloudFolder / cloud) << "x";
    // A file outside both folders, the target of the traversal names below.
    std::ofstream(root.path() / "outside.mp3") << "x";

    EXPECT_EQ(SongFileLocation::fileURL(song(SongSourceType::fileSystem, local)).value(),
              localFolder / local);
    EXPECT_EQ(SongFileLocation::fileURL(song(SongSourceType::fileSystem, cloud)).value(),
              cloudFolder / cloud);

    // A well-formed name with no file behind it gives the cannot-find error, which quotes the
    // name. This is unlike a malformed name, which gives the generic invalid-URL error.
    const std::string absent = notation::UUID().uuidString() + ".wav";
    // Refused names and the description each must give. An absent or empty name is a missing
    // filename. A plain name, a parent-directory escape, a UUID without an extension, a trailing
    // "/.." and a "../" prefix over an existing file are all invalid, even when the file exists.
    const struct {
        std::optional<std::string> name;
        std::string expected;
    } refused[] = {
        {std::nullopt, "Missing filename"},
        {"", "Missing filename"},
        {"song.mp3", "Invalid file URL."},
        {"../../outside.mp3", "Invalid file URL."},
        {notation::UUID().uuidString(), "Invalid file URL."},
        {notation::UUID().uuidString() + ".mp3/..", "Invalid file URL."},
        {"../" + local, "Invalid file URL."},
        {absent, TranscribeError::cannotFindAudioFile(absent).errorDescription()},
    };
    for (const auto& c : refused) {
        const auto found = SongFileLocation::fileURL(song(SongSourceType::fileSystem, c.name));
        // The name is streamed into failure output, with "(none)" for an absent name, so a failing
        // case can be identified.
        ASSERT_FALSE(found.ok()) << c.name.value_or("(none)");
        EXPECT_EQ(found.error().localizedDescription, c.expected) << c.name.value_or("(none)");
    }
}

// Music-library sources store a file URL, which must decode to a real file under Paths::music().
TEST_F(SongFileLocationTest, MusicLibraryAddressesMustStayInsideTheMusicFolder) {
    const fs::path music = Paths::music();
    fs::create_directories(music / "Album");
    std::ofstream(music / "Album" / "My Song.mp3") << "x";
    std::ofstream(root.path() / "secret.mp3") << "x";
    // A link inside the music folder that points outside it must be refused, so the containment
    // check applies to the resolved target, not only to the written path.
    fs::create_symlink(root.path() / "secret.mp3", music / "Album" / "link.mp3");

    // The percent-encoded %20 must decode to the space in "My Song.mp3".
    const auto found = SongFileLocation::fileURL(
        song(SongSourceType::iPodLibrary, "file://" + music.string() + "/Album/My%20Song.mp3"));
    ASSERT_TRUE(found.ok()) << found.error().localizedDescription;
    EXPECT_EQ(found.value(), music / "Album" / "My Song.mp3");

    // Each address is refused with the same description. They cover a ".." escape, the outward
    // link, a path outside the folder, a non-empty host, a non-file scheme, a bare path with no
    // scheme and a relative file URL.
    for (const std::string& address :
         {"file://" + music.string() + "/../secret.mp3", "file://" + music.string() + "/Album/link.mp3",
          "file://" + root.path().string() + "/secret.mp3",
          "file://otherhost" + music.string() + "/Album/My%20Song.mp3",
          std::string("https://example.com/song.mp3"), music.string() + "/Album/My Song.mp3",
          std::string("file:relative.mp3")}) {
        const auto refused = SongFileLocation::fileURL(song(SongSourceType::iPodLibrary, address));
        ASSERT_FALSE(refused.ok()) << address;
        EXPECT_EQ(refused.error().localizedDescription, "Invalid file URL.") << address;
    }
    // A YouTube source has no local file, so no location is returned for it.
    EXPECT_FALSE(SongFileLocation::fileURL(song(SongSourceType::youTubeUrl, "dQw4w9WgXcQ")).ok());
}

}  // namespace
}  // namespace tickora
