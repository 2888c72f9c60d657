// What the playlists library hands the practice log when asked to show the log
// of the selected playlists: one playlist is filtered on as such; several
// become the presets of all their items, in playlist order. The practice log
// stands above this folder, so the application installs the opener that
// passes the request on (the goal manager's submitted filter, then the log),
// and the archiver's generator of test events for the administrator's entry.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tickora {

class Preset;
class Setlist;

struct PlaylistPracticeLogRequest {
    // The practice log's filter types for a handed-over selection.
    static constexpr int kSubmittedPresets = 6;
    static constexpr int kSubmittedPlaylist = 7;

    std::shared_ptr<Setlist> playlist;
    std::optional<std::vector<std::shared_ptr<Preset>>> presets;
    int filterType = kSubmittedPlaylist;

    // Nothing for an empty selection.
    static std::optional<PlaylistPracticeLogRequest> forPlaylists(
        const std::vector<std::shared_ptr<Setlist>>& playlists);
};

class PlaylistPracticeLogHandOver {
  public:
    using Opener = std::function<void(const PlaylistPracticeLogRequest&)>;
    static void setOpener(Opener opener);
    // Without an installed opener (tests of this folder) nothing opens.
    static void open(const PlaylistPracticeLogRequest& request);

    // The administrator's test events for a year of the playlists' presets;
    // `done` runs when they are written, or at once when no generator is installed.
    using Generator = std::function<void(std::int64_t year, const std::vector<std::shared_ptr<Setlist>>& playlists,
                                         std::function<void()> done)>;
    static void setTestEventGenerator(Generator generator);
    static void generateTestPracticeEvents(std::int64_t year, const std::vector<std::shared_ptr<Setlist>>& playlists,
                                           std::function<void()> done);
};

}  // namespace tickora
