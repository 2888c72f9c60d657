// A long-time user's library, written into the store under the current root of
// `Paths`: 10,000 presets (each with its two rhythm lines, one to three of 30
// labels, the first 50 with a practice goal), 1,000 playlists of 50 items and
// 200,000 practice events spread over ten years up to today. Built on one
// background context and saved once, as an import would, so making it takes
// seconds rather than minutes.
//
// Each playlist item holds a preset of its own, a copy of a library preset, as
// adding a preset to a playlist makes one: an item's preset belongs to that
// item alone (the store keeps one item per preset), so items sharing the
// library's presets would take them from each other and be left empty.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "PracticeEventsOverDays.h"
#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/goals/model/Goal.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"

namespace tickora::bench {

struct LargeLibrary {
    static constexpr int kPresets = 10000;
    static constexpr int kLabels = 30;
    static constexpr int kGoals = 50;
    static constexpr int kPlaylists = 1000;
    static constexpr int kItemsPerPlaylist = 50;
    static constexpr int kEvents = 200000;
    static constexpr int kDays = 3650;
    static constexpr double kDay = 86400;

    // Fills the shared store; `today` is the last day with practice.
    static void fill(Date today) {
        const Date firstDay = today.addingTimeInterval(-(kDays - 1) * kDay);
        auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
        context->performAndWait([&] {
            std::vector<Tag::Ptr> labels;
            for (int l = 0; l < kLabels; ++l)
                labels.push_back(Tag::getOrCreateTagWithName("Label " + std::to_string(l), *context));
            Goal goal;
            goal.minsPerOpenGoalPeriod = 30;
            goal.openGoalPeriod = 1;
            const auto goalJson = goal.goalAsJSONString();
            // Preset `p`'s values (its copies in playlists have the same), dated `created`.
            auto makePreset = [&](int p, double created) {
                auto preset = Preset::newInstanceInManagedObjectContext(*context);
                preset->setName((p % 7 ? "Groove " : "Étude ") + std::to_string(p));
                preset->setDateCreated(Date::fromTimeIntervalSince1970(created));
                preset->setTempoValue(static_cast<std::int16_t>(40 + p % 200));
                for (int line = 0; line < 2; ++line)
                    preset->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*context));
                preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(2 + p % 11, p % 3 ? 4 : 8);
                preset->updateTimeSig();
                preset->setSongLengthValue(static_cast<std::int16_t>(p % 600));
                for (int k = 0; k <= p % 3; ++k)
                    preset->addPresetHasTagsObject(labels[static_cast<std::size_t>((p * 7 + k * 11) % kLabels)]);
                return preset;
            };
            std::vector<Preset::Ptr> presets;
            presets.reserve(kPresets);
            for (int p = 0; p < kPresets; ++p) {
                auto preset = makePreset(p, 1000000 + p);
                if (p < kGoals && goalJson) preset->setGoalJSONString(*goalJson);
                presets.push_back(preset);
            }
            for (int l = 0; l < kPlaylists; ++l) {
                auto list = Setlist::createSetlistInManagedObjectContext(*context);
                list->setName("Set " + std::to_string(l));
                list->setDateCreated(Date::fromTimeIntervalSince1970(2000000 + l));
                for (int i = 0; i < kItemsPerPlaylist; ++i) {
                    const int p = (l * 37 + i) % kPresets;
                    auto copy = makePreset(p, 3000000 + l * kItemsPerPlaylist + i);
                    copy->setCreatedBySetlistValue(true);
                    auto item = SetlistSong::newInstanceInManagedObjectContext(*context);
                    item->setOriginalPreset(presets[static_cast<std::size_t>(p)]);
                    item->setPreset(copy);
                    list->addSetlistSongsObject(item);
                }
            }
            addPracticeEventsOverDays(*context, firstDay, kDays, kEvents, [&](int i) -> const Preset::Ptr& {
                return presets[static_cast<std::size_t>((i * 13) % kPresets)];
            });
            if (!context->save()) std::abort();
        });
    }
};

}  // namespace tickora::bench
