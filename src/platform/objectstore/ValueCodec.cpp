/*
 * Serialises a Value into bytes headed by a version byte, then one tag byte per value followed by
 * its payload, and reads them back. `put` writes recursively; `Reader` walks the same layout,
 * clearing `ok` at the first truncated length, unknown tag or over-deep nesting. `decode` turns
 * any such failure, or bytes left over, into null. The tag numbering and payload shapes are the
 * stored format, so changing either changes how blobs already written read back.
 */
#include "platform/objectstore/ValueCodec.h"

#include <cstring>

namespace tickora {

namespace {

constexpr unsigned char kVersion = 1;
// Nesting limit for decoding, so a blob of endless container openers cannot exhaust the stack;
// `put` applies no such limit.
constexpr int kMaxDepth = 64;

// These numeric tag values are written into blobs, so their order fixes how stored bytes are read.
enum Tag : unsigned char { kNull, kFalse, kTrue, kInt, kReal, kString, kData, kDate, kArray, kDict };

void putVarint(Data& out, std::uint64_t v) {
    // Little-endian base-128: seven bits per byte, the high bit set on every byte but the last.
    // Example: 300 is written 0xAC 0x02.
    while (v >= 0x80) {
        out.push_back(static_cast<unsigned char>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<unsigned char>(v));
}

void putDouble(Data& out, double d) {
    unsigned char raw[8];
    // The double's eight bytes go out as they sit in memory, in the host's byte order.
    std::memcpy(raw, &d, 8);
    out.insert(out.end(), raw, raw + 8);
}

void putBytes(Data& out, const void* p, std::size_t n) {
    putVarint(out, n);
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
}

void put(Data& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            out.push_back(kNull);
            break;
        case Value::Type::Bool:
            out.push_back(v.toBool() ? kTrue : kFalse);
            break;
        case Value::Type::Integer: {
            out.push_back(kInt);
            const std::int64_t i = v.toInt();
            // Zigzag maps small magnitudes of either sign to small codes (0→0, -1→1, 1→2, -2→3),
            // so small negatives take one byte instead of ten.
            putVarint(out,
                      (static_cast<std::uint64_t>(i) << 1) ^ static_cast<std::uint64_t>(i >> 63));  // zigzag
            break;
        }
        case Value::Type::Real:
            out.push_back(kReal);
            putDouble(out, v.toDouble());
            break;
        case Value::Type::String:
            out.push_back(kString);
            putBytes(out, v.asString()->data(), v.asString()->size());
            break;
        case Value::Type::Data:
            out.push_back(kData);
            putBytes(out, v.asData()->data(), v.asData()->size());
            break;
        case Value::Type::Date:
            out.push_back(kDate);
            putDouble(out, v.toDate()->timeIntervalSinceReferenceDate);
            break;
        case Value::Type::Array:
            out.push_back(kArray);
            putVarint(out, v.asArray()->size());
            for (const Value& e : *v.asArray()) put(out, e);
            break;
        case Value::Type::Dictionary:
            out.push_back(kDict);
            putVarint(out, v.asDictionary()->size());
            // Each entry is a length-prefixed key followed by its value, in the dictionary's
            // iteration order.
            for (const auto& [k, e] : *v.asDictionary()) {
                putBytes(out, k.data(), k.size());
                put(out, e);
            }
            break;
    }
}

// Cursor over the bytes after the version byte; every read checks against `end` first, and a
// failed read sets `ok` to false, which nothing resets.
struct Reader {
    const unsigned char* p;
    const unsigned char* end;
    bool ok = true;

    bool varint(std::uint64_t& v) {
        v = 0;
        // At most ten bytes (shifts 0 to 63) are accepted; a longer run of continuation bytes is
        // malformed.
        for (int shift = 0; shift < 64; shift += 7) {
            if (p >= end) return ok = false;
            const unsigned char b = *p++;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return ok = false;
    }
    bool real(double& d) {
        if (end - p < 8) return ok = false;
        std::memcpy(&d, p, 8);
        p += 8;
        return true;
    }
    bool bytes(const unsigned char*& start, std::size_t& n) {
        std::uint64_t len;
        // A length longer than the bytes left fails before anything is read.
        if (!varint(len) || len > static_cast<std::uint64_t>(end - p)) return ok = false;
        start = p;
        n = static_cast<std::size_t>(len);
        p += n;
        return true;
    }

    Value value(int depth) {
        // depth counts the containers entered, the top-level value being depth 0; a value nested
        // more than 64 containers deep fails.
        if (p >= end || depth > kMaxDepth) {
            ok = false;
            return {};
        }
        switch (*p++) {
            case kNull:
                return {};
            case kFalse:
                return false;
            case kTrue:
                return true;
            case kInt: {
                std::uint64_t z;
                if (!varint(z)) return {};
                // Undoes the zigzag: ~(z & 1) + 1 is 0 for even codes and all ones for odd ones.
                // Example: 3 gives 1 ^ ~0 = -2.
                return static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
            }
            case kReal: {
                double d;
                return real(d) ? Value(d) : Value();
            }
            case kDate: {
                double d;
                return real(d) ? Value(Date(d)) : Value();
            }
            case kString:
            case kData: {
                // p has already stepped past the tag, so p[-1] is the tag byte.
                const bool isString = p[-1] == kString;
                const unsigned char* s;
                std::size_t n;
                if (!bytes(s, n)) return {};
                if (isString) return std::string(reinterpret_cast<const char*>(s), n);
                return Data(s, s + n);
            }
            case kArray: {
                std::uint64_t n;
                // Every element takes at least one byte, which bounds a lying count.
                if (!varint(n) || n > static_cast<std::uint64_t>(end - p)) return ok = false, Value();
                Array a;
                a.reserve(static_cast<std::size_t>(n));
                // A failed element stops the loop; the partial array is returned, but `decode`
                // discards it because `ok` is false.
                for (std::uint64_t i = 0; i < n && ok; ++i) a.push_back(value(depth + 1));
                return a;
            }
            case kDict: {
                std::uint64_t n;
                // Same count bound as arrays: every entry needs at least the byte of its key's
                // length.
                if (!varint(n) || n > static_cast<std::uint64_t>(end - p)) return ok = false, Value();
                Dictionary d;
                for (std::uint64_t i = 0; i < n && ok; ++i) {
                    const unsigned char* s;
                    std::size_t len;
                    if (!bytes(s, len)) break;
                    std::string key(reinterpret_cast<const char*>(s), len);
                    // A repeated key keeps the value of its last occurrence.
                    d[std::move(key)] = value(depth + 1);
                }
                return d;
            }
            default:
                ok = false;
                return {};
        }
    }
};

}  // namespace

Data ValueCodec::encode(const Value& value) {
    Data out;
    out.push_back(kVersion);
    put(out, value);
    return out;
}

Value ValueCodec::decode(const unsigned char* bytes, std::size_t size) {
    // Fewer than two bytes cannot hold the version and a tag; an unknown version also reads as
    // null.
    if (size < 2 || bytes[0] != kVersion) return {};
    Reader r{bytes + 1, bytes + size};
    Value v = r.value(0);
    // Bytes left after a complete value also make the blob malformed.
    return r.ok && r.p == r.end ? v : Value();
}

}  // namespace tickora
