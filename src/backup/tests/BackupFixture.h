// A fresh store in a temporary folder with builders for a library (presets,
// playlists with items, practice events at chosen local times) and drivers that
// run an export or a full backup to its end: store jobs on the worker pool, the
// main queue by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "StoreFixture.h"
#include "backup/ZEFExporter.h"
#include "exchange/files/LibraryArchiveReader.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/UserDefaults.h"
#include "store/Metronome.h"
#include "store/PlaylistServices.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/CalendarMath.h"

namespace tickora::testing {

// Each test starts from a fresh store and resets the shared defaults and playlist services on both
// sides of it, so settings, repairs and the device name cannot leak from one test into the next.
class BackupFixture : public StoreFixture {
  protected:
    static constexpr const char* kDevice = "Studio Desk-9F3C";

    void SetUp() override {
        StoreFixture::SetUp();
        UserDefaults::resetForTesting();
        PlaylistServices::resetForTesting();
        // A fixed provider makes every backup name carry kDevice, so tests can match the device
        // part exactly.
        ZEFExporter::setDeviceIdentifierProvider([] { return std::string(kDevice); });
        view = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        // The provider is emptied first and the view context is dropped before StoreFixture tears
        // its store down, so the fixture holds no context of a store being removed.
        ZEFExporter::setDeviceIdentifierProvider({});
        view.reset();
        StoreFixture::TearDown();
        PlaylistServices::resetForTesting();
        UserDefaults::resetForTesting();
    }

    // A moment on the local wall clock (the tests run in Europe/London).
    static Date local(int year, int month, int day, int hour, int minute, double second) {
        // The seconds are set to zero here and added back as an interval so a fraction survives:
        // local(2023, 12, 31, 23, 59, 59.5) gives 23:59:00 plus 59.5 seconds, half a second before
        // the year ends.
        const Date whole = CalendarMath::settingFields(
            Date(), {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = 0});
        return whole.addingTimeInterval(second);
    }

    std::shared_ptr<Preset> preset(const std::string& name, bool createdBySetlist = false) {
        auto p = Preset::newInstanceInManagedObjectContext(*view);
        // Each preset takes the next counter value, so created and modified dates are distinct:
        // the first is created at 20000 and modified at 20001, the second created at 20001 and
        // modified at 20002.
        p->setDateCreated(Date::fromTimeIntervalSince1970(20000 + nextDate_++));
        p->setDateModified(Date::fromTimeIntervalSince1970(20000 + nextDate_));
        p->setName(name);
        p->setCreatedBySetlist(createdBySetlist);
        for (int i = 0; i < 2; ++i)
            p->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*view));
        // met0 is given the 4/4 defaults; the second metronome is left empty.
        p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        return p;
    }
    std::shared_ptr<Setlist> playlist(const std::string& name, int items = 1) {
        auto s = Setlist::createSetlistInManagedObjectContext(*view);
        s->setName(name);
        for (int i = 0; i < items; ++i) {
            auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
            // Every item brings its own preset marked createdBySetlist, so playlist("A", 2) also
            // adds presets "A item 0" and "A item 1" to the library.
            item->setPreset(preset(name + " item " + std::to_string(i), true));
            s->addSetlistSongsObject(item);
        }
        return s;
    }
    void event(const std::shared_ptr<Preset>& onPreset, Date at, std::int32_t seconds = 60) {
        auto e = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
        e->setTimeStamp(at);
        e->setSecondsValue(seconds);
        e->setPreset(onPreset);
    }
    void save() { ASSERT_TRUE(view->save().ok()); }

    // Runs the main queue and the workers until `done` holds.
    bool pumpUntil(const std::function<bool()>& done) {
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        // The export works on a worker and completes on the main queue, so each round drains the
        // workers and then the main queue; after 500 rounds it gives up and returns false.
        for (int i = 0; i < 500 && !done(); ++i) {
            global.drain();
            mainQueue->runPending();
        }
        return done();
    }

    ZEFExport exportAll(bool events = true, bool presets = true, bool playlists = true) {
        std::optional<ZEFExport> result;
        ZEFExporter::zipWithPersistentContainerWithPracticeEvents(events, presets, playlists,
                                                                  Date::distantPast(), Date::distantFuture(),
                                                                  [&](const ZEFExport& r) { result = r; });
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); })) << "the export never finished";
        // After a recorded failure an empty export is returned, so the test goes on to fail its
        // checks instead of throwing.
        return result.value_or(ZEFExport{});
    }
    Status backupInto(const std::filesystem::path& folder) {
        std::optional<Status> result;
        ZEFExporter::createBackupAndSaveToFolderWithDestinationFolderURL(
            folder, [&](const Status& s) { result = s; });
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); })) << "the backup never finished";
        // A made-up error stands in for a backup that never finished, so any success check on it
        // fails.
        return result.value_or(Status(Error("test", 0, "unfinished")));
    }

    static Data readAll(const std::filesystem::path& file) {
        Data bytes;
        // Reads are capped at 1 << 28 bytes (268,435,456).
        EXPECT_EQ(AtomicFile::read(file, 1 << 28, bytes), AtomicFile::ReadFailure::None);
        return bytes;
    }
    static LibraryArchiveContents contentsOf(const std::filesystem::path& file) {
        auto contents = LibraryArchiveReader::read(readAll(file));
        EXPECT_TRUE(contents.ok());
        // On a failed read the contents are empty, so later checks fail instead of throwing.
        return contents ? contents.value() : LibraryArchiveContents{};
    }

    std::shared_ptr<ManagedObjectContext> view;

  private:
    int nextDate_ = 0;
};

}  // namespace tickora::testing
