/*
 * Opens a keyed archive through keyedarchive::Decoder and hands out its objects by Ref, decoding
 * each one only when asked. The reader owns the decoder and holds the shared buffer, whose bytes
 * the decoder was opened on, so both live exactly as long as the reader. Other calls need an
 * open() that succeeded. Running out of memory while opening or decoding becomes a kTooLarge error
 * in the archive domain instead of an exception.
 */
#include "platform/data/KeyedArchiveReader.h"

#include <new>

#include "platform/data/KeyedArchiveDecoder.h"

namespace tickora {

namespace {

Error outOfMemory() {
    return Error(kKeyedArchiveErrorDomain, KeyedUnarchiver::kTooLarge,
                 "There is not enough memory to read the archive.");
}

}  // namespace

KeyedArchiveReader::KeyedArchiveReader(std::shared_ptr<const Data> buffer,
                                       std::unique_ptr<keyedarchive::Decoder> decoder)
    : buffer_(std::move(buffer)), decoder_(std::move(decoder)) {}

// Defaulted here rather than in the header because destroying a unique_ptr needs the complete
// Decoder type, and only this file includes it.
KeyedArchiveReader::KeyedArchiveReader(KeyedArchiveReader&&) noexcept = default;
KeyedArchiveReader& KeyedArchiveReader::operator=(KeyedArchiveReader&&) noexcept = default;
KeyedArchiveReader::~KeyedArchiveReader() = default;

Result<KeyedArchiveReader> KeyedArchiveReader::open(std::shared_ptr<const Data> buffer,
                                                    std::span<const std::uint8_t> archive,
                                                    const KeyedArchiveLimits& limits) {
    try {
        auto decoder = keyedarchive::Decoder::open(archive.data(), archive.size(), limits, true, true);
        if (!decoder) return decoder.error();
        return KeyedArchiveReader(std::move(buffer),
                                  std::make_unique<keyedarchive::Decoder>(std::move(decoder).value()));
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    }
}

Result<KeyedArchiveReader> KeyedArchiveReader::open(std::shared_ptr<const Data> buffer,
                                                    const KeyedArchiveLimits& limits) {
    // The span is taken before `buffer` is moved into the call below, so it never reads a
    // moved-from pointer. A null buffer gives an empty span, which is passed on to the decoder
    // like any other.
    const std::span<const std::uint8_t> whole =
        buffer ? std::span<const std::uint8_t>(*buffer) : std::span<const std::uint8_t>();
    return open(std::move(buffer), whole, limits);
}

KeyedArchiveReader::Ref KeyedArchiveReader::root() const {
    return decoder_->root();
}

std::optional<std::vector<std::pair<std::string, KeyedArchiveReader::Ref>>>
KeyedArchiveReader::dictionaryEntries(Ref dictionary) {
    auto entries = decoder_->dictionaryEntries(dictionary);
    if (!entries) return std::nullopt;
    std::vector<std::pair<std::string, Ref>> out;
    out.reserve(entries->size());
    // Each key is decoded in full. A key that fails to decode or is not a string is skipped, so
    // the result can be shorter than the reserved size.
    for (const auto& [key, value] : *entries) {
        auto text = decoder_->decode(key);
        if (text && text->isString()) out.emplace_back(std::move(*text->asString()), value);
    }
    return out;
}

std::optional<std::vector<KeyedArchiveReader::Ref>> KeyedArchiveReader::arrayItems(Ref array) const {
    return decoder_->arrayItems(array);
}

std::optional<std::span<const std::uint8_t>> KeyedArchiveReader::dataInPlace(Ref data) const {
    return decoder_->dataInPlace(data);
}

bool KeyedArchiveReader::holdsDamagedValue(Ref object) const {
    return decoder_->holdsDamagedValue(object);
}

Result<Value> KeyedArchiveReader::decode(Ref object) {
    try {
        return decoder_->decode(object);
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    }
}

}  // namespace tickora
