// A playlist made from a streaming-service or music-catalogue link. The link
// comes from outside, so nothing happens before the user agreed, and only https
// links are looked up. A playlist "Song Import" dated now is made first; the
// lookup hands over the tracks, each becoming an item on the main queue, and
// half a second after the lookup ends the library loads the playlist, or, when
// it failed, the playlist is deleted (and that deletion saved) and "Whoops" shown.
#include <memory>

#include "app/shell/Tracking.h"
#include "library/manage/PresetHelpers.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ServiceCensus.h"
#include "platform/URLComponents.h"
#include "playlists/PlaylistHelpers.h"
#include "playlists/PlaylistImportServices.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"

namespace tickora {

namespace {
constexpr double kStepDelay = 0.5;
constexpr const char* kImportingSongs = "Importing Songs";
constexpr const char* kWhoops = "Whoops";
constexpr const char* kNoInfo = "Couldn't find info for that song";
constexpr const char* kOK = "OK";

std::shared_ptr<const PlaylistImportServices>& installed() {
    static std::shared_ptr<const PlaylistImportServices> services =
        std::make_shared<PlaylistImportServices>();
    return services;
}

void showHUD(const std::string& title) {
    if (const auto& show = PlaylistImportServices::current().showHUD) show(title);
}
void dismissHUD() {
    if (const auto& dismiss = PlaylistImportServices::current().dismissHUD) dismiss();
}

void dismissHUDNowAndLater() {
    DevLog::write("Added all tracks - dismiss HUD in 0.5");
    dismissHUD();
    DispatchQueue::main().asyncAfter(kStepDelay, [] {
        DevLog::write("Dismiss HUD");
        dismissHUD();
    });
}

bool isHttpsLink(const std::string& text) {
    const auto parts = URLComponents::parse(text);
    return parts && parts->scheme == "https" && !parts->host.empty();
}

void runImport(const std::string& urlString) {
    Tracking::logProductAnalyticsEventWithName("song lookup used",
                                               Dictionary{{"mode", Value("playlist_import")}});
    DispatchQueue::main().async([] { showHUD(kImportingSongs); });

    ManagedObjectContext& moc = *CoreDataManager::sharedManager().viewContext();
    const Date stamp = Date::now();
    auto playlist = Setlist::createSetlistWithName(PresetHelpers::kSongImportTitle, moc);
    playlist->setDateCreated(stamp);

    const auto fail = [stamp] {
        DevLog::write("Problem creating tracks");
        DispatchQueue::main().asyncAfter(kStepDelay, [stamp] {
            PlaylistHelpers::deleteSetlistWithDateCreated(stamp);
            // Saved at once: a quit before the next save would bring the playlist back.
            (void)CoreDataManager::sharedManager().viewContext()->save();
            const auto& alert = PlaylistImportServices::current().showAlert;
            if (alert) alert(kWhoops, kNoInfo, kOK);
        });
        dismissHUDNowAndLater();
    };

    const auto& services = PlaylistImportServices::current();
    const auto lookup = isHttpsLink(urlString) && services.makeLookup ? services.makeLookup() : nullptr;
    if (!lookup) {
        fail();
        return;
    }
    const std::size_t maxTracks = services.maxTracks;

    auto handler = PresetHelpers::buildSongLookupClosureWithSetlist(playlist, true, std::nullopt, moc,
                                                                    PresetHelpers::makeIndexCounter(0), {});
    auto handedOver = std::make_shared<std::size_t>(0);
    // Held until the search completes, then let go, so a lookup that keeps its
    // completion does not keep itself alive through it.
    auto keep = std::make_shared<std::shared_ptr<SongLookupSearch>>(lookup);
    lookup->search(
        urlString,
        [handler, handedOver, maxTracks](const OnlineSongLookUpReturnData& track) {
            // A playlist beyond any real one's length is cut here, not stored.
            if (++*handedOver > maxTracks) return;
            DispatchQueue::main().async([handler, track] { handler(track); });
        },
        // The track blocks queued before this one have run when it does.
        [keep, stamp, fail, handedOver, maxTracks](bool returned) {
            DispatchQueue::main().async([keep, stamp, fail, handedOver, maxTracks, returned] {
                keep->reset();
                if (!returned) {
                    fail();
                    return;
                }
                if (*handedOver > maxTracks)
                    devlog("Imported the first %zu of %zu tracks", maxTracks, *handedOver);
                DevLog::write("Added all tracks!");
                DispatchQueue::main().asyncAfter(kStepDelay, [stamp] {
                    PlaylistHelpers::loadSetlistByNotificationWithSetlistDateCreated(stamp);
                });
                dismissHUDNowAndLater();
            });
        });
}
}  // namespace

void PlaylistImportServices::install(PlaylistImportServices services) {
    installed() = std::make_shared<const PlaylistImportServices>(std::move(services));
}

const PlaylistImportServices& PlaylistImportServices::current() {
    return *installed();
}

void PlaylistHelpers::importSongOrPlaylistWithUrlString(const std::string& urlString) {
    const auto& confirm = PlaylistImportServices::current().confirmImport;
    if (!confirm) {
        DevLog::write("No one to ask before importing from a link; nothing imported");
        return;
    }
    confirm(urlString, [urlString] { runImport(urlString); });
}

TICKORA_SERVICE_SLOTS(PlaylistImportServices, PlaylistImportServices::current());

}  // namespace tickora
