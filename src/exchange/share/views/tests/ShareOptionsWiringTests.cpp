// The share entries of the library and the playlists library reach the share
// manager once the sharing screens are installed: the options show over the
// calling screen, and "Share as File" opens the share panel with the file.
#include <gtest/gtest.h>

#include "BackupFixture.h"
#include "app/shell/MakerWebsite.h"
#include "backup/views/ShareSheetView.h"
#include "exchange/share/views/ShareManagerPresenter.h"
#include "library/screen/views/LibraryShareOptions.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

class ShareOptionsWiringTest : public testing::BackupFixture {
  protected:
    void SetUp() override {
        BackupFixture::SetUp();
        uitest::ensureApplication();
        MakerWebsite::setSiteRootForTesting(std::nullopt);
        root = std::make_shared<ViewController>();
        window = std::make_unique<Window>();
        window->resize(800, 600);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        sharescreens::install();
    }
    void TearDown() override {
        LibraryShareOptions::install({});
        while (root->presentedViewController()) {
            root->presentedViewController()->dismiss(false);
            mainQueue->advance(1);
        }
        MakerWebsite::resetSiteRootForTesting();
        BackupFixture::TearDown();
    }

    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
};

TEST_F(ShareOptionsWiringTest, ThePresetsShareEntryOffersTheOptionsAndSharesTheFile) {
    int completions = 0;
    LibraryShareOptions::showShareOptionsForSetlists({}, {preset("My Song")}, root.get(), nullptr,
                                                     QRect(10, 10, 40, 30), [&] { ++completions; });
    mainQueue->advance(1);
    auto options = uitest::topAlert(window.get());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title(), "My Song");
    // No website configured: only the file and "Cancel".
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Share as File", "Cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("Share as File", window.get()));
    mainQueue->advance(1);
    EXPECT_EQ(completions, 1);
    auto panel = std::dynamic_pointer_cast<HostingController>(root->presentedViewController());
    ASSERT_NE(panel, nullptr);
    auto* sheet = dynamic_cast<ShareSheetView*>(panel->rootView());
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->model().items().size(), 1u);
    ASSERT_TRUE(sheet->model().items()[0].file);
    EXPECT_EQ(sheet->model().items()[0].file->extension(), ".zef");
    sheet->cancel();
    mainQueue->advance(1);
}

// A share from a screen with no control to point at (the playlists library
// gives an empty rectangle) shows the panel in the middle of that screen; one
// from a control points at it.
TEST_F(ShareOptionsWiringTest, ThePanelPointsAtTheControlSharedFromOrSitsInTheMiddle) {
    const std::pair<QRect, ModalPresentationStyle> cases[] = {
        {QRect(), ModalPresentationStyle::FormSheet},
        {QRect(10, 10, 40, 30), ModalPresentationStyle::Popover},
    };
    for (const auto& [from, style] : cases) {
        LibraryShareOptions::showShareOptionsForSetlists({}, {preset("My Song")}, root.get(), nullptr, from,
                                                         [] {});
        mainQueue->advance(1);
        ASSERT_TRUE(uitest::tapAlertAction("Share as File", window.get()));
        mainQueue->advance(1);
        auto panel = std::dynamic_pointer_cast<HostingController>(root->presentedViewController());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->modalPresentationStyle(), style) << from.width();
        dynamic_cast<ShareSheetView*>(panel->rootView())->cancel();
        mainQueue->advance(1);
    }
}

}  // namespace
}  // namespace tickora
