// Attaching files to presets, and the files a library file packs: device
// folder first, the cloud folder only when asked, each file once, and nothing
// a name or a link could point at outside the folders.
#include <fstream>

#include "ManageFixture.h"
#include "platform/data/Zip.h"
#include "songs/model/TranscribedSong.h"

namespace tickora::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets device and cloud attachment folders inside its temporary directory, installed as
// the store's folder services. The cloud service counts its calls, so a test can check when the
// cloud folder is read.
class AttachmentTest : public ManageFixture {
  protected:
    void SetUp() override {
        ManageFixture::SetUp();
        local = dir->path() / "device" / "Attached_Files";
        cloud = dir->path() / "cloud" / "Attached_Files";
        fs::create_directories(local);
        fs::create_directories(cloud);
        StoreServices services;
        services.localFileAttachmentsDir = [this]() -> Result<fs::path> { return local; };
        services.iCloudFileAttachmentsDir = [this]() -> Result<fs::path> {
            ++cloudReads;
            return cloud;
        };
        StoreServices::install(services);
    }
    // Each file's content is its own name, enough for it to exist and be packed.
    static void write(const fs::path& path) { std::ofstream(path) << path.filename().string(); }
    // Each call makes a preset with a fresh name, P1, P2 and so on, so several presets can name
    // the same file.
    std::shared_ptr<Preset> withFile(const std::string& file) {
        auto p = preset("P" + std::to_string(++made));
        p->setLinkedDoc(file);
        return p;
    }
    std::vector<std::string> packed(std::int64_t includeType) {
        std::vector<std::string> out;
        const auto files = PresetHelpers::attachmentFilesForPresets(presets, includeType);
        if (!files) return {"<none>"};
        for (const auto& f : *files) out.push_back(fs::relative(f, dir->path()).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path local, cloud;
    int cloudReads = 0;
    int made = 0;
    std::vector<std::shared_ptr<Preset>> presets;
};

TEST_F(AttachmentTest, PacksDeviceThenCloudFilesOnceAndNothingOutside) {
    write(local / "z_a.pdf");
    write(local / "z_shared.pdf");
    write(cloud / "z_a.pdf");
    write(cloud / "z_cloud.pdf");
    // x lies outside both folders; the two links inside the folders point at it.
    write(dir->path() / "x");
    fs::create_symlink(dir->path() / "x", local / "z_link");
    fs::create_symlink(dir->path() / "x", cloud / "z_cloudlink");
    // The names cover a duplicate, a path leaving the folder, links, an empty name and a file that
    // does not exist; only z_a, z_shared and z_cloud should ever be packed.
    for (const char* file : {"z_shared.pdf", "z_shared.pdf", "z_a.pdf", "z_cloud.pdf", "../x", "z_link",
                             "z_cloudlink", "", "z_missing"})
        presets.push_back(withFile(file));

    // Include type 0 packs nothing at all.
    EXPECT_EQ(packed(0), (std::vector<std::string>{"<none>"}));
    // Type 1 takes the device folder only, each file once although two presets name z_shared.
    EXPECT_EQ(packed(1), (std::vector<std::string>{"device/Attached_Files/z_a.pdf",
                                                   "device/Attached_Files/z_shared.pdf"}));
    EXPECT_EQ(cloudReads, 0) << "device-only never reads the cloud folder";
    // Type 2 adds cloud files the device lacks; z_a still comes from the device although the cloud
    // has a copy.
    EXPECT_EQ(packed(2), (std::vector<std::string>{"cloud/Attached_Files/z_cloud.pdf",
                                                   "device/Attached_Files/z_a.pdf",
                                                   "device/Attached_Files/z_shared.pdf"}));
    // The cloud folder is read once for the whole packing, not once per preset.
    EXPECT_EQ(cloudReads, 1);

    // The archive is written to disk so its entry names can be read; entries carry bare file
    // names, without folders.
    const auto zip = PresetHelpers::zippedFilesForPresetsWithPresets(presets, 2);
    ASSERT_TRUE(zip);
    const fs::path archive = dir->path() / "files.zip";
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(zip->data()),
                                                   static_cast<std::streamsize>(zip->size()));
    auto names = Zip::entryNames(archive);
    ASSERT_TRUE(names);
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"z_a.pdf", "z_cloud.pdf", "z_shared.pdf"}));
    EXPECT_FALSE(PresetHelpers::zippedFilesForPresetsWithPresets(presets, 0));
}

// A transcribe preset's song file lies among the attachments under the name its
// song keeps; it travels like a document. Songs of other sources, and names
// that are not of the attachment form, add nothing.
TEST_F(AttachmentTest, PacksTheSongFileOfATranscribePreset) {
    // Builds a preset whose transcribe data is a song of the given source and file name.
    const auto songPreset = [&](SongSourceType source, const std::string& fileName) {
        TranscribedSong song;
        song.sourceType = source;
        song.fileName = fileName;
        const std::string json = *song.jsonData();
        auto p = preset("Song" + std::to_string(++made));
        p->setTranscribeData(Data(json.begin(), json.end()));
        return p;
    };
    const std::string file = "0A1B2C3D-0000-4000-8000-00000000ABCD.wav";
    write(cloud / file);
    write(local / "z_doc.pdf");
    auto both = songPreset(SongSourceType::fileSystem, file);
    both->setLinkedDoc("z_doc.pdf");
    // The video-link song, the name with "../" and the second preset naming the same file add
    // nothing more.
    presets = {both, songPreset(SongSourceType::youTubeUrl, "abcdefghijk"),
               songPreset(SongSourceType::fileSystem, "../" + file),
               songPreset(SongSourceType::fileSystem, file)};
    // The names come document first, then the song file, each once.
    EXPECT_EQ(PresetHelpers::getAttachedFileNamesForPresets(presets),
              (std::vector<std::string>{"z_doc.pdf", file}));
    // The song file exists only in the cloud folder, so it is packed from there.
    EXPECT_EQ(packed(2),
              (std::vector<std::string>{"cloud/Attached_Files/" + file, "device/Attached_Files/z_doc.pdf"}));
}

TEST_F(AttachmentTest, NoDeviceFolderPacksNothingAndNoCloudFolderNarrows) {
    write(local / "z_a.pdf");
    presets = {withFile("z_a.pdf"), withFile("z_cloud.pdf")};
    StoreServices services;
    services.localFileAttachmentsDir = [this]() -> Result<fs::path> { return local; };
    services.iCloudFileAttachmentsDir = []() -> Result<fs::path> { return Error("t", 1, "no cloud"); };
    StoreServices::install(services);
    // A failing cloud folder is logged, and packing goes on with the device files alone.
    EXPECT_EQ(packed(2), (std::vector<std::string>{"device/Attached_Files/z_a.pdf"}));
    EXPECT_TRUE(logged("No iCloud drive or files. But we can continue"));
    services.localFileAttachmentsDir = []() -> Result<fs::path> { return Error("t", 1, "no folder"); };
    StoreServices::install(services);
    // A failing device folder makes the whole zip fail.
    EXPECT_FALSE(PresetHelpers::zippedFilesForPresetsWithPresets(presets, 2));
}

TEST_F(AttachmentTest, AttachAtOnceOrAskToReplace) {
    auto p = preset("Song");
    std::vector<bool> results;
    const auto record = [&](bool attached) { results.push_back(attached); };
    // With no attachment yet, the file is attached at once, without asking.
    PresetHelpers::attachFileWithPreset(p, "z_first.pdf", caller, record);
    EXPECT_EQ(p->linkedDoc(), "z_first.pdf");
    EXPECT_TRUE(caller->replaces.empty());
    ASSERT_TRUE(view->save());

    // Cancel: the new file goes, the old attachment stays.
    write(local / "z_first.pdf");
    write(local / "z_second.pdf");
    // A second attach on a preset that already has one asks to replace instead of attaching.
    PresetHelpers::attachFileWithPreset(p, "z_second.pdf", caller, record);
    ASSERT_EQ(caller->replaces.size(), 1u);
    EXPECT_EQ(caller->replaces.front().title, "Replace Existing?");
    EXPECT_EQ(caller->replaces.front().message, "Song already has an attachment. Do you want to replace it?");
    caller->replaces.front().cancel();
    caller->replaces.clear();
    EXPECT_EQ(p->linkedDoc(), "z_first.pdf");
    EXPECT_FALSE(fs::exists(local / "z_second.pdf"));
    EXPECT_TRUE(fs::exists(local / "z_first.pdf"));

    // Replace: the old file goes unless another preset still names it.
    write(local / "z_third.pdf");
    PresetHelpers::attachFileWithPreset(p, "z_third.pdf", caller, record);
    caller->replaces.front().replace();
    EXPECT_EQ(p->linkedDoc(), "z_third.pdf");
    EXPECT_FALSE(fs::exists(local / "z_first.pdf"));
    // The handler hears true for the first attach, false for the cancel and true for the replace.
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace tickora::testing
