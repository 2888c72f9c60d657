/*
 * Builds the key list and shows it as a popover at the sender, turning the chosen row back into a
 * key text, or the empty text for "None".
 */
#include "library/manage/views/MusicalKeyPicker.h"

#include "preferences/MusicalKey.h"
#include "ui/controls/PopoverMenu.h"

namespace tickora {

std::vector<std::string> MusicalKeyPickerInterface::keyTexts() {
    // The list has 25 entries: "None" at index 0, then for each k from 0 to 11 the major name at 1
    // + 2k and the minor at 2 + 2k, so k = 0 fills indexes 1 and 2.
    std::vector<std::string> texts{kNone};
    for (std::int64_t k = 0; k < 12; ++k) {
        const std::string name(displayName(static_cast<MusicalKey>(k)));
        texts.push_back(name);
        texts.push_back(name + "m");
    }
    return texts;
}

void MusicalKeyPickerInterface::showPickerWithStartKey(ViewController& from, QWidget* sender,
                                                       const std::string& /*startKey*/,
                                                       std::function<void(const std::string&)> completion) {
    const auto texts = keyTexts();
    MyPopoverMenu::showForSenderWithCalledFromVC(
        from, sender, 0, texts, [texts, completion](std::int64_t index) {
            // An index outside the list, or a missing completion, leaves the pick unanswered.
            if (index < 0 || index >= static_cast<std::int64_t>(texts.size()) || !completion) return;
            completion(index == 0 ? std::string() : texts[static_cast<std::size_t>(index)]);
        });
}

}  // namespace tickora
