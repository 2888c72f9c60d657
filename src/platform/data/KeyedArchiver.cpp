#include "platform/data/KeyedArchiver.h"

#include "platform/data/AtomicFile.h"
#include "platform/data/BinaryPlistWriter.h"
#include "platform/data/KeyedArchiveEncoder.h"

namespace tickora {

namespace {
using Encoder = keyedarchive::Encoder<plistutil::BinaryPlistWriter>;
}  // namespace

Result<Data> KeyedArchiver::archivedDataWithRootObject(const Value& root) {
    Encoder encoder;
    // A null root is the marker itself, as the platform archives a nil root.
    const std::uint64_t rootUid = root.isNull() ? 0 : encoder.encode(root);
    if (encoder.refusal()) return *encoder.refusal();
    return encoder.finish(rootUid);
}

Status KeyedArchiver::archiveRootObjectToFile(const Value& root, const std::filesystem::path& file) {
    auto bytes = archivedDataWithRootObject(root);
    if (!bytes) return bytes.error();
    return AtomicFile::write(file, *bytes, 0644);
}

}  // namespace tickora
