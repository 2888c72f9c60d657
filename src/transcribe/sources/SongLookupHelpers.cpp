// The song preset's catalogue and streaming links, its catalogue id, and the
// track-markup preset of its catalogue recording.
#include "transcribe/sources/SongLookupHelpers.h"

#include <algorithm>
#include <cctype>

#include "library/screen/LibraryViewPort.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ServiceCensus.h"
#include "songs/lookup/AppleMusicSearchVendor.h"
#include "songs/lookup/SongLookupConfiguration.h"
#include "songs/lookup/SongLookupLinks.h"
#include "songs/lookup/SpotifyError.h"
#include "songs/model/TranscribeError.h"
#include "store/Preset.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/sources/TranscribeWrapper.h"

namespace tickora {

namespace {

// The longest streaming id that still makes a track link; any longer id makes no link.
constexpr std::size_t kMaximumStreamingIdLength = 64;

// A function-local static, so the services exist on first use; every reader goes through this one
// instance.
SongLookupHelpers::Services& installed() {
    static SongLookupHelpers::Services services;
    return services;
}
TICKORA_SERVICE_SLOTS(SongLookupHelpersServices, installed());

// Posted to the main queue; the installed alert is looked up when the block runs, not when it is
// queued. Without one, the text goes to the log as "title: message".
void alert(const std::string& title, const std::string& message) {
    DispatchQueue::main().async([title, message] {
        if (installed().globalAlert)
            installed().globalAlert(title, message, "OK");
        else
            devlog("%s: %s", title.c_str(), message.c_str());
    });
}

// kCantFindPrefix ends in a newline, so the error's description goes on its own line.
void alertCantFind(const Error& error) {
    alert(SongLookupHelpers::kWhoops, SongLookupHelpers::kCantFindPrefix + error.localizedDescription);
}

// True only for a value that is present and non-empty; nullopt and "" both count as absent.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// Replaces every service at once, so members left unset become empty.
void SongLookupHelpers::installServices(Services services) { installed() = std::move(services); }

std::vector<LibraryAlertAction> SongLookupHelpers::addMusicOpenButtonsToAlert(const std::shared_ptr<Preset>& preset,
                                                                               const std::shared_ptr<Setlist>& playlist,
                                                                               std::int64_t index,
                                                                               PresetCompletion completion) {
    // Each action captures the preset by shared_ptr, keeping it alive until the action is chosen.
    return {
        {kOpenInAppleMusic, LibraryAlertAction::Style::normal, [preset] { openInAppleMusicWithPreset(preset); }},
        {kOpenInSpotify, LibraryAlertAction::Style::normal, [preset] { openInSpotifyWithPreset(preset); }},
        {kCreateTrackMarkupPreset, LibraryAlertAction::Style::normal,
         [preset, playlist, index, completion] {
             // Without library access nothing happens, not even an alert.
             if (!checkAppleMusicAccess()) return;
             // An unset capability check counts as no playback, which leads to the subscription
             // alert.
             const bool playback = installed().catalogPlaybackCapability && installed().catalogPlaybackCapability();
             // No error is passed, so handleCapabilities decides only on the playback flag.
             handleCapabilities(playback, std::nullopt, preset, playlist, index, completion);
         }},
    };
}

void SongLookupHelpers::appleMusicID(const std::shared_ptr<Preset>& preset,
                                     std::function<void(Result<std::string>)> completion) {
    // A stored id wins and completes at once with no request; otherwise the ISRC is looked up;
    // with neither, it completes with noISRC.
    if (const auto stored = preset->extraInfoAppleMusicID(); present(stored)) return completion(*stored);
    if (const auto isrc = preset->extraInfoISRC(); present(isrc)) return lookUpAppleMusicID(*isrc, preset, completion);
    completion(makeError(SpotifyError::noISRC));
}

void SongLookupHelpers::lookUpAppleMusicID(const std::string& isrc, const std::shared_ptr<Preset>& preset,
                                           std::function<void(Result<std::string>)> completion) {
    AppleMusicSearchVendor::songIdForIsrc(
        isrc,
        [preset, completion](Result<std::string> id) {
            // On success the id is stored on the main queue, but the completion runs right away
            // where the search completes, so it can run before the id is stored.
            if (id.ok()) {
                // Kept, so that the next look-up needs no request.
                DispatchQueue::main().async([preset, found = id.value()] {
                    preset->updateExtraInfoAppleMusicIDto(found);
                });
            }
            // The completion is called for success and failure alike.
            completion(std::move(id));
        },
        installed().catalog);
}

void SongLookupHelpers::openInAppleMusicWithPreset(const std::shared_ptr<Preset>& preset) {
    // A null preset does nothing and shows no alert.
    if (!preset) return;
    appleMusicID(preset, [](Result<std::string> id) {
        // A failed look-up alerts; an id that forms no link is dropped silently.
        if (!id.ok()) return alertCantFind(id.error());
        const auto link = appleMusicURLFromID(id.value());
        if (!link) return;
        DispatchQueue::main().async([link = *link] { openExternally(link); });
    });
}

void SongLookupHelpers::openInSpotifyWithPreset(const std::shared_ptr<Preset>& preset) {
    // A null preset is treated like one without an id and logged as "No ID".
    const auto id = preset ? preset->extraInfoSpotifyID() : std::nullopt;
    if (!present(id)) {
        devlog("No ID");
        return;
    }
    // Only the ids the service gives (letters and digits) make a track page.
    if (id->size() > kMaximumStreamingIdLength ||
        !std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isalnum(c); }))
        return;
    const auto link = SongLookupLinks::openableServiceLink(
        "https://" + SongLookupConfiguration::current().spotifyWebPlayerHost + "/track/" + *id);
    if (!link) return;
    DispatchQueue::main().async([link = *link] { openExternally(link); });
}

void SongLookupHelpers::appleMusicIDForPreset(
    const std::shared_ptr<Preset>& preset,
    std::function<void(std::optional<std::string> id, std::optional<Error>)> completion) {
    // Turns the Result into an id/error pair with exactly one side set.
    appleMusicID(preset, [completion](Result<std::string> id) {
        if (id.ok())
            completion(id.value(), std::nullopt);
        else
            completion(std::nullopt, id.error());
    });
}

std::optional<std::string> SongLookupHelpers::appleMusicURLFromID(const std::string& id) {
    return SongLookupLinks::catalogueSongPage(id);
}

void SongLookupHelpers::openExternally(const std::string& url) {
    if (installed().openExternally)
        installed().openExternally(url);
    else
        devlog("Nothing opens %s", url.c_str());
}

bool SongLookupHelpers::checkAppleMusicAccess() {
    // An unset access check counts as granted.
    const bool granted = !installed().musicLibraryAccess || installed().musicLibraryAccess();
    // A grant logs one line; a refusal logs two, the second saying the action is cancelled.
    devlog(granted ? "Apple Music Authorized" : "Apple Music NOT authorized");
    if (!granted) devlog("Apple Music NOT authorized - cancelling");
    return granted;
}

void SongLookupHelpers::handleCapabilities(bool catalogPlayback, const std::optional<Error>& error,
                                           const std::shared_ptr<Preset>& preset,
                                           const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                           PresetCompletion completion) {
    // An error is only logged: no alert, and the completion is not called.
    if (error) {
        devlog("ERROR %s", error->localizedDescription.c_str());
        return;
    }
    if (catalogPlayback) {
        createVozorEdozavPreset(preset, playlist, index, std::move(completion));
        return;
    }
    alert(kAppleMusicRequired, kSubscriptionRequired);
}

void SongLookupHelpers::openAsAudioFileWithPreset(const std::shared_ptr<Preset>& preset,
                                                  const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                                  PresetCompletion completion) {
    // Goes straight to creation, skipping the access and capability checks that the alert action
    // makes.
    createVozorEdozavPreset(preset, playlist, index, std::move(completion));
}

void SongLookupHelpers::createVozorEdozavPreset(const std::shared_ptr<Preset>& preset,
                                                const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                                PresetCompletion completion) {
    // A null preset does nothing.
    if (!preset) return;
    appleMusicID(preset, [preset, playlist, index, completion](Result<std::string> id) {
        if (!id.ok()) return alertCantFind(id.error());
        DevLog::write("!!Got past playbackID = " + id.value());
        // An empty preset name becomes "Unknown", used as both the song's and the new preset's
        // title.
        const std::string title = preset->name().empty() ? "Unknown" : preset->name();
        TranscribedSong song = TranscribeModel::songFromCatalogueItem(id.value(), std::nullopt, title, notation::UUID());
        // The song's time signature is reset to the default value.
        song.timeSig = notation::TimeSignature();
        // The preset is handed on once it is made, on the main queue; a song that
        // cannot be encoded makes none and calls nothing.
        auto made = [completion](const std::shared_ptr<Preset>& p) {
            if (p && completion) completion(p);
        };
        // A false return alerts with the missing-file description.
        if (!TranscribeWrapper::createPresetFromSong(song, title, playlist, index, made))
            alert(kWhoops, kCantFindPrefix + TranscribeError::missingFileName().errorDescription());
    });
}

}  // namespace tickora
