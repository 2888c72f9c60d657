// The diagnostics page's rules: reports replace the console, the log is cleared
// only when confirmed, copies reach the pasteboard, and repairs finish on the
// main queue with their fixed texts.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "app/shell/AppDetails.h"
#include "app/shell/LogFile.h"
#include "settings/diagnostics/DiagnosticsModel.h"
#include "settings/diagnostics/DiagnosticsServices.h"
#include "platform/Pasteboard.h"
#include "settings/tests/SettingsTestFixture.h"

namespace tickora {
namespace {

using namespace diagnostics;

class DiagnosticsModelTest : public settingstest::SettingsFixture {
  protected:
    // Tear-down resets the installed diagnostics services and the device token before the base
    // fixture's own clean-up. Without this, a service installed by one test would still answer in
    // the next.
    void TearDown() override {
        DiagnosticsServices::resetForTesting();
        AppDetails::setDeviceToken("");
        SettingsFixture::TearDown();
    }
    // Each test gets a fresh model built from the text "Linux x86_64". The texts expected below
    // are what it reads while no diagnostics services are installed.
    DiagnosticsModel model{"Linux x86_64"};
};

TEST_F(DiagnosticsModelTest, DeviceFactsAndMidiReport) {
    // With no services installed and nothing counted, the page shows these placeholder texts and
    // hides the archive-presets section.
    EXPECT_EQ(model.speakerInfo(), "Audio o/p: Unknown");
    EXPECT_EQ(model.deviceTokenText(), "Device Token: ");
    EXPECT_EQ(model.songLookupCountText(), "Song BPM Lookup Count: 0");
    EXPECT_FALSE(model.showsArchivePresetsSection());

    // With no pedal-note service the report is an empty list. After a service returning 60 and 62
    // is installed, the same call overwrites logText with "[60, 62]", so repeated reports never
    // pile up.
    model.midiNumbersForPorts();
    EXPECT_EQ(model.logText.get(), "Midi ports: []");
    DiagnosticsServices services;
    services.midiControlPedalNoteNumbers = [] { return std::vector<std::int64_t>{60, 62}; };
    DiagnosticsServices::install(services);
    model.midiNumbersForPorts();
    EXPECT_EQ(model.logText.get(), "Midi ports: [60, 62]");  // replaced, not appended
}

TEST_F(DiagnosticsModelTest, ClearingTheLogNeedsConfirmation) {
    LogFile::write("first entry");
    // The system log is read into logText, so the entry written just before must appear in what
    // the page shows.
    model.viewSystemLog();
    const std::string shown = model.logText.get();
    ASSERT_NE(shown.find("first entry"), std::string::npos);

    // Asking to clear only raises the confirmation flag. Cancelling lowers it again and leaves
    // both the shown text and the log file as they were.
    model.clearSystemLog();
    EXPECT_TRUE(model.showDeleteConfirmationAlert.get());
    model.cancelClearSystemLog();
    EXPECT_FALSE(model.showDeleteConfirmationAlert.get());
    EXPECT_EQ(model.logText.get(), shown);
    EXPECT_NE(LogFile::getContents().find("first entry"), std::string::npos);

    model.clearSystemLog();
    // Only the confirm step empties logText and removes the entry from the log file itself.
    model.confirmClearSystemLog();
    EXPECT_EQ(model.logText.get(), "");
    EXPECT_EQ(LogFile::getContents().find("first entry"), std::string::npos);
}

TEST_F(DiagnosticsModelTest, CopiesReachThePasteboardAndSayCopied) {
    model.copyDeviceToken();
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "");
    ASSERT_TRUE(model.alert.get());
    EXPECT_EQ(model.alert.get()->title, "Copied");
    EXPECT_EQ(model.alert.get()->message, "Successfully copied to the clipboard");

    // logText is assigned directly, so the copy takes whatever the page holds at that moment,
    // including text the user typed, and does not read the log again.
    model.logText = std::string("typed by the user");
    model.copyLogText();
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "typed by the user");
}

TEST_F(DiagnosticsModelTest, RepairsEndingOnAnotherThreadFinishOnTheMainQueue) {
    std::thread worker;
    DiagnosticsServices services;
    // The fake repair hands its completion to a new thread, so the completion runs off the test
    // thread. The test joins that thread before it checks anything.
    services.resetPracticeEventSectionTitles = [&](std::function<void()> completion) {
        worker = std::thread(std::move(completion));
    };
    DiagnosticsServices::install(services);
    model.fixPracticeEvents();
    EXPECT_EQ(model.processingMessage.get(), std::optional<std::string>("Fixing Practice Events"));
    worker.join();
    // The worker has finished, yet the processing text is still set, because the model only
    // changes once the fixture's queue runs the work. runPending then clears it and raises the
    // fixed "Done" alert.
    EXPECT_TRUE(model.processingMessage.get());  // nothing changes off the main queue
    queue->runPending();
    EXPECT_FALSE(model.processingMessage.get());
    ASSERT_TRUE(model.alert.get());
    EXPECT_EQ(model.alert.get()->title, "Done");
    EXPECT_EQ(model.alert.get()->message, "Check the Practice Log to see if the issue is fixed.");
}

TEST_F(DiagnosticsModelTest, MergeShowsAndLogsTheReportThenTheSectionGoes) {
    std::size_t duplicates = 2;
    DiagnosticsServices services;
    // The count reads the local variable, and the merge sets that variable to 0, so whether the
    // section shows is asked of the service on each call rather than kept from before.
    services.nonSystemArchivePresetCount = [&] { return duplicates; };
    services.mergeDuplicateArchivePresets = [&] {
        duplicates = 0;
        return std::string("Merged 3 events\nMerged 1 events\n");
    };
    DiagnosticsServices::install(services);
    EXPECT_TRUE(model.showsArchivePresetsSection());
    model.mergeDuplicateArchivePresets();
    // The merge result arrives through the queue. The alert carries the service's report
    // unchanged, and the same report is appended to the log file.
    queue->runPending();
    EXPECT_EQ(model.alert.get()->message, "Merged 3 events\nMerged 1 events\n");
    EXPECT_NE(LogFile::getContents().find("Merged 3 events"), std::string::npos);
    EXPECT_FALSE(model.showsArchivePresetsSection());

    // With the count now 0, the page reports "No duplicates found", even though the installed
    // merge would still return its report text.
    model.mergeDuplicateArchivePresets();
    queue->runPending();
    EXPECT_EQ(model.alert.get()->message, "No duplicates found");
}

// A repair that ends after its page closed lands nowhere: not in the closed
// page, and not in a new page that took the closed one's place in memory (the
// late completion must not write through a stale pointer).
TEST_F(DiagnosticsModelTest, AClosedPageIgnoresALateRepair) {
    std::function<void()> late;
    DiagnosticsServices services;
    services.resetPracticeEventSectionTitles = [&](std::function<void()> completion) {
        late = std::move(completion);
    };
    DiagnosticsServices::install(services);
    // The page lives in an optional so that reset followed by emplace reuses the same storage.
    // That is the case where a completion still holding the old page's address would reach the new
    // page.
    std::optional<DiagnosticsModel> page;
    page.emplace("x");
    page->fixPracticeEvents();
    ASSERT_TRUE(late);
    page.reset();
    page.emplace("x");  // the same storage
    late();
    // The late completion still posts exactly one task. Running that task must leave the new page
    // with neither an alert nor a processing text.
    EXPECT_EQ(queue->runPending(), 1u);
    EXPECT_FALSE(page->alert.get().has_value());
    EXPECT_FALSE(page->processingMessage.get().has_value());

    // The open page's own repair does finish there.
    page->fixPracticeEvents();
    EXPECT_EQ(page->processingMessage.get(), std::string(kFixingPracticeEvents));
    // late now holds the completion captured by the open page's own fixPracticeEvents call, so
    // this run must finish on that page with the fixed texts.
    late();
    queue->runPending();
    ASSERT_TRUE(page->alert.get().has_value());
    EXPECT_EQ(page->alert.get()->message, kPracticeEventsFixed);
    EXPECT_FALSE(page->processingMessage.get().has_value());
}

}  // namespace
}  // namespace tickora
