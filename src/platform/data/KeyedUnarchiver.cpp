/*
 * Decodes a whole keyed archive into one Value, either from memory or from a file read under the
 * archive size cap. It also defines the marker that partwise readers put where a damaged value
 * was. Running out of memory while decoding becomes a kTooLarge error.
 */
#include "platform/data/KeyedUnarchiver.h"

#include <new>

#include "platform/data/AtomicFile.h"
#include "platform/data/KeyedArchiveDecoder.h"

namespace tickora {

namespace {

Error archiveError(KeyedUnarchiver::ErrorCode code, std::string message) {
    return Error(kKeyedArchiveErrorDomain, code, std::move(message));
}

Result<Value> unarchive(const void* bytes, std::size_t size, const KeyedArchiveLimits& limits) {
    auto decoder = keyedarchive::Decoder::open(static_cast<const unsigned char*>(bytes), size, limits, false);
    if (!decoder) return decoder.error();
    // The whole graph is built from the root in one call, unlike KeyedArchiveReader's
    // part-at-a-time decoding.
    return decoder->decode(decoder->root());
}

}  // namespace

Result<Value> KeyedUnarchiver::unarchivedObjectFromData(const void* bytes, std::size_t size,
                                                        const KeyedArchiveLimits& limits) {
    try {
        return unarchive(bytes, size, limits);
    } catch (const std::bad_alloc&) {
        return archiveError(kTooLarge, "There is not enough memory to read the archive.");
    }
}

const Value& KeyedUnarchiver::damagedValueMarker() {
    // Built once, on first use; a local static makes that initialisation thread-safe.
    static const Value marker(Data{0x00, 0xD4, 't', 'i', 'c', 'k', 'o', 'r',  'a',  ':',
                                   'd',  'a',  'm', 'a', 'g', 'e', 'd', 0x00, 0x7F, 0xFF});
    return marker;
}

bool KeyedUnarchiver::isDamagedValueMarker(const Value& value) {
    const Data* bytes = value.asData();
    // A value that is not data is never the marker. Data matches only when every byte equals the
    // marker's.
    return bytes && *bytes == *damagedValueMarker().asData();
}

Result<Value> KeyedUnarchiver::unarchiveObjectWithFile(const std::filesystem::path& file,
                                                       const KeyedArchiveLimits& limits) {
    Data bytes;
    switch (AtomicFile::read(file, limits.maxBytes, bytes)) {
        case AtomicFile::ReadFailure::None:
            return unarchivedObjectFromData(bytes, limits);
        case AtomicFile::ReadFailure::TooLarge:
            return archiveError(kTooLarge, "The archive is too large.");
        case AtomicFile::ReadFailure::Unreadable:
            break;
    }
    // Reached for Unreadable. The message names only the file's last path component.
    return archiveError(kIOFailure, "The file " + file.filename().string() + " could not be read.");
}

}  // namespace tickora
