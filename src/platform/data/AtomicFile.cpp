/*
 * Replaces a file so that a crash leaves either the old contents or the new: the bytes go to a
 * uniquely named temporary file in the same folder, are flushed to the disk, and the temporary is
 * renamed over the target, after which the folder entry is flushed too. Temporary names carry the
 * writing process's id, so removeLeftovers can tell which leftovers belong to processes that are
 * gone. read returns a whole file only if its size is within a caller's limit.
 */
#include "platform/data/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tickora {

namespace {

// Must run before any close or unlink, since those calls can overwrite errno and the message would
// then describe the wrong failure.
Error ioError(const std::filesystem::path& file, const char* step) {
    return Error(
        "AtomicFileError", errno,
        std::string("Could not ") + step + " " + file.filename().string() + ": " + std::strerror(errno));
}

// write may store fewer bytes than asked, so this loops until all `n` are written, retrying calls
// cut short by a signal.
bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

std::filesystem::path AtomicFile::temporaryPathFor(const std::filesystem::path& file) {
    // The counter keeps names unique among threads of one process; the pid keeps them unique among
    // processes. For example, "/a/list.plist" in process 1234 first gets
    // "/a/list.plist.tmp-1234-0".
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    // A failure here is ignored; it shows up as the open of the temporary failing.
    std::filesystem::create_directories(folder, ec);
    return folder / (file.filename().string() + kTemporaryInfix + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1)));
}

Status AtomicFile::moveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& file) {
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // The error is captured first so that unlink cannot change errno before the message is
        // built.
        Error e = ioError(file, "replace");
        ::unlink(temporary.c_str());
        return e;
    }
    // The rename itself is only durable once the folder's entry is on the disk.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Status AtomicFile::write(const std::filesystem::path& file, const Data& bytes, unsigned mode) {
    const std::filesystem::path temp = temporaryPathFor(file);

    // O_EXCL and O_NOFOLLOW refuse a name that already exists or is a symbolic link, so only a
    // file made here is written.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return ioError(temp, "create");
    // fsync before the rename, so the name never points at data that is not yet on the disk.
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        Error e = ioError(temp, "write");
        ::close(fd);
        ::unlink(temp.c_str());
        return e;
    }
    if (::close(fd) != 0) {
        Error e = ioError(temp, "close");
        ::unlink(temp.c_str());
        return e;
    }
    return moveIntoPlace(temp, file);
}

AtomicFile::ReadFailure AtomicFile::read(const std::filesystem::path& file, std::size_t maxBytes,
                                         Data& bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return ReadFailure::Unreadable;
    if (size > maxBytes) return ReadFailure::TooLarge;
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A size that changed between the two steps, or a stream that could not be opened for a
    // non-empty file, shows as a short read.
    return bytes.size() == size ? ReadFailure::None : ReadFailure::Unreadable;
}

void AtomicFile::removeLeftovers(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string prefix = file.filename().string() + kTemporaryInfix;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // Another live process may be writing the same file; leave its temporary alone.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Names with no pid, with this process's pid, or whose process does not answer the null
        // signal are removed.
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
        std::filesystem::remove(it->path(), ec);
    }
}

}  // namespace tickora
