// The voice-count language choice without widgets: three recorded voices, each
// stored as the file-name suffix the sound catalogue appends to the voice
// samples ("" English, "-f" English (female), "_SE" Swedish) under
// "kDefault_voiceCountLanguage". The catalogue reads it when it loads the
// samples, at launch, so a choice is heard after the next start.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tickora {

class VoiceCountLanguageModel {
  public:
    static constexpr const char* kTitle = "Choose the voice counting language";
    static constexpr const char* kNote =
        "NOTE: After selecting, you must fully close and reopen Tickora for the change to be applied";
    static constexpr const char* kPickerLabel = "Please choose a language";
    static constexpr const char* kDone = "Done";

    // Shown name and stored value, sorted by name and then by value.
    static const std::vector<std::pair<std::string, std::string>>& languageOptions();

    // The shown name of the chosen language; empty matches no option.
    const std::string& selectedLanguage() const { return selectedLanguage_; }

    // On showing: selects the option whose value is stored; a stored value of no
    // option, or none, leaves the selection empty (and stores nothing).
    void appear();
    // Selects a shown name and stores its value; a name of no option stores "".
    void setSelectedLanguage(const std::string& name);

  private:
    std::string selectedLanguage_;
};

}  // namespace tickora
