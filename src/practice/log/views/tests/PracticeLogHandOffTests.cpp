// The screens the practice log hands off to: the event editor, the duration and
// date-range pickers and the PDF report with its viewer; with a screenshot of
// each page.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>

#include <sys/stat.h>

#include "PracticeLogViewsFixture.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "platform/ui/SafeHtmlPdfRenderer.h"
#include "practice/log/PracticeLogReport.h"
#include "practice/log/views/DateRangePicker.h"
#include "practice/log/views/PracticeDurationFilterPickerView.h"
#include "practice/log/views/PracticeEventEditTableViewController.h"
#include "practice/log/views/PracticeLogReportViewer.h"
#include "ui/TKStyledCustomViews/TimePickerMinsAndSeconds.h"

namespace tickora::testing {
namespace {

// The report's file as the backup subsystem's converter writes it: rendered
// without loading anything and stored readable by the user only.
Result<std::filesystem::path> writeReport(const std::string& html, const std::string& fileName) {
    auto pdf = SafeHtmlPdfRenderer::pdfFromHtml(html);
    // Errors from the renderer or from the write are passed through unchanged. The path is
    // returned only after the write succeeds.
    if (!pdf) return pdf.error();
    const auto path = Paths::temporary() / (fileName + ".pdf");
    if (auto written = AtomicFile::write(path, pdf.value(), 0600); !written) return written.error();
    return path;
}

// The listener counts the editor's finish and cancel callbacks. Deletion callbacks are ignored.
struct Listener : PracticeEventEditTableViewControllerDelegate {
    int finished = 0, cancelled = 0;
    void PracticeEventEditTableViewControllerDidFinish() override { ++finished; }
    void PracticeEventEditTableViewControllerDidCancel() override { ++cancelled; }
    void PracticeEventEditTableViewControllerDidFinishDeletingEvent(
        const std::shared_ptr<PracticeEvent>&) override {}
};

class PracticeLogHandOffTest : public PracticeLogViewsFixture {
  protected:
    void SetUp() override {
        PracticeLogViewsFixture::SetUp();
        // Every test starts with a saved "Groove" preset at 96 bpm in an 800×700 window.
        groove = preset("Groove");
        groove->setTempoValue(96);
        save();
        makeWindow(800, 700);
    }
    void TearDown() override {
        // Tests install their own PracticeLogServices, so they are reset before the base fixture
        // tears down.
        PracticeLogServices::resetForTesting();
        PracticeLogViewsFixture::TearDown();
    }
    void show(std::shared_ptr<ViewController> screen) {
        // Full-screen presentation makes the page fill the window, so rect checks against the
        // window apply.
        screen->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        host->present(std::move(screen), false);
        settle();
    }
    Preset::Ptr groove;
};

TEST_F(PracticeLogHandOffTest, TheEditorKeepsATempoTypedWhenDoneIsPressedWithTheKeyboardOpen) {
    auto listener = std::make_shared<Listener>();
    auto editor = std::make_shared<PracticeEventEditTableViewController>();
    editor->model().delegate = listener;
    // A null event with a preset opens the editor in add mode. It takes the name and tempo from
    // the preset and uses a 60-second default duration.
    ASSERT_TRUE(editor->configureWithPracticeEvent(nullptr, groove));
    show(editor);
    EXPECT_EQ(editor->title(), "Add Practice Event");
    EXPECT_EQ(editor->practiceEventName()->text(), "Groove");
    EXPECT_EQ(editor->tempoEntry()->text(), "96");
    ASSERT_TRUE(editor->timePicker());
    EXPECT_EQ(editor->timePicker()->countDownDuration(), 60);
    // Each row inside the window, none over another.
    const std::vector<QWidget*> rows{editor->practiceEventName(), editor->startDatePicker(),
                                     editor->timePicker()->view(), editor->tempoEntry(),
                                     editor->deleteButton()};
    // This checks every pair once (j > i). Each row is inside the window and no two rows overlap.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(window->rect().contains(inWindow(rows[i]))) << i;
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE(inWindow(rows[i]).intersects(inWindow(rows[j]))) << i << " overlaps " << j;
    }
    EXPECT_GE(editor->timePicker()->view()->height(), 150);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-event-editor.png")));

    // "2500", "Apply" → 2000.
    editor->tempoEntry()->setFocus();
    QTest::keyClicks(editor->tempoEntry(), "2500");
    // The number-pad toolbar must be up for the Apply control to be found. Apply writes the
    // clamped value both to the field and to the local event.
    ASSERT_TRUE(editor->numberPadToolbar()->isVisible());
    ASSERT_TRUE(uitest::tapControl(editor->view(), "Apply"));
    EXPECT_EQ(editor->tempoEntry()->text(), "2000");
    EXPECT_EQ(editor->model().localPracticeEvent()->bpmValue(), 2000);

    // Typed and straight to Done: the typed tempo is kept.
    editor->tempoEntry()->setFocus();
    // Selecting all first makes the typed 132 replace the 2000 instead of appending to it. Done is
    // pressed while the field still has focus.
    editor->tempoEntry()->selectAll();
    QTest::keyClicks(editor->tempoEntry(), "132");
    editor->donePressed();
    EXPECT_EQ(editor->model().localPracticeEvent()->bpmValue(), 132);
    EXPECT_EQ(listener->finished, 1);
    // Changing the tempo leaves the 60-second default duration untouched.
    EXPECT_EQ(editor->model().localPracticeEvent()->secondsValue(), 60);
}

TEST_F(PracticeLogHandOffTest, TheDurationPageOpensAtItsSecondsAndReportsTheWheelsOnEveryExit) {
    std::vector<std::pair<std::int64_t, std::int64_t>> results;
    int dismissed = 0;
    // 5430 s is split as 1 h (3600) + 30 min (1800) + 30 s. Kind 1 is the initial filter type. The
    // completion receives (seconds, kind).
    auto page = PracticeDurationFilterPickerViewInterface::makeViewWithInitialDuration(
        5430, 1, "", [&] { ++dismissed; },
        [&](std::int64_t s, std::int64_t k) {
            results.push_back({s, k});
        });
    auto& model = page->viewModel();
    EXPECT_EQ(model.hours(), 1);
    EXPECT_EQ(model.minutes(), 30);
    EXPECT_EQ(model.seconds(), 30);
    show(page);
    auto* view = static_cast<PracticeDurationFilterPickerView*>(page->rootView());
    EXPECT_TRUE(view->wheels()->isVisible());
    EXPECT_FALSE(inWindow(view->kindPicker()).intersects(inWindow(view->wheels())));
    EXPECT_TRUE(window->rect().contains(inWindow(view->wheels())));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-duration-filter.png")));
    // "All Durations" hides the wheels; their total still goes back.
    model.filterType.set(LogLengthFilter::allDurations);
    settle();
    EXPECT_FALSE(view->wheels()->isVisible());
    // done() fires the dismiss callback once. The result is checked only after the host dismisses
    // the page and settles.
    model.done();
    EXPECT_EQ(dismissed, 1);
    host->dismiss(false);
    settle();
    ASSERT_EQ(results.size(), 1u);
    // The wheels' 5430 s still comes back, with kind 0 after the switch to All Durations.
    EXPECT_EQ(results[0], (std::pair<std::int64_t, std::int64_t>{5430, 0}));
    // "Clear" then close: nothing, with the kind as it stands.
    model.clear();
    model.sendCompletion();
    EXPECT_EQ(results.back(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
}

TEST_F(PracticeLogHandOffTest, TheDateRangePickerHandsBackItsDatesOnDoneOnly) {
    std::vector<std::pair<Date, Date>> chosen;
    int dismissed = 0;
    // The start is deliberately later than the end. The picker does not swap or reject them.
    const Date start = at("2024-03-01 10:00:00"),
               end = at("2024-02-10 12:00:00");  // later start: handed back as is
    auto page = DateRangePickerInterface().makeDateRangePickerWithStartDate(
        start, end, [&] { ++dismissed; },
        [&](Date s, Date e) {
            chosen.push_back({s, e});
        });
    page->setPreferredContentSize(QSize(400, 250));
    show(page);
    auto* picker = static_cast<DateRangePicker*>(page->rootView());
    EXPECT_FALSE(inWindow(picker->startPicker()).intersects(inWindow(picker->endPicker())));
    EXPECT_TRUE(window->rect().contains(inWindow(picker->endPicker())));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-date-range.png")));
    // Cancel dismisses without handing anything back. Each Done hands back the pair and dismisses
    // again.
    picker->cancel();
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(dismissed, 1);
    picker->done();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(start, end));
    EXPECT_EQ(dismissed, 2);
    // Only the day changes. The new start keeps the original start's 10:00 time.
    picker->startPicker()->setDate(QDate(2024, 1, 5));
    picker->done();
    EXPECT_EQ(chosen[1].first, at("2024-01-05 10:00:00"));
}

TEST_F(PracticeLogHandOffTest, AReportIsForOnePresetOnlyWhenOneIsSelected) {
    auto other = preset("Other");
    save();
    setUpFilter(6);
    // Under filter type 6, one submitted preset counts as single and two do not. Types 1, 2 and 7
    // count as single even with two presets, and type 0 does not.
    GoalManager::shared().submittedPresetsToFilterOn = std::vector<Preset::Ptr>{groove};
    db().resetFilterPredicates();
    EXPECT_TRUE(PracticeLogReport::forSinglePreset(db(), *view));
    GoalManager::shared().submittedPresetsToFilterOn = std::vector<Preset::Ptr>{groove, other};
    db().resetFilterPredicates();
    EXPECT_FALSE(PracticeLogReport::forSinglePreset(db(), *view));
    for (std::int32_t type : {1, 2, 7}) {
        db().presetFilterType = type;
        EXPECT_TRUE(PracticeLogReport::forSinglePreset(db(), *view)) << type;
    }
    db().presetFilterType = 0;
    EXPECT_FALSE(PracticeLogReport::forSinglePreset(db(), *view));
}

// A preset's name from a library file is text, never markup: the report shows it
// as written, fetches nothing, and the file is the user's alone.
TEST_F(PracticeLogHandOffTest, TheReportPrintsMarkupInNamesAsTextAndKeepsThePdfPrivate) {
    auto hostile = preset("<img src=\"file:///etc/passwd\">");
    log(hostile, at("2024-03-19 10:00:00"), 300, 120);
    save();
    setUpFilter(6);
    GoalManager::shared().submittedPresetsToFilterOn = std::vector<Preset::Ptr>{hostile};
    db().resetFilterPredicates();
    db().updateFilteredPresetString();
    // Main-queue work queued by the filter update runs before the report is made.
    mainQueue->runPending();
    PracticeLogServices services;
    bool single = false;
    std::size_t rows = 0;
    // The stub records whether the report was flagged single-preset and how many rows it got. It
    // returns the preset-filter attribute unescaped inside a paragraph, so the raw markup reaches
    // the renderer.
    services.htmlForEvents = [&](const std::vector<PracticeLogReportEvent>& events,
                                 const Dictionary& attributes, bool, bool, bool forSinglePreset, bool) {
        single = forSinglePreset;
        rows = events.size();
        return "<html><body><p>" + *attributes.at("presetFilter").asString() + "</p></body></html>";
    };
    // The real renderer and the 0600 write are exercised through writeReport.
    services.pdfFromHtml = &writeReport;
    PracticeLogServices::install(services);

    std::optional<std::filesystem::path> written;
    ASSERT_TRUE(
        PracticeLogReport::make(db(), "All Durations", false, false,
                                [&](std::optional<std::filesystem::path> path, std::optional<Error> error) {
                                    EXPECT_FALSE(error.has_value());
                                    written = path;
                                }));
    // make() reports through its callback after the work is done, so the test pumps until the path
    // arrives.
    ASSERT_TRUE(pumpUntil([&] { return written.has_value(); }));
    EXPECT_TRUE(single);
    EXPECT_EQ(rows, 1u);
    EXPECT_EQ(written->filename(), "practiceLog.pdf");
    EXPECT_EQ(written->parent_path(), Paths::temporary());
    struct stat info {};
    ASSERT_EQ(::stat(written->c_str(), &info), 0);
    // Masking with 0777 compares only the permission bits, ignoring the file-type bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(written->string())), QPdfDocument::Error::None);
    // The page's extracted text contains the markup literally, so it was drawn as text.
    EXPECT_TRUE(document.getAllText(0).text().contains("<img src=\"file:///etc/passwd\">"));

    // The renderer itself asks for no file named in raw markup either.
    ASSERT_TRUE(
        SafeHtmlPdfRenderer::pdfFromHtml("<img src=\"file:///etc/passwd\"><link rel=stylesheet href=x.css>"));
    // At least one resource request from the img or link tag was refused.
    EXPECT_GE(SafeHtmlPdfRenderer::refusedResourceCount(), 1);

    // The viewer opens the file from its first page and its close button tells the owner.
    int closed = 0;
    auto viewer = std::make_shared<PracticeLogReportViewer>(*written, [&] { ++closed; });
    show(viewer);
    EXPECT_EQ(viewer->pageCount(), 1);
    // The view draws its pages on a thread of its own: wait for the page's text to show.
    const auto pageHasInk = [&] {
        const QImage shot = viewer->pagesView()->pagesArea()->grab().toImage();
        for (int y = 0; y < shot.height() / 3; y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                if (qGray(shot.pixel(x, y)) < 80) return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(pageHasInk, 5000));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-report.png")));
    // Tapping close must call the owner's callback exactly once.
    ASSERT_TRUE(uitest::tap(viewer->closeButton()));
    EXPECT_EQ(closed, 1);
}

TEST_F(PracticeLogHandOffTest, NoReportWithoutTheWriterAndTheRenderer) {
    setUpFilter(0);
    // With filter 0 and no services installed, make() returns false, so the empty callback is
    // never called.
    EXPECT_FALSE(PracticeLogReport::make(db(), "", false, false, {}));
    PracticeLogServices services;
    services.pdfFromHtml = &writeReport;
    PracticeLogServices::install(services);
    // With only the PDF writer set and no HTML builder, reports still cannot be made.
    EXPECT_FALSE(PracticeLogServices::installed().canMakeReport());
}

}  // namespace
}  // namespace tickora::testing
