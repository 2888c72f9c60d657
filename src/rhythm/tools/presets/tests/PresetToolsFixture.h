// A fresh store with presets that have both rhythm lines, and the preset
// services left to their fallbacks unless a test installs fakes.
#pragma once

#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "store/tests/StoreFixture.h"

namespace tickora::testing {

class PresetToolsFixture : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        RhythmPresetServices::resetForTesting();
        view = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        view.reset();
        RhythmPresetServices::resetForTesting();
        StoreFixture::TearDown();
    }

    // A library preset with its two rhythm lines.
    Preset::Ptr preset(const std::string& name) {
        auto p = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        p->setDateCreated(Date::fromTimeIntervalSince1970(100000 + nextDate_++));
        p->setName(name);
        p->setIsStandAlonePresetValue(true);
        return p;
    }
    // A saved metronome sound set.
    Preset::Ptr soundSet(std::optional<std::string> name, std::int64_t overlaySound) {
        auto p = preset(name.value_or(""));
        if (!name) p->setValueForKey("name", Value());
        p->setTypeValue(1);
        p->addPresetHasTagsObject(Tag::getOrCreateSystemTagWithName(std::string(kTag_MetSoundSets), *view));
        p->met0()->changeSoundForStickingLetter(10, overlaySound);
        return p;
    }
    // A playlist whose items own copies of presets named as given.
    Setlist::Ptr playlist(const std::vector<std::string>& names) {
        auto list = Setlist::createSetlistInManagedObjectContext(*view);
        for (const auto& name : names) {
            auto copy = preset(name);
            copy->setCreatedBySetlistValue(true);
            auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
            item->setPreset(copy);
            list->addSetlistSongsObject(item);
        }
        return list;
    }

    std::shared_ptr<ManagedObjectContext> view;

  private:
    int nextDate_ = 0;
};

}  // namespace tickora::testing
