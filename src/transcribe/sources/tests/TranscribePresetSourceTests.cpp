// New transcribe presets from files, video links and music-library items,
// through the operations and through the source menu, against a real store.
#include "TranscribeSourcesFixture.h"

#include "exchange/attachments/FilePicker.h"
#include "songs/model/TranscribeError.h"

namespace tickora::testing {
namespace {

namespace fs = std::filesystem;

// Records each creation's completion. completions tells whether it ran at all, and last holds what
// it was handed, which may be null.
class TranscribePresetSourceTest : public TranscribeSourcesFixture {
  protected:
    // Runs the creation to its end and answers the preset made.
    std::shared_ptr<Preset> made() {
        // Runs only the work already pending on the main queue. Work scheduled for later, such as
        // the camera's delayed completion, keeps waiting.
        mainQueue->runPending();
        return last;
    }
    TranscribeWrapper::PresetCompletion keep() {
        // Each call bumps completions even when handed null. That separates "never called" from
        // "called with nothing made".
        return [this](const std::shared_ptr<Preset>& p) {
            ++completions;
            last = p;
        };
    }
    // Whichever attachments folder took them.
    static std::vector<std::string> attachments() {
        std::vector<std::string> names;
        // Both folders are read, since the stored copy may land in either. A folder that cannot be
        // resolved is skipped.
        for (const auto& folder : {FilePicker::localFileAttachmentsDir(), FilePicker::iCloudFileAttachmentsDir()}) {
            if (!folder.ok()) continue;
            std::error_code ec;
            // The error_code overload yields no entries for a missing or unreadable folder instead
            // of throwing. Names that start with the read-me file name are left out, so an empty
            // result means no song file was copied.
            for (const auto& entry : fs::directory_iterator(folder.value(), ec))
                if (entry.path().filename().string().rfind(FilePicker::kReadMeFileName, 0) != 0)
                    names.push_back(entry.path().filename());
        }
        return names;
    }
    // A decode failure is recorded as a test failure, and a default song is returned so the caller
    // can keep comparing fields.
    static TranscribedSong songOf(const Preset& p) {
        const Data data = p.transcribeData();
        auto song = TranscribedSong::decode(std::string(data.begin(), data.end()));
        EXPECT_TRUE(song.ok());
        return song.ok() ? song.value() : TranscribedSong{};
    }
    std::shared_ptr<Preset> last;
    int completions = 0;
};

TEST_F(TranscribePresetSourceTest, WhichFilesAndLinksCanBecomeTranscribePresets) {
    // Matching ignores letter case (MP3, WAV) and looks only at the last extension, so i.mp3.txt
    // is refused. A name with no extension is refused too.
    struct Case {
        const char* name;
        bool transcribable;
    } cases[] = {{"Song.MP3", true}, {"a.m4a", true}, {"b.aac", true}, {"c.WAV", true}, {"d.mp4", true},
                 {"e.mov", true},    {"f.m4v", true}, {"g.avi", true}, {"h.mid", false}, {"noextension", false},
                 {"i.mp3.txt", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TranscribeWrapper::isPotentialTranscribePresetWithFileUrl(c.name), c.transcribable) << c.name;
    // A watch link carrying a video id is accepted. The bare site root is not.
    EXPECT_TRUE(TranscribeWrapper::isPotentialTranscribePresetWithWebUrl("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    EXPECT_FALSE(TranscribeWrapper::isPotentialTranscribePresetWithWebUrl("https://www.youtube.com/"));
}

TEST_F(TranscribePresetSourceTest, AFileBecomesAHeadphonePresetPairedWithItsStoredCopy) {
    const auto file = writeFile("Song.MP3");
    // The returned status covers only the checks made up front. The completion has not run yet.
    ASSERT_TRUE(TranscribeWrapper::createPresetFromFileURL(file, nullptr, 0, keep()).ok());
    EXPECT_EQ(completions, 0) << "the preset is made later, on the main queue";
    auto p = made();
    ASSERT_TRUE(p);
    // The name is the file's stem with the suffix bytes appended. The extension is dropped.
    EXPECT_EQ(p->name(), "Song\xF0\x9F\x8E\xA7");
    EXPECT_TRUE(hasHeadphoneLabel(*p));
    EXPECT_TRUE(p->isSongValue());
    EXPECT_EQ(p->songLengthValue(), 0);
    // Exactly one attachment is stored, named by the preset's transcribe id plus the original
    // extension with its letter case kept.
    EXPECT_EQ(attachments(), std::vector<std::string>{p->transcribeID() + ".MP3"}) << "the extension as given";
    // Parsing the id and printing it again gives back the same string only if the id was already
    // upper-case.
    EXPECT_EQ(notation::UUID::fromString(p->transcribeID())->uuidString(), p->transcribeID()) << "upper-case";
    const TranscribedSong song = songOf(*p);
    EXPECT_EQ(song.sourceType, SongSourceType::fileSystem);
    EXPECT_EQ(song.fileName, p->transcribeID() + ".MP3");
    EXPECT_TRUE(TranscribeWrapper::shared().presetIsTranscribePreset(*p));
}

TEST_F(TranscribePresetSourceTest, FilesThatCannotBeStoredSafelyAreRefusedBeforeAnythingIsCopied) {
    const auto real = writeFile("real.mp3");
    // Refused in turn: a symbolic link, a directory with an audio extension, a path that does not
    // exist, an extension containing a hyphen, and a nine-letter extension.
    fs::create_symlink(real, dir->path() / "link.mp3");
    fs::create_directory(dir->path() / "folder.mp3");
    for (const fs::path& refused : {dir->path() / "link.mp3", dir->path() / "folder.mp3", dir->path() / "gone.mp3",
                                    writeFile("odd.m-p3"), writeFile("long.abcdefghi")}) {
        auto status = TranscribeWrapper::createPresetFromFileURL(refused, nullptr, 0, keep());
        EXPECT_FALSE(status.ok()) << refused;
    }
    // Running the queue shows that no creation was scheduled for any of them.
    EXPECT_FALSE(made());
    // A refused file never calls the completion.
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(attachments().empty());
}

TEST_F(TranscribePresetSourceTest, ASongThatCannotBeEncodedLeavesNoPresetAndNoFile) {
    // An encoder that always answers nothing forces the encode-failure path.
    TranscribeWrapper::setSongEncoderForTesting([](const TranscribedSong&) { return std::nullopt; });
    ASSERT_TRUE(TranscribeWrapper::createPresetFromFileURL(writeFile("Song.wav"), nullptr, 0, keep()).ok());
    EXPECT_FALSE(made());
    // The completion runs once and is handed null.
    EXPECT_EQ(completions, 1) << "the completion hears that nothing was made";
    EXPECT_TRUE(logged("Couldn't get song or song data"));
    // The attachments folder is left with no copy of the song file.
    EXPECT_TRUE(attachments().empty());
}

TEST_F(TranscribePresetSourceTest, AVideoLinkOrIdIsKeptAsGiven) {
    // A bare id and a short link are both stored unchanged as the song's file name.
    for (const std::string source : {"dQw4w9WgXcQ", "https://youtu.be/dQw4w9WgXcQ"}) {
        ASSERT_TRUE(TranscribeWrapper::createPresetFromYoutubeSource(source, nullptr, 0, keep()).ok());
        auto p = made();
        ASSERT_TRUE(p);
        const TranscribedSong song = songOf(*p);
        EXPECT_EQ(song.title, "YouTube Video \xF0\x9F\x96\xA5\xEF\xB8\x8F");
        EXPECT_EQ(song.fileName, source);
        EXPECT_EQ(song.sourceType, SongSourceType::youTubeUrl);
        // Only the name's prefix is compared, not the whole name.
        EXPECT_TRUE(p->name().rfind("YouTube Video", 0) == 0);
    }
}

TEST_F(TranscribePresetSourceTest, TheLibraryAvoidsANameCollisionWhileAPlaylistItemKeepsThePlainName) {
    const std::string name = std::string(TranscribeWrapper::kYouTubeTitle) + TranscribeWrapper::kHeadphones;
    // A preset is known by its creation date: the clock moves on between the two.
    PresetHelpers::setClockForTesting([tick = 0.0]() mutable {
        return Date::fromTimeIntervalSince1970(kFixedNow1970 + (tick += 0.25));
    });
    ASSERT_TRUE(TranscribeWrapper::createPresetFromYoutubeSource("dQw4w9WgXcQ", nullptr, 0, keep()).ok());
    auto first = made();
    ASSERT_TRUE(TranscribeWrapper::createPresetFromYoutubeSource("dQw4w9WgXcQ", nullptr, 0, keep()).ok());
    auto second = made();
    EXPECT_EQ(first->name(), name);
    // The second preset in the library takes its creation date as a suffix, formatted by the
    // library's rule.
    EXPECT_EQ(second->name(), name + " Dec-12,22:26:45") << "the library's own naming rule";

    auto gig = playlist();
    item(gig, "First");
    item(gig, "Last");
    // Inserted into the playlist after row 0, the preset lands at index 1. It keeps the plain name
    // even though presets with that name already exist.
    ASSERT_TRUE(TranscribeWrapper::createPresetFromYoutubeSource("dQw4w9WgXcQ", gig, 0, keep()).ok());
    auto p = made();
    ASSERT_TRUE(p && p->songInSetlists());
    EXPECT_EQ(p->songInSetlists()->songIndex(), 1) << "after the given row";
    EXPECT_EQ(p->name(), name);
}

TEST_F(TranscribePresetSourceTest, TheMenuOffersTheFiveSourcesAndEachPickMakesAPreset) {
    auto& wrapper = TranscribeWrapper::shared();
    // Built with no playlist and row 0. The menu's completion is the one recorded by keep().
    MenuItem menu = wrapper.transcribeMenuWithPresentingController(screen, nullptr, "New Transcribe", 0, keep());
    EXPECT_EQ(menu.title, "New Transcribe");
    EXPECT_EQ(menu.image, "doc.text.below.ecg");
    // The five source items in this order.
    EXPECT_EQ(menu.titles(),
              (std::vector<std::string>{"Apple Music", "YouTube", "Files", "Video Library", "Take a Video"}));

    // Files: a cancel makes nothing; a pick makes the preset and lets the picker go.
    ASSERT_TRUE(menu.choose("Files"));
    // Choosing an item presents its picker, and the wrapper holds the picker until the handler is
    // answered.
    EXPECT_TRUE(wrapper.documentPicker);
    // Answering nothing stands for a cancel. The picker is released and nothing is made.
    screen->filesHandler(std::nullopt);
    EXPECT_FALSE(wrapper.documentPicker);
    EXPECT_FALSE(made());
    menu.choose("Files");
    // Two files are picked, and only the first becomes a preset.
    screen->filesHandler(std::vector<fs::path>{writeFile("Take Five.m4a"), writeFile("other.mp3")});
    ASSERT_TRUE(made());
    EXPECT_EQ(last->name(), "Take Five\xF0\x9F\x8E\xA7") << "only the first file";

    // A picked file that cannot be stored: the presenting screen says so.
    menu.choose("Video Library");
    // A missing file is refused. The presenting screen shows a "Failed" alert, and the picker is
    // released all the same.
    screen->videoHandler(dir->path() / "missing.mov");
    ASSERT_EQ(screen->alerts.size(), 1u);
    EXPECT_EQ(screen->alerts[0].title, "Failed");
    EXPECT_FALSE(wrapper.videoPicker);

    // The camera's preset arrives a second after it is made.
    last.reset();
    menu.choose("Take a Video");
    screen->cameraHandler(writeFile("clip.mov"));
    // Running the pending work alone delivers nothing. Advancing the queue by
    // kCameraCompletionDelay delivers the preset.
    mainQueue->runPending();
    EXPECT_FALSE(last);
    mainQueue->advance(TranscribeWrapper::kCameraCompletionDelay);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name(), "clip\xF0\x9F\x8E\xA7");

    // The video site: the picker stays held for the next use.
    menu.choose("YouTube");
    screen->videoIdHandler(std::string("dQw4w9WgXcQ"));
    EXPECT_TRUE(made());
    // Unlike the other pickers, this one is still held after it has answered.
    EXPECT_TRUE(wrapper.youTubePicker);
}

TEST_F(TranscribePresetSourceTest, AMusicLibraryPickBecomesALibrarySongOrExplainsWhyNot) {
    auto& wrapper = TranscribeWrapper::shared();
    MenuItem menu = wrapper.transcribeMenuWithPresentingController(screen, nullptr, "New", 0, keep());
    menu.choose("Apple Music");
    ASSERT_TRUE(wrapper.mediaPickerManager);
    // No item and no title: the failure is logged and the picker manager is released.
    screen->mediaHandler(std::nullopt, std::nullopt);
    EXPECT_FALSE(wrapper.mediaPickerManager);
    EXPECT_TRUE(logged("No media item selected or authorization failed."));

    menu.choose("Apple Music");
    // An item with persistentID 0 and no file ends in the noAppleId alert through the global alert
    // service, and no preset is made.
    screen->mediaHandler(MusicLibraryItem{.persistentID = 0, .title = "Ghost"}, std::string("Ghost"));
    EXPECT_EQ(globalAlerts, std::vector<std::string>{"Whoops: " + TranscribeError::noAppleId().errorDescription()});
    EXPECT_FALSE(made());

    menu.choose("Apple Music");
    // An item with an id and a file becomes a library song, and its path is stored as a file URL.
    screen->mediaHandler(MusicLibraryItem{.persistentID = 5, .title = "Blue", .file = "/music/blue.flac"},
                         std::string("Blue"));
    auto p = made();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Blue\xF0\x9F\x8E\xA7");
    const TranscribedSong song = songOf(*p);
    EXPECT_EQ(song.sourceType, SongSourceType::iPodLibrary);
    EXPECT_EQ(song.fileName, "file:///music/blue.flac");
}

}  // namespace
}  // namespace tickora::testing
