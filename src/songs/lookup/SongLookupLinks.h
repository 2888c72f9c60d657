// The addresses the song lookup opens outside the program: the streaming
// service's home page (its logo), a song's page there, a song's page in the
// music catalogue, and the help page the remote defaults may name for a failed
// add. Every one must be https on the service's own web host (or a host of its
// domain) or the catalogue's: anything else (another scheme, host or a local
// file) is not opened, and the screens disable the button that would open it.
#pragma once

#include <optional>
#include <string>

namespace tickora {

class SongLookupLinks {
  public:
    // Only digits: the catalogue's song ids are numbers.
    static constexpr std::size_t kMaximumCatalogueIdLength = 20;

    static std::string streamingHomePage();
    // The text when it is an https address on the streaming service's or the
    // catalogue's web host; none otherwise.
    static std::optional<std::string> openableServiceLink(const std::string& text);
    // "https://<catalogue host>/us/song/<id>", for a digits-only id.
    static std::optional<std::string> catalogueSongPage(const std::string& id);
};

}  // namespace tickora
