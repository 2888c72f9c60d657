// Shared by the tests of the sounds screens' models: a fresh store in a
// temporary folder, the real catalogue table in a catalogue of the test's own
// (without decoding the samples), settings in memory, the playing flag off and
// every preview recorded by file name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "main/state/TKState.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "sounds/SampleCatalogue.h"
#include "sounds/TKSounds.h"
#include "sounds/UserActionCounting.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "store/tests/StoreFixture.h"

namespace tickora::sounds::testing {

// The catalogue's visible entries as the sample loader hands them over.
inline std::vector<Dictionary> catalogueRecords() {
    std::vector<Dictionary> records;
    const auto& table = sampleCatalogue();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const CatalogueEntry& e = table[i];
        if (e.sortOrder < 0) continue;
        records.push_back({{kLoadSoundSystemIndex, Value(static_cast<std::int64_t>(i))},
                           {kLoadSoundFileName, Value(e.fileName)},
                           {kLoadSoundDisplayName, Value(e.displayName)},
                           {kLoadSoundCategory, Value(static_cast<int>(e.category))},
                           {kLoadSoundSortOrder, Value(e.sortOrder)}});
    }
    return records;
}

class SoundScreensFixture : public tickora::testing::StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        previousDefaults = soundsDefaults();
        setSoundsDefaults(defaults);
        UserActionCounting::install({});
        RhythmPresetServices::resetForTesting();
        TKState::resetForTesting();
        catalogue.setSoundPlayer([this](const std::string& name) { played.push_back(name); });
        catalogue.setSounds(catalogueRecords());
        view = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        view.reset();
        TKState::resetForTesting();
        RhythmPresetServices::resetForTesting();
        setSoundsDefaults(previousDefaults);
        StoreFixture::TearDown();
    }

    // A library preset with both lines, its line 1 using the given sticking letters.
    Preset::Ptr preset(const std::string& name, std::initializer_list<std::int64_t> stickings = {3}) {
        auto p = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        p->setDateCreated(Date::fromTimeIntervalSince1970(200000 + nextDate_++));
        p->setName(name);
        Array sticking;
        for (auto s : stickings) sticking.emplace_back(s);
        p->met0()->setCustomRudimentA(Value(sticking));
        return p;
    }
    std::string nameOf(std::int64_t systemIndex) const {
        return catalogue.catalogueSoundWithSystemIndex(systemIndex)->displayName;
    }

    std::shared_ptr<InMemorySoundsDefaults> defaults = std::make_shared<InMemorySoundsDefaults>();
    std::shared_ptr<SoundsDefaults> previousDefaults;
    TKSounds catalogue{defaults};
    std::vector<std::string> played;
    std::shared_ptr<ManagedObjectContext> view;

  private:
    int nextDate_ = 0;
};

}  // namespace tickora::sounds::testing
