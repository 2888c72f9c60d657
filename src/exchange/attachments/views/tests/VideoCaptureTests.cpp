// Videos for the transcribe workspace: a machine without a camera completes at
// once with nothing; a recording is kept in the documents folder (replacing a
// file of its name) and copied to the videos folder, whose failure is only
// logged; the video chooser completes once, with nothing for a cancel or a
// file that is no video.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange/attachments/views/CameraPicker.h"
#include "exchange/attachments/views/VideoCapture.h"
#include "exchange/attachments/views/VideoPicker.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// The opening of an MP4 file: its "ftyp" box.
void writeMp4(const fs::path& file, const std::string& tail = {}) {
    const char box[] = {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'm', 'p', '4', '2', 0, 0, 0, 0,
                        'i', 's', 'o', 'm', 'm', 'p', '4', '2'};
    std::ofstream(file, std::ios::binary) << std::string(box, sizeof box) << tail;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class VideoCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(root.path());
        VideoCapture::setVideosFolderForTesting(root.path() / "Videos");
    }
    void TearDown() override {
        VideoCapture::setVideosFolderForTesting({});
        Paths::setRootForTesting({});
    }
    TemporaryDirectory root;
    std::shared_ptr<ManualMainQueue> queue;
};

TEST_F(VideoCaptureTest, WithoutACameraTheCompletionComesOnceAtOnceWithNothing) {
    if (CameraPicker::isSourceTypeAvailable()) GTEST_SKIP() << "this machine has a camera";
    std::vector<std::optional<fs::path>> completions;
    VideoCapture capture(std::make_shared<ViewController>(), [&](auto file) { completions.push_back(file); });
    EXPECT_EQ(capture.videoCaptureController(), nullptr);
    capture.didCancel();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], std::nullopt);
}

TEST_F(VideoCaptureTest, ARecordingIsKeptInDocumentsAndCopiedToTheVideosFolder) {
    const fs::path recorded = root.path() / "capture.mp4";
    writeMp4(recorded, "new");
    writeMp4(Paths::documents() / "capture.mp4", "old");
    const auto kept = VideoCapture::keepRecording(recorded);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, Paths::documents() / "capture.mp4");
    EXPECT_EQ(readAll(*kept), readAll(recorded));  // replaced
    EXPECT_EQ(readAll(root.path() / "Videos" / "capture.mp4"), readAll(recorded));
    // A second recording of that name does not overwrite the first in the videos folder.
    VideoCapture::keepRecording(recorded);
    EXPECT_TRUE(fs::exists(root.path() / "Videos" / "capture_2.mp4"));

    // The videos folder cannot be written: the documents copy still counts.
    VideoCapture::setVideosFolderForTesting(recorded);  // a file, not a folder
    EXPECT_TRUE(VideoCapture::keepRecording(recorded));
    // Nothing to copy: nothing kept.
    EXPECT_FALSE(VideoCapture::keepRecording(root.path() / "missing.mp4"));
}

TEST_F(VideoCaptureTest, TheVideoChooserCompletesOnceAndOnlyWithAVideo) {
    const fs::path video = root.path() / "clip.mov";
    writeMp4(video);
    const fs::path notVideo = root.path() / "notes.mp4";
    std::ofstream(notVideo) << "plain words";
    struct Case {
        std::optional<fs::path> picked;
        std::optional<fs::path> handed;
    } cases[] = {{video, video}, {std::nullopt, std::nullopt}, {notVideo, std::nullopt},
                 {root.path(), std::nullopt}};
    for (const auto& c : cases) {
        std::vector<std::optional<fs::path>> completions;
        VideoPicker picker(nullptr, [&](auto file) { completions.push_back(file); });
        picker.didFinishPicking(c.picked);
        picker.didFinishPicking(video);  // a late second report is not passed on
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_EQ(completions[0], c.handed);
    }
}

}  // namespace
}  // namespace tickora
