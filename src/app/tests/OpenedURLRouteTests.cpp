// The road of each file or link opened into the program, in the table's order:
// the first match decides, extensions compare exactly, and a local file of no
// known kind is never taken for a web page.
#include <gtest/gtest.h>

#include "app/OpenedURLRoute.h"
#include "app/shell/OpenURLServices.h"
#include "library/manage/SongLinkLookup.h"

namespace tickora {
namespace {

TEST(OpenedURLRouteTest, TheFirstMatchingRowDecides) {
    SongLinkLookupServices songs;
    songs.isSongOrPlaylistURL = [](const std::string& url) { return url.find("music.example") != std::string::npos; };
    SongLinkLookupServices::install(songs);
    OpenURLServices media;
    media.isPotentialTranscribePresetWithFileUrl = [](const std::string& url) { return url.ends_with(".mp3"); };
    media.createPresetFromFileURL = [](const std::string&, OpenURLServices::PresetCompletion) {};
    media.isPotentialTranscribePresetWithWebUrl = [](const std::string& url) { return url.find("video.example") != std::string::npos; };
    media.createPresetFromYoutubeSource = [](const std::string&, OpenURLServices::PresetCompletion) {};
    OpenURLServices::install(media);

    const std::pair<const char*, OpenedURLKind> cases[] = {
        {"file:///home/me/Gig.zef", OpenedURLKind::libraryFile},
        {"https://tickora.example/f/Gig.zef", OpenedURLKind::libraryFile},
        {"https://music.example/album/Gig.zef", OpenedURLKind::libraryFile},  // the extension first
        {"file:///home/me/Gig.ZEF", OpenedURLKind::unknown},
        {"file:///home/me/beat.rpat", OpenedURLKind::rhythmGeneratorFile},
        {"file:///home/me/Gig.sla", OpenedURLKind::otherAppSetlist},
        {"file:///home/me/Gig.slist", OpenedURLKind::otherAppSetlist},
        {"https://music.example/track/1", OpenedURLKind::songOrPlaylistLink},
        {"file:///home/me/take.mp3", OpenedURLKind::mediaFile},
        {"https://video.example/watch?v=1", OpenedURLKind::videoLink},
        {"tickora-audiobus://wake", OpenedURLKind::interAppAudio},
        {"https://tickora.example/help", OpenedURLKind::webPage},
        {"file:///home/me/notes.txt", OpenedURLKind::unknown},
        {"not a link", OpenedURLKind::unknown},
    };
    for (const auto& [url, kind] : cases) EXPECT_EQ(kindOfOpenedURL(url), kind) << url;

    // Without the media subsystems, their files and links match nothing of theirs.
    OpenURLServices::resetForTesting();
    SongLinkLookupServices::install({});
    EXPECT_EQ(kindOfOpenedURL("file:///home/me/take.mp3"), OpenedURLKind::unknown);
    EXPECT_EQ(kindOfOpenedURL("https://video.example/watch?v=1"), OpenedURLKind::webPage);
    EXPECT_EQ(otherAppNameForSetlist("file:///a/Gig.sla"), "Tempo Advance");
    EXPECT_EQ(otherAppNameForSetlist("file:///a/Gig.slist"), "Tempo");
}

}  // namespace
}  // namespace tickora
