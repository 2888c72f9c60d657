#include "app/shell/PreviouslyLoaded.h"

#include "app/shell/ShellDefaultsKeys.h"
#include "platform/data/UserDefaults.h"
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
    return date ? Preset::getPresetCreatedOnDate(*date, context) : nullptr;
}

std::shared_ptr<Setlist> PreviouslyLoaded::previouslyLoadedSetlistInContext(ManagedObjectContext& context) {
    const auto date = remembered(kDefault_loadedSetlist);
    return date ? Setlist::getSetlistCreatedOnDate(*date, context) : nullptr;
}

Date CurrentFacade::date() {
    return CurrentDate::now();
}

}  // namespace tickora
