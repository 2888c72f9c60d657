// The rules of the find-and-replace screen, which renames many presets or many
// playlists at once: each name becomes prefix + (name with every occurrence of
// the find text replaced, literally and case-sensitively, left to right) +
// suffix. The items are fixed when the screen opens; the example follows the
// fields and shows the first item's new name. The screen does not save.
//
// A field that holds no text at all still takes part: an empty find text
// replaces nothing, so a suffix typed alone is appended to every name. A rule
// whose result is empty leaves the name as it was, as no item may lose its name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class Preset;
class Setlist;

struct FindReplaceFields {
    std::optional<std::string> find;
    std::optional<std::string> replace;
    std::optional<std::string> prefix;
    std::optional<std::string> suffix;
};

class FindReplaceModel {
  public:
    static constexpr const char* kExplanationStart = "Enter text to find and replace for ";
    static constexpr const char* kOldPrefix = "Old: ";
    static constexpr const char* kNewPrefix = "New: ";

    // With both lists given the presets are renamed and the playlists ignored.
    FindReplaceModel(std::vector<std::shared_ptr<Preset>> presetsToModify,
                     std::vector<std::shared_ptr<Setlist>> setlistsToModify);

    // The new name of a name; unchanged when a field is absent or the result is empty.
    static std::string modifiedNameFor(const std::string& name, const FindReplaceFields& fields);

    // "Enter text to find and replace for N presets" (plural also for one).
    std::string explanationText() const;
    // "Old: name" ("???" for a nameless first item); none without items.
    std::optional<std::string> originalLabelText() const { return originalLabel_; }
    // "New: …", shown from the first change of a field on.
    std::optional<std::string> exampleText() const { return example_; }

    void textFieldsChanged(const FindReplaceFields& fields);
    // Gives every item its new name, in the given order.
    void applyNewNames(const FindReplaceFields& fields) const;

    std::size_t itemCount() const;

  private:
    std::vector<std::shared_ptr<Preset>> presets_;
    std::vector<std::shared_ptr<Setlist>> setlists_;
    std::string kindWord_ = "not set";
    std::optional<std::string> originalExampleName_;
    std::optional<std::string> originalLabel_;
    std::optional<std::string> example_;
};

}  // namespace tickora
