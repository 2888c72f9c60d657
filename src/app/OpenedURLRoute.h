// Which road a file or link opened into the program takes, tested in a fixed
// order, the first match deciding: library files and their download links,
// rhythm-generator files, other metronome apps' setlists, streaming song and
// playlist links, media files, video-site links, the inter-app audio link, and
// web pages. Extensions compare exactly, so "x.ZEF" is none of the files. A
// local file that matches nothing is unknown: it is never shown as a web page.
#pragma once

#include <string>

namespace tickora {

enum class OpenedURLKind {
    libraryFile,         // ".zef": a file, or a link to download one
    rhythmGeneratorFile, // ".rpat"
    otherAppSetlist,     // ".sla" (Tempo Advance) or ".slist" (Tempo)
    songOrPlaylistLink,
    mediaFile,
    videoLink,
    interAppAudio,
    webPage,
    unknown,  // a local file that matches nothing, or a text that is no link
};

OpenedURLKind kindOfOpenedURL(const std::string& url);

// "Tempo Advance" for ".sla", "Tempo" for ".slist".
std::string otherAppNameForSetlist(const std::string& url);

}  // namespace tickora
