// The least form of the musical key picker the two editors open: a list of
// "None" and the twelve keys in major and minor, as a popover at the tapped
// control. The completion gets the chosen text, empty for "None".
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tickora {

class ViewController;

class MusicalKeyPickerInterface {
  public:
    static constexpr const char* kNone = "None";
    // "None", then each key's display name and that name with "m".
    static std::vector<std::string> keyTexts();
    static void showPickerWithStartKey(ViewController& from, QWidget* sender, const std::string& startKey,
                                       std::function<void(const std::string& key)> completion);
};

}  // namespace tickora
