/*
 * Keeps the subset of the picker's presets or playlists whose lower-cased name contains the
 * lower-cased search text. It remembers that search and which list was searched, so the
 * empty-state text can explain an empty result. A chosen row is reported to the delegate by its
 * creation date. `updateFilteredTableData` has to run first, because `emptyStateText` and
 * `didSelectRow` only read what it stored.
 */
#include "playlists/PresetPlaylistPickerModel.h"

#include "platform/Locale.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

std::string PresetPlaylistPickerModel::nameOf(const Record& record) {
    // A null pointer of either kind gives the empty name, so it matches only an empty search.
    return std::visit([](const auto& r) { return r ? r->name() : std::string(); }, record);
}

void PresetPlaylistPickerModel::updateFilteredTableData(const std::string& text, bool showingPlaylists) {
    searchString_ = text;
    showingPlaylists_ = showingPlaylists;
    const std::string wanted = Locale::lowercased(text);
    filteredTableData_.clear();
    auto keep = [&](const Record& record) {
        // An empty search keeps every record, null ones included.
        if (wanted.empty() || Locale::lowercased(nameOf(record)).find(wanted) != std::string::npos)
            filteredTableData_.push_back(record);
    };
    if (showingPlaylists)
        for (const auto& p : playlists) keep(p);
    else
        for (const auto& p : presets) keep(p);
}

std::optional<std::string> PresetPlaylistPickerModel::emptyStateText() const {
    if (!filteredTableData_.empty()) return std::nullopt;
    const bool none = showingPlaylists_ ? playlists.empty() : presets.empty();
    // The match text is used only when the list has candidates and the search is not empty. With
    // no candidates, or with no search, the "nothing to choose" text for the current list is
    // shown.
    if (none || searchString_.empty()) return std::string(showingPlaylists_ ? kNoPlaylistsText : kNoPresetsText);
    std::string text = kNoMatchText;
    // Only the first "%s" is replaced; a search of "rock" gives "Nothing matches “rock”.".
    text.replace(text.find("%s"), 2, searchString_);
    return text;
}

bool PresetPlaylistPickerModel::didSelectRow(std::size_t row) {
    if (row >= filteredTableData_.size()) return false;
    // A row in range counts as chosen even when no delegate is there to hear of it.
    if (!delegate) return true;
    const Record& record = filteredTableData_[row];
    if (const auto* preset = std::get_if<std::shared_ptr<Preset>>(&record)) {
        // A null record, or one without a creation date, is still answered with true but tells the
        // delegate nothing.
        if (*preset && (*preset)->dateCreated())
            delegate->presetPlaylistPickerViewControllerDidSelectPresetWithDateCreated(*(*preset)->dateCreated());
    } else if (const auto& setlist = std::get<std::shared_ptr<Setlist>>(record); setlist && setlist->dateCreated()) {
        delegate->presetPlaylistPickerViewControllerDidSelectSetlistWithDateCreated(*setlist->dateCreated());
    }
    return true;
}

}  // namespace tickora
