// The archive row over a real store: the year on offer and its choices, the
// whole-days range of a year's backup, archiving with its report, and showing
// archived events only when there are some.
#include <gtest/gtest.h>

#include "practice/log/ArchiveRowModel.h"
#include "practice/log/PracticeLogServices.h"
#include "practice/log/tests/FakePracticeLogHost.h"
#include "practice/log/tests/PracticeLogFixture.h"
#include "store/CoreDataManager.h"

namespace tickora::testing {
namespace {

// Records everything the archive row model asks of its port, so tests can assert on alerts,
// offered choices, progress titles, hidden-progress count, help pages and shared files.
struct RecordingArchivePort : ArchiveRowPort {
    std::vector<std::pair<std::string, std::string>> alerts;
    std::string choicesTitle;
    std::vector<Choice> choices;
    std::vector<std::string> progress;
    std::filesystem::path shared;
    std::string sharedTitle;
    std::vector<std::string> helpPages;
    int progressHidden = 0;
    void showAlert(const std::string& title, const std::string& description) override {
        alerts.emplace_back(title, description);
    }
    // Keeps only the latest choices offered; the subtitle is ignored.
    void showChoices(const std::string& title, const std::string&, std::vector<Choice> offered) override {
        choicesTitle = title;
        choices = std::move(offered);
    }
    void showProgress(const std::string& title) override { progress.push_back(title); }
    void hideProgress() override { ++progressHidden; }
    void openHelpPage(const std::string& key) override { helpPages.push_back(key); }
    ArchiveAlertPresenter alertPresenter() override { return {}; }
    void shareFile(const std::filesystem::path& file, const std::string& title) override {
        shared = file;
        sharedTitle = title;
    }
    std::vector<std::string> choiceTitles() const {
        std::vector<std::string> titles;
        for (const auto& c : choices) titles.push_back(c.title);
        return titles;
    }
    // Runs the action of every offered choice with this title and a set action; an unknown title
    // does nothing.
    void choose(const std::string& title) {
        for (const auto& c : choices)
            if (c.title == title && c.action) c.action();
    }
};

class ArchiveRowModelTest : public PracticeLogFixture {
  protected:
    void SetUp() override {
        PracticeLogFixture::SetUp();
        // Each test starts with filter type 0, kFilterEverything in the filter enum.
        setUpFilter(0);
        model = std::make_unique<ArchiveRowModel>(db(), &host);
        model->setPort(&port);
    }
    void TearDown() override {
        // The model goes first, since it was built over the fixture's db() and this test's host.
        model.reset();
        // Clears any exporter a test installed, so it cannot leak into the next test.
        PracticeLogServices::resetForTesting();
        PracticeLogFixture::TearDown();
    }
    // Saves one daily-journal entry in May 2018 and one archive entry in June 2018, neither of
    // them on an ordinary preset.
    void journalAndArchiveOnly() {
        auto entry = PracticeEvent::getDailyPracticeLogEventForDate(at("2018-05-01 12:00:00"), *view);
        entry->setPreset(AppData::data().dailyLogPreset());
        auto archived = PracticeEvent::getArchivePracticeLogEventForDate(at("2018-06-01 12:00:00"), *view);
        archived->setPreset(Preset::getOrCreateArchivePresetInMoc(*view));
        save();
    }
    void installBackup() {
        PracticeLogServices services;
        // The fake records the requested range and answers at once with a fixed path, writing no
        // file.
        services.backupPracticeEvents = [this](Date from, Date to, auto completion) {
            backupRange = {from, to};
            completion(std::filesystem::path("/backups/2019.zef"));
        };
        // Install replaces the whole record, so only the backup service is set here.
        PracticeLogServices::install(services);
    }

    FakePracticeLogHost host;
    RecordingArchivePort port;
    std::unique_ptr<ArchiveRowModel> model;
    std::pair<Date, Date> backupRange;
};

// With only journal and archive events there is no ordinary year, so the model shows one alert and
// offers no choices.
TEST_F(ArchiveRowModelTest, OnlyJournalAndArchiveEventsLeaveNothingToArchive) {
    journalAndArchiveOnly();
    model->archiveEvents();
    ASSERT_EQ(port.alerts.size(), 1u);
    EXPECT_EQ(port.alerts[0].first, "Nothing to Archive");
    EXPECT_TRUE(port.choices.empty());
}

// Ordinary events in 2019 and 2020 sit beside the 2018 journal and archive entries; the year
// offered is 2019, the oldest ordinary one, and Backup appears because an exporter is installed.
TEST_F(ArchiveRowModelTest, TheOldestOrdinaryYearIsOfferedWithBackupAndArchive) {
    journalAndArchiveOnly();
    auto p = preset("Scales");
    log(p, at("2019-03-04 10:00:00"), 600, 90);
    log(p, at("2020-01-02 10:00:00"), 300, 90);
    save();
    installBackup();
    model->archiveEvents();
    EXPECT_EQ(port.choicesTitle, "Archive Events for 2019");
    EXPECT_EQ(port.choiceTitles(),
              (std::vector<std::string>{"Read This First", "Backup 2019", "Archive 2019", "Cancel"}));

    port.choose("Backup 2019");
    // The share step is expected only after the main queue's pending work has run.
    mainQueue->runPending();
    EXPECT_EQ(port.progress, (std::vector<std::string>{"Creating 2019 Backup File..."}));
    EXPECT_EQ(port.sharedTitle, "Practice Events for 2019");
    // The backup covers whole days: from the first instant of 2019 to at least its last second,
    // but before 2020 begins.
    EXPECT_EQ(backupRange.first, at("2019-01-01 00:00:00"));
    EXPECT_GE(backupRange.second, at("2019-12-31 23:59:59"));
    EXPECT_LT(backupRange.second, at("2020-01-01 00:00:00"));

    port.choose("Archive 2019");
    // Archiving finishes asynchronously, so the test pumps until an alert arrives.
    ASSERT_TRUE(pumpUntil([&] { return !port.alerts.empty(); }));
    // "1 days" because 2019 has one ordinary event, on March 4.
    EXPECT_EQ(port.alerts.back(),
              (std::pair<std::string, std::string>{"Archive Complete", "1 days archived for 2019"}));
    // After archiving, the filter's minimum tempo is expected to read -1.
    EXPECT_EQ(db().minBPM, -1);
    // The store's job ends on its worker just after handing over the answer.
    EXPECT_TRUE(pumpUntil([] { return CoreDataManager::sharedManager().isSafeToUpdate(); })) << "the bulk mark ended";
    // Clearing the choices shows that the 2020 offer comes from the new call.
    port.choices.clear();
    model->archiveEvents();
    EXPECT_EQ(port.choicesTitle, "Archive Events for 2020");
}

// Without installBackup the services are empty, so the Backup choice is left out.
TEST_F(ArchiveRowModelTest, WithoutAnExporterNoBackupIsOffered) {
    log(preset("Scales"), at("2019-03-04 10:00:00"), 600, 90);
    save();
    model->archiveEvents();
    EXPECT_EQ(port.choiceTitles(), (std::vector<std::string>{"Read This First", "Archive 2019", "Cancel"}));
}

// Before any archive event exists, the request only alerts and leaves the detail text alone. Once
// an archive entry is saved, it switches to type 9, kFilterArchive, and tells the host that the
// filter changed.
TEST_F(ArchiveRowModelTest, ArchivedEventsAreShownOnlyWhenThereAreSome) {
    model->filterOnArchive();
    ASSERT_EQ(port.alerts.size(), 1u);
    EXPECT_EQ(port.alerts[0],
              (std::pair<std::string, std::string>{"Nothing to show", "You haven't archived any events"}));
    EXPECT_FALSE(db().detailFilterText.has_value() && *db().detailFilterText == "Filter:\nArchived Events");
    journalAndArchiveOnly();
    model->filterOnArchive();
    EXPECT_EQ(db().detailFilterText, std::optional<std::string>("Filter:\nArchived Events"));
    EXPECT_EQ(db().presetFilterType, 9);
    EXPECT_EQ(host.calls.back(), "filterSettingsChanged");
}

}  // namespace
}  // namespace tickora::testing
