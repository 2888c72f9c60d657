/*
 * Builds test inputs in memory and on disk: keyed archives assembled from libplist nodes and
 * serialized to binary, a nested binary property list written byte by byte, the sample dictionary,
 * zip files written through minizip with chosen modes and flags, and whole-file text reads and
 * writes. The plist helpers compose: classRecord and arrayRecord make entries for an objects
 * array, and keyedArchive wraps that array, serializes the whole tree and frees it.
 */
#include "TestArchives.h"

#include <zip.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tickora::testdata {

// The objects array becomes a child of the archive dictionary, so plist_free(archive) frees it
// too; the caller must neither free nor reuse it. The root UID is an index into that array.
Data keyedArchive(plist_t objects, std::uint64_t root) {
    plist_t archive = plist_new_dict();
    plist_dict_set_item(archive, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_dict_set_item(archive, "$version", plist_new_uint(100000));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(root));
    plist_dict_set_item(archive, "$top", top);
    plist_dict_set_item(archive, "$objects", objects);
    char* out = nullptr;
    std::uint32_t length = 0;
    // plist_to_bin allocates the output with malloc, so the bytes are copied into Data and the
    // buffer is released with free.
    plist_to_bin(archive, &out, &length);
    Data bytes(out, out + length);
    free(out);
    plist_free(archive);
    return bytes;
}

plist_t classRecord(const char* name) {
    plist_t record = plist_new_dict();
    plist_dict_set_item(record, "$classname", plist_new_string(name));
    plist_t chain = plist_new_array();
    plist_array_append_item(chain, plist_new_string(name));
    plist_array_append_item(chain, plist_new_string("NSObject"));
    plist_dict_set_item(record, "$classes", chain);
    return record;
}

plist_t uidArray(std::initializer_list<std::uint64_t> uids) {
    plist_t array = plist_new_array();
    for (auto uid : uids) plist_array_append_item(array, plist_new_uid(uid));
    return array;
}

plist_t arrayRecord(std::initializer_list<std::uint64_t> uids, std::uint64_t classUid) {
    plist_t record = plist_new_dict();
    plist_dict_set_item(record, "NS.objects", uidArray(uids));
    plist_dict_set_item(record, "$class", plist_new_uid(classUid));
    return record;
}

// The layout is the header, one object per level, an offset table of 4-byte entries and a 32-byte
// trailer. For depth 2, object 0 sits at offset 8 as A1 00 00 00 01, object 1 at offset 13 as A0,
// and the table at 14 holds 8 and 13. Depth 0 writes no objects and an empty table.
Data deeplyNestedBinaryPlist(std::uint32_t depth) {
    Data bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    // Writes v big-endian in exactly width bytes, most significant first, as binary property lists
    // store integers.
    auto put = [&](std::uint64_t v, int width) {
        for (int k = width - 1; k >= 0; --k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    for (std::uint32_t i = 0; i < depth; ++i) {
        offsets.push_back(bytes.size());
        if (i + 1 < depth) {
            bytes.push_back(0xA1);  // array of one reference
            put(i + 1, 4);
        } else {
            bytes.push_back(0xA0);  // empty array
        }
    }
    const std::uint64_t table = bytes.size();
    for (auto offset : offsets) put(offset, 4);
    // The trailer starts with six unused bytes, then the offset and reference widths, the object
    // count, the index of the top object (0, the outermost array) and the table's offset.
    for (int i = 0; i < 6; ++i) bytes.push_back(0);
    bytes.push_back(4);  // offset width
    bytes.push_back(4);  // reference width
    put(depth, 8);
    put(0, 8);
    put(table, 8);
    return bytes;
}

// The values sit at edges a writer can get wrong: a negative int16, a float, a date with a
// fraction finer than microseconds, bytes with the high bit set, a null and an empty nested array.
Value sampleDictionary() {
    return Value(Dictionary{
        {"name", Value("Groove ♩ 7/8")},
        {"int16", Value(static_cast<std::int16_t>(-12345))},
        {"float", Value(0.8f)},
        {"bool", Value(true)},
        {"date", Value(Date(7.5e8 + 0.123456789))},
        {"data", Value(Data{0x00, 0xFF, 0x10, 0x80})},
        {"nothing", Value()},
        {"nested", Value(Array{Value(Array{Value(1), Value(2.5), Value(-3)}), Value(Array{Value(1e300)}),
                               Value(Array{})})},
    });
}

void writeZip(const std::filesystem::path& archive, const std::vector<ZipEntryFixture>& entries) {
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("zipOpen64 failed");
    for (const auto& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2024;
        info.tmz_date.tm_mday = 1;
        // Unix zip tools keep the file mode in the high 16 bits of the external attributes.
        info.external_fa = entry.unixMode << 16;
        // Version made by (3 << 8) | 20 marks a Unix host, so the mode above is read; flag bit 11
        // marks the names as UTF-8; the negative window bits give the raw deflate stream zip
        // entries hold.
        if (zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_BEST_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, (3ul << 8) | 20, 1ul << 11, 0) != ZIP_OK)
            throw std::runtime_error("zipOpenNewFileInZip failed");
        zipWriteInFileInZip(zip, entry.contents.data(), static_cast<unsigned>(entry.contents.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// A file that cannot be opened reads as an empty string, since the stream iterator starts at its
// end.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Binary mode and truncation make the file hold exactly the text, with no newline translation or
// leftover tail.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace tickora::testdata
