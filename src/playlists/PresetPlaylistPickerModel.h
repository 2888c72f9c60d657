// Choosing one preset or one playlist from two lists handed over by the goals
// dashboard: a segment picks the list, a search text keeps the records whose
// lower-cased name contains the lower-cased text (a plain substring test, no
// trimming or accent folding), and a choice is told by the record's creation
// date, the identity of presets and playlists.
#pragma once

#include <memory>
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
    virtual void presetPlaylistPickerViewControllerDidCancel() {}
};

class PresetPlaylistPickerModel {
  public:
    using Record = std::variant<std::shared_ptr<Preset>, std::shared_ptr<Setlist>>;

    std::vector<std::shared_ptr<Preset>> presets;
    std::vector<std::shared_ptr<Setlist>> playlists;
    std::shared_ptr<PresetPlaylistPickerViewControllerDelegate> delegate;

    void updateFilteredTableData(const std::string& text, bool showingPlaylists);
    const std::vector<Record>& filteredTableData() const { return filteredTableData_; }
    const std::string& searchString() const { return searchString_; }
    static std::string nameOf(const Record& record);
    // Tells the delegate the chosen row's creation date; false for a row out of range.
    bool didSelectRow(std::size_t row);

  private:
    std::vector<Record> filteredTableData_;
    std::string searchString_;
};

}  // namespace tickora
