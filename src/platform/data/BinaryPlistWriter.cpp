#include "platform/data/BinaryPlistWriter.h"

#include <bit>

namespace tickora::plistutil {

namespace {

unsigned widthFor(std::uint64_t maxValue) {
    if (maxValue <= 0xFF) return 1;
    if (maxValue <= 0xFFFF) return 2;
    if (maxValue <= 0xFFFFFFFFull) return 4;
    return 8;
}

void putBigEndian(std::string& out, std::uint64_t value, unsigned width) {
    for (int shift = static_cast<int>(width - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A marker with its count: in the low nibble when small, else an integer object after it.
void putMarker(std::string& out, unsigned kind, std::uint64_t count) {
    if (count < 15) {
        out.push_back(static_cast<char>((kind << 4) | count));
        return;
    }
    out.push_back(static_cast<char>((kind << 4) | 0x0F));
    const unsigned width = widthFor(count);
    out.push_back(static_cast<char>(0x10 | std::countr_zero(width)));
    putBigEndian(out, count, width);
}

// UTF-8 to UTF-16 big-endian; bytes that are not UTF-8 become U+FFFD.
std::string utf16BigEndian(std::string_view s, std::uint64_t& units) {
    std::string out;
    units = 0;
    auto unit = [&](std::uint32_t u) {
        out.push_back(static_cast<char>(u >> 8));
        out.push_back(static_cast<char>(u & 0xFF));
        ++units;
    };
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            bool valid = i + len <= s.size();
            std::uint32_t v = c & (0x7F >> len);
            for (std::size_t k = 1; valid && k < len; ++k) {
                const auto cc = static_cast<unsigned char>(s[i + k]);
                valid = (cc >> 6) == 0x2;
                v = (v << 6) | (cc & 0x3F);
            }
            static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && v >= kMinimum[len] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
            } else {
                len = 1;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

}  // namespace

BinaryPlistWriter::Index BinaryPlistWriter::add(Object object) {
    objects_.push_back(object);
    return objects_.size() - 1;
}

BinaryPlistWriter::Index BinaryPlistWriter::addBool(bool value) {
    return add({Kind::Bool, value ? 1 : 0});
}

BinaryPlistWriter::Index BinaryPlistWriter::addInteger(std::int64_t value) {
    return add({Kind::Integer, value});
}

BinaryPlistWriter::Index BinaryPlistWriter::addReal(double value) {
    return add({Kind::Real, std::bit_cast<std::int64_t>(value)});
}

BinaryPlistWriter::Index BinaryPlistWriter::addDate(double secondsSinceReferenceDate) {
    return add({Kind::Date, std::bit_cast<std::int64_t>(secondsSinceReferenceDate)});
}

BinaryPlistWriter::Index BinaryPlistWriter::addString(std::string_view utf8) {
    auto it = strings_.find(std::string(utf8));
    if (it != strings_.end()) return it->second;
    bool ascii = true;
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    Object object{ascii ? Kind::Ascii : Kind::Utf16};
    object.payload = static_cast<std::uint32_t>(payloads_.size());
    if (ascii) {
        payloads_.emplace_back(utf8);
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
    refs_.insert(refs_.end(), items.begin(), items.end());
    return add(object);
}

BinaryPlistWriter::Index BinaryPlistWriter::addDictionary(std::vector<std::pair<Index, Index>> entries) {
    Object object{Kind::Dictionary};
    object.refs = refs_.size();
    object.count = entries.size();
    for (const auto& e : entries) refs_.push_back(e.first);
    for (const auto& e : entries) refs_.push_back(e.second);
    return add(object);
}

Data BinaryPlistWriter::finish(Index top) const {
    const unsigned refWidth = widthFor(objects_.size());
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    offsets.reserve(objects_.size());
    for (const Object& o : objects_) {
        offsets.push_back(out.size());
        switch (o.kind) {
            case Kind::Bool:
                out.push_back(o.integer ? '\x09' : '\x08');
                break;
            case Kind::Integer: {
                // Negative numbers are always eight bytes; smaller widths are unsigned.
                const unsigned width = o.integer < 0 ? 8 : widthFor(static_cast<std::uint64_t>(o.integer));
                out.push_back(static_cast<char>(0x10 | std::countr_zero(width)));
                putBigEndian(out, static_cast<std::uint64_t>(o.integer), width);
                break;
            }
            case Kind::Real:
            case Kind::Date:
                out.push_back(o.kind == Kind::Real ? '\x23' : '\x33');
                putBigEndian(out, static_cast<std::uint64_t>(o.integer), 8);
                break;
            case Kind::Ascii:
            case Kind::Utf16:
            case Kind::Data:
                putMarker(out, o.kind == Kind::Ascii ? 0x5 : o.kind == Kind::Utf16 ? 0x6 : 0x4, o.count);
                out += payloads_[o.payload];
                break;
            case Kind::Uid: {
                const unsigned width = widthFor(static_cast<std::uint64_t>(o.integer));
                out.push_back(static_cast<char>(0x80 | (width - 1)));
                putBigEndian(out, static_cast<std::uint64_t>(o.integer), width);
                break;
            }
            case Kind::Array:
            case Kind::Dictionary: {
                putMarker(out, o.kind == Kind::Array ? 0xA : 0xD, o.count);
                const std::uint64_t n = o.kind == Kind::Array ? o.count : o.count * 2;
                for (std::uint64_t i = 0; i < n; ++i) putBigEndian(out, refs_[o.refs + i], refWidth);
                break;
            }
        }
    }
    const std::uint64_t tableOffset = out.size();
    const unsigned offsetWidth = widthFor(tableOffset);
    for (std::uint64_t offset : offsets) putBigEndian(out, offset, offsetWidth);
    out.append(6, '\0');
    out.push_back(static_cast<char>(offsetWidth));
    out.push_back(static_cast<char>(refWidth));
    putBigEndian(out, objects_.size(), 8);
    putBigEndian(out, top, 8);
    putBigEndian(out, tableOffset, 8);
    return Data(out.begin(), out.end());
}

}  // namespace tickora::plistutil
