// A fresh store with fresh user defaults, in the London time zone and an English
// locale, with builders for presets, playlist copies and wall-clock times.
#pragma once

#include "StoreFixture.h"
#include "platform/Locale.h"
#include "platform/data/UserDefaults.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora::testing {

class EntitiesFixture : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        UserDefaults::resetForTesting();
        Locale::setCurrentIdentifier("en_GB");
        Locale::setCurrentTimeZone("Europe/London");
        view = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        view.reset();
        StoreFixture::TearDown();
        Locale::setCurrentIdentifier("");
        Locale::setCurrentTimeZone("");
        UserDefaults::resetForTesting();
    }

    // Wall-clock time "yyyy-MM-dd HH:mm:ss" in the current zone.
    static Date at(const std::string& text) {
        auto date = DateFormatter("yyyy-MM-dd HH:mm:ss", DateFormatter::kPosixLocale).dateFromString(text);
        EXPECT_TRUE(date.has_value()) << text;
        return date.value_or(Date());
    }
    static Date since1970(double seconds) { return Date::fromTimeIntervalSince1970(seconds); }

    // A stand-alone library preset with its two rhythm lines, created `seconds` after 1970.
    Preset::Ptr preset(const std::string& name, double seconds = 0) {
        auto p = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        p->setDateCreated(since1970(seconds ? seconds : 100000 + nextDate_++));
        p->setName(name);
        p->setIsStandAlonePresetValue(true);
        return p;
    }
    Preset::Ptr linkedPreset(const std::string& name) {
        auto p = preset(name);
        p->setIsStandAlonePresetValue(false);
        return p;
    }
    // A playlist item's own copy of a preset of that name, linked to it.
    Preset::Ptr playlistCopy(const Setlist::Ptr& playlist, const std::string& name) {
        auto copy = linkedPreset(name);
        copy->setCreatedBySetlistValue(true);
        auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
        item->setPreset(copy);
        playlist->addSetlistSongsObject(item);
        return copy;
    }
    Setlist::Ptr playlist(const std::string& name) {
        auto s = Setlist::createSetlistInManagedObjectContext(*view);
        s->setName(name);
        return s;
    }
    // An event of `seconds` starting at `start`, logged through the writer.
    PracticeEvent::Ptr log(const Preset::Ptr& p, Date start, std::int64_t seconds, std::int64_t bpm = 120) {
        return PracticeEvent::savePracticeEventWithPreset(
            *p, std::nullopt, bpm, seconds, start.addingTimeInterval(static_cast<double>(seconds)));
    }

    std::shared_ptr<ManagedObjectContext> view;

  private:
    int nextDate_ = 0;
};

template <class T>
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<T>>& objects) {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o->name());
    return out;
}

}  // namespace tickora::testing
