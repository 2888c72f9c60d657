/*
 * Streams a binary property list to a temporary file as objects are added, keeping only each
 * object's offset plus dedup maps for strings and UIDs. The constructor writes the 8-byte header;
 * each add encodes one object and passes it to put, which records its offset and returns its
 * index. Failures are latched by fail: later adds keep counting offsets but write nothing once the
 * stream is gone, and finish reports the first error. finish writes the offset table and trailer,
 * syncs and renames into place; otherwise the destructor removes the temporary.
 */
#include "platform/data/BinaryPlistFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/data/AtomicFile.h"
#include "platform/data/BinaryPlistEncoding.h"

namespace tickora::plistutil {

namespace {

// Fixed so a container's size is known when written; finish refuses more objects than four bytes
// can index.
constexpr unsigned kRefWidth = 4;
// Attachments are copied in 64 KiB pieces, so memory use does not grow with file size.
constexpr std::size_t kCopyPiece = 1 << 16;

// Pure ASCII is stored one byte per character; anything else goes to UTF-16.
bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

BinaryPlistFileWriter::BinaryPlistFileWriter(std::filesystem::path file)
    : file_(std::move(file)), temporary_(AtomicFile::temporaryPathFor(file_)) {
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // fdopen takes over the descriptor; only if it fails is the descriptor closed by hand.
    if (fd >= 0) out_ = ::fdopen(fd, "wb");
    if (!out_) {
        if (fd >= 0) ::close(fd);
        // With out_ left null the writer still accepts objects, and finish returns this error.
        fail("create");
        return;
    }
    std::fwrite(kHeader, 1, 8, out_);
    // Objects start right after the header, so the first one has offset 8.
    written_ = 8;
}

BinaryPlistFileWriter::~BinaryPlistFileWriter() {
    if (out_) std::fclose(out_);
    // An empty temporary_ means finish already renamed it, or moveIntoPlace removed it.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void BinaryPlistFileWriter::fail(const std::string& what) {
    if (!error_)
        error_ = Error("BinaryPlistError", errno ? errno : EIO,
                       "Could not " + what + " " + file_.filename().string() + ": " + std::strerror(errno));
}

// The offset is recorded before writing, so index n is the object that starts at offsets_[n];
// written_ advances even when nothing is written, keeping later offsets consistent.
BinaryPlistFileWriter::Index BinaryPlistFileWriter::put(const std::string& encoded) {
    offsets_.push_back(written_);
    if (out_ && std::fwrite(encoded.data(), 1, encoded.size(), out_) != encoded.size()) fail("write");
    written_ += encoded.size();
    return offsets_.size() - 1;
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addBool(bool value) {
    return put(std::string(1, value ? '\x09' : '\x08'));
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addInteger(std::int64_t value) {
    std::string out;
    putInteger(out, value);
    return put(out);
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addReal(double value) {
    std::string out;
    putEightByteNumber(out, kRealMarker, std::bit_cast<std::uint64_t>(value));
    return put(out);
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addDate(double secondsSinceReferenceDate) {
    std::string out;
    putEightByteNumber(out, kDateMarker, std::bit_cast<std::uint64_t>(secondsSinceReferenceDate));
    return put(out);
}

// Equal strings return the first index, so a repeated key is stored once. For "é" the marker is
// 0x61 (kind 6, one unit), then bytes 0x00 0xE9.
BinaryPlistFileWriter::Index BinaryPlistFileWriter::addString(std::string_view utf8) {
    auto it = strings_.find(std::string(utf8));
    if (it != strings_.end()) return it->second;
    std::string out;
    if (isAscii(utf8)) {
        putMarker(out, 0x5, utf8.size());
        out += utf8;
    } else {
        std::uint64_t units = 0;
        const std::string encoded = utf16BigEndian(utf8, units);
        putMarker(out, 0x6, units);
        out += encoded;
    }
    const Index index = put(out);
    strings_.emplace(std::string(utf8), index);
    return index;
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addData(const Data& bytes) {
    std::string out;
    putMarker(out, 0x4, bytes.size());
    out.append(bytes.begin(), bytes.end());
    return put(out);
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addDataFromFile(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::error_code ec;
    const std::uint64_t size = in ? std::filesystem::file_size(file, ec) : 0;
    if (!in || ec) {
        if (in) std::fclose(in);
        fail("read " + file.filename().string() + " for");
        // An empty data object (0x40) keeps the index valid while the error is latched.
        return put(std::string(1, '\x40'));
    }
    std::string marker;
    // The marker carries the size taken before copying, so the copy is capped at that size and any
    // bytes the file gained meanwhile are dropped.
    putMarker(marker, 0x4, size);
    const Index index = put(marker);
    std::vector<char> piece(kCopyPiece);
    std::uint64_t copied = 0;
    while (copied < size) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), in);
        if (got == 0) break;
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(got, size - copied));
        if (out_ && std::fwrite(piece.data(), 1, take, out_) != take) fail("write");
        copied += take;
    }
    std::fclose(in);
    // A file that shrank while it was copied would leave the list unreadable.
    if (copied != size) {
        errno = EIO;
        fail("copy " + file.filename().string() + " into");
    }
    // put already counted the marker; only the streamed bytes are added here.
    written_ += copied;
    return index;
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addUid(std::uint64_t uid) {
    auto it = uids_.find(uid);
    if (it != uids_.end()) return it->second;
    std::string out;
    putUid(out, uid);
    const Index index = put(out);
    uids_.emplace(uid, index);
    return index;
}

void BinaryPlistFileWriter::putReferences(std::string& out, const std::vector<Index>& refs) const {
    for (Index ref : refs) putBigEndian(out, ref, kRefWidth);
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addArray(std::vector<Index> items) {
    std::string out;
    // Three items give marker 0xA3 followed by twelve bytes of references.
    putMarker(out, 0xA, items.size());
    putReferences(out, items);
    return put(out);
}

BinaryPlistFileWriter::Index BinaryPlistFileWriter::addDictionary(std::vector<std::pair<Index, Index>> entries) {
    std::string out;
    putMarker(out, 0xD, entries.size());
    // All keys come first, then all values in the same order, as the format lays out dictionaries.
    for (const auto& e : entries) putBigEndian(out, e.first, kRefWidth);
    for (const auto& e : entries) putBigEndian(out, e.second, kRefWidth);
    return put(out);
}

Status BinaryPlistFileWriter::finish(Index top) {
    // Four-byte references cannot index more objects than this.
    if (offsets_.size() > 0xFFFFFFFFull) {
        errno = EFBIG;
        fail("write");
    }
    std::string trailer;
    // The table starts where the objects end; its entry width comes from that offset, e.g.
    // written_ of 300 gives two-byte entries.
    putOffsetTableAndTrailer(trailer, offsets_, written_, kRefWidth, top);
    if (out_ && std::fwrite(trailer.data(), 1, trailer.size(), out_) != trailer.size()) fail("write");
    if (out_ && (std::fflush(out_) != 0 || ::fsync(::fileno(out_)) != 0)) fail("write");
    if (out_ && std::fclose(out_) != 0) fail("close");
    // Cleared so the destructor does not close the stream a second time.
    out_ = nullptr;
    // The temporary is kept here and removed by the destructor.
    if (error_) return *error_;
    const Status moved = AtomicFile::moveIntoPlace(temporary_, file_);
    temporary_.clear();
    return moved;
}

}  // namespace tickora::plistutil
