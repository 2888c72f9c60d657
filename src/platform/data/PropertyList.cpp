/*
 * Converts between Value and property-list bytes in binary or XML form. Parsing picks the form by
 * the binary header: XML goes to the non-recursive reader, while binary goes through the guarded
 * libplist parse and then valueFromNode. A failed allocation in either path becomes a kTooLarge
 * error. Writing binary checks the value with canHold and then builds it bottom-up in
 * BinaryPlistWriter. Writing XML converts to a libplist tree, lets libplist print it, and copies
 * the malloc'ed buffer out. readFile loads at most limits.maxBytes and maps read failures onto the
 * error codes.
 */
#include "platform/data/PropertyList.h"

#include <new>

#include "platform/data/AtomicFile.h"
#include "platform/data/BinaryPlistWriter.h"
#include "platform/data/PlistConvert.h"
#include "platform/data/PlistGuard.h"
#include "platform/data/XmlPropertyListReader.h"

namespace tickora {

using namespace plistutil;

namespace {

// Written bottom-up into our own writer, which keeps a date's double exactly.
// The caller has checked the value with canHold.
BinaryPlistWriter::Index addToWriter(BinaryPlistWriter& writer, const Value& value) {
    // Recursion follows the value's nesting: every item is added to the writer before its
    // container, so the container receives its items' indexes.
    switch (value.type()) {
        case Value::Type::Bool:
            return writer.addBool(value.toBool());
        case Value::Type::Integer:
            return writer.addInteger(value.toInt());
        case Value::Type::Real:
            return writer.addReal(value.toDouble());
        case Value::Type::String:
            return writer.addString(*value.asString());
        case Value::Type::Data:
            return writer.addData(*value.asData());
        case Value::Type::Date:
            return writer.addDate(value.toDate()->timeIntervalSinceReferenceDate);
        case Value::Type::Array: {
            std::vector<BinaryPlistWriter::Index> items;
            items.reserve(value.asArray()->size());
            for (const Value& item : *value.asArray()) items.push_back(addToWriter(writer, item));
            return writer.addArray(std::move(items));
        }
        case Value::Type::Dictionary: {
            std::vector<std::pair<BinaryPlistWriter::Index, BinaryPlistWriter::Index>> entries;
            entries.reserve(value.asDictionary()->size());
            for (const auto& [key, item] : *value.asDictionary())
                entries.emplace_back(writer.addString(key), addToWriter(writer, item));
            return writer.addDictionary(std::move(entries));
        }
        case Value::Type::Null:
            break;
    }
    return writer.addBool(false);  // not reached: canHold refuses null
}

}  // namespace

Result<Value> PropertyList::parse(const void* bytes, std::size_t size, const PropertyListLimits& limits) {
    try {
        // Anything without the "bplist00" header goes to the XML reader, empty input included.
        if (!isBinary(bytes, size)) return readXmlPropertyList(static_cast<const char*>(bytes), size, limits);
        auto root = parseBinary(bytes, size, limits);
        if (!root) return root.error();
        // The libplist tree is owned by root and freed when it leaves scope, after the Value has
        // been built from it.
        return valueFromNode(root->get());
    } catch (const std::bad_alloc&) {
        return plistError(kTooLarge, "There is not enough memory to read the property list.");
    }
}

Result<Value> PropertyList::readFile(const std::filesystem::path& file, const PropertyListLimits& limits) {
    Data bytes;
    // The size cap is passed to the read, so an oversize file comes back as TooLarge.
    switch (AtomicFile::read(file, limits.maxBytes, bytes)) {
        case AtomicFile::ReadFailure::None:
            return parse(bytes, limits);
        case AtomicFile::ReadFailure::TooLarge:
            return plistError(kTooLarge, "The property list is too large.");
        case AtomicFile::ReadFailure::Unreadable:
            break;
    }
    // Only the file name goes into the message, not the full path.
    return plistError(kIOFailure, "The file " + file.filename().string() + " could not be read.");
}

Result<Data> PropertyList::serialize(const Value& value, PropertyListFormat format) {
    if (format == PropertyListFormat::Binary) {
        // Checked as libplist's tree would be, so both forms refuse alike.
        if (!canHold(value)) return nodeFromValue(value).error();
        BinaryPlistWriter writer;
        return writer.finish(addToWriter(writer, value));
    }
    auto node = nodeFromValue(value);
    if (!node) return node.error();
    char* out = nullptr;
    std::uint32_t length = 0;
    // libplist allocates the output with malloc; a null output means nothing was written.
    plist_to_xml(node->get(), &out, &length);
    if (!out) return plistError(kMalformed, "The property list could not be written.");
    // The bytes are copied into Data before the buffer is freed.
    Data bytes(reinterpret_cast<std::uint8_t*>(out), reinterpret_cast<std::uint8_t*>(out) + length);
    free(out);
    return bytes;
}

// Numbers, booleans and data are always storable. Dictionary keys get the same NUL check as string
// values, so {"a\0b": 1} cannot be held.
bool PropertyList::canHold(const Value& value) {
    switch (value.type()) {
        case Value::Type::Null:
            return false;
        case Value::Type::String:
            return isStorableString(*value.asString());
        case Value::Type::Date:
            return isStorableDate(*value.toDate());
        case Value::Type::Array:
            for (const Value& item : *value.asArray())
                if (!canHold(item)) return false;
            return true;
        case Value::Type::Dictionary:
            for (const auto& [key, item] : *value.asDictionary())
                if (!isStorableString(key) || !canHold(item)) return false;
            return true;
        default:
            return true;
    }
}

}  // namespace tickora
