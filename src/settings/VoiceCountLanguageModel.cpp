/*
 * Maps between the voice-count language names shown on the page and the suffixes kept in the user
 * defaults.
 */
#include "settings/VoiceCountLanguageModel.h"

#include "platform/data/UserDefaults.h"
#include "sounds/SoundsDefaults.h"

namespace tickora {

const std::vector<std::pair<std::string, std::string>>& VoiceCountLanguageModel::languageOptions() {
    static const std::vector<std::pair<std::string, std::string>> options{
        {"English", ""}, {"English (female)", "-f"}, {"Swedish", "_SE"}};
    return options;
}

void VoiceCountLanguageModel::appear() {
    const auto stored = UserDefaults::standardUserDefaults().stringForKey(sounds::kVoiceCountLanguageKey);
    // With nothing stored, the selection stays empty.
    if (!stored) return;
    // Stops at the first option whose value matches, e.g. "-f" selects "English (female)".
    // Selecting also writes the same value back.
    for (const auto& [name, value] : languageOptions())
        if (value == *stored) return setSelectedLanguage(name);
}

void VoiceCountLanguageModel::setSelectedLanguage(const std::string& name) {
    selectedLanguage_ = name;
    std::string value;
    // A name that matches no option leaves value empty, which the next appear reads back as
    // "English".
    for (const auto& [shown, stored] : languageOptions())
        if (shown == name) value = stored;
    UserDefaults::standardUserDefaults().setObject(Value(value), sounds::kVoiceCountLanguageKey);
}

}  // namespace tickora
