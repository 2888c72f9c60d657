#include "app/shell/PreviouslyLoaded.h"

#include "app/shell/ShellDefaultsKeys.h"
#include "platform/data/UserDefaults.h"
#include "platform/objectstore/Predicate.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

void remember(const std::optional<Date>& created, const char* key) {
    auto& defaults = UserDefaults::standardUserDefaults();
    if (created)
        defaults.setObject(Value(*created), key);
    else
        defaults.removeObjectForKey(key);
}

std::optional<Date> remembered(const char* key) {
    return UserDefaults::standardUserDefaults().objectForKey(key).toDate();
}

// The settings file keeps dates to the microsecond (rounded when written, cut
// when read back), while the store keeps a creation date with the clock's full
// precision: an item created "now" comes back from the settings a microsecond
// or two off. So after the exact match comes the item created within a few
// microseconds of it (the earliest, should two ever share them).
constexpr double kSettingsDateRounding = 1e-5;

Predicate createdAround(Date date) {
    return Predicate::greaterOrEqual("dateCreated", Value(date.addingTimeInterval(-kSettingsDateRounding))) &&
           Predicate::lessOrEqual("dateCreated", Value(date.addingTimeInterval(kSettingsDateRounding)));
}

}  // namespace

void PreviouslyLoaded::rememberLoadedPreset(const Preset& preset) {
    if (preset.isImportPreset()) return;
    remember(preset.dateCreated(), kDefault_loadedPreset);
}

void PreviouslyLoaded::rememberLoadedSetlist(const Setlist& setlist) {
    if (setlist.isImportSetlist()) return;
    remember(setlist.dateCreated(), kDefault_loadedSetlist);
}

std::shared_ptr<Preset> PreviouslyLoaded::previouslyLoadedPresetInContext(ManagedObjectContext& context) {
    const auto date = remembered(kDefault_loadedPreset);
    if (!date) return nullptr;
    if (auto exact = Preset::getPresetCreatedOnDate(*date, context)) return exact;
    return Preset::getPresetWithPredicate(createdAround(*date), context);
}

std::shared_ptr<Setlist> PreviouslyLoaded::previouslyLoadedSetlistInContext(ManagedObjectContext& context) {
    const auto date = remembered(kDefault_loadedSetlist);
    if (!date) return nullptr;
    if (auto exact = Setlist::getSetlistCreatedOnDate(*date, context)) return exact;
    return Setlist::getSetlistWithPredicate(createdAround(*date), context);
}

Date CurrentFacade::date() {
    return CurrentDate::now();
}

}  // namespace tickora
