// The large practice log that the practice-log benchmarks share: 100,000 events
// across ten years on 1,000 presets, in a real store file in a temporary folder.
// Every tenth preset carries the label "Warm-ups"; the first of 50 playlists
// holds 50 items of its own copies, each with two rhythm lines (an item whose
// preset has no pattern is not counted); every seventh event has a note with
// markup, for the report's escaping. The clock stands at 2024-12-12 20:00 UTC
// and the main queue is the manual one, pumped by the benchmark.
#pragma once

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "PracticeEventsOverDays.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/log/DatabaseManager.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::bench {

struct LargePracticeLog {
    static constexpr int kPresets = 1000;
    static constexpr int kPlaylists = 50;
    static constexpr int kItemsPerPlaylist = 50;
    static constexpr int kEvents = 100000;
    static constexpr int kDays = 3650;
    static constexpr double kDay = 86400;

    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> mainQueue;
    std::unique_ptr<ScopedCurrentDate> now;
    Date firstDay;
    ObjectID playlist;
    ObjectID label;

    LargePracticeLog() {
        mainQueue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        const Date today = Date::fromTimeIntervalSince1970(1733961600);  // 2024-12-12 00:00 UTC
        now = std::make_unique<ScopedCurrentDate>(today.addingTimeInterval(20 * 3600));
        firstDay = today.addingTimeInterval(-(kDays - 1) * kDay);
        auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
        context->performAndWait([&] {
            auto tag = Tag::getOrCreateTagWithName("Warm-ups", *context);
            std::vector<Preset::Ptr> presets;
            for (int p = 0; p < kPresets; ++p) {
                auto preset = Preset::newInstanceInManagedObjectContext(*context);
                preset->setName("Exercise " + std::to_string(p));
                preset->setDateCreated(Date::fromTimeIntervalSince1970(1000000 + p));
                if (p % 10 == 0) preset->addPresetHasTagsObject(tag);
                presets.push_back(preset);
            }
            std::vector<Setlist::Ptr> playlists;
            for (int l = 0; l < kPlaylists; ++l) {
                auto list = Setlist::createSetlistInManagedObjectContext(*context);
                list->setName("Playlist " + std::to_string(l));
                playlists.push_back(list);
            }
            for (int i = 0; i < kItemsPerPlaylist; ++i) {
                const auto& preset = presets[static_cast<std::size_t>(i)];
                for (int line = 0; line < 2; ++line)
                    preset->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*context));
                preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
                auto item = SetlistSong::newInstanceInManagedObjectContext(*context);
                item->setPreset(preset);
                preset->setCreatedBySetlistValue(true);
                playlists.front()->addSetlistSongsObject(item);
            }
            addPracticeEventsOverDays(
                *context, firstDay, kDays, kEvents,
                [&](int i) -> const Preset::Ptr& { return presets[static_cast<std::size_t>(i % kPresets)]; },
                [](PracticeEvent& e, int i) {
                    if (i % 7 == 0) e.setNote("A note & <b>markup</b>");
                });
            if (!context->save()) std::abort();
            playlist = playlists.front()->objectID();
            label = tag->objectID();
        });
        Preset::getOrCreateDailyLogPresetInManagedObjectContext(*CoreDataManager::sharedManager().viewContext());
        TKState::setIsViewingPracticeLog(true);
        DatabaseManager::sharedInstance().defaultSetup();
    }

    template <class Done>
    void pumpUntil(Done done) {
        while (!done())
            if (mainQueue->runPending() == 0) std::this_thread::yield();
    }
};

}  // namespace tickora::bench
