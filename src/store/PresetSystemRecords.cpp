// Presets found by their creation date: the system presets at fixed dates, the
// built-in presets between 1000 s and 2998 s after 1970, and the lookups and
// get-or-create operations every single-preset fetch goes through.
#include "platform/DevLog.h"
#include "store/CreationDateIdentity.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

Predicate builtInRange() {
    return createdInRange(Preset::kStartOfDemoPresetsSeconds, Preset::kArchivePresetSeconds);
}

}  // namespace

Preset::Ptr Preset::getPresetWithPredicate(const std::optional<Predicate>& predicate,
                                           ManagedObjectContext& context) {
    if (!predicate) {
        DevLog::write("No Predicate supplied!");
        return nullptr;
    }
    auto matches =
        allInstancesWithPredicate(predicate, std::vector{SortDescriptor::by("dateCreated")}, 0, context);
    if (!matches || matches->empty()) return nullptr;
    if (matches->size() > 1) DevLog::write("Multiple Presets for predicate " + predicate->description());
    return matches->front();
}

Preset::Ptr Preset::getPresetCreatedOnDate(Date date, ManagedObjectContext& context) {
    return getPresetWithPredicate(createdOnDate(date), context);
}

Preset::Ptr Preset::getOrCreatePresetWithPredicate(const Predicate& predicate,
                                                   ManagedObjectContext& context) {
    if (Ptr found = getPresetWithPredicate(predicate, context)) return found;
    Ptr preset = newInstanceInManagedObjectContext(context);
    preset->setDateModified(Date::now());
    for (int line = 0; line < 2; ++line)
        preset->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(context));
    return preset;
}

// The default and template presets take back their name, help page and a
// playable first line at every fetch, and a tempo when they have none: a new
// preset is made from the template, and one made from a template of 0 BPM
// showed 0 in the library and played at the slowest tempo until repaired.
Preset::Ptr Preset::getOrCreatePresetCreatedOnDate(Date date, ManagedObjectContext& context) {
    constexpr std::int16_t kPlayableTempo = 120;
    Ptr preset = getOrCreatePresetWithPredicate(createdOnDate(date), context);
    preset->setDateCreated(date);
    const bool isTemplate = date == dateSince1970(kTemplatePresetSeconds);
    const bool isDefault = date == dateSince1970(kDefaultPresetSeconds);
    if (isTemplate) {
        setNameForPreset("Template Preset", *preset);
        preset->updateExtraInfoWebsiteURLto(std::string(kURL_HelpTemplatePreset));
    }
    if (isDefault) {
        setNameForPreset("Metronome\u27C1", *preset);
        preset->updateExtraInfoWebsiteURLto(std::string(kURL_HelpDefaultPreset));
    }
    if (isTemplate || isDefault) {
        preset->applyDefaultSettingsIfEmpty();
        if (preset->tempoValue() <= 0) preset->setTempoValue(kPlayableTempo);
    }
    return preset;
}

Preset::Ptr Preset::getDefaultPresetInMoc(ManagedObjectContext& context) {
    return getOrCreatePresetCreatedOnDate(dateSince1970(kDefaultPresetSeconds), context);
}

Preset::Ptr Preset::getTemplatePresetInMoc(ManagedObjectContext& context) {
    return getOrCreatePresetCreatedOnDate(dateSince1970(kTemplatePresetSeconds), context);
}

Preset::Ptr Preset::getOrCreateDailyLogPresetInManagedObjectContext(ManagedObjectContext& context) {
    Ptr preset = getOrCreatePresetCreatedOnDate(dateSince1970(kDailyLogPresetSeconds), context);
    preset->setName("Daily Log");
    return preset;
}

Preset::Ptr Preset::getOrCreateArchivePresetInMoc(ManagedObjectContext& context) {
    Ptr preset = getOrCreatePresetCreatedOnDate(dateSince1970(kArchivePresetSeconds), context);
    preset->setName("\U0001F4C2Archive");
    return preset;
}

Preset::Ptr Preset::getArchivePresetInMoc(ManagedObjectContext& context) {
    return getPresetCreatedOnDate(dateSince1970(kArchivePresetSeconds), context);
}

Preset::Ptr Preset::getTrashPresetInMoc(ManagedObjectContext& context) {
    return getPresetCreatedOnDate(dateSince1970(kTrashPresetSeconds), context);
}

Preset::Ptr Preset::getOrCreateTrashPresetInMoc(ManagedObjectContext& context) {
    Ptr preset = getOrCreatePresetCreatedOnDate(dateForDeletedPracticeLogPreset(), context);
    preset->setName(kDeletedPracticeEventsPresetName);
    preset->setNotes(kDeletedPracticeEventsPresetNotes);
    return preset;
}

// Matched by equality: a pattern match would let "*" or "?" in a name find
// another built-in preset.
Preset::Ptr Preset::getDefaultPresetWithName(const std::string& name, ManagedObjectContext& context) {
    return getPresetWithPredicate(Predicate::equals("name", name) && builtInRange(), context);
}

Preset::List Preset::getAllDemoPresetsInManagedObjectContext(ManagedObjectContext& context) {
    return allInstancesWithPredicate(builtInRange(), context).value_or(List{});
}

Date Preset::getNextAvailableDefaultPresetDateInManagedObjectContext(ManagedObjectContext& context) {
    auto latest = allInstancesWithPredicate(
        builtInRange(), std::vector{SortDescriptor::by("dateCreated", false)}, 1, context);
    if (latest && !latest->empty()) {
        if (auto date = latest->front()->dateCreated()) return date->addingTimeInterval(1);
    }
    return dateForStartOfDemoPresets();
}

}  // namespace tickora
