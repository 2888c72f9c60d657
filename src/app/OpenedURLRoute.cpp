/*
 * Sorts a file or link opened into the program into one OpenedURLKind by a chain of tests, the
 * first match winning, and names the other app a setlist file came from. The extension tests run
 * before any service is asked, so a song-service link ending in ".zef" is still a library file.
 */
#include "app/OpenedURLRoute.h"

#include "app/shell/OpenURLServices.h"
#include "exchange/import/ImportQueue.h"
#include "library/manage/SongLinkLookup.h"
#include "main/state/TKAudiobus.h"
#include "platform/URLComponents.h"

namespace tickora {

OpenedURLKind kindOfOpenedURL(const std::string& url) {
    const std::string extension = ImportQueue::pathExtensionOf(url);
    if (extension == kLibraryFileExtension) return OpenedURLKind::libraryFile;
    if (extension == "rpat") return OpenedURLKind::rhythmGeneratorFile;
    if (extension == "sla" || extension == "slist") return OpenedURLKind::otherAppSetlist;
    if (SongLinkLookupServices::isSongOrPlaylistURLString(url)) return OpenedURLKind::songOrPlaylistLink;
    const auto& services = OpenURLServices::current();
    // A media file or video link is chosen only when the service that would make its preset is
    // there as well; otherwise the text falls through to the later tests.
    if (services.isPotentialTranscribePresetWithFileUrl && services.createPresetFromFileURL &&
        services.isPotentialTranscribePresetWithFileUrl(url))
        return OpenedURLKind::mediaFile;
    if (services.isPotentialTranscribePresetWithWebUrl && services.createPresetFromYoutubeSource &&
        services.isPotentialTranscribePresetWithWebUrl(url))
        return OpenedURLKind::videoLink;
    if (TKAudiobus::isAudioBusOpenUrl(url)) return OpenedURLKind::interAppAudio;
    const auto link = URLComponents::parse(url);
    if (!link || link->scheme == "file") return OpenedURLKind::unknown;
    return OpenedURLKind::webPage;
}

std::string otherAppNameForSetlist(const std::string& url) {
    return ImportQueue::pathExtensionOf(url) == "sla" ? "Tempo Advance" : "Tempo";
}

}  // namespace tickora
