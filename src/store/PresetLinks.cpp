// A preset's links (its website and video) and its practice goal, kept in the
// extra properties; the goal labels follow the goal being set or wiped.
#include "store/Preset.h"
#include "store/StoreServices.h"

namespace tickora {

// An empty title leaves the preset untouched. Otherwise the name gets the marker character that
// cleanedPresetName strips, both old link entries are cleared, and only then is the new URL
// stored, so the reset cannot erase it.
void Preset::updateSingleLinkToButtonTitle(const std::string& title, const std::string& url) {
    if (title.empty()) return;
    setName("\u27FF" + title);
    resetAppropriateExtraInfo();
    updateExtraInfoWebsiteURLto(url);
}

// Edits a copy of the extra properties and writes the whole dictionary back; only the website and
// video keys are removed, so the goal and any other entries stay.
void Preset::resetAppropriateExtraInfo() {
    Dictionary extras = dictionaryOfExtraProperties();
    extras.erase(presetKey_MoreInfoURL);
    extras.erase(presetKey_MoreInfoYouTubeCode);
    updateDictionaryOfExtraPropertiesTo(extras);
}

// A non-empty stored video code wins; otherwise the ID is derived from the website URL, and with
// neither stored the result is empty.
std::optional<std::string> Preset::youTubeVideoID() const {
    if (auto code = extraInfoYouTubeCode(); code && !code->empty()) return code;
    const std::optional<std::string> url = extraInfoWebsiteURL();
    return url ? StoreServices::youtubeID(*url) : std::nullopt;
}

bool Preset::isYouTubeVideo() const {
    return isWebsiteLink() && youTubeVideoID().has_value();
}

void Preset::addVideoURL(const std::string& url, const VideoURLCompletion& completion) {
    if (!StoreServices::validURL(url)) {
        if (completion) completion(false, "Please enter a valid URL", this);
        return;
    }
    const std::string code = StoreServices::videoCodeFrom(url);
    // A code equal to the stored one writes nothing and reports failure with an empty message,
    // unlike the invalid-URL case, which carries a message.
    if (const auto stored = extraInfoYouTubeCode(); stored && code == *stored) {
        if (completion) completion(false, "", this);
        return;
    }
    // With no code, or the placeholder code, the address is kept as a website URL instead of as a
    // video code.
    if (code.empty() || code == kPlaceholderVideoCode)
        updateExtraInfoWebsiteURLto(url);
    else
        updateExtraInfoYoutubeCodeto(code);
    if (completion) completion(true, "", this);
}

bool Preset::hasGoal() const {
    return dictionaryOfExtraProperties().count(presetKey_Goal) > 0;
}

std::optional<std::string> Preset::goalJSONString() const {
    const Dictionary& extras = dictionaryOfExtraProperties();
    const auto it = extras.find(presetKey_Goal);
    if (it == extras.end() || !it->second.asString()) return std::nullopt;
    return *it->second.asString();
}

// Reloads the extra properties before reading, so the result reflects the store rather than the
// cached dictionary that goalJSONString reads.
std::optional<std::string> Preset::optionalGoalJSONString() {
    forceReloadOfDictionaryOfExtraProperties();
    return goalJSONString();
}

void Preset::setGoalJSONString(const std::optional<std::string>& goalJSON) {
    if (!goalJSON) {
        wipeGoal();
        return;
    }
    setDateModified(Date::now());
    updateDictOfExtraPropertiesValue(*goalJSON, presetKey_Goal);
    refreshGoalTags();
}

void Preset::wipeGoal() {
    setDateModified(Date::now());
    updateDictOfExtraPropertiesValue(Value(), presetKey_Goal);
    refreshGoalTags();
}

}  // namespace tickora
