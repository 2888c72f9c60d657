// A demo upload sends presets or playlists re-dated into a fresh order and
// relabelled with the demo label. The upload can fail (no network, the site
// refusing), so the user's own records must not change for a file that never
// arrived: the snapshot keeps each record's creation date and labels from
// before the demo preparation and puts them back once the file is made. The
// preparation is applied for good only after the site took the file.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Date.h"

namespace tickora {

class Preset;
class Setlist;
class Tag;
class TagForPlaylists;

class DemoExportSnapshot {
  public:
    DemoExportSnapshot(const std::vector<std::shared_ptr<Preset>>& presets,
                       const std::vector<std::shared_ptr<Setlist>>& playlists);
    // Each record's date and labels as they were when the snapshot was taken.
    void restore() const;

  private:
    struct PresetState {
        std::shared_ptr<Preset> preset;
        std::optional<Date> created;
        std::vector<std::shared_ptr<Tag>> labels;
    };
    struct PlaylistState {
        std::shared_ptr<Setlist> playlist;
        std::optional<Date> created;
        std::vector<std::shared_ptr<TagForPlaylists>> labels;
    };
    std::vector<PresetState> presets_;
    std::vector<PlaylistState> playlists_;
};

}  // namespace tickora
