// The state of the full-screen note editor, without Qt: the text being edited,
// the note it started from, and for a playlist item which note the edit changes
// (all linked copies of the preset, or only this item). When the editor goes it
// hands the result back, but only when something changed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class TextEditViewModel : public ObservableObject {
  public:
    using Completion = std::function<void(const std::string& text, PlaylistItemNoteType type)>;

    // A non-empty overridden text (the item's own note) starts the editor on it
    // with "This Item"; otherwise on the original text with "All Copies".
    TextEditViewModel(std::string originalText, std::optional<std::string> overriddenText,
                      std::string placeholder, Completion completion);

    Published<std::string> text{this, {}};
    Published<PlaylistItemNoteType> updateType{this, PlaylistItemNoteType::allCopies};
    const std::string originalText;
    const std::optional<std::string> overriddenText;
    const std::string placeholder;  // kept, never shown
    PlaylistItemNoteType initialType() const { return initialType_; }

    // Calls the completion unless the type is the one it started with and the text
    // equals that type's note. A changed choice always reports, even with the text
    // unchanged, and so does "This Item" with no item note to compare with.
    void saveIfChanged();

  private:
    Completion completion_;
    PlaylistItemNoteType initialType_ = PlaylistItemNoteType::allCopies;
};

}  // namespace tickora
