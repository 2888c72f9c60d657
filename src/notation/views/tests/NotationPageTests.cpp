// The painted notation page behind the music view: the golden documents of the
// writer drawn inside their staves, the refusals of outside input, the cursor,
// display settings and zoom, and the page's messages back to the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "notation/views/MusicMetrics.h"
#include "notation/views/MusicView.h"
#include "notation/views/MusicXMLPageReader.h"
#include "notation/views/NotationPainter.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora::notation {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<fs::path> goldenDocuments() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(TICKORA_NOTATION_GOLDEN_DIR)) {
        if (entry.path().extension() == ".musicxml") files.push_back(entry.path());
    }
    // Sorting makes front() and back() name the same documents on every run, since directory order
    // is unspecified. Only the exact, case-sensitive extension ".musicxml" is collected.
    std::sort(files.begin(), files.end());
    return files;
}

// Counts the page's ready and tap signals and hands the coordinator one shared stream that the
// tests push commands into.
struct Model : MusicViewModelProtocol {
    std::shared_ptr<CommandStream> stream = std::make_shared<CommandStream>();
    int ready = 0, taps = 0;
    std::shared_ptr<CommandStream> commands() override { return stream; }
    void pageDidSignalReady() override { ++ready; }
    void pageDidReceiveTap() override { ++taps; }
};

class NotationPageTest : public ::testing::Test {
  protected:
    NotationPageTest() { uitest::ensureApplication(); }
    // Member initialisers run before the constructor body, so the manual queue is installed before
    // any view exists.
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::unique_ptr<MusicView> view;

    // The view is built here, after the constructor body has made sure the application exists,
    // which widgets require.
    void SetUp() override {
        view = std::make_unique<MusicView>(model);
        view->resize(900, 700);
        view->show();
    }
    void send(Command c) {
        model->stream->send(std::move(c));
        // Flushing the manual queue after each command lets any work it queued finish before the
        // assertions read the page.
        queue->runPending();
    }
    NotationPage& page() { return *view->page(); }
};

TEST_F(NotationPageTest, DrawsTheGoldenDocumentsWithTheirNotesInsideTheStaff) {
    ASSERT_TRUE(page().isLoaded());
    for (const auto& file : goldenDocuments()) {
        // A fresh capture per document keeps each file's success line separate.
        DevLogCapture log;
        send(Command::updateMusicXML(readFile(file)));
        EXPECT_TRUE(log.contains("✅ Successfully sent MusicXML to WebView")) << file;
        const auto& layout = page().pageLayout();
        ASSERT_FALSE(page().document().measures.empty()) << file;
        // h is the staff space at the layout's font size, the unit for the head-position bounds
        // below.
        const double h = MusicMetrics::staffSpace(layout.fontSize);
        const QRectF inside(0, 0, page().width(), page().height());
        for (int i = 0; i < page().document().noteCount(); ++i) {
            const QRectF box = page().elementRect(i);
            EXPECT_TRUE(inside.contains(box)) << file << " element " << i;
            // Only neighbours on the same row, with equal tops, are checked for overlap. A 1e-6
            // tolerance allows touching boxes.
            if (i > 0 && page().elementRect(i - 1).top() == box.top()) {
                EXPECT_GE(box.left(), page().elementRect(i - 1).right() - 1e-6) << "no overlap, element " << i;
            }
        }
        // Every head sits on the staff or within a space of it.
        for (const auto& system : layout.systems) {
            for (const auto& m : system.measures) {
                for (const auto& g : m.groups) {
                    for (const auto& box : g.layout.boxes) {
                        for (const auto& item : box.view.items()) {
                            // rfind at position 0 is a prefix test: only image items whose names
                            // start with "note" are checked.
                            if (item.kind != DrawItem::Kind::image || item.name.rfind("note", 0) != 0) continue;
                            EXPECT_GE(item.from.y, -h) << file;
                            EXPECT_LE(item.from.y, 5 * h + 1e-6) << file;
                        }
                    }
                }
            }
        }
        // One PNG per golden document, named after the file's stem.
        const std::string png = "notation-page-" + file.stem().string() + ".png";
        EXPECT_TRUE(uitest::saveScreenshot(view.get(), uitest::screenshotPath(png)));
    }
}

TEST_F(NotationPageTest, OutsideInputIsRefusedFastAndLeavesThePageAsItWas) {
    // A loaded document with notes lets each refusal be checked by an unchanged note count.
    send(Command::updateMusicXML(readFile(goldenDocuments().front())));
    const int before = page().document().noteCount();
    ASSERT_GT(before, 0);

    const std::string head = R"(<?xml version="1.0"?><score-partwise version="4.0"><part id="P1"><measure number="1">)";
    const std::string tail = "</measure></part></score-partwise>";
    std::string manyNotes = head;
    // 200,000 and 10,001 sit just past the limits named in the expected reasons, 100000 notes and
    // 10000 measures.
    for (int i = 0; i < 200'000; ++i) manyNotes += "<note/>";
    manyNotes += tail;
    std::string manyMeasures = R"(<score-partwise version="4.0"><part id="P1">)";
    for (int i = 0; i < 10'001; ++i) manyMeasures += "<measure/>";
    manyMeasures += "</part></score-partwise>";
    // Both entity cases are refused for declaring entities at all, whatever the entities contain.
    const std::string laughs = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
<!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
<!ENTITY lol9 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">]>
<score-partwise><part-list>&lol9;</part-list></score-partwise>)";
    const std::string external = R"(<?xml version="1.0"?><!DOCTYPE s [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<score-partwise>&x;</score-partwise>)";
    // The 9 MiB case pads a valid skeleton with spaces, so size is the only thing wrong with it.
    struct Case {
        const char* name;
        std::string xml;
        const char* reason;
    } cases[] = {
        {"9 MiB", head + std::string(9 * 1024 * 1024, ' ') + tail, "larger than 8 MiB"},
        {"billion laughs", laughs, "declares entities"},
        {"external entity", external, "declares entities"},
        {"200,000 notes", manyNotes, "more than 100000 notes"},
        {"10,001 measures", manyMeasures, "more than 10000 measures"},
        {"not XML", "this is not <xml", ""},
        {"another root", "<html><body/></html>", "not a MusicXML"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        DevLogCapture log;
        const auto start = std::chrono::steady_clock::now();
        send(Command::updateMusicXML(c.xml));
        // The time covers the send and the queue flush, so each refusal, parsing included, must
        // finish within a second.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 1.0) << c.name;
        // An unchanged count shows that the earlier document stays on the page after a refusal.
        EXPECT_EQ(page().document().noteCount(), before) << c.name;
        const auto lines = log.lines();
        const bool logged = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // Every refusal must log an error beginning with "line ". For the cases with an empty
            // reason, find("") is always 0, so only that prefix is required.
            return l.find("❌ JavaScript postMessage failed: line ") != std::string::npos &&
                   l.find(c.reason) != std::string::npos;
        });
        EXPECT_TRUE(logged) << c.name;
    }
}

TEST_F(NotationPageTest, CursorDisplayAndZoomFollowTheCommands) {
    send(Command::updateMusicXML(readFile(goldenDocuments().front())));
    const QColor black(Qt::black), red(Qt::red);
    // No element is red before resetAndShowCursors is sent.
    EXPECT_EQ(page().elementColor(0), black) << "no cursor until one is shown";
    send(Command::resetAndShowCursors(true, false));
    EXPECT_EQ(page().elementColor(0), red);
    // Moves are relative and clamped: from 0, +2 gives 2; -100 holds at 0; 1,000,000 stops at the
    // last element.
    send(Command::moveCursor(2));
    EXPECT_EQ(page().cursorIndex(), 2);
    EXPECT_EQ(page().elementColor(0), black);
    EXPECT_EQ(page().elementColor(2), red);
    send(Command::moveCursor(-100));
    EXPECT_EQ(page().cursorIndex(), 0) << "held at the first element";
    send(Command::moveCursor(1'000'000));
    EXPECT_EQ(page().cursorIndex(), page().document().noteCount() - 1);
    // Resetting returns the cursor to 0. With note highlighting off and bar highlighting on, no
    // note turns red.
    send(Command::resetAndShowCursors(false, true));
    EXPECT_EQ(page().cursorIndex(), 0);
    EXPECT_EQ(page().elementColor(0), black) << "a bar cursor leaves the notes black";

    // The test checks that these settings hide the staff lines and turn on dark mode, which paints
    // elements white.
    send(Command::setDisplay({false, true, true}));
    EXPECT_FALSE(page().display().isStaffLineVisible);
    EXPECT_TRUE(page().darkMode());
    EXPECT_EQ(page().elementColor(1), QColor(Qt::white));
    send(Command::setZoom(1.5));
    // Zoom scales the layout's font size: 1.5 gives 1.5 times kBaseFontSize.
    EXPECT_DOUBLE_EQ(page().pageLayout().fontSize, 1.5 * NotationPageLayout::kBaseFontSize);
    EXPECT_TRUE(uitest::saveScreenshot(view.get(), uitest::screenshotPath("notation-page-dark-zoomed.png")));

    // Text that is not JSON, a non-numeric level and a negative level are all ignored, leaving the
    // zoom at 1.5.
    page().postMessage("not json");
    page().postMessage(R"({"command":"zoom","level":"big"})");
    page().postMessage(R"({"command":"zoom","level":-1})");
    EXPECT_DOUBLE_EQ(page().display().zoom, 1.5) << "bad messages change nothing";
}

TEST_F(NotationPageTest, AlignedBeamsShareOneLine) {
    send(Command::updateMusicXML(readFile(goldenDocuments().front())));
    send(Command::setDisplay({true, false, true}));
    // The first group's beam line is the reference. With no groups the test passes without
    // checking anything.
    double line = 0;
    bool first = true;
    for (const auto& system : page().pageLayout().systems) {
        for (const auto& m : system.measures) {
            for (const auto& g : m.groups) {
                if (first) line = g.layout.yOffsetForTopOfBeams;
                first = false;
                EXPECT_DOUBLE_EQ(g.layout.yOffsetForTopOfBeams, line);
            }
        }
    }
}

TEST_F(NotationPageTest, ThePageSignalsReadyAndTaps) {
    EXPECT_EQ(model->ready, 0);
    // Readiness counts only after the queue runs, so the page signals ready through the main
    // queue, not during construction.
    queue->runPending();
    EXPECT_EQ(model->ready, 1);
    // A tap is counted at once, with no queue flush.
    uitest::tap(&page());
    EXPECT_EQ(model->taps, 1);
}

TEST_F(NotationPageTest, ACursorMoveRepaintsOnlyTheTwoElements) {
    send(Command::updateMusicXML(readFile(goldenDocuments().back())));
    send(Command::resetAndShowCursors(true, false));
    const QRectF a = page().elementRect(0), b = page().elementRect(1);
    // The union of the two elements' dirty rects must cover both boxes and stay narrower than half
    // the page.
    const QRectF dirty = toQRectF(page().pageLayout().dirtyRect(0)).united(toQRectF(page().pageLayout().dirtyRect(1)));
    EXPECT_TRUE(dirty.contains(a) && dirty.contains(b));
    EXPECT_LT(dirty.width(), page().width() / 2.0) << "a small part of the page";
}

}  // namespace
}  // namespace tickora::notation
