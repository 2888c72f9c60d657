// Making zip archives.
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/Paths.h"
#include "platform/data/Zip.h"
#include "platform/data/ZipTemporaryFile.h"

namespace tickora {

namespace ziputil {

Error zipError(int code, std::string message) {
    return Error(kZipErrorDomain, code, std::move(message));
}

// mkstemp fills in the XXXXXX to make a new, uniquely named file. Only the name is kept, so the
// descriptor is closed at once. If mkstemp fails, path_ stays empty.
TemporaryFile::TemporaryFile() {
    std::string templ = (Paths::temporary() / "zip-XXXXXX").string();
    const int fd = ::mkstemp(templ.data());
    if (fd < 0) return;
    ::close(fd);
    path_ = templ;
}

// Removes the file only if one was made, and ignores errors because a destructor has no way to
// report them.
TemporaryFile::~TemporaryFile() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove(path_, ec);
}

}  // namespace ziputil

using ziputil::zipError;

namespace {

// The extractor only trusts the mode bits in external_fa when the high byte (version >> 8) is 3.
constexpr unsigned long kMadeByUnix = (3ul << 8) | 20;  // host Unix, zip format version 2.0

// The entry is stamped with the file's modification time, or with the current time when stat
// fails, converted to local time.
zip_fileinfo entryInfo(const std::filesystem::path& file) {
    zip_fileinfo info{};
    struct stat st {};
    std::time_t when = std::time(nullptr);
    if (::stat(file.c_str(), &st) == 0) when = st.st_mtime;
    std::tm local{};
    localtime_r(&when, &local);
    info.tmz_date.tm_sec = local.tm_sec;
    info.tmz_date.tm_min = local.tm_min;
    info.tmz_date.tm_hour = local.tm_hour;
    info.tmz_date.tm_mday = local.tm_mday;
    info.tmz_date.tm_mon = local.tm_mon;
    info.tmz_date.tm_year = local.tm_year + 1900;
    // The upper 16 bits of external_fa hold the Unix mode: a regular file, readable by all and
    // writable by the owner.
    info.external_fa = (S_IFREG | 0644ul) << 16;
    return info;
}

}  // namespace

Status Zip::createArchive(const std::filesystem::path& archive,
                          const std::vector<std::filesystem::path>& files) {
    // Duplicate names are checked before the archive is opened, so a refused call writes nothing.
    std::set<std::string> names;
    for (const auto& file : files)
        if (!names.insert(file.filename().string()).second)
            return zipError(kCannotCreate, "Two files are named " + file.filename().string() + ".");

    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return zipError(kCannotCreate,
                        "The archive " + archive.filename().string() + " could not be created.");
    // Closes the half-written archive and deletes it, so no failure leaves a partial file behind.
    auto fail = [&](const std::string& message) {
        zipClose(zip, nullptr);
        std::error_code ec;
        std::filesystem::remove(archive, ec);
        return zipError(kCannotCreate, message);
    };

    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return fail("The file " + file.filename().string() + " could not be read.");
        const zip_fileinfo info = entryInfo(file);
        const std::string name = file.filename().string();
        std::error_code sizeError;
        // A failed file_size returns the all-ones value, which is at least 0xFFFFFFFF, so zip64 is
        // switched on rather than risking a size overflow.
        const int needsZip64 = std::filesystem::file_size(file, sizeError) >= 0xFFFFFFFFull ? 1 : 0;
        if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, kMadeByUnix, ziputil::kUtf8NamesFlag, needsZip64) != ZIP_OK)
            return fail("The archive " + archive.filename().string() + " could not be written.");
        // The last read comes up short and sets eof, but gcount still reports those bytes, so they
        // are written before the loop ends.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = static_cast<unsigned>(in.gcount());
            if (got > 0 && zipWriteInFileInZip(zip, buffer.data(), got) != ZIP_OK)
                return fail("The archive " + archive.filename().string() + " could not be written.");
        }
        // bad() separates a real read error from the normal end of file.
        if (in.bad()) return fail("The file " + file.filename().string() + " could not be read.");
        if (zipCloseFileInZip(zip) != ZIP_OK)
            return fail("The archive " + archive.filename().string() + " could not be written.");
    }
    // zipClose writes the central directory. Without it the file is not a readable archive, so the
    // file is removed when this fails.
    if (zipClose(zip, nullptr) != ZIP_OK) {
        std::error_code ec;
        std::filesystem::remove(archive, ec);
        return zipError(kCannotCreate,
                        "The archive " + archive.filename().string() + " could not be finished.");
    }
    return {};
}

Result<Data> Zip::archiveData(const std::vector<std::filesystem::path>& files) {
    // The temporary file is deleted when this function returns, after its bytes have been read
    // back.
    ziputil::TemporaryFile temp;
    if (!temp.ok()) return zipError(kCannotCreate, "No temporary file for the archive.");
    if (Status s = createArchive(temp.path(), files); !s) return s.error();
    std::ifstream in(temp.path(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from parsing as a function
    // declaration.
    Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return zipError(kCannotRead, "The archive could not be read back.");
    return bytes;
}

}  // namespace tickora
