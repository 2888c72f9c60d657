// A fresh store, fresh user defaults and settings, the manual main queue, and a
// fresh global state with no services of the subsystems above installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/StoreServices.h"

namespace tickora::testing {

class AppDataFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        mainQueue = ManualMainQueue::install();
        dir = std::make_unique<TemporaryDirectory>();
        Paths::setRootForTesting(dir->path());
        resetShared();
        view = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        settle();
        view.reset();
        resetShared();
        Paths::setRootForTesting({});
    }
    void resetShared() {
        AppData::resetForTesting();
        AppDataServices::resetForTesting();
        StoreServices::resetForTesting();
        CoreDataManager::resetSharedManagerForTesting();
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
    }
    void settle() {
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        for (int i = 0; i < 4; ++i) {
            global.drain();
            mainQueue->runPending();
        }
    }

    AppData& app() { return AppData::data(); }
    Preferences& prefs() { return Preferences::shared(); }

    // A library preset at `tempo` whose rhythm 1 is a bar of top/bottom quarters
    // and whose rhythm 2 is empty.
    Preset::Ptr preset(const std::string& name, std::int16_t tempo = 120, std::int64_t top = 4,
                       std::int64_t bottom = 4) {
        auto p = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        p->setDateCreated(Date::fromTimeIntervalSince1970(100000 + nextDate_++));
        p->setName(name);
        p->setTempoValue(tempo);
        p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(top, bottom);
        return p;
    }
    // A playlist holding an item for a copy of `source`.
    SetlistSong::Ptr item(const Preset::Ptr& source, const std::string& playlistName = "Gig") {
        auto playlist = Setlist::createSetlistWithName(playlistName, *view);
        return SetlistSong::createNewSetlistSongFor(playlist, source, -1);
    }

    std::shared_ptr<ManualMainQueue> mainQueue;
    std::unique_ptr<TemporaryDirectory> dir;
    std::shared_ptr<ManagedObjectContext> view;
    DevLogCapture log;

  private:
    int nextDate_ = 0;
};

// Records what the loading operations ask of the main screen controller.
struct RecordingController : MainControllerPort {
    std::vector<std::string> calls;
    void updateAutoAdvanceContinuePlaying(bool on) override {
        calls.push_back(on ? "autoAdvance YES" : "autoAdvance NO");
    }
    void addToPracticeLog() override { calls.push_back("addToPracticeLog"); }
    void pullShuffleLockSettingsFromPreset() override { calls.push_back("pullShuffleLock"); }
    void showTranscribeViewIfAppropriateForPreset(Preset&) override { calls.push_back("transcribe"); }
    void initializePreset() override { calls.push_back("initializePreset"); }
    void initializePresetIntoBackupHolder() override { calls.push_back("initializePresetIntoBackupHolder"); }
    void resetMetronome() override { calls.push_back("resetMetronome"); }
};

}  // namespace tickora::testing
