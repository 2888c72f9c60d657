#include "platform/net/Credentials.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

std::mutex gMutex;
std::shared_ptr<CredentialStore> gStore;

Error credentialsError(CredentialsErrorCode code, const std::string& message) {
    return Error(kCredentialsErrorDomain, static_cast<std::int64_t>(code), message);
}

bool validName(const std::string& name) {
    return !name.empty() && name.find_first_of(std::string("=#\r\n\0", 5)) == std::string::npos &&
           name.find_first_not_of(" \t") == 0 && name.back() != ' ' && name.back() != '\t';
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

using Lines = std::vector<std::pair<std::string, std::string>>;  // name, value in file order

// A credentials file holds a few short lines; anything past this is not one,
// and reading it whole would cost time and memory on every look-up.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// The entries of the file; an empty list when it is absent, an error when it
// is unsafe or not a credentials file at all. Opened without blocking, so a
// FIFO or a device put in its place is refused at once instead of waiting for
// a writer; only a regular file is read, and only up to the cap.
Result<Lines> readFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Lines{};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        devlog("Credentials file %s is not a regular file; ignored", path.c_str());
        return credentialsError(CredentialsErrorCode::unsafe, "The credentials file is not a regular file.");
    }
    if (info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        devlog("Credentials file %s is not private to this user (mode 0600); ignored", path.c_str());
        return credentialsError(CredentialsErrorCode::unsafe, "The credentials file is readable by others.");
    }
    const auto tooLarge = [&] {
        ::close(fd);
        devlog("Credentials file %s is larger than %zu bytes; ignored", path.c_str(), kMaxFileBytes);
        return credentialsError(CredentialsErrorCode::tooLarge, "The credentials file is too large.");
    };
    if (info.st_size > static_cast<off_t>(kMaxFileBytes)) return tooLarge();
    // The size is checked again while reading: the file may grow after fstat.
    std::string content;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        content.append(buffer, static_cast<size_t>(n));
        if (content.size() > kMaxFileBytes) return tooLarge();
    }
    ::close(fd);

    Lines lines;
    std::istringstream in(content);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        lines.emplace_back(trimmed(line.substr(0, equals)), line.substr(equals + 1));
    }
    return lines;
}

// Replaces the file in one step, created private from the start.
Status writeFile(const fs::path& path, const Lines& lines) {
    std::string content;
    for (const auto& [name, value] : lines) content += name + "=" + value + "\n";
    const fs::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return credentialsError(CredentialsErrorCode::unwritable, "The credentials file cannot be written.");
    ::fchmod(fd, 0600);
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return credentialsError(CredentialsErrorCode::unwritable, "The credentials file cannot be written.");
    }
    return Status::success();
}

std::shared_ptr<CredentialStore> currentStore() {
    std::lock_guard lock(gMutex);
    if (!gStore) gStore = std::make_shared<CredentialsFile>();
    return gStore;
}

}  // namespace

fs::path CredentialsFile::path() {
    return Paths::configuration() / kCredentialsFileName;
}

std::optional<std::string> CredentialsFile::lookup(const std::string& name) {
    auto lines = readFile(path());
    if (!lines.ok()) return std::nullopt;
    std::optional<std::string> found;
    for (const auto& [n, value] : lines.value())
        if (n == name) found = value;  // the last line of a name wins, as in most configuration files
    return found;
}

Status CredentialsFile::store(const std::string& name, const std::string& value) {
    if (!validName(name) || value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return credentialsError(CredentialsErrorCode::unwritable,
                                "A credential name or value holds a line break.");
    std::lock_guard lock(gMutex);
    auto lines = readFile(path());
    if (!lines.ok()) return lines.error();
    std::erase_if(lines.value(), [&](const auto& line) { return line.first == name; });
    lines.value().emplace_back(name, value);
    return writeFile(path(), lines.value());
}

Status CredentialsFile::remove(const std::string& name) {
    std::lock_guard lock(gMutex);
    auto lines = readFile(path());
    if (!lines.ok()) return lines.error();
    std::erase_if(lines.value(), [&](const auto& line) { return line.first == name; });
    return writeFile(path(), lines.value());
}

std::optional<std::string> Credentials::lookup(const std::string& name) {
    auto value = currentStore()->lookup(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

Result<std::string> Credentials::require(const std::string& name) {
    if (auto value = lookup(name)) return *value;
    return credentialsError(CredentialsErrorCode::missing,
                            "No credential named \"" + name + "\" is configured.");
}

Status Credentials::store(const std::string& name, const std::string& value) {
    return currentStore()->store(name, value);
}

Status Credentials::remove(const std::string& name) {
    return currentStore()->remove(name);
}

CredentialStore& StoreChosenOnFirstUse::chosen() {
    std::call_once(once_, [this] {
        if (choose_) store_ = choose_();
        if (!store_) store_ = std::make_shared<CredentialsFile>();
    });
    return *store_;
}

void Credentials::setStore(std::shared_ptr<CredentialStore> store) {
    std::lock_guard lock(gMutex);
    gStore = std::move(store);
}

}  // namespace tickora
