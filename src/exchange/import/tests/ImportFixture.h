// A fresh store with fake import services, builders for library-file records,
// and a driver that runs an import to its end: store jobs on the worker pool,
// the main queue by hand with virtual time.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "StoreFixture.h"
#include "exchange/import/ImportServices.h"
#include "exchange/import/ZEFImporter.h"
#include "main/state/AppData.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "platform/objectstore/SqliteStore.h"
#include "store/Metronome.h"
#include "store/PlaylistServices.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora::testing {

// Gives each import test a fresh store whose import services are swapped for recorders. A test
// runs an import with run() and then reads what the import would have shown the user from the
// fixture's fields: progress texts, alerts, opened pages, loaded presets and playlists, and demo
// marks.
class ImportFixture : public StoreFixture {
  protected:
    void SetUp() override {
        // The store fixture goes first so that the shared manager's view context exists before it
        // is taken below.
        StoreFixture::SetUp();
        UserDefaults::resetForTesting();
        PlaylistServices::resetForTesting();
        view = CoreDataManager::sharedManager().viewContext();
        // Fails the save of the job whose block starts logging `failJob`.
        DevLog::setSink([this](const std::string& line) {
            {
                // Store jobs log from worker threads, so lines is only touched under the mutex.
                std::lock_guard lock(mutex);
                lines.push_back(line);
            }
            // When a line announces the block named by failJob, armed is set. armed is atomic
            // because whichever thread logs may set it while the save hook reads it.
            if (!failJob.empty() && line == "performing block " + failJob) armed = true;
            changed.notify_all();
        });
        SqliteStore::setSaveFailureHookForTesting([this](std::size_t rows) {
            // Returning true makes the current save fail. Example: with failJob set and
            // failAfterRows = 300, a save with 299 rows reported goes on, and the one that reports
            // 300 fails.
            if (!armed || rows < failAfterRows) return false;
            // The failure fires once: armed and failJob are cleared, so a later job of the same
            // name saves normally.
            armed = false;
            failJob.clear();
            return true;
        });
        ImportServices services;
        services.showProgress = [this](const std::string& text, float fraction) {
            progress.push_back({text, fraction});
            // Only showProgress raises hudShown, and only dismissProgress lowers it. Updates leave
            // it alone, so hudShown tells whether the last show was followed by a dismiss.
            hudShown = true;
        };
        services.updateProgress = [this](const std::string& text, float fraction) {
            progress.push_back({text, fraction});
        };
        services.dismissProgress = [this] { hudShown = false; };
        services.showAlert = [this](const ImportAlert& alert) { alerts.push_back(alert); };
        services.openPageWithTag = [this](TickoraPage page, const std::string& tag) {
            openedPages.push_back({page, tag});
        };
        services.loadPresetWithCreatedDate = [this](Date date) { loadedPresets.push_back(date); };
        services.loadPlaylistWithCreatedDate = [this](Date date) { loadedPlaylists.push_back(date); };
        services.markThatLatestDemoWasImported = [this] { ++demoMarks; };
        // install replaces the services for the whole process. TearDown installs an empty set so
        // that later code calls no lambda holding this destroyed fixture.
        ImportServices::install(services);
        // finished counts kNC_importDidFinish notifications. run() and runImports() wait on it.
        finishedObserver = observe(kNC_importDidFinish, [this](const Notification&) { ++finished; });
    }
    void TearDown() override {
        // Each hook set up in SetUp is removed here before the store fixture tears down the store.
        finishedObserver = {};
        ImportServices::install({});
        SqliteStore::setSaveFailureHookForTesting({});
        view.reset();
        StoreFixture::TearDown();
        PlaylistServices::resetForTesting();
        UserDefaults::resetForTesting();
    }

    static Date since1970(double seconds) { return Date::fromTimeIntervalSince1970(seconds); }

    // A stored-looking preset in the view context with its two rhythm lines.
    Preset::Ptr preset(const std::string& name, double seconds) {
        // The preset is made in the view context and not saved: callers either save() it or, as
        // presetRecord does, discard it. Only the first of its two metronomes gets 4/4 defaults.
        auto p = Preset::newInstanceInManagedObjectContext(*view);
        p->setDateCreated(since1970(seconds));
        p->setDateModified(since1970(seconds));
        p->setName(name);
        for (int i = 0; i < 2; ++i)
            p->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*view));
        p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        return p;
    }
    // The record of a preset as a library file holds it; nothing is left in the store.
    Value presetRecord(const std::string& name, double seconds, std::int64_t tempo = 120, bool withGoal = false) {
        auto p = preset(name, seconds);
        p->setTempoValue(static_cast<std::int16_t>(tempo));
        if (withGoal) p->setGoalJSONString(std::string(R"({"type":1})"));
        // The archive dictionary is copied into a Value before view->reset() drops the unsaved
        // preset. The record outlives its object, and the store stays as it was.
        Value record(*p->getArchiveDictForExport());
        view->reset();
        return record;
    }
    static Value eventRecord(double presetSeconds, double timeStampSeconds, std::int64_t seconds = 60) {
        // An event names its preset only by that preset's creation date, so a preset dated
        // presetSeconds must exist for the event to attach.
        return Value(Dictionary{
            {kArchivePracticeEventPresetDate, Value(since1970(presetSeconds))},
            {kArchivePracticeEvent, Value(Dictionary{{"timeStamp", Value(since1970(timeStampSeconds))},
                                                     {"seconds", Value(seconds)}})}});
    }
    // `count` events spread over presets dated base, base + 1, ... (`presets` of them).
    static Array eventRecords(std::size_t count, double presetBase, std::size_t presets) {
        Array records;
        // Example: count 5, presetBase 82000, presets 4 sends the events to presets 82000, 82001,
        // 82002, 82003, 82000. Their time stamps run 1e9 to 1e9+4, so every stamp is distinct.
        for (std::size_t i = 0; i < count; ++i)
            records.push_back(eventRecord(presetBase + static_cast<double>(i % presets),
                                          1e9 + static_cast<double>(i)));
        return records;
    }
    void save() { ASSERT_TRUE(view->save().ok()); }

    // Runs the import until kNC_importDidFinish, then lets the after-work settle.
    void run(const std::shared_ptr<ZEFImporter>& importer) {
        // The count is taken before starting, so a fixture that already ran imports waits for
        // exactly one more.
        const int before = finished;
        importer->startImport();
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        // Each round drains the worker pool, then runs the main-queue jobs the workers posted. The
        // 500-round cap turns an import that never finishes into a failed assertion instead of a
        // hang.
        for (int i = 0; i < 500 && finished == before; ++i) {
            global.drain();
            mainQueue->runPending();
        }
        ASSERT_EQ(finished, before + 1) << "the import never finished";
        settle();
    }
    std::shared_ptr<ZEFImporter> importerFor(TKDataSourceOrDestination source, std::uint64_t action = 1) {
        auto importer = ZEFImporter::create();
        importer->importSource = source;
        importer->importAction = action;
        return importer;
    }

    std::size_t count(const FetchRequest& request) { return *view->countForFetchRequest(request); }
    std::vector<std::string> jobsPerformed(const std::string& prefix) {
        std::vector<std::string> out;
        // Keeps the job name and strips "performing block ". The names come in log order, so a
        // test can check which store jobs ran and in what sequence.
        for (const auto& line : linesStartingWith("performing block " + prefix))
            out.push_back(line.substr(std::string("performing block ").size()));
        return out;
    }
    std::vector<std::string> buttonTitles(const ImportAlert& alert) {
        std::vector<std::string> out;
        for (const auto& b : alert.buttons) out.push_back(b.title);
        return out;
    }
    std::vector<std::string> lastImportPresetNames() {
        std::vector<std::string> names;
        if (auto tag = Tag::getTagWithPredicate(Predicate::equals("tagName", std::string(kLastImportTagName)), *view))
            for (const auto& p : tag->tagHasPresets()) names.push_back(p->name());
        // Sorted so the order in which the tag yields its presets does not matter. The list is
        // empty when the last-import tag does not exist.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<ManagedObjectContext> view;
    std::vector<std::pair<std::string, float>> progress;
    std::vector<ImportAlert> alerts;
    std::vector<std::pair<TickoraPage, std::string>> openedPages;
    std::vector<Date> loadedPresets, loadedPlaylists;
    int demoMarks = 0;
    int finished = 0;
    bool hudShown = false;
    std::string failJob;
    std::size_t failAfterRows = 0;
    std::atomic<bool> armed{false};
    ScopedObserver finishedObserver;
};

}  // namespace tickora::testing
