// Reading a library file's container: the one reader every importer uses.
//
// A library file is a keyed archive whose root dictionary names its content
// under "kArchiveTypeKey". A mixed file holds, under its own type string, the
// bytes of single-kind archives; those are read in turn, one level deep (a mix
// inside a mix is skipped). Of what results, presets and playlists replace the
// lists read before them, practice events add up, and the attachment zips of
// preset and playlist archives are gathered for the attachment storage.
//
// A file is read where it lies: opening it checks it whole and finds its lists,
// and each record is decoded only when the importer takes it, so an import
// holds the file's bytes and one batch of records, not a tree of the whole file.
//
// A file comes from outside, so everything is bounded before an import starts:
// nesting, the number of nested archives and of each kind of record. A type
// string that is none of the known kinds makes the whole file unusable; a
// dictionary without one, or an archive whose root is not a dictionary, only
// adds nothing. A damaged value (a text with a NUL or bytes that are not
// UTF-8, a date that is no date) costs only the record that holds it: the
// record is left out and counted, and the rest of the file is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "exchange/files/LibraryRecordList.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

inline constexpr const char* kLibraryArchiveErrorDomain = "LibraryArchiveError";
inline constexpr const char* kUnknownDataTypeMessage = "Unknown Data Type = should abandon import";
// What the user is told when a file names a kind of content this program does not know.
inline constexpr const char* kUnknownDataTypeUserMessage =
    "The file holds a kind of data this version of Tickora does not know, so nothing was imported.";

struct LibraryArchiveLimits {
    std::uint32_t maxDepth = 32;
    std::size_t maxPresets = 100'000;
    std::size_t maxPlaylists = 10'000;
    std::size_t maxPracticeEvents = 2'000'000;
    std::size_t maxNestedArchives = 64;
};

// What a library file holds, with each kind's records as `List`: values
// (LibraryArchiveContents) or records still in the file (LibraryFileRecords).
template <class List>
struct LibraryContents {
    List presets;
    List playlists;
    List practiceEvents;
    // The "ArchiveFiles" zips of preset and playlist archives, in reading order.
    std::vector<Data> attachedFileZips;
    // How many dictionaries were read, mixes expanded (what a caller may log).
    std::size_t archivesRead = 0;
    // Archives of presets, playlists or practice events among them (an empty
    // list counts); none means the file had nothing this program imports.
    std::size_t importableArchives = 0;
    // The file's own bytes did not read as a keyed archive of a dictionary.
    bool unreadable = false;
    // Records left out because they held a damaged value.
    std::size_t refusedRecords = 0;
    // Whether the file had a list of each kind at all: an empty list is still
    // one the importer takes (it then empties the "!Last_Import" label).
    bool hasPresetList = false;
    bool hasPlaylistList = false;
    bool hasPracticeEventList = false;

    bool isEmpty() const { return presets.empty() && playlists.empty() && practiceEvents.empty(); }
};

using LibraryArchiveContents = LibraryContents<Array>;
using LibraryFileRecords = LibraryContents<LibraryRecordList>;

class LibraryArchiveReader {
  public:
    enum ErrorCode {
        kUnknownDataType = 1,  // a type string that is none of the known kinds
        kTooManyRecords = 2,
        kTooManyArchives = 3,
    };

    // The file checked whole and its lists found; records are decoded as the
    // lists are taken. The lists keep the file's bytes alive.
    static Result<LibraryFileRecords> open(std::shared_ptr<const Data> file,
                                           const LibraryArchiveLimits& limits = {});
    // Every record decoded at once, for small files.
    static Result<LibraryArchiveContents> read(const Data& bytes, const LibraryArchiveLimits& limits = {});
};

}  // namespace tickora
