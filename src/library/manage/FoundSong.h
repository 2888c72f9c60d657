// A song the song lookup found, as the lookup hands it over to become a preset.
// The values come from web answers: `sanitizedFoundSong` holds every field to
// the ranges a preset can keep before anything is stored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tickora {

class PresetPromptPresenter;
class Preset;

struct OnlineSongLookUpReturnData {
    std::string name;
    std::int64_t tempo = 120;
    std::int64_t duration = 0;  // seconds
    std::int64_t timeSig = 4;   // beats per bar over 4
    std::optional<std::string> keyString;
    std::optional<std::string> previewUrl;
    bool inSetlist = false;
    std::optional<std::string> isrc;
    std::optional<std::string> appleMusicID;
    std::optional<std::string> spotifyID;
    std::optional<std::string> playlistTitle;
    std::optional<std::string> importTag;
};

// The limits a found song is held to.
inline constexpr std::int64_t kFoundSongMinTempo = 1;
inline constexpr std::int64_t kFoundSongMaxTempo = 2000;
inline constexpr std::int64_t kFoundSongMinBeats = 1;
inline constexpr std::int64_t kFoundSongMaxBeats = 64;
inline constexpr std::int64_t kFoundSongMaxDuration = 32767;
inline constexpr std::size_t kFoundSongMaxTextBytes = 1024;

// Plain text of at most the byte limit, cut on a character boundary: invalid
// UTF-8 and control characters (line breaks included) become nothing.
std::string plainFoundSongText(const std::string& text, std::size_t maxBytes = kFoundSongMaxTextBytes);
// Numbers clamped into range, every text made plain; an empty optional text
// becomes none.
OnlineSongLookUpReturnData sanitizedFoundSong(const OnlineSongLookUpReturnData& song);

// What the song-lookup subsystem installs so that the library can open it: the
// lookup screen over its own model, presented from `caller`. `addingToPlaylist`
// tells the screen its songs go into a playlist; `createPreset` is called for
// every song the user takes, `done` when the lookup closes. Fallback: nothing opens.
struct SongLookupServices {
    std::function<void(const std::shared_ptr<PresetPromptPresenter>& caller, bool addingToPlaylist,
                       std::function<void(const OnlineSongLookUpReturnData&)> createPreset,
                       std::function<void()> done)>
        presentSongLookup;

    static void install(SongLookupServices services);
    static std::shared_ptr<const SongLookupServices> current();
};

}  // namespace tickora
