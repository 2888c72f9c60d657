// The user's own names for song sections (Intro, Verse, Chorus …), each with a
// colour, kept in the standard user defaults under "UserLabels" as a data value
// of UTF-8 JSON: an array of {"id", "text", "colorHex"} objects in the user's
// order, ids as upper-case canonical UUIDs, colours as "#RRGGBB". The transcribe
// workspace reads the same value, so the format is fixed.
//
// The model reads the store once, when it is made, and seeds the nine defaults
// when nothing usable is stored (also after the user deleted every label). The
// editing views change `labels` and then call saveLabels. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "platform/Value.h"
#include "ui/helpers/UIColor.h"

namespace tickora {

struct SectionLabel {
    std::string id;  // canonical upper-case UUID text
    std::string text;
    std::string colorHex;

    friend bool operator==(const SectionLabel&, const SectionLabel&) = default;
};

class UserLabelsModel : public ObservableObject {
  public:
    static constexpr const char* kUserLabelsKey = "UserLabels";
    // A stored value larger than this is not read.
    static constexpr std::size_t kMaxStoredBytes = 1024 * 1024;
    // The name a new section starts with; never offered as a label.
    static constexpr const char* kSectionPlaceholder = "Section";

    UserLabelsModel();

    Published<std::vector<SectionLabel>> labels{this, {}};

    // Replaces `labels` when the stored value decodes; otherwise leaves them.
    void loadLabels();
    void saveLabels();
    void createDefaultLabels();
    // Appends a label unless the text is the placeholder or a label of that
    // text exists, ignoring letter case; no colour gives the standard blue.
    void addLabelIfNew(const std::string& text, const std::optional<std::string>& colorHex = std::nullopt);

    // The nine defaults, each with a fresh id.
    static std::vector<SectionLabel> defaultLabels();
    static std::optional<std::vector<SectionLabel>> decodeLabels(const Data& json);
    static Data encodeLabels(const std::vector<SectionLabel>& labels);
    // The swatch's colour: blanks trimmed, every "#" removed, leading hexadecimal
    // digits read (after an optional "0x"); nothing readable gives black.
    static UIColor labelColor(const std::string& colorText);
};

}  // namespace tickora
