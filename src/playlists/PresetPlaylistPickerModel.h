// Choosing one preset or one playlist from two lists handed over by the goals
// dashboard: a segment picks the list, a search text keeps the records whose
// lower-cased name contains the lower-cased text (a plain substring test, no
// trimming or accent folding), and a choice is told by the record's creation
// date, the identity of presets and playlists.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Date.h"

namespace tickora {

class Preset;
class Setlist;

class PresetPlaylistPickerViewControllerDelegate {
  public:
    virtual ~PresetPlaylistPickerViewControllerDelegate() = default;
    virtual void presetPlaylistPickerViewControllerDidSelectPresetWithDateCreated(Date date) = 0;
    virtual void presetPlaylistPickerViewControllerDidSelectSetlistWithDateCreated(Date date) = 0;
    virtual void presetPlaylistPickerViewControllerDidCancel() = 0;
};

class PresetPlaylistPickerModel {
  public:
    using Record = std::variant<std::shared_ptr<Preset>, std::shared_ptr<Setlist>>;

    // Why the list is empty: a new user has saved nothing a goal can be set on
    // yet (the built-in presets take no goals), or every candidate has one.
    static constexpr const char* kNoPresetsText =
        "No presets to choose from.\nSave a preset of your own first: a goal is set on a preset you saved, "
        "and presets that already have a goal are not listed.";
    static constexpr const char* kNoPlaylistsText =
        "No playlists to choose from.\nMake a playlist of your own first: playlists that already have a goal "
        "are not listed.";
    static constexpr const char* kNoMatchText = "Nothing matches \u201C%s\u201D.";

    std::vector<std::shared_ptr<Preset>> presets;
    std::vector<std::shared_ptr<Setlist>> playlists;
    std::shared_ptr<PresetPlaylistPickerViewControllerDelegate> delegate;

    void updateFilteredTableData(const std::string& text, bool showingPlaylists);
    const std::vector<Record>& filteredTableData() const { return filteredTableData_; }
    const std::string& searchString() const { return searchString_; }
    // The text shown in place of an empty list; none while there are rows.
    std::optional<std::string> emptyStateText() const;
    static std::string nameOf(const Record& record);
    // Tells the delegate the chosen row's creation date; false for a row out of range.
    bool didSelectRow(std::size_t row);

  private:
    std::vector<Record> filteredTableData_;
    std::string searchString_;
    bool showingPlaylists_ = false;
};

}  // namespace tickora
