/*
 * Chooses the starting text and note type from the two notes. On saving, it compares the current
 * state with that start before calling the completion.
 */
#include "ui/TKStyledCustomViews/TextEditViewModel.h"

namespace tickora {

TextEditViewModel::TextEditViewModel(std::string original, std::optional<std::string> overridden,
                                     std::string placeholderText, Completion completion)
    : originalText(std::move(original)),
      overriddenText(std::move(overridden)),
      placeholder(std::move(placeholderText)),
      completion_(std::move(completion)) {
    if (overriddenText && !overriddenText->empty()) {
        text = *overriddenText;
        initialType_ = PlaylistItemNoteType::thisItem;
    } else {
        text = originalText;
        initialType_ = PlaylistItemNoteType::allCopies;
    }
    // updateType starts on the chosen type, so saveIfChanged sees no change in type until the user
    // picks another.
    updateType = initialType_;
}

void TextEditViewModel::saveIfChanged() {
    if (updateType() == initialType_) {
        const std::optional<std::string> reference = updateType() == PlaylistItemNoteType::thisItem
                                                         ? overriddenText
                                                         : std::optional<std::string>(originalText);
        // Example: the editor started on This Item with the item note "A". If the text is still
        // "A" it returns here; if the text is "B" it falls through and reports.
        if (reference && *reference == text()) return;
    }
    if (completion_) completion_(text(), updateType());
}

}  // namespace tickora
