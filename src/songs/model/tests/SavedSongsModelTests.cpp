// The saved-songs list over a real cloud attachments folder: order by title,
// which files count, and what happens without a folder.
#include "songs/model/SavedSongsModel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "store/StoreServices.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// Each test runs with Paths rooted in its own temporary directory, so every folder the store
// services resolve lies inside it and is removed with it.
class SavedSongsModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is redirected before the store services are reset, and TearDown undoes both in
        // reverse, so no service installed by one test (as the third test does) reaches the next.
        Paths::setRootForTesting(root.path());
        StoreServices::resetForTesting();
    }
    void TearDown() override {
        StoreServices::resetForTesting();
        Paths::setRootForTesting({});
    }

    // The cloud attachments folder as the installed services report it; these helpers assume it
    // resolves.
    fs::path folder() { return StoreServices::cloudAttachmentsFolder().value(); }

    // Writes the text a default song would store, with only the title changed; the encoded text is
    // dereferenced without a check, so a song that cannot be encoded fails the test here.
    void save(const std::string& name, std::optional<std::string> title) {
        TranscribedSong song;
        song.title = std::move(title);
        write(name, *song.jsonData());
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder() / name) << text; }

    // Reduces the loaded list to its titles in model order, so comparisons cover both the order
    // and any missing titles.
    static std::vector<std::optional<std::string>> titles(const SavedSongsModel& model) {
        std::vector<std::optional<std::string>> out;
        for (const auto& song : model.savedSongs()) out.push_back(song.title);
        return out;
    }

    TemporaryDirectory root;
};

TEST_F(SavedSongsModelTest, SongsAreListedByTitleByCodePointAfterNormalising) {
    save("1.json", "b");
    save("2.json", "A");
    save("3.json", std::nullopt);
    save("4.json", "f");
    save("5.json", "e\u0301");  // é decomposed: after "f" once composed
    SavedSongsModel model;
    int changes = 0;
    // Counts change notifications during the load: one for the whole load, not one per song.
    auto subscription = model.objectWillChange().sink([&] { ++changes; });
    model.loadSavedSongs();
    EXPECT_EQ(titles(model),
              (std::vector<std::optional<std::string>>{std::nullopt, "A", "b", "f", "e\u0301"}));
    EXPECT_EQ(changes, 1);
    // Loading also creates Library/TranscribedSongs under the root.
    EXPECT_TRUE(fs::is_directory(root.path() / "Library" / "TranscribedSongs"));
}

// Of these only keep.json is listed. Refused are an upper-case extension, a leading-dot name,
// another extension, JSON without an id, an empty file, a file one byte over kMaximumFileSize, a
// directory with a .json name, and a symlink, even one that points at a kept song.
TEST_F(SavedSongsModelTest, OnlyVisibleLowerCaseJsonFilesThatHoldASongCount) {
    save("keep.json", "kept");
    save("x.JSON", "capitals");
    save(".h.json", "hidden");
    save("notes.txt", "text");
    write("bad.json", R"({"title":"no id"})");
    write("empty.json", "");
    write("huge.json", std::string(SavedSongsModel::kMaximumFileSize + 1, ' '));
    fs::create_directory(folder() / "dir.json");
    fs::create_symlink(folder() / "keep.json", folder() / "link.json");
    SavedSongsModel model;
    DevLogCapture log;
    model.loadSavedSongs();
    EXPECT_EQ(titles(model), (std::vector<std::optional<std::string>>{"kept"}));
    EXPECT_TRUE(log.contains("Saved song skipped, larger than 8 MiB: huge.json"));
}

// A failed folder lookup keeps the previous list, while a folder that resolves but cannot be
// listed clears it.
TEST_F(SavedSongsModelTest, WithoutACloudFolderTheListStaysAsItWas) {
    save("1.json", "first");
    SavedSongsModel model;
    model.loadSavedSongs();
    ASSERT_EQ(model.savedSongs().size(), 1u);

    StoreServices services;
    // The folder lookup now returns an error, so the next load has no folder to read.
    services.iCloudFileAttachmentsDir = [] {
        return Result<fs::path>(Error("NSCocoaErrorDomain", 4, "No drive"));
    };
    StoreServices::install(services);
    DevLogCapture log;
    model.loadSavedSongs();
    EXPECT_TRUE(log.contains("NO DIR"));
    EXPECT_EQ(titles(model), (std::vector<std::optional<std::string>>{"first"}));

    // A "folder" that cannot be listed (a file in its place) empties the list.
    const fs::path notAFolder = root.path() / "Attached_Files";
    // A plain file stands where the folder should be, so the lookup succeeds but listing it fails.
    std::ofstream(notAFolder) << "a file, not a folder";
    services.iCloudFileAttachmentsDir = [notAFolder] { return Result<fs::path>(notAFolder); };
    StoreServices::install(services);
    model.loadSavedSongs();
    EXPECT_TRUE(model.savedSongs().empty());
    EXPECT_TRUE(log.contains("Error loading saved songs: Not a directory"));
}

}  // namespace
}  // namespace tickora
