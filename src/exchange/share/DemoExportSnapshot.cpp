/*
 * Records each given preset's and playlist's creation date and labels at construction, and
 * restore() writes them back. Labels are put back as a difference: labels added since the snapshot
 * are removed, and labels lost are added again, so labels present both times are left alone. Null
 * records are skipped when the snapshot is taken.
 */
#include "exchange/share/DemoExportSnapshot.h"

#include <algorithm>

#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora {
namespace {

// Takes off the labels the record did not have and gives back those it lost.
template <typename Label, typename Record, typename Remove, typename Add>
void setLabels(Record& record, const std::vector<std::shared_ptr<Label>>& now,
               const std::vector<std::shared_ptr<Label>>& before, Remove remove, Add add) {
    // Labels are compared by pointer, so another object with the same content counts as a
    // different label.
    for (const auto& label : now)
        if (std::find(before.begin(), before.end(), label) == before.end()) (record.*remove)(label);
    for (const auto& label : before)
        if (std::find(now.begin(), now.end(), label) == now.end()) (record.*add)(label);
}

}  // namespace

DemoExportSnapshot::DemoExportSnapshot(const std::vector<std::shared_ptr<Preset>>& presets,
                                       const std::vector<std::shared_ptr<Setlist>>& playlists) {
    for (const auto& preset : presets)
        if (preset) presets_.push_back({preset, preset->dateCreated(), preset->presetHasTags()});
    for (const auto& playlist : playlists)
        if (playlist) playlists_.push_back({playlist, playlist->dateCreated(), playlist->playlistHasTags()});
}

void DemoExportSnapshot::restore() const {
    for (const auto& state : presets_) {
        // The date is written back first, then the labels.
        state.preset->setDateCreated(state.created);
        setLabels(*state.preset, state.preset->presetHasTags(), state.labels, &Preset::removePresetHasTagsObject,
                  &Preset::addPresetHasTagsObject);
    }
    for (const auto& state : playlists_) {
        state.playlist->setDateCreated(state.created);
        setLabels(*state.playlist, state.playlist->playlistHasTags(), state.labels,
                  &Setlist::removePlaylistHasTagsObject, &Setlist::addPlaylistHasTagsObject);
    }
}

}  // namespace tickora
