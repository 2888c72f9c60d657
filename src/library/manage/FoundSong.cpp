// Found songs arrive from web answers: every number is held to what a preset
// can keep and every text becomes plain, bounded text before it is stored.
#include "library/manage/FoundSong.h"
#include "platform/ServiceCensus.h"

#include <algorithm>
#include <mutex>

namespace tickora {

namespace {

// The length of the well-formed UTF-8 sequence at `at` and its code point; 0
// for a malformed one (overlong forms, surrogates and values past U+10FFFF too).
std::size_t utf8SequenceAt(const std::string& text, std::size_t at, char32_t& codePoint) {
    // Bytes are read as unsigned so the lead-byte masks below compare values 0..255 rather than
    // negative chars.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the sequence length and its payload bits, and minimum is the
        // smallest code point that needs this length: "é" arrives as 0xC3 0xA9, giving length 2
        // and U+00E9, while 0xC0 0x80 decodes to 0, below 0x80, and is refused as overlong.
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed rather than read past the end.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::optional<std::string> plainOptional(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string plain = plainFoundSongText(*text);
    // Text made wholly of control characters or invalid bytes ends as none, not as an empty
    // string.
    if (plain.empty()) return std::nullopt;
    return plain;
}

std::mutex servicesMutex;
// Starts as an empty set of callbacks, so current() never returns null.
std::shared_ptr<const SongLookupServices> installedServices = std::make_shared<const SongLookupServices>();

}  // namespace

std::string plainFoundSongText(const std::string& text, std::size_t maxBytes) {
    std::string plain;
    plain.reserve(std::min(text.size(), maxBytes));
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceAt(text, at, c);
        // A malformed byte is dropped alone and decoding resumes at the next byte, so one bad byte
        // does not swallow a valid character after it.
        if (length == 0) {
            ++at;
            continue;
        }
        if (!isControl(c)) {
            // The limit is checked per whole character, so the result never ends in a split
            // sequence: with a limit of 3, "aé b" keeps "aé" (1 + 2 bytes) and stops before the
            // space.
            if (plain.size() + length > maxBytes) break;
            plain.append(text, at, length);
        }
        at += length;
    }
    return plain;
}

OnlineSongLookUpReturnData sanitizedFoundSong(const OnlineSongLookUpReturnData& song) {
    // Starting from a copy keeps inSetlist unchanged; name is required text, so it can end empty
    // where the optional texts become none.
    OnlineSongLookUpReturnData clean = song;
    clean.name = plainFoundSongText(song.name);
    clean.tempo = std::clamp(song.tempo, kFoundSongMinTempo, kFoundSongMaxTempo);
    clean.timeSig = std::clamp(song.timeSig, kFoundSongMinBeats, kFoundSongMaxBeats);
    clean.duration = std::clamp<std::int64_t>(song.duration, 0, kFoundSongMaxDuration);
    clean.keyString = plainOptional(song.keyString);
    clean.previewUrl = plainOptional(song.previewUrl);
    clean.isrc = plainOptional(song.isrc);
    clean.appleMusicID = plainOptional(song.appleMusicID);
    clean.spotifyID = plainOptional(song.spotifyID);
    clean.playlistTitle = plainOptional(song.playlistTitle);
    clean.importTag = plainOptional(song.importTag);
    return clean;
}

void SongLookupServices::install(SongLookupServices services) {
    std::lock_guard lock(servicesMutex);
    // Each install replaces the whole set; a caller holding an earlier current() snapshot keeps
    // using it until it drops it.
    installedServices = std::make_shared<const SongLookupServices>(std::move(services));
}

std::shared_ptr<const SongLookupServices> SongLookupServices::current() {
    std::lock_guard lock(servicesMutex);
    return installedServices;
}

TICKORA_SERVICE_SLOTS(SongLookupServices, SongLookupServices::current());

}  // namespace tickora
