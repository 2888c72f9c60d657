// What the library offers around a song preset (a preset made from a found
// song): opening its song in the music catalogue or on the streaming service's
// web player, finding its catalogue id (stored, or through its ISRC, then
// stored), and a track-markup preset of the catalogue recording.
//
// Links leave the program only through the installed allow-listed opener, and
// only as the song-page forms of SongLookupLinks. The desktop has no catalogue
// playback: the local music library needs no permission, and the catalogue's
// capability check always answers "no playback", so "Create Transcribe
// Preset" ends in "Apple Music Required". Main thread; the id look-up
// completes where the catalogue client completes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace tickora {

class MusicCatalog;
class Preset;
class Setlist;
struct LibraryAlertAction;

class SongLookupHelpers {
  public:
    using PresetCompletion = std::function<void(const std::shared_ptr<Preset>&)>;

    static constexpr const char* kOpenInAppleMusic = "Open in Apple Music";
    static constexpr const char* kOpenInSpotify = "Open in Spotify";
    static constexpr const char* kCreateTrackMarkupPreset = "Create Transcribe Preset";
    static constexpr const char* kWhoops = "Whoops";
    static constexpr const char* kCantFindPrefix = "Can't find this song on Apple Music.\n";
    static constexpr const char* kAppleMusicRequired = "Apple Music Required";
    static constexpr const char* kSubscriptionRequired =
        "A subscription to Apple Music is required in order to use this feature";

    struct Services {
        // Opens a link outside the program (the allow-listed opener).
        std::function<void(const std::string& url)> openExternally;
        std::function<void(const std::string& title, const std::string& message, const std::string& button)>
            globalAlert;
        // The catalogue client; none: the program's own.
        std::shared_ptr<MusicCatalog> catalog;
        // Whether the user lets the program read the music library; the
        // desktop's music folder needs no permission.
        std::function<bool()> musicLibraryAccess;
        // Whether the user's music account may play catalogue songs here.
        std::function<bool()> catalogPlaybackCapability;
    };
    static void installServices(Services services);
    static void resetForTesting() { installServices({}); }

    // The three actions for a preset's more-info alert, in order.
    static std::vector<LibraryAlertAction> addMusicOpenButtonsToAlert(const std::shared_ptr<Preset>& preset,
                                                                      const std::shared_ptr<Setlist>& playlist,
                                                                      std::int64_t index, PresetCompletion completion);
    static void openInAppleMusicWithPreset(const std::shared_ptr<Preset>& preset);
    static void openInSpotifyWithPreset(const std::shared_ptr<Preset>& preset);
    static void appleMusicIDForPreset(const std::shared_ptr<Preset>& preset,
                                      std::function<void(std::optional<std::string> id, std::optional<Error>)> completion);
    static std::optional<std::string> appleMusicURLFromID(const std::string& id);
    static void openAsAudioFileWithPreset(const std::shared_ptr<Preset>& preset,
                                          const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                          PresetCompletion completion);

    // The steps inside.
    static void appleMusicID(const std::shared_ptr<Preset>& preset, std::function<void(Result<std::string>)> completion);
    static void lookUpAppleMusicID(const std::string& isrc, const std::shared_ptr<Preset>& preset,
                                   std::function<void(Result<std::string>)> completion);
    static void openExternally(const std::string& url);
    // Answers whether access is granted (and logs it).
    static bool checkAppleMusicAccess();
    static void handleCapabilities(bool catalogPlayback, const std::optional<Error>& error,
                                   const std::shared_ptr<Preset>& preset, const std::shared_ptr<Setlist>& playlist,
                                   std::int64_t index, PresetCompletion completion);
    static void createVozorEdozavPreset(const std::shared_ptr<Preset>& preset, const std::shared_ptr<Setlist>& playlist,
                                        std::int64_t index, PresetCompletion completion);
};

}  // namespace tickora
