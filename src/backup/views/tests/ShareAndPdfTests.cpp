// The share panel (what it offers, what each choice does, how it reports) and
// the HTML-to-PDF converter (the page size, a file name that stays one name,
// and markup that names a file without the file being read).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QPdfDocument>
#include <QPointer>

#include <filesystem>
#include <fstream>

#include "backup/views/HtmlPdfConverter.h"
#include "backup/views/ShareSheetView.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/log/PracticeLogServices.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory as the program's data root and a manual main queue,
// so work posted to the main thread runs only when the test calls runPending. The share panel's
// environment is replaced with recorders, so saving, copying and opening a link never reach the
// desktop.
class ShareAndPdfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        ShareSheetView::Environment env;
        // Answers at once with saveTo as it stands when the panel asks, so a test sets saveTo
        // before it taps a save choice.
        env.chooseSaveLocation = [this](QWidget*, const fs::path&,
                                        ShareSheetView::Environment::SaveLocationAnswer answer) {
            answer(saveTo);
        };
        env.copyText = [this](const std::string& text) { copied.push_back(text); };
        // Records the link and returns true, so the mail choice sees its link as opened.
        env.openURL = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        ShareSheetView::setEnvironment(env);
    }
    // The window goes first and the queue runs once after it, so work posted while closing still
    // finds the fixture's environment and data root. Only then are the environment, the practice
    // log services and the root put back.
    void TearDown() override {
        window.reset();
        queue->runPending();
        ShareSheetView::setEnvironment({});
        PracticeLogServices::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Titles keep the model's order, so a comparison checks the order as well as which choices are
    // offered.
    static std::vector<std::string> titles(const SharePanelModel& model) {
        std::vector<std::string> out;
        for (const auto& option : model.options()) out.push_back(option.title);
        return out;
    }
    // Runs the workers and the main queue until `done`.
    bool pumpUntil(const std::function<bool()>& done) {
        // Each of up to 200 rounds drains the global queue and then runs the main queue, in that
        // order. A job that posts its result back to the main queue is therefore delivered in the
        // same round. The final done() counts a result that arrives in the last round.
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        for (int i = 0; i < 200 && !done(); ++i) {
            global.drain();
            queue->runPending();
        }
        return done();
    }

    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<Window> window;
    std::optional<fs::path> saveTo;
    std::vector<std::string> copied;
    std::vector<std::string> opened;
};

// One file gives one unnamed save, and a second file makes each save name its own file. Text adds
// E-mail, with or without a subject. Copy is offered only with the clipboard allowed, and it comes
// ahead of E-mail.
TEST_F(ShareAndPdfTest, ThePanelOffersASaveForEachFileTheClipboardOnlyWhereAllowedAndMailForTexts) {
    const fs::path file = dir.path() / "a.zef";
    struct Case {
        std::vector<ShareItem> items;
        std::optional<std::string> subject;
        bool allowPasteBoard;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{ShareItem::fileItem(file)}, std::nullopt, false, {"Save a Copy…"}},
        {{ShareItem::fileItem(file), ShareItem::textItem("body")},
         "Practice",
         false,
         {"Save a Copy…", "E-mail…"}},
        {{ShareItem::textItem("body")}, std::nullopt, true, {"Copy", "E-mail…"}},
        {{ShareItem::fileItem(file), ShareItem::fileItem(dir.path() / "b.zef")},
         std::nullopt,
         false,
         {"Save \"a.zef\"…", "Save \"b.zef\"…"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(SharePanelModel(c.items, c.subject, c.allowPasteBoard)), c.expected);
    // Without the clipboard, the copy activity is the last excluded type. With it allowed, the
    // list has nine entries.
    EXPECT_EQ(SharePanelModel::excludedActivityTypes(false).back(),
              SharePanelModel::kActivityCopyToPasteboard);
    EXPECT_EQ(SharePanelModel::excludedActivityTypes(true).size(), 9u);
}

// The export's message after its files becomes the body of a mail with the subject.
TEST_F(ShareAndPdfTest, EachChoiceDoesItsThingClosesThePanelAndReportsTheActivity) {
    // The file needs content, because the save choice is judged by its copy existing.
    const fs::path file = dir.path() / "backup.zef";
    std::ofstream(file) << "zef";
    auto root = std::make_shared<HostingController>(new QWidget());
    window = std::make_unique<Window>();
    window->resize(480, 480);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // Runs the work posted when the window shows, so presenting starts from a settled window.
    queue->runPending();

    std::vector<std::pair<std::optional<std::string>, bool>> reports;
    // Records only the activity and whether it completed; the error argument is ignored.
    const auto callback = [&](const std::optional<std::string>& activity, bool completed,
                              const std::optional<Error>&) {
        reports.push_back({activity, completed});
    };
    // Presents the file and the text, and checks that nothing shows before the main queue runs. It
    // then runs the queue and the event loop and looks for the panel in the topmost presented
    // controller, giving nullptr if there is none.
    const auto open = [&](bool allowPasteBoard) -> ShareSheetView* {
        ShareController::present(
            {ShareItem::fileItem(file), ShareItem::textItem("This message contains:\n\n* 2 Presets")},
            root.get(), "Tickora Backup", root->view(), std::nullopt, nullptr, allowPasteBoard, callback);
        EXPECT_EQ(uitest::topPresented(window.get()), nullptr) << "presented on a later turn only";
        queue->runPending();
        QApplication::processEvents();
        auto presented = uitest::topPresented(window.get());
        return presented ? presented->view()->findChild<ShareSheetView*>("ShareSheetView") : nullptr;
    };

    ShareSheetView* panel = open(true);
    ASSERT_NE(panel, nullptr);
    // With the clipboard allowed, the panel shows three option buttons; Copy puts only the text
    // item on the clipboard, not the file.
    EXPECT_EQ(panel->optionButtons().size(), 3u);
    const std::string path = uitest::screenshotPath("share_panel.png");
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), path));
    ASSERT_TRUE(uitest::tapControl(panel, "Copy"));
    queue->runPending();
    EXPECT_EQ(copied, std::vector<std::string>{"This message contains:\n\n* 2 Presets"});

    panel = open(false);
    // E-mail opens one link. Its subject is the title passed to present and its body is the text
    // item, both percent-escaped.
    ASSERT_TRUE(uitest::tapControl(panel, "E-mail…"));
    queue->runPending();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "mailto:?subject=Tickora%20Backup&body=This%20message%20contains%3A%0A%0A%2A%202%20Presets");

    // Set before the tap, so the stubbed location answer saves to this path.
    saveTo = dir.path() / "Desktop copy.zef";
    panel = open(false);
    ASSERT_TRUE(uitest::tapControl(panel, "Save a Copy…"));
    queue->runPending();
    EXPECT_TRUE(fs::exists(*saveTo));

    panel = open(false);
    // Cancel dismisses the panel, and no presented controller is left.
    ASSERT_TRUE(uitest::tapControl(panel, "Cancel"));
    queue->runPending();
    EXPECT_EQ(uitest::topPresented(window.get()), nullptr);

    // Reports come one per choice in tap order. Cancel reports no activity and completed as false.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0],
              std::make_pair(std::optional<std::string>(SharePanelModel::kActivityCopyToPasteboard), true));
    EXPECT_EQ(reports[1], std::make_pair(std::optional<std::string>(SharePanelModel::kActivityMail), true));
    EXPECT_EQ(reports[2],
              std::make_pair(std::optional<std::string>(SharePanelModel::kActivitySaveToFiles), true));
    EXPECT_EQ(reports[3], std::make_pair(std::optional<std::string>(), false));
}

// "Save a Copy…" on the desktop opens a file dialog over the window. The panel
// can be closed while the dialog is open (its sheet dismissed from elsewhere):
// the dialog's later answer finds no panel, nothing is saved or reported, and
// the program goes on.
TEST_F(ShareAndPdfTest, ThePanelClosedWhileItsSaveDialogIsOpenLeavesTheAnswerNothingToFinish) {
    const fs::path file = dir.path() / "backup.zef";
    std::ofstream(file) << "zef";
    // An empty environment leaves the panel its real file dialog, which the test finds on the
    // window by object name.
    ShareSheetView::setEnvironment({});  // the desktop's own file dialog
    auto root = std::make_shared<HostingController>(new QWidget());
    window = std::make_unique<Window>();
    window->resize(480, 480);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    int reports = 0;
    ShareController::present(
        {ShareItem::fileItem(file)}, root.get(), "Tickora Backup", root->view(), std::nullopt, nullptr, false,
        [&](const std::optional<std::string>&, bool, const std::optional<Error>&) { ++reports; });
    queue->runPending();
    QApplication::processEvents();
    auto sheet = uitest::topPresented(window.get());
    ASSERT_NE(sheet, nullptr);
    auto* panel = sheet->view()->findChild<ShareSheetView*>("ShareSheetView");
    ASSERT_NE(panel, nullptr);
    // QPointer turns null once the panel is deleted, so the test can see the panel go without
    // holding a dangling pointer.
    QPointer<ShareSheetView> watched = panel;

    ASSERT_TRUE(uitest::tapControl(panel, SharePanelModel::kSaveACopy));
    QApplication::processEvents();
    QPointer<QFileDialog> dialog = window->findChild<QFileDialog*>("saveFileDialog");
    ASSERT_FALSE(dialog.isNull()) << "the dialog is open";
    // The test drops its own reference as well, then runs the queue and the event loop so the
    // sheet and its panel are actually destroyed.
    sheet->dismiss(false);
    sheet.reset();
    queue->runPending();
    QApplication::processEvents();
    EXPECT_TRUE(watched.isNull()) << "the panel went while its dialog was open";

    ASSERT_FALSE(dialog.isNull()) << "the dialog belongs to the window, not the panel";
    // The answer a name typed and saved gives (accept() itself would ask
    // through a message box of its own here, which a test cannot answer).
    emit dialog->fileSelected(QString::fromStdString((dir.path() / "copy.zef").string()));
    // Deleted through the event loop, so the dialog outlives the slot that handled its answer.
    dialog->deleteLater();
    queue->runPending();
    QApplication::processEvents();
    // The answer came after the panel was gone, so there is no report, no copy and no presented
    // controller left.
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "copy.zef"));
    EXPECT_EQ(uitest::topPresented(window.get()), nullptr);
}

TEST_F(ShareAndPdfTest, PracticeLogBecomesAPdfOfTheGivenPageSizeInTheTemporaryFolder) {
    std::optional<std::string> written;
    std::optional<Error> failure;
    bool called = false;
    HtmlPdfConverter converter;
    converter.convertHtmlPdf("<h1>Practice</h1><table><tr><td>Scales</td><td>5m</td></tr></table>",
                             "practiceLog",
                             [&](const std::optional<std::string>& path, const std::optional<Error>& error) {
                                 called = true;
                                 written = path;
                                 failure = error;
                             });
    // Conversion finishes on workers and answers on the main queue, so the test pumps both until
    // the callback has run.
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    ASSERT_FALSE(failure.has_value()) << failure->localizedDescription;
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(fs::path(*written), Paths::temporary() / "practiceLog.pdf");
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(*written)), QPdfDocument::Error::None);
    ASSERT_GE(document.pageCount(), 1);
    // The first page's size in points is checked within 0.01 of each side.
    EXPECT_NEAR(document.pagePointSize(0).width(), 595.22, 0.01);
    EXPECT_NEAR(document.pagePointSize(0).height(), 841.85, 0.01);
    // Finding the table cell as text shows the markup was laid out as text in the PDF.
    EXPECT_TRUE(document.getAllText(0).text().contains("Scales"));
}

TEST_F(ShareAndPdfTest, TheHtmlIsSavedAndOfferedInTheSharePanel) {
    auto root = std::make_shared<HostingController>(new QWidget());
    window = std::make_unique<Window>();
    window->resize(480, 480);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    queue->runPending();
    HtmlPdfConverter().saveHtmlAndPresentShareSheet("<p>Practice</p>", "practiceLog", root.get());
    const fs::path html = Paths::temporary() / "practiceLog.html";
    // The file is read before the queue runs, so the HTML must be written within the call itself.
    // Only the panel waits for the queue.
    std::ifstream in(html);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<p>Practice</p>");
    queue->runPending();
    QApplication::processEvents();
    auto presented = uitest::topPresented(window.get());
    ASSERT_NE(presented, nullptr);
    auto* panel = presented->view()->findChild<ShareSheetView*>("ShareSheetView");
    ASSERT_NE(panel, nullptr);
    // The panel offers the saved HTML file itself as its only item.
    ASSERT_EQ(panel->model().items().size(), 1u);
    EXPECT_EQ(panel->model().items()[0].file, html);
    saveTo = dir.path() / "kept.html";
    ASSERT_TRUE(uitest::tapControl(panel, "Save a Copy…"));
    queue->runPending();
    EXPECT_TRUE(fs::exists(*saveTo));
}

// A name is one file name: "/" and ":" make no folder and reach no other one.
TEST_F(ShareAndPdfTest, AFileNameStaysOneNameInTheTemporaryFolder) {
    // "/" and ":" are dropped and dots are kept, so "../../etc/x" becomes "....etcx". A name that
    // is empty, or holds nothing but separators, falls back to "document".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"practiceLog", "practiceLog.pdf"},
        {"reports/2024", "reports2024.pdf"},
        {"../../etc/x", "....etcx.pdf"},
        {"a:b", "ab.pdf"},
        {"", "document.pdf"},
        {"/", "document.pdf"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(HtmlPdfConverter::destinationFor(name, ".pdf"), Paths::temporary() / expected) << name;
    bool called = false;
    // End to end, the slash-bearing name yields one flat file and no "reports" folder.
    HtmlPdfConverter().convertHtmlPdf(
        "<p>x</p>", "reports/2024",
        [&](const std::optional<std::string>&, const std::optional<Error>&) { called = true; });
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_TRUE(fs::exists(Paths::temporary() / "reports2024.pdf"));
    EXPECT_FALSE(fs::exists(Paths::temporary() / "reports"));
}

// Markup that names a file renders without the file being read.
TEST_F(ShareAndPdfTest, AnImageNamedByTheMarkupIsNeverRead) {
    const fs::path image = dir.path() / "secret.png";
    QImage pixel(8, 8, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    ASSERT_TRUE(pixel.save(QString::fromStdString(image.string())));
    // The markup names the red image by a file URL and also names a system file, and each load
    // should be refused.
    const std::string html = "<p>before</p><img src=\"file://" + image.string() +
                             "\"><img src=\"file:///etc/passwd\"><p>after</p>";
    auto pdf = SafeHtmlPdfRenderer::pdfFromHtml(html, HtmlPdfConverter::pageSettings());
    ASSERT_TRUE(pdf.ok());
    EXPECT_GE(SafeHtmlPdfRenderer::refusedResourceCount(), 2);
    // The page shows the text and nothing of the red picture.
    const fs::path file = dir.path() / "markup.pdf";
    // The bytes are written out so QPdfDocument can load them from disk.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf->data()), static_cast<std::streamsize>(pdf->size()));
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(file.string())), QPdfDocument::Error::None);
    EXPECT_TRUE(document.getAllText(0).text().contains("after"));
    // The first page is rendered small, and pixels with strong red and little green or blue are
    // counted. Zero such pixels means the image was never drawn.
    const QImage page = document.render(0, QSize(298, 421));
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
        }
    EXPECT_EQ(red, 0);

    // The practice log's report renders through the same pages once installed.
    PracticeLogServices::resetForTesting();
    HtmlPdfConverter::installPracticeLogRenderer();
    const auto services = PracticeLogServices::installed();
    ASSERT_TRUE(services.pdfFromHtml);
    const auto report = services.pdfFromHtml("<p>report</p>", "practiceLog");
    ASSERT_TRUE(report.ok()) << report.error().localizedDescription;
    EXPECT_EQ(report.value(), Paths::temporary() / "practiceLog.pdf");
    // Only the owner's read and write bits may be set on the report file.
    EXPECT_EQ(std::filesystem::status(report.value()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace tickora
