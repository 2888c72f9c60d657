// A user's library, once round: two presets made as the library makes them, a
// playlist of both played through by itself (the engine rendering offline, the
// main queue on virtual time), a stretch of practice on one preset alone, the
// practice seen in the event list and a daily goal on that preset seen on the
// goals page; then the whole library written to a library file, deleted, and
// the file opened again. What comes back must be what went out: the presets
// with their settings and goal, the playlist with its items in order, and every
// practice event with its time, length, tempo and owner.
#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>

#include "LibraryFixture.h"
#include "backup/ZEFExporter.h"
#include "exchange/import/ImportQueue.h"
#include "exchange/import/ImportServices.h"
#include "exchange/import/ZEFImporter.h"
#include "library/manage/Deleter.h"
#include "library/manage/PresetHelpers.h"
#include "messaging/notifications/LocalNotificationManager.h"
#include "practice/goals/dashboard/GoalDashboardModel.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/LogViewModel.h"
#include "practice/log/tests/FakePracticeLogHost.h"
#include "store/SetlistSong.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

struct QuietGoalsPage : GoalDashboardPort {
    int reloads = 0;
    GoalDailySummary summary;
    std::vector<GoalPtr> editors;
    std::vector<std::string> offeredPresets;
    void reloadTable() override { ++reloads; }
    void deleteRow(const GoalIndexPath&) override {}
    void showDailySummary(const GoalDailySummary& s, bool) override { summary = s; }
    void pushPresetPlaylistPicker(std::vector<std::shared_ptr<Preset>> presets,
                                  std::vector<std::shared_ptr<Setlist>>) override {
        for (const auto& p : presets) offeredPresets.push_back(p->name());
        std::sort(offeredPresets.begin(), offeredPresets.end());
    }
    void popPresetPlaylistPicker(bool) override {}
    void pushGoalEditor(const GoalPtr& goal) override { editors.push_back(goal); }
    void popGoalEditor() override {}
    void pushGoalSorting() override {}
    void congratulate() override {}
    void flashRow(const GoalIndexPath&) override {}
    void showPracticeLogWithFilterType(int) override {}
};

// What identifies a practice event to the user: whose it is, where it was
// played, when, how long and how fast, and the creation date of the preset it
// belongs to (the identity that ties an imported event to its preset).
using EventKey = std::tuple<std::string, std::string, double, std::int32_t, std::int16_t, double>;

class LibraryRoundTripTest : public LibraryFixture {
  protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        GoalManager::resetSharedForTesting();
        DatabaseManager::resetSharedForTesting();
        LocalNotificationManager::sharedInstance().resetForTesting();
        ImportServices services;
        services.showAlert = [this](const ImportAlert& alert) { importAlerts.push_back(alert.title); };
        ImportServices::install(services);
        finishedImport = observe(kNC_importDidFinish, [this](const Notification&) { ++importsFinished; });
        ZEFExporter::setDeviceIdentifierProvider([] { return std::string("Round Trip-0001"); });
    }
    void TearDown() override {
        finishedImport = {};
        ZEFExporter::setDeviceIdentifierProvider({});
        ImportServices::install({});
        DatabaseManager::resetSharedForTesting();
        settle();
        GoalManager::resetSharedForTesting();
        LocalNotificationManager::sharedInstance().resetForTesting();
        LibraryFixture::TearDown();
    }

    // Runs the main queue and the workers until `done`: store jobs run on threads of their own.
    template <class Done>
    bool pumpUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            settle();
            if (mainQueue->runPending() == 0) std::this_thread::yield();
            if (std::chrono::steady_clock::now() > deadline) return false;
        }
        return true;
    }

    // "New Preset" in the library, then made a bar of four clicks at `tempo`.
    Preset::Ptr newPreset(const std::string& name, std::int16_t tempo) {
        Preset::Ptr made;
        PresetHelpers::createBasePresetWithName(name, nullptr, -1, std::nullopt, *view,
                                                [&](const Preset::Ptr& p) { made = p; });
        EXPECT_TRUE(made) << name;
        if (!made) return nullptr;
        made->setTempoValue(tempo);
        asClickBar(made);
        EXPECT_TRUE(view->save());
        return made;
    }

    // The playlist chosen in the playlist manager: loaded with its first item.
    void choosePlaylist(const Setlist::Ptr& playlist) {
        library->playlistLoading().didFinishLoadingSetlist(playlist);
        mainQueue->runPending();
    }

    std::vector<EventKey> eventKeys() {
        std::vector<EventKey> keys;
        for (const auto& e : events())
            keys.emplace_back(e->presetName(), e->setlistName(),
                              e->timeStamp().value_or(Date()).timeIntervalSinceReferenceDate,
                              e->secondsValue(), e->bpmValue(),
                              e->preset() ? e->preset()->dateCreated().value_or(Date()).timeIntervalSinceReferenceDate
                                          : -1.0);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::vector<std::string> itemNames(const Setlist::Ptr& playlist) {
        std::vector<std::string> names;
        for (const auto& item : playlist->setlistSongs())
            names.push_back(item->preset() ? item->preset()->name() : "(none)");
        return names;
    }

    // The goals page as the library opens it, once its first pass over the goals has landed.
    std::shared_ptr<GoalDashboardModel> openGoalsPage(QuietGoalsPage& page) {
        auto goals = std::make_shared<GoalDashboardModel>(GoalManager::shared(), page);
        afterGoalPass([&] {
            goals->viewDidLoad();
            goals->viewWillAppear();
        });
        return goals;
    }
    // Runs `action` and waits for the goal manager's pass that follows it.
    template <class Action>
    void afterGoalPass(Action action) {
        int passes = 0;
        auto counted = observe(kNC_AllGoalsDidCompleteProcessing, [&](const Notification&) { ++passes; });
        action();
        EXPECT_TRUE(pumpUntil([&] { return passes > 0; })) << "no pass over the goals";
        mainQueue->runPending();
    }
    static GoalPtr goalOwnedBy(Date owner) {
        for (const auto& g : GoalManager::shared().allGoals())
            if (g && g->ownerDateCreated == owner) return g;
        return nullptr;
    }

    // The practice log's list over the whole log: each row's owner line, sorted.
    std::vector<std::string> practiceLogRows() {
        auto& db = DatabaseManager::sharedInstance();
        db.defaultSetup();
        db.presetFilterType = 0;
        db.minBPM = 1;
        db.maxBPM = 999;
        db.filterStartDate = Date::distantPast();
        db.filterEndDate = Date::now().addingTimeInterval(60);
        db.resetFilterPredicates();
        FakePracticeLogHost host;
        LogViewModel list(db, &host);
        list.viewDidLoad();
        for (int i = 0; i < 5; ++i) mainQueue->advance(0.02);
        std::vector<std::string> rows;
        for (int s = 0; s < list.numberOfSections(); ++s)
            for (int r = 0; r < list.numberOfRowsInSection(s); ++r) rows.push_back(list.detailLine({s, r}));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::vector<std::string> importAlerts;
    int importsFinished = 0;
    ScopedObserver finishedImport;
};

TEST_F(LibraryRoundTripTest, PlayedPracticedExportedDeletedAndImportedTheLibraryComesBackWhole) {
    // ---------------------------------------------------------------- make, collect, play
    auto scales = newPreset("Scales", 120);
    auto etude = newPreset("Etude", 90);
    ASSERT_TRUE(scales && etude);
    const Date scalesDate = scales->dateCreated().value();
    const Date etudeDate = etude->dateCreated().value();

    auto gig = Setlist::createSetlistWithName("Gig", *view);
    SetlistSong::createNewSetlistSongFor(gig, scales, -1);
    SetlistSong::createNewSetlistSongFor(gig, etude, -1);
    gig->setAutoAdvanceValue(true);
    gig->setAutoAdvanceContinuePlayingValue(true);
    gig->setAutoAdvanceLoopingEnabledValue(false);
    ASSERT_TRUE(view->save());
    const Date gigDate = gig->dateCreated().value();
    ASSERT_EQ(itemNames(gig), (std::vector<std::string>{"Scales", "Etude"}));

    // The playlist plays its two bars (2 s and 2.67 s) and stops by itself.
    choosePlaylist(gig);
    library->controls().toggleStartStop();
    const auto played = clickOnsets(playFor(6.0));
    EXPECT_EQ(played.size(), 8u);
    EXPECT_FALSE(TKState::isPlaying());

    // Then the preset alone: its one bar (2 s), after which it stops by itself.
    app().loadPreset(scales);
    mainQueue->runPending();
    transport().toggleStartStop();
    EXPECT_EQ(clickOnsets(playFor(3.0)).size(), 4u);
    EXPECT_FALSE(TKState::isPlaying());
    ASSERT_TRUE(view->save());

    const std::vector<EventKey> logged = eventKeys();
    ASSERT_EQ(logged.size(), 3u);
    std::vector<std::pair<std::string, std::string>> owners;
    for (const auto& k : logged) owners.emplace_back(std::get<0>(k), std::get<1>(k));
    EXPECT_EQ(owners, (std::vector<std::pair<std::string, std::string>>{
                          {"Etude", "Gig"}, {"Scales", ""}, {"Scales", "Gig"}}));

    // ---------------------------------------------------------------- the practice log's list
    const std::vector<std::string> rows{"Etude / Gig", "Scales", "Scales / Gig"};
    EXPECT_EQ(practiceLogRows(), rows);

    // ---------------------------------------------------------------- a goal on the preset
    {
        QuietGoalsPage page;
        auto goals = openGoalsPage(page);
        goals->addGoal();
        EXPECT_EQ(page.offeredPresets, (std::vector<std::string>{"Etude", "Scales"}));
        goals->presetPlaylistPickerDidSelectPresetWithDateCreated(scalesDate);
        ASSERT_EQ(page.editors.size(), 1u);
        auto edited = std::make_shared<Goal>(*page.editors[0]);
        edited->openGoalPeriod = 1;
        edited->minsPerOpenGoalPeriod = 1;
        edited->calculateActivityForNextMonth();
        afterGoalPass([&] { goals->goalSettingDidFinish(edited); });
        GoalPtr shown = goalOwnedBy(scalesDate);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->ownerName, "Scales");
        // Only the stretch on the preset itself counts: the playlist's items are copies of their own.
        EXPECT_EQ(shown->timeLoggedToday, 2);
        EXPECT_EQ(shown->goalTimeToday, 60);
        EXPECT_NE(page.summary.text.find("of 1m"), std::string::npos) << page.summary.text;
        ASSERT_TRUE(view->save());
    }
    const std::optional<std::string> scalesGoal = scales->goalJSONString();
    ASSERT_TRUE(scalesGoal.has_value());

    // ---------------------------------------------------------------- write the library file
    std::optional<ZEFExport> written;
    ZEFExporter::zipWithPersistentContainerWithPracticeEvents(true, true, true, Date::distantPast(),
                                                              Date::distantFuture(),
                                                              [&](const ZEFExport& r) { written = r; });
    ASSERT_TRUE(pumpUntil([&] { return written.has_value(); }));
    ASSERT_FALSE(written->error.has_value()) << written->error->localizedDescription;
    ASSERT_EQ(written->files.size(), 1u);
    EXPECT_GE(written->playlistCount, 1);  // with the library's own default playlist
    EXPECT_EQ(written->practiceEventCount, 3);
    const std::filesystem::path file = dir->path() / "Library.zef";
    std::filesystem::copy_file(written->files[0], file);

    // ---------------------------------------------------------------- delete everything
    int deletions = 0;
    Deleter::create()->deletePlaylistsWithIDs({gig->objectID()}, false, false,
                                              [&](const std::string&) { ++deletions; });
    ASSERT_TRUE(pumpUntil([&] { return deletions == 1; }));
    Deleter::create()->deletePresetsWithIDs({scales->objectID(), etude->objectID()}, false, false,
                                            [&](const std::string&) { ++deletions; });
    ASSERT_TRUE(pumpUntil([&] { return deletions == 2; }));
    scales.reset();
    etude.reset();
    gig.reset();
    view->reset();
    EXPECT_FALSE(Preset::getPresetCreatedOnDate(scalesDate, *view));
    EXPECT_FALSE(Preset::getPresetCreatedOnDate(etudeDate, *view));
    EXPECT_FALSE(Setlist::getSetlistCreatedOnDate(gigDate, *view));
    EXPECT_TRUE(eventKeys().empty());
    EXPECT_TRUE(practiceLogRows().empty());
    {
        QuietGoalsPage page;
        auto goals = openGoalsPage(page);
        EXPECT_FALSE(goalOwnedBy(scalesDate)) << "the deleted preset's goal is still on the goals page";
    }

    // ---------------------------------------------------------------- open the file again
    ImportQueue::shared().handleOpenFileURL("file://" + file.string(), true);
    ASSERT_TRUE(pumpUntil([&] { return importsFinished == 1; })) << "the import never finished";
    settle();
    EXPECT_TRUE(std::filesystem::exists(file)) << "the user's file stays where it was";
    EXPECT_EQ(importAlerts, std::vector<std::string>{kImportCompleteTitle});

    view->reset();
    auto scalesBack = Preset::getPresetCreatedOnDate(scalesDate, *view);
    auto etudeBack = Preset::getPresetCreatedOnDate(etudeDate, *view);
    ASSERT_TRUE(scalesBack && etudeBack);
    EXPECT_EQ(scalesBack->name(), "Scales");
    EXPECT_EQ(scalesBack->tempoValue(), 120);
    EXPECT_EQ(etudeBack->name(), "Etude");
    EXPECT_EQ(etudeBack->tempoValue(), 90);
    EXPECT_EQ(scalesBack->goalJSONString(), scalesGoal);
    EXPECT_EQ(scalesBack->met0()->rateList(), Value(Array{Value(4)}));

    auto gigBack = Setlist::getSetlistCreatedOnDate(gigDate, *view);
    ASSERT_TRUE(gigBack);
    EXPECT_EQ(gigBack->name(), "Gig");
    EXPECT_EQ(itemNames(gigBack), (std::vector<std::string>{"Scales", "Etude"}));
    EXPECT_TRUE(gigBack->autoAdvanceValue());
    EXPECT_TRUE(gigBack->autoAdvanceContinuePlayingValue());
    std::vector<std::int64_t> itemTempos;
    for (const auto& item : gigBack->setlistSongs()) itemTempos.push_back(item->preset()->tempoValue());
    EXPECT_EQ(itemTempos, (std::vector<std::int64_t>{120, 90}));

    // Each item still finds the library preset it was made from (the file keeps no
    // link: an item finds its master again by name).
    std::vector<std::shared_ptr<Preset>> originals;
    for (const auto& item : gigBack->setlistSongs()) originals.push_back(item->masterPreset());
    EXPECT_EQ(originals, (std::vector<std::shared_ptr<Preset>>{scalesBack, etudeBack}));

    EXPECT_EQ(eventKeys(), logged);
    EXPECT_EQ(practiceLogRows(), rows);
    {
        QuietGoalsPage page;
        auto goals = openGoalsPage(page);
        GoalPtr shown = goalOwnedBy(scalesDate);
        ASSERT_TRUE(shown) << "the imported preset's goal is not on the goals page";
        EXPECT_EQ(shown->timeLoggedToday, 2);
        EXPECT_EQ(shown->goalTimeToday, 60);
    }

    // The imported playlist plays through as the one that went out.
    choosePlaylist(gigBack);
    library->controls().toggleStartStop();
    EXPECT_EQ(clickOnsets(playFor(6.0)), played);
    EXPECT_FALSE(TKState::isPlaying());
}

}  // namespace
