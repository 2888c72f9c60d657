// The preview's rules with a recording port and virtual time: the placeholders,
// the 3-second retry until a missing file arrives, reloads only for a new
// address, the full-screen form presenting once, and closing in order.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange/attachments/QuickLookPreviewModel.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

struct RecordingViewer : QuickLookPreviewModel::Port {
    QuickLookPreviewModel* model = nullptr;
    std::vector<fs::path> shown;  // what each reload showed
    std::vector<std::string> calls;
    bool reloadHidden = true;
    void reloadData() override { shown.push_back(model->previewItem()); }
    void setReloadButtonHidden(bool hidden) override { reloadHidden = hidden; }
    void presentFullScreen() override { calls.push_back("present"); }
    void hideEmbeddedViewer() override { calls.push_back("hide"); }
};

class QuickLookPreviewModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(root.path());
    }
    void TearDown() override { Paths::setRootForTesting({}); }
    std::unique_ptr<QuickLookPreviewModel> make(std::optional<fs::path> file, std::function<void()> close = {},
                                                bool fullScreen = false) {
        auto model = std::make_unique<QuickLookPreviewModel>(viewer, std::move(file), std::move(close), fullScreen);
        viewer.model = model.get();
        return model;
    }

    TemporaryDirectory root;
    std::shared_ptr<ManualMainQueue> queue;
    RecordingViewer viewer;
};

TEST_F(QuickLookPreviewModelTest, AMissingFileShowsItsPlaceholderUntilItArrives) {
    auto none = make(std::nullopt);
    EXPECT_EQ(none->previewItem().filename(), "fileNotFound.pdf");
    EXPECT_TRUE(viewer.reloadHidden);

    const fs::path file = root.path() / "z_Song_1.pdf";
    auto model = make(file);
    EXPECT_EQ(model->previewItem().filename(), "fileNotDownloaded.pdf");
    EXPECT_FALSE(viewer.reloadHidden);
    queue->advance(2.9);
    EXPECT_TRUE(viewer.shown.empty());
    queue->advance(0.2);  // asked again at 3 s: still missing, asked again later
    ASSERT_EQ(viewer.shown.size(), 1u);
    std::ofstream(file) << "%PDF";
    queue->advance(3.0);
    ASSERT_EQ(viewer.shown.size(), 2u);
    EXPECT_EQ(viewer.shown.back(), file);
    EXPECT_TRUE(viewer.reloadHidden);
    queue->advance(10);
    EXPECT_EQ(viewer.shown.size(), 2u);  // no more asking once it is there

    // A preview that goes stops asking.
    auto gone = make(root.path() / "z_Other_1.pdf");
    gone->previewItem();
    gone.reset();
    queue->advance(10);
    EXPECT_EQ(viewer.shown.size(), 2u);
}

TEST_F(QuickLookPreviewModelTest, OnlyANewAddressReloadsAndFullScreenPresentsOnce) {
    const fs::path file = root.path() / "z_Song_1.pdf";
    std::ofstream(file) << "%PDF";
    auto embedded = make(file);
    embedded->showFile(file);
    EXPECT_TRUE(viewer.shown.empty());
    embedded->showFileNamed("");
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].filename(), "fileNotFound.pdf");

    auto full = make(file, {}, true);
    full->showFile(file);
    full->showFile(file);
    EXPECT_EQ(viewer.calls, std::vector<std::string>{"present"});
    EXPECT_TRUE(full->isStandAloneShowing());
    EXPECT_EQ(viewer.shown.size(), 3u);  // the full-screen form reloads each time
}

TEST_F(QuickLookPreviewModelTest, ClosingHidesTheViewerThenCallsTheHandlerWhichMayReleaseTheModel) {
    std::unique_ptr<QuickLookPreviewModel> model;
    std::vector<std::string> order;
    model = make(std::nullopt, [&] {
        order = viewer.calls;
        model.reset();
    });
    model->performCloseHandler();
    EXPECT_EQ(order, std::vector<std::string>{"hide"});
    EXPECT_EQ(model, nullptr);

    viewer.calls.clear();
    auto quiet = make(std::nullopt);  // no handler: nothing happens
    quiet->performCloseHandler();
    EXPECT_TRUE(viewer.calls.empty());
    auto full = make(std::nullopt, [&] { viewer.calls.push_back("closed"); }, true);
    full->performCloseHandler();  // the platform has already taken it off screen
    EXPECT_EQ(viewer.calls, std::vector<std::string>{"closed"});
}

}  // namespace
}  // namespace tickora
