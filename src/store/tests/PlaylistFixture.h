// A store fixture with builders for playlists: playable presets (one bar of 4/4),
// empty presets for headers and markers, and items of every row kind.
#pragma once

#include "StoreFixture.h"
#include "store/Metronome.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora::testing {

class PlaylistFixture : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        PlaylistServices::resetForTesting();
        view = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        PlaylistServices::resetForTesting();
        view.reset();
        StoreFixture::TearDown();
    }
    // The store as a new launch would see it.
    std::shared_ptr<ManagedObjectContext> relaunch() {
        view.reset();
        settle();
        CoreDataManager::resetSharedManagerForTesting();
        view = CoreDataManager::sharedManager().viewContext();
        return view;
    }

    // A library preset; playable ones hold one bar of 4/4 (2 s at 120 BPM).
    std::shared_ptr<Preset> preset(const std::string& name, bool playable = true) {
        auto p = Preset::newInstanceInManagedObjectContext(*view);
        p->setDateCreated(Date::fromTimeIntervalSince1970(10000 + nextDate_++));
        p->setName(name);
        for (int i = 0; i < 2; ++i)
            p->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*view));
        if (playable) p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        return p;
    }
    std::shared_ptr<Setlist> playlist(const std::string& name = "Gig") {
        auto s = Setlist::createSetlistInManagedObjectContext(*view);
        s->setName(name);
        return s;
    }
    // An item appended to the playlist, with its own preset.
    std::shared_ptr<SetlistSong> item(const std::shared_ptr<Setlist>& s, const std::string& name,
                                      std::uint16_t kind = SetlistSong::kRegularItem,
                                      std::uint16_t repeats = 1, bool playable = true) {
        auto i = SetlistSong::newInstanceInManagedObjectContext(*view);
        i->setPreset(preset(name, playable));
        i->setIsSectionItemOfTypeValue(kind);
        i->setOverrideRepeatsEnabledValue(true);
        i->setOverrideRepeatsValue(repeats);
        i->setOverrideTempoValue(120);
        s->addSetlistSongsObject(i);
        return i;
    }
    std::shared_ptr<SetlistSong> header(const std::shared_ptr<Setlist>& s, const std::string& name) {
        return item(s, name, SetlistSong::kRegularItem, 0, false);
    }
    std::shared_ptr<SetlistSong> marker(const std::shared_ptr<Setlist>& s, std::uint16_t kind,
                                        std::uint16_t repeats) {
        return item(s, "marker", kind, repeats, false);
    }
    std::shared_ptr<SetlistSong> countIn(const std::shared_ptr<Setlist>& s) {
        // The old-style count-in name marks it without the labels' system tag.
        return item(s, "\u2192Count In");
    }
    static std::vector<std::string> names(const std::vector<std::shared_ptr<SetlistSong>>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i->preset() ? i->preset()->name() : "-");
        return out;
    }

    std::shared_ptr<ManagedObjectContext> view;

  private:
    int nextDate_ = 0;
};

}  // namespace tickora::testing
