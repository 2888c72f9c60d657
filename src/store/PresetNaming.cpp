// A preset's name with its index letter, the names' marker characters, and the
// cached section titles of its creation and modification dates.
#include "store/Preset.h"
#include "store/StoreServices.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

void Preset::setName(std::string value) {
    if (value.empty()) return;
    const std::optional<std::string> letter = PrettyName::getCapitalFirstLetter(value);
    setValueForKey("name", std::move(value));
    setValueForKey("firstLetter", letter ? Value(*letter) : Value());
}

void Preset::setNameForPreset(const std::string& name, Preset& preset) {
    if (!name.empty()) preset.setName(name);
}

std::string Preset::cleanedPresetName(const std::string& name) {
    std::string cleaned = name;
    for (const std::string marker : {"\U0001F4E5", "\U0001F4DA", "\u27FF"}) {
        for (auto at = cleaned.find(marker); at != std::string::npos; at = cleaned.find(marker, at))
            cleaned.erase(at, marker.size());
    }
    return cleaned;
}

std::string Preset::cleanedName() const {
    return cleanedPresetName(name());
}

void Preset::addSpaceToEndOfName() {
    setName(name() + " ");
}

std::string Preset::presetNameWithIcon() const {
    return StoreServices::presetNameWithIconFor(name());
}

std::string Preset::titleForArrayOfPresets(const List& presets) {
    if (presets.empty()) return "No Presets Selected";
    if (presets.size() == 1) return presets.front()->name();
    return presets.front()->name() + " + " + std::to_string(presets.size() - 1) + " others";
}

std::string Preset::dateCreatedSectionTitle() const {
    const std::optional<Date> created = dateCreated();
    if (!created) return {};
    if (*created < dateForEndOfDemoPresets()) return "Default";
    return DateFormatter::dateFormatForPresetsPlaylistsSectionFacade().stringFromDate(*created);
}

void Preset::setDateCreated(std::optional<Date> value) {
    setOptionalDate("dateCreated", value);
    setDateCreatedSectionTitle(dateCreatedSectionTitle());
}

// A built-in preset as installed keeps its built-in date as its modification
// date (see the importer); listed by modification, it joins the built-ins'
// section rather than one headed 1 January 1970.
std::string Preset::dateModifiedSectionTitle() const {
    const std::optional<Date> modified = dateModified();
    if (!modified) return {};
    if (*modified < dateForEndOfDemoPresets()) return "Default";
    return DateFormatter::dateFormatForPresetsPlaylistsSectionFacade().stringFromDate(*modified);
}

void Preset::setDateModified(std::optional<Date> value) {
    setOptionalDate("dateModified", value);
    setDateModifiedSectionTitle(dateModifiedSectionTitle());
}

}  // namespace tickora
