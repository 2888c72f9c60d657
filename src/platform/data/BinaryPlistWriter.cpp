/*
 * Collects objects into flat tables as they are added and turns them into bytes in one pass when
 * finish is called. Each add appends an Object to objects_, and its position there is the index
 * that containers refer to. The bytes of strings and data go to payloads_, and the references of
 * containers go to refs_, so an Object keeps only offsets and counts. Strings and UIDs are looked
 * up in maps first, so equal ones share one index. finish writes every object in index order,
 * noting where each starts, and then the offset table and trailer.
 */
#include "platform/data/BinaryPlistWriter.h"

#include <bit>

#include "platform/data/BinaryPlistEncoding.h"

namespace tickora::plistutil {

BinaryPlistWriter::Index BinaryPlistWriter::add(Object object) {
    objects_.push_back(object);
    // Indexes run densely from 0 in the order of the adds, and finish writes objects in that same
    // order, so an index is also the object's slot in the offset table.
    return objects_.size() - 1;
}

BinaryPlistWriter::Index BinaryPlistWriter::addBool(bool value) {
    return add({Kind::Bool, value ? 1 : 0});
}

BinaryPlistWriter::Index BinaryPlistWriter::addInteger(std::int64_t value) {
    return add({Kind::Integer, value});
}

BinaryPlistWriter::Index BinaryPlistWriter::addReal(double value) {
    // bit_cast keeps the double's exact bits in the integer field. finish casts them back to
    // unsigned and writes them unchanged, so nothing is rounded along the way.
    return add({Kind::Real, std::bit_cast<std::int64_t>(value)});
}

BinaryPlistWriter::Index BinaryPlistWriter::addDate(double secondsSinceReferenceDate) {
    return add({Kind::Date, std::bit_cast<std::int64_t>(secondsSinceReferenceDate)});
}

BinaryPlistWriter::Index BinaryPlistWriter::addString(std::string_view utf8) {
    // The map is keyed by the UTF-8 text, so a repeated string returns its first index and adds
    // nothing.
    auto it = strings_.find(std::string(utf8));
    if (it != strings_.end()) return it->second;
    bool ascii = true;
    // A single byte of 0x80 or above sends the whole string to UTF-16. For example, "abc" is
    // stored as three one-byte characters, but "é" (0xC3 0xA9) is stored as UTF-16.
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    Object object{ascii ? Kind::Ascii : Kind::Utf16};
    object.payload = static_cast<std::uint32_t>(payloads_.size());
    if (ascii) {
        payloads_.emplace_back(utf8);
        // For ASCII, the count in the marker is the byte count. In the other branch, count is
        // handed to utf16BigEndian along with the text.
        object.count = utf8.size();
    } else {
        payloads_.push_back(utf16BigEndian(utf8, object.count));
    }
    const Index index = add(object);
    strings_.emplace(std::string(utf8), index);
    return index;
}

BinaryPlistWriter::Index BinaryPlistWriter::addData(const Data& bytes) {
    Object object{Kind::Data};
    object.payload = static_cast<std::uint32_t>(payloads_.size());
    object.count = bytes.size();
    // Data is never deduplicated: each call appends its own payload and object, even for equal
    // bytes.
    payloads_.emplace_back(bytes.begin(), bytes.end());
    return add(object);
}

BinaryPlistWriter::Index BinaryPlistWriter::addUid(std::uint64_t uid) {
    auto it = uids_.find(uid);
    if (it != uids_.end()) return it->second;
    const Index index = add({Kind::Uid, static_cast<std::int64_t>(uid)});
    uids_.emplace(uid, index);
    return index;
}

BinaryPlistWriter::Index BinaryPlistWriter::addArray(std::vector<Index> items) {
    Object object{Kind::Array};
    object.refs = refs_.size();
    object.count = items.size();
    // The items are copied contiguously, and the object keeps only where they start and how many
    // there are. Indexes are not checked here, so finish writes whatever was passed.
    refs_.insert(refs_.end(), items.begin(), items.end());
    return add(object);
}

BinaryPlistWriter::Index BinaryPlistWriter::addDictionary(std::vector<std::pair<Index, Index>> entries) {
    Object object{Kind::Dictionary};
    object.refs = refs_.size();
    object.count = entries.size();
    // All keys are written first and then all values, the order a binary dictionary stores them
    // in. For example, {a:1, b:2} becomes key a, key b, value 1, value 2.
    for (const auto& e : entries) refs_.push_back(e.first);
    for (const auto& e : entries) refs_.push_back(e.second);
    return add(object);
}

Data BinaryPlistWriter::finish(Index top) const {
    // The width is chosen once from the total object count, so that every reference written below
    // fits in it.
    const unsigned refWidth = widthFor(objects_.size());
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    offsets.reserve(objects_.size());
    for (const Object& o : objects_) {
        // The offset is noted before the object is written, so offsets[i] is where object i
        // begins.
        offsets.push_back(out.size());
        switch (o.kind) {
            case Kind::Bool:
                out.push_back(o.integer ? '\x09' : '\x08');
                break;
            case Kind::Integer:
                putInteger(out, o.integer);
                break;
            case Kind::Real:
            case Kind::Date:
                putEightByteNumber(out, o.kind == Kind::Real ? kRealMarker : kDateMarker,
                                   static_cast<std::uint64_t>(o.integer));
                break;
            case Kind::Ascii:
            case Kind::Utf16:
            case Kind::Data:
                putMarker(out, o.kind == Kind::Ascii ? 0x5 : o.kind == Kind::Utf16 ? 0x6 : 0x4, o.count);
                out += payloads_[o.payload];
                break;
            case Kind::Uid:
                putUid(out, static_cast<std::uint64_t>(o.integer));
                break;
            case Kind::Array:
            case Kind::Dictionary: {
                putMarker(out, o.kind == Kind::Array ? 0xA : 0xD, o.count);
                // A dictionary's count is its number of pairs, but it holds twice as many
                // references: keys, then values.
                const std::uint64_t n = o.kind == Kind::Array ? o.count : o.count * 2;
                for (std::uint64_t i = 0; i < n; ++i) putBigEndian(out, refs_[o.refs + i], refWidth);
                break;
            }
        }
    }
    // The current size is where the offset table will begin, right after the last object.
    putOffsetTableAndTrailer(out, offsets, out.size(), refWidth, top);
    return Data(out.begin(), out.end());
}

}  // namespace tickora::plistutil
