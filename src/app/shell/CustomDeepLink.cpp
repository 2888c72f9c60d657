/*
 * Reads one link's name and address from the standard user defaults once, at construction, under
 * keys built from its number. A missing value becomes an empty string.
 */
#include "app/shell/CustomDeepLink.h"

#include "platform/data/UserDefaults.h"

namespace tickora {

CustomDeepLink::CustomDeepLink(int number) : number_(number) {
    const auto& defaults = UserDefaults::standardUserDefaults();
    name_ = defaults.stringForKey(nameKey(number)).value_or("");
    url_ = defaults.stringForKey(urlKey(number)).value_or("");
}

std::string CustomDeepLink::displayName() const {
    // For example, number 2 with no stored name and no stored address gives "Custom Deep Link 2 -
    // unused".
    std::string text = name_.empty() ? "Custom Deep Link " + std::to_string(number_) : name_;
    if (url_.empty()) text += " - unused";
    return text;
}

std::string CustomDeepLink::nameKey(int number) {
    // For example, 3 gives "CustomDeepLink3Name", and urlKey(3) gives "CustomDeepLink3URL".
    return "CustomDeepLink" + std::to_string(number) + "Name";
}

std::string CustomDeepLink::urlKey(int number) {
    return "CustomDeepLink" + std::to_string(number) + "URL";
}

}  // namespace tickora
