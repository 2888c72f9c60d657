/*
 * Forwards each call to a keyed-archive encoder over the streaming file writer. Every call returns
 * the uid of an object already added, so children must be encoded before the arrays or
 * dictionaries that name them, and finish comes last with the root's uid.
 */
#include "platform/data/KeyedArchiveFileWriter.h"

#include "platform/data/BinaryPlistFileWriter.h"
#include "platform/data/KeyedArchiveEncoder.h"

namespace tickora {

// Inherits the encoder's constructors, so the path given at construction goes straight to the file
// writer.
class KeyedArchiveFileWriter::Encoder : public keyedarchive::Encoder<plistutil::BinaryPlistFileWriter> {
  public:
    using keyedarchive::Encoder<plistutil::BinaryPlistFileWriter>::Encoder;
};

KeyedArchiveFileWriter::KeyedArchiveFileWriter(const std::filesystem::path& file)
    : encoder_(std::make_unique<Encoder>(file)) {}

KeyedArchiveFileWriter::~KeyedArchiveFileWriter() = default;

KeyedArchiveFileWriter::Uid KeyedArchiveFileWriter::encode(const Value& value) {
    return encoder_->encode(value);
}

KeyedArchiveFileWriter::Uid KeyedArchiveFileWriter::encodeFileContents(const std::filesystem::path& file) {
    return encoder_->appendObject(encoder_->writer().addDataFromFile(file));
}

KeyedArchiveFileWriter::Uid KeyedArchiveFileWriter::encodeArray(const std::vector<Uid>& items) {
    return encoder_->arrayRecord(items);
}

KeyedArchiveFileWriter::Uid KeyedArchiveFileWriter::encodeDictionary(
    const std::vector<std::pair<std::string_view, Uid>>& entries) {
    return encoder_->dictionaryRecord(entries);
}

Status KeyedArchiveFileWriter::finish(Uid root) {
    // Encoding goes on past a value the archive cannot hold, such as text with a NUL. The first
    // such refusal, kept until now, fails the whole archive here.
    if (encoder_->refusal()) return *encoder_->refusal();
    return encoder_->finish(root);
}

}  // namespace tickora
