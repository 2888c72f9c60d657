// A fresh store (and fresh user defaults) in a temporary folder, with the
// compound-time setting under the test's control and no services of the
// subsystems above the store installed.
#pragma once

#include "StoreFixture.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/StoreServices.h"

namespace tickora {
// Readable values in test failures.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.debugDescription();
}
}  // namespace tickora

namespace tickora::testing {

class LineAndPresetFixture : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        UserDefaults::resetForTesting();
        StoreServices::resetForTesting();
        TimeSignatureHelper::setCompoundSignaturePreferenceReader([this] { return compoundTimeOn; });
        view = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        view.reset();
        TimeSignatureHelper::setCompoundSignaturePreferenceReader(nullptr);
        StoreServices::resetForTesting();
        StoreFixture::TearDown();
        UserDefaults::resetForTesting();
    }
    // The store as the next launch sees it.
    std::shared_ptr<ManagedObjectContext> relaunch() {
        view.reset();
        settle();
        CoreDataManager::resetSharedManagerForTesting();
        view = CoreDataManager::sharedManager().viewContext();
        return view;
    }
    Metronome::Ptr newLine() { return Metronome::createEmptyMetronomeinManagedObjectContext(*view); }
    static Date since1970(double seconds) { return Date::fromTimeIntervalSince1970(seconds); }

    bool compoundTimeOn = false;
    std::shared_ptr<ManagedObjectContext> view;
};

inline Value ints(std::initializer_list<std::int64_t> values) {
    Array list;
    for (auto v : values) list.emplace_back(v);
    return Value(std::move(list));
}

}  // namespace tickora::testing
