/*
 * Reads a setlist file in three stages, each narrowing the input before the next. readFile checks
 * the path and size and loads the bytes; fromData checks the size again and parses the property
 * list under fixed limits; initWithSetlist checks the top-level fields and builds every song
 * through TempoAdvanceSong. Each stage returns its first fault as a setlist error, so no partial
 * setlist is produced.
 */
#include "store/TempoAdvanceSetlist.h"

#include <fstream>
#include <system_error>

#include "platform/data/PropertyList.h"

namespace tickora {

namespace {

// Code 2 marks setlist-level errors; the song errors in TempoAdvanceSong use code 1 of the same
// domain.
Error setlistError(const std::string& what) {
    return Error(kTempoAdvanceErrorDomain, 2, "This setlist cannot be imported: " + what);
}

// A setlist is a dictionary of songs, each a dictionary of numbers, lists of
// numbers and a few texts: shallow and small.
PropertyListLimits setlistLimits() {
    PropertyListLimits limits;
    limits.maxBytes = TempoAdvanceSetlist::kMaximumFileBytes;
    limits.maxDepth = 8;
    limits.maxObjects = 1'000'000;
    // 64 << 20 is 64 MiB, the most the parse may expand the 4 MiB input into.
    limits.maxExpandedBytes = 64u << 20;
    return limits;
}

}  // namespace

Result<TempoAdvanceSetlist> TempoAdvanceSetlist::initWithSetlist(const Value& dictionary) {
    const Dictionary* setlist = dictionary.asDictionary();
    if (!setlist) return setlistError("the file holds no setlist");
    TempoAdvanceSetlist result;
    if (const Value& title = dictionary["title"]; !title.isNull()) {
        if (auto s = checkTempoAdvanceName(title, "title"); !s)
            return setlistError(s.error().localizedDescription);
        result.title = *title.asString();
    }
    if (const Value& loop = dictionary["loop"]; !loop.isNull()) {
        // A loop count must be a number from 0 to 1e6; only then is it converted to an integer.
        if (!loop.isNumber() || loop.toDouble() < 0 || loop.toDouble() > 1e6)
            return setlistError("its loop setting is not a number of loops");
        result.loop = loop.toInt();
    }
    const Value& songs = dictionary["songs"];
    // A missing songs entry passes this check; anything present must be a list.
    if (!songs.isNull() && !songs.isArray()) return setlistError("its songs are not a list");
    if (songs.size() > kMaximumSongs)
        return setlistError("it has " + std::to_string(songs.size()) + " songs, more than " +
                            std::to_string(kMaximumSongs));
    for (std::size_t i = 0; i < songs.size(); ++i) {
        auto song = TempoAdvanceSong::fromDictionary(songs.at(i));
        // One bad song refuses the whole setlist, and songs are numbered from 1 in the message.
        if (!song)
            return setlistError("song " + std::to_string(i + 1) + ": " + song.error().localizedDescription);
        // Each song overwrites these two fields, so the setlist keeps the label and layout of the
        // last song read, even in a file that mixes layouts.
        result.importTag = song->importTag;
        result.originalSetlistSource = song->originalSetlistSource;
        result.songs.push_back(std::move(*song));
    }
    return result;
}

Result<TempoAdvanceSetlist> TempoAdvanceSetlist::fromData(const Data& bytes) {
    // Checked here as well as in readFile, since bytes can reach this method without going through
    // readFile.
    if (bytes.size() > kMaximumFileBytes) return setlistError("the file is too large");
    auto parsed = PropertyList::parse(bytes, setlistLimits());
    if (!parsed)
        return setlistError("the file is damaged or not a setlist (" + parsed.error().localizedDescription +
                            ")");
    return initWithSetlist(*parsed);
}

Result<TempoAdvanceSetlist> TempoAdvanceSetlist::readFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Links are not followed: a setlist is a plain file the user picked.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return setlistError("the file cannot be read");
    // The size is known before any buffer is allocated, so an oversized file is refused without
    // being read.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return setlistError("the file cannot be read");
    if (size > kMaximumFileBytes) return setlistError("the file is too large");
    std::ifstream in(file, std::ios::binary);
    Data bytes(static_cast<std::size_t>(size));
    // Exactly the file's size is requested, so a short read fails as well.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return setlistError("the file cannot be read");
    return fromData(bytes);
}

}  // namespace tickora
