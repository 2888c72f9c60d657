// The quick-share QR screen on a real window: share mode with its blocks in
// order and a code that reads back, each share icon sharing only its own item,
// copying and saving with their alerts, the generator from typing to "Create
// another", registration with the coordinator's names, and screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QTemporaryDir>

#include "app/navigation/ScreenRegistry.h"
#include "app/shell/MakerWebsite.h"
#include "backup/views/ShareSheetView.h"
#include "exchange/QRCodeGenerator/testing/QRCodeReading.h"
#include "exchange/attachments/views/ImageSaver.h"
#include "exchange/share/views/QuickShareQRView.h"
#include "exchange/share/views/ShareManagerPresenter.h"
#include "exchange/share/views/SharingViewController.h"
#include "platform/DispatchQueue.h"
#include "platform/Pasteboard.h"
#include "platform/ui/ButtonTitle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// The link the QR code must carry. Each test reads it back out of the rendered image or the saved
// file.
const std::string kLink = "https://site.example/d/index.php?e=1&t=My%20Song&f=https://site.example/tickoraAppAdmin/u/x.zef";

class QuickShareQRViewTest : public ::testing::Test {
  protected:
    // Each test gets a real 600×900 key window with a plain root screen and a manual main queue.
    // The site root is fixed, and pictures are saved to a fresh temporary folder.
    void SetUp() override {
        uitest::ensureApplication();
        // Queued main-queue work runs only when advance(1) is called. That is why every tap or
        // dismissal is followed by one advance before its effects are checked.
        queue = ManualMainQueue::install();
        MakerWebsite::setSiteRootForTesting("https://site.example");
        ImageSaver::setPicturesFolderForTesting(pictures.path());
        root = std::make_shared<ViewController>();
        window = std::make_unique<Window>();
        window->resize(600, 900);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Dismisses only when a test showed the sheet and it is still up, then runs one turn so
        // the dismissal's queued work finishes before the overrides are reset.
        if (sheet && root->presentedViewController()) root->dismiss(false);
        queue->advance(1);
        ImageSaver::setPicturesFolderForTesting({});
        MakerWebsite::resetSiteRootForTesting();
    }
    // A dismiss closure is passed, so the screen comes back as a NavigationController whose top is
    // the hosting controller.
    void show(const std::string& encode, const std::string& shortURL, bool generate, const std::string& message,
              const std::string& title) {
        sheet = QuickShareQRInterface::makeQuickShareQRView([this] { root->dismiss(false); }, encode, shortURL,
                                                            generate, message, title);
        root->present(sheet, false);
        queue->advance(1);
        auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
        ASSERT_NE(navigation, nullptr);
        content = dynamic_cast<QuickShareQRHostingController*>(navigation->topViewController().get());
        ASSERT_NE(content, nullptr);
    }
    // Maps a widget to window coordinates, so parts with different parents can be compared for
    // containment and vertical order.
    QRect inWindow(QWidget* widget) const { return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()); }

    QTemporaryDir pictures;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> sheet;
    QuickShareQRHostingController* content = nullptr;
};

TEST_F(QuickShareQRViewTest, ShareModeShowsItsBlocksInOrderAndACodeThatReadsBack) {
    uitest::ApplicationLook look;
    // Share mode: a short link is given and allowGenerate is false.
    show(kLink, "https://s.example/q", false, "Download will be available for 30 days", "My Song");
    QuickShareQRView& view = *content->qrView();
    // With a short link present, the hosting controller has an empty title.
    EXPECT_EQ(content->title(), "") << "no title with a short link";
    EXPECT_FALSE(view.generatorSection()->isVisible());
    const QRect windowRect(QPoint(0, 0), window->size());
    QWidget* parts[] = {view.heading(), view.message(), view.shortLinkBlock(), view.codeBlock()};
    for (QWidget* part : parts) {
        ASSERT_TRUE(part->isVisible()) << part->objectName().toStdString();
        EXPECT_TRUE(windowRect.contains(inWindow(part))) << part->objectName().toStdString();
    }
    // Each part's bottom must not be below the next part's top. At i = 1 the heading is checked
    // against the message, then the message against the short-link block, then that block against
    // the code block.
    for (std::size_t i = 1; i < std::size(parts); ++i)
        EXPECT_LE(inWindow(parts[i - 1]).bottom(), inWindow(parts[i]).top()) << i;
    EXPECT_EQ(view.codeView()->size(), QSize(200, 200));
    // With a title the image is 1000×1080; without one, in the next test, it is 1000×1000. The
    // extra 80 rows are the caption.
    EXPECT_EQ(view.codeImage().size(), QSize(1000, 1080)) << "the title is the caption";
    EXPECT_EQ(test::readQRCodeBehindLogo(view.codeImage()), kLink);
    EXPECT_EQ(view.codeShareButton()->iconSize(), QSize(30, 30));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("quick_share_qr_share.png")));
}

TEST_F(QuickShareQRViewTest, EachShareIconSharesOnlyItsOwnItem) {
    show(kLink, "https://s.example/q", false, "", "");
    QuickShareQRView& view = *content->qrView();
    EXPECT_EQ(view.codeImage().size(), QSize(1000, 1000)) << "no title, no caption";

    ASSERT_TRUE(uitest::tap(view.shortLinkShareButton()));
    queue->advance(1);
    // The share panel comes from the screen's SharingViewController anchor, not from the window's
    // root.
    auto panel = content->sharing()->presentedViewController();
    ASSERT_NE(panel, nullptr);
    auto* sheetView = dynamic_cast<ShareSheetView*>(dynamic_cast<HostingController&>(*panel).rootView());
    ASSERT_NE(sheetView, nullptr);
    // Exactly one item: tapping the short link's icon shares only the link text.
    ASSERT_EQ(sheetView->model().items().size(), 1u);
    EXPECT_EQ(sheetView->model().items()[0].text, "https://s.example/q");
    sheetView->cancel();
    queue->advance(1);
    // Cancelling clears the model's isShare flag, and the anchor is left with nothing presented.
    EXPECT_FALSE(content->model().isShare.get());
    EXPECT_EQ(content->sharing()->presentedViewController(), nullptr);

    ASSERT_TRUE(uitest::tap(view.codeShareButton()));
    queue->advance(1);
    panel = content->sharing()->presentedViewController();
    ASSERT_NE(panel, nullptr);
    sheetView = dynamic_cast<ShareSheetView*>(dynamic_cast<HostingController&>(*panel).rootView());
    ASSERT_EQ(sheetView->model().items().size(), 1u);
    // The code's icon shares one file item, and the picture in that file decodes back to kLink.
    ASSERT_TRUE(sheetView->model().items()[0].file);
    EXPECT_EQ(test::readQRCodeBehindLogo(QImage(QString::fromStdString(sheetView->model().items()[0].file->string()))), kLink);
    sheetView->cancel();
    queue->advance(1);
}

TEST_F(QuickShareQRViewTest, CopyAndSaveWithTheirAlerts) {
    show(kLink, "https://s.example/q", false, "", "Song");
    // Copying puts the short link on the pasteboard and shows a "Copied" alert, which must be
    // dismissed before the next step.
    ASSERT_TRUE(uitest::tapControl(content->qrView()->shortLinkBlock(), "copyShortLinkButton"));
    queue->advance(1);
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "https://s.example/q");
    auto alert = uitest::topAlert(window.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "✅ Copied");
    uitest::tapAlertAction("Ok", window.get());
    queue->advance(1);

    ASSERT_TRUE(uitest::tapControl(content->qrView()->codeBlock(), "saveToPhotosButton"));
    queue->advance(1);
    alert = uitest::topAlert(window.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "✅ Saved");
    EXPECT_EQ(alert->message(), "QR Code was saved to your Pictures folder");
    uitest::tapAlertAction("Ok", window.get());
    queue->advance(1);
    // The temporary folder starts empty, so exactly one PNG means exactly one save.
    const QStringList saved = QDir(pictures.path()).entryList({"*.png"}, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(test::readQRCodeBehindLogo(QImage(pictures.filePath(saved.front()))), kLink);
}

TEST_F(QuickShareQRViewTest, GeneratorFromTypingToCreateAnother) {
    uitest::ApplicationLook look;
    // Generator mode: nothing to encode, no short link, and allowGenerate set.
    show("", "", true, "", "");
    QuickShareQRView& view = *content->qrView();
    EXPECT_EQ(content->title(), "QR Generator");
    EXPECT_TRUE(view.urlField()->isVisible());
    // Until something is typed, the generate button and the code block stay hidden.
    EXPECT_FALSE(view.generatorButton()->isVisible());
    EXPECT_FALSE(view.codeBlock()->isVisible());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("quick_share_qr_generator_empty.png")));

    view.urlField()->setFocus();
    view.urlField()->insert("https://my.example/songs/set.ZEF");
    queue->advance(1);
    ASSERT_TRUE(view.generatorButton()->isVisible());
    // Shown with its "&", not as a mnemonic that drops it and underlines the space.
    EXPECT_EQ(plainTitle(view.generatorButton()->text()), "Generate QR Code & Link");
    // A text with no mnemonic gives an empty key sequence.
    EXPECT_TRUE(QKeySequence::mnemonic(view.generatorButton()->text()).isEmpty());
    ASSERT_TRUE(uitest::tap(view.generatorButton()));
    queue->advance(1);
    // Built from the site root set in SetUp: e=0, f is the typed URL, and t and yt are empty.
    const std::string link = "https://site.example/d/?e=0&f=https://my.example/songs/set.ZEF&t=&yt=";
    EXPECT_EQ(content->model().url.get(), link);
    ASSERT_TRUE(view.codeBlock()->isVisible());
    EXPECT_FALSE(view.urlField()->isVisible());
    EXPECT_EQ(test::readQRCodeBehindLogo(view.codeImage()), link);
    // After generating, the URL field gives way to the code block, and the button becomes "Create
    // another" above the code.
    EXPECT_EQ(view.generatorButton()->text(), "Create another");
    EXPECT_LE(inWindow(view.generatorButton()).bottom(), inWindow(view.codeBlock()).top());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("quick_share_qr_generator.png")));

    // The picture full screen and back: the generated link stays.
    ASSERT_TRUE(uitest::tap(view.codeView()));
    queue->advance(1);
    // The full-screen picture is pushed on the screen's own navigation controller and is wider
    // than its kSide. Tapping it pops back to the same hosting controller with the URL unchanged.
    auto* navigation = content->navigationController();
    ASSERT_NE(navigation, nullptr);
    auto* large = dynamic_cast<TapForFullScreenView*>(
        dynamic_cast<HostingController&>(*navigation->topViewController()).rootView());
    ASSERT_NE(large, nullptr);
    EXPECT_GT(large->width(), TapForFullScreenView::kSide);
    ASSERT_TRUE(uitest::tap(large));
    queue->advance(1);
    EXPECT_EQ(navigation->topViewController().get(), content);
    EXPECT_EQ(content->model().url.get(), link);
    EXPECT_TRUE(view.codeBlock()->isVisible());

    // "Create another" brings back an empty URL field and hides the code block.
    ASSERT_TRUE(uitest::tap(view.generatorButton()));
    queue->advance(1);
    EXPECT_TRUE(view.urlField()->isVisible());
    EXPECT_EQ(view.urlField()->text(), "");
    EXPECT_FALSE(view.codeBlock()->isVisible());
}

TEST_F(QuickShareQRViewTest, RegisteredUnderTheCoordinatorsName) {
    // The registry is reset before and after the test, so no other test sees this registration.
    ScreenRegistry::resetForTesting();
    sharescreens::install();
    ScreenRequest request;
    request.parameters = {{"stringToEncode", Value(kLink)}, {"shortURL", Value(std::string())},
                          {"allowGenerate", Value(false)}, {"messageText", Value(std::string("m"))},
                          {"title", Value(std::string("T"))}};
    // Embedded (the menu page pushes it), it is the bare screen; presented, it has its own bar.
    auto embedded = ScreenRegistry::makeScreen(screens::kQuickShareQR, request);
    auto* bare = dynamic_cast<QuickShareQRHostingController*>(embedded.get());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->model().stringToEncode(), kLink);
    EXPECT_EQ(bare->model().title(), "T");
    // With an empty shortURL, the bare screen's title is "QR Generator" even though allowGenerate
    // is false.
    EXPECT_EQ(bare->title(), "QR Generator");
    // Setting a dismiss closure is what makes the registry return the presented form with its own
    // bar.
    request.dismiss = [] {};
    auto presented = ScreenRegistry::makeScreen(screens::kQuickShareQR, request);
    EXPECT_NE(dynamic_cast<NavigationController*>(presented.get()), nullptr);
    ScreenRegistry::resetForTesting();
}

// The closure counts how often it builds a screen. The test checks that an update with the flag
// clear never builds, that two updates with the flag set build once, and that clearing the flag
// dismisses nothing.
TEST(SharingViewControllerTest, PresentsOncePerUpdateWhileSetAndNeverBuildsWhileClear) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    auto root = std::make_shared<ViewController>();
    Window window;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    bool flag = false;
    int built = 0;
    auto sharing = std::make_shared<SharingViewController>(
        Binding<bool>([&] { return flag; }, [&](bool value) { flag = value; }), [&] {
            ++built;
            return std::make_shared<ViewController>();
        });
    // The anchor is added under the window's root before any update, so its presentation has a
    // window to appear in.
    root->addChildViewController(sharing);
    sharing->update();
    EXPECT_EQ(built, 0);
    flag = true;
    sharing->update();
    // The second update finds a screen already presented and returns without building.
    sharing->update();
    EXPECT_EQ(built, 1);
    EXPECT_NE(sharing->presentedViewController(), nullptr);
    flag = false;
    sharing->update();
    // One turn runs any queued work before the check that the screen is still up.
    queue->advance(1);
    EXPECT_NE(sharing->presentedViewController(), nullptr) << "clearing the flag dismisses nothing";
    sharing->dismiss(false);
    queue->advance(1);
}

}  // namespace
}  // namespace tickora
